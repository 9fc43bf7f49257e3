#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a package would hold.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
expect() {
    if [ ! -e "$prefix/$1" ]; then
        echo "missing: $1"
        failed=1
    fi
}
for program in varneqz varne40-updater varneqz-cli varneqz-emu; do
    expect "bin/$program"
done
expect share/varneqz/VARNEQZ_Skins/Main_Normal.bmp
expect share/varneqz/VARNEQZUpdater_Skins
expect share/applications/com.haldor.VarneQZ.desktop
expect share/metainfo/com.haldor.VarneQZ.metainfo.xml
expect lib/udev/rules.d/70-varneqz.rules
for program in varneqz varne40-updater varneqz-cli varneqz-emu; do
    expect "share/man/man1/$program.1"
done
expect share/bash-completion/completions/varneqz-cli
for size in 16 22 24 32 48 64 128 256; do
    expect "share/icons/hicolor/${size}x${size}/apps/com.haldor.VarneQZ.png"
done
if [ -n "$(find "$prefix" -iname '*updater*.desktop')" ]; then
    echo "the updater must not have a desktop entry"
    failed=1
fi

desktop-file-validate "$prefix/share/applications/com.haldor.VarneQZ.desktop" || failed=1
appstreamcli validate --no-net "$prefix/share/metainfo/com.haldor.VarneQZ.metainfo.xml" \
    >/dev/null || failed=1

# man finds the installed pages under the prefix; the completion loads and completes.
if command -v man >/dev/null; then
    for program in varneqz varne40-updater varneqz-cli varneqz-emu; do
        found=$(MANPATH="$prefix/share/man" man -w "$program" 2>/dev/null || true)
        [ "$found" = "$prefix/share/man/man1/$program.1" ] ||
            { echo "man does not find $program in the prefix (found '$found')"; failed=1; }
    done
fi
completion="$prefix/share/bash-completion/completions/varneqz-cli"
completed=$(bash -c 'source "$1"; COMP_WORDS=(varneqz-cli mac); COMP_CWORD=1; _varneqz_cli
    echo "${COMPREPLY[*]}"' _ "$completion" 2>&1)
[ "$completed" = macro ] || { echo "the installed completion gives '$completed'"; failed=1; }

# Both programs start from the installed tree: they find their skins under share/varneqz
# (no line naming the folders searched) and keep running until stopped.
for program in varneqz varne40-updater; do
    log="$prefix/$program.log"
    status=0
    env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$prefix" XDG_CONFIG_HOME="$prefix/config" \
        timeout 3 "$prefix/bin/$program" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 124 ] || grep -q "is in none of" "$log"; then
        echo "$program did not start from the installed tree (exit $status):"
        cat "$log"
        failed=1
    fi
done
exit $failed
