#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The accessibility walk's stage: a display of its own (Xvfb), the virtual mouse serving, and
# a session bus of its own on which the walk and varneqz meet the accessibility bus.
# usage: accessibility_walk.sh BUILD_DIR [--report-only]
set -euo pipefail
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
bin="$build/bin"
scratch=$(mktemp -d)
emu_pid=""
xvfb_pid=""
cleanup() {
    for pid in "$emu_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

mkdir -m 700 "$scratch/run"
export XDG_RUNTIME_DIR="$scratch/run"
export XDG_CONFIG_HOME="$scratch/config"
export GSETTINGS_BACKEND=keyfile
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
number=""
for _ in $(seq 100); do
    number=$(sed -n '1{/^[0-9][0-9]*$/p}' "$scratch/display")
    { [ -n "$number" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; } && break
    sleep 0.1
done
if [ -z "$number" ]; then
    echo "accessibility walk: the virtual display (Xvfb) did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$number"

"$bin/varneqz-emu" --state-dir "$scratch/mouse" >"$scratch/emu.log" 2>&1 &
emu_pid=$!
for _ in $(seq 50); do
    "$bin/varneqz-cli" info >/dev/null 2>&1 && break
    sleep 0.1
done

dbus-run-session -- /usr/bin/python3 "$here/atspi_walk.py" "$bin/varneqz" "$@"
