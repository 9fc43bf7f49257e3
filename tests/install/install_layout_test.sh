#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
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
# The autostart entry lies in the prefix's etc (/etc itself for the prefix /usr).
autostart=etc/xdg/autostart/com.haldor.VarneQZ.desktop
expect "$autostart"
expect share/doc/varneqz/help.html
expect lib/udev/rules.d/70-varneqz.rules
for program in varneqz varne40-updater varneqz-cli varneqz-emu; do
    expect "share/man/man1/$program.1"
done
expect share/bash-completion/completions/varneqz-cli
expect share/bash-completion/completions/varneqz
for size in 16 22 24 32 48 64 128 256; do
    expect "share/icons/hicolor/${size}x${size}/apps/com.haldor.VarneQZ.png"
done
if [ -n "$(find "$prefix" -iname '*updater*.desktop')" ]; then
    echo "the updater must not have a desktop entry"
    failed=1
fi

desktop-file-validate "$prefix/share/applications/com.haldor.VarneQZ.desktop" || failed=1
desktop-file-validate "$prefix/$autostart" || failed=1
# At login the program starts into the tray, and the desktop's startup settings list the entry
# (they leave out hidden ones), so that the user can switch it off there.
grep -qx 'Exec=varneqz --hidden' "$prefix/$autostart" ||
    { echo "the autostart entry does not start varneqz hidden"; failed=1; }
if grep -Eqx '(NoDisplay|Hidden)=true' "$prefix/$autostart"; then
    echo "the autostart entry is hidden from the desktop's startup settings"
    failed=1
fi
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
# The skins hold a relative link to the system's font, not a copy of it: the copy would go
# stale beside the font package's own and Debian wants one file per font.
font_folder=$(sed -n 's/^VARNEQZ_DEJAVU_FOLDER:PATH=//p' "$build/CMakeCache.txt")
for skins in VARNEQZ_Skins VARNEQZUpdater_Skins; do
    link="$prefix/share/varneqz/$skins/DejaVuSans.ttf"
    if [ ! -L "$link" ] || [[ "$(readlink "$link")" == /* ]] ||
        [ "$(readlink -f "$link")" != "$(readlink -f "$font_folder/DejaVuSans.ttf")" ]; then
        echo "$skins/DejaVuSans.ttf is no relative link to $font_folder/DejaVuSans.ttf:"
        ls -l "$link"
        failed=1
    fi
done

completion="$prefix/share/bash-completion/completions/varneqz-cli"
completed=$(bash -c 'source "$1"; COMP_WORDS=(varneqz-cli mac); COMP_CWORD=1; _varneqz_cli
    echo "${COMPREPLY[*]}"' _ "$completion" 2>&1)
[ "$completed" = macro ] || { echo "the installed completion gives '$completed'"; failed=1; }
completed=$(bash -c 'source "$1"; COMP_WORDS=(varneqz --hi); COMP_CWORD=1; _varneqz
    echo "${COMPREPLY[*]}"' _ "$prefix/share/bash-completion/completions/varneqz" 2>&1)
[ "$completed" = --hidden ] || { echo "varneqz's completion gives '$completed'"; failed=1; }

# Both programs start from the installed tree: they find their skins under share/varneqz
# (no line naming the folders searched) and keep running until stopped. varneqz starts on an X
# display of its own, as a user runs it, and shows its window; a screenshot of it is kept in
# e2e/varneqz/ of the build folder.
exec 3< <(Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp 4>&1 >/dev/null 2>&1 & echo "$!")
read -r xvfb <&3
read -r display <&3 || true
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$prefix"' EXIT
for program in varneqz varne40-updater; do
    log="$prefix/$program.log"
    status=0
    if [ "$program" = varneqz ] && [ -n "$display" ]; then
        platform=(DISPLAY=":$display" QT_QPA_PLATFORM=xcb)
    else
        platform=(QT_QPA_PLATFORM=offscreen)
    fi
    env "${platform[@]}" XDG_RUNTIME_DIR="$prefix" XDG_CONFIG_HOME="$prefix/config" \
        timeout 5 "$prefix/bin/$program" >"$log" 2>&1 &
    started=$!
    if [ "$program" = varneqz ]; then
        window=
        for _ in $(seq 50); do
            window=$(DISPLAY=":$display" xdotool search --onlyvisible --name '^VARNE QZ Software$' \
                2>/dev/null | head -n1) && [ -n "$window" ] && break
            sleep 0.1
        done
        if [ -z "$window" ]; then
            echo "varneqz from the installed tree shows no window on :$display"
            failed=1
        else
            mkdir -p "$build/e2e/varneqz"
            DISPLAY=":$display" import -window "$window" "$build/e2e/varneqz/installed.png"
        fi
    fi
    wait "$started" || status=$?
    if [ "$status" -ne 124 ] || grep -q "is in none of" "$log"; then
        echo "$program did not start from the installed tree (exit $status):"
        cat "$log"
        failed=1
    fi
done

# Without any font of the system's (a fontconfig that knows none), each program still has
# DejaVu Sans: the one it loads through the link in its skins folder.
cat >"$prefix/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$prefix/fontconfig</cachedir></fontconfig>
CONF
for program in varneqz varne40-updater; do
    log="$prefix/$program-fonts.log"
    env QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$prefix/fonts.conf" \
        QT_LOGGING_RULES="qt.text.font.db.debug=true" XDG_RUNTIME_DIR="$prefix" \
        XDG_CONFIG_HOME="$prefix/config" timeout 3 "$prefix/bin/$program" >"$log" 2>&1 || true
    grep -q 'Adding font: familyName "DejaVu Sans"' "$log" ||
        { echo "$program from the installed tree does not load DejaVu Sans from its skins"; failed=1; }
done
exit $failed
