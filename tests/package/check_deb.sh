#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What both Debian packages must hold, cpack's and debhelper's alike:
#   check_deb.sh PACKAGE.deb SOURCE_FOLDER
# lintian finds no error and no warning; the version is debian/changelog's; the font is the
# system's, linked; the maintainer scripts replay the hidraw devices for udev.
set -euo pipefail
deb=$1
source=$2
failed=0
fail() {
    echo "$(basename "$deb"): $*"
    failed=1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lintian prints each finding (E: an error, W: a warning) and fails on either.
status=0
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian finds errors or warnings (above)"

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    fail "version $(dpkg-deb -f "$deb" Version), debian/changelog says $version"
grep -q 'fonts-dejavu-core' <<<"$(dpkg-deb -f "$deb" Depends)" ||
    fail "does not depend on fonts-dejavu-core"

contents=$(dpkg-deb -c "$deb")
for skins in VARNEQZ_Skins VARNEQZUpdater_Skins; do
    folder=/usr/share/varneqz/$skins
    target=$(sed -n "s|^l.* \.$folder/DejaVuSans\.ttf -> ||p" <<<"$contents")
    [ "$(realpath -ms "$folder/$target")" = /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] ||
        fail "$folder/DejaVuSans.ttf is no link to the system's font ('$target')"
done
for program in varneqz varne40-updater varneqz-cli varneqz-emu; do
    grep -q "\./usr/share/man/man1/$program\.1\.gz$" <<<"$contents" ||
        fail "no compressed manual page of $program"
done

# The desktop starts the program into the tray at login; the entry is the administrator's to
# change, so dpkg keeps it as a configuration file.
autostart=/etc/xdg/autostart/com.haldor.VarneQZ.desktop
grep -q "\.$autostart\$" <<<"$contents" || fail "no autostart entry $autostart"

dpkg-deb -e "$deb" "$work/control"
grep -qx "$autostart" "$work/control/conffiles" 2>/dev/null ||
    fail "$autostart is not among its conffiles"
for script in postinst postrm; do
    grep -q '^ *udevadm trigger --subsystem-match=hidraw --action=add || true$' \
        "$work/control/$script" 2>/dev/null || fail "its $script does not replay the hidraw devices"
done
exit $failed
