#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The package's maintainer script (postinst and postrm) against a stand-in udevadm that
# records what it is asked:  maintainer_script_test.sh debian/varneqz.postinst
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in answers a ping when UDEV_RUNS=yes and fails the reload when RELOAD_FAILS=yes;
# ischroot says yes when CHROOT=yes.
mkdir "$work/with-udev" "$work/without-udev"
cat >"$work/with-udev/udevadm" <<'FAKE'
#!/bin/sh
[ "$*" = "control --ping" ] && { [ "$UDEV_RUNS" = yes ]; exit; }
echo "$*" >>"$CALLS"
[ "$*" = "control --reload-rules" ] && [ "$RELOAD_FAILS" = yes ] && exit 1
exit 0
FAKE
cat >"$work/with-udev/ischroot" <<'FAKE'
#!/bin/sh
[ "$CHROOT" = yes ]
FAKE
cp "$work/with-udev/ischroot" "$work/without-udev/"
chmod +x "$work"/*/*

replay="control --reload-rules|trigger --subsystem-match=hidraw --action=add"
# argument | udevadm | udev runs | chroot | reload fails | the calls expected
cases=(
    "configure|with|yes|no|no|$replay"
    "remove|with|yes|no|no|$replay"
    "purge|with|yes|no|no|$replay"
    "configure|with|yes|no|yes|$replay"
    "upgrade|with|yes|no|no|"
    "abort-upgrade|with|yes|no|no|"
    "failed-upgrade|with|yes|no|no|"
    "configure|with|no|no|no|"
    "configure|with|yes|yes|no|"
    "configure|without|yes|no|no|"
)
failed=0
for case in "${cases[@]}"; do
    IFS='|' read -r argument udevadm runs chroot reload_fails expected <<<"$case"
    expected=${expected//|/$'\n'}
    calls="$work/calls"
    : >"$calls"
    status=0
    env -i PATH="$work/$udevadm-udev" CALLS="$calls" UDEV_RUNS="$runs" CHROOT="$chroot" \
        RELOAD_FAILS="$reload_fails" /bin/sh "$script" "$argument" >/dev/null 2>&1 || status=$?
    if [ "$status" -ne 0 ] || [ "$(cat "$calls")" != "$expected" ]; then
        echo "case '$case': exit $status, udevadm was asked:"
        cat "$calls"
        failed=1
    fi
done
exit $failed
