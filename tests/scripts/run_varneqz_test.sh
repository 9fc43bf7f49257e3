#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs scripts/run-varneqz as `scripts/setup run` does on a machine without a display.
set -euo pipefail
build=$1
script=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config" GSETTINGS_BACKEND=memory
mkdir -m 700 "$XDG_RUNTIME_DIR"

failed=0
fail() {
    echo "$1"
    cat "$scratch/out"
    failed=1
}

# An Xvfb that cannot start: the script says so and fails, rather than look at some other
# display.
mkdir "$scratch/broken"
printf '#!/bin/sh\necho "Fatal server error: no screens found" >&2\nexit 1\n' >"$scratch/broken/Xvfb"
chmod +x "$scratch/broken/Xvfb"
if PATH="$scratch/broken:$PATH" "$script" "$build" >"$scratch/out" 2>&1; then
    fail "exit status 0 with an Xvfb that does not start"
elif ! grep -q "the virtual display (Xvfb) did not start" "$scratch/out" ||
    ! grep -q "no screens found" "$scratch/out"; then
    fail "no clear error with an Xvfb that does not start"
fi

# The real Xvfb: a fresh picture of each of the five pages.
touch "$scratch/before"
sleep 1
if ! "$script" "$build" >"$scratch/out" 2>&1; then
    fail "the run failed"
fi
for page in mouse sensor colour macros support; do
    picture="$build/run/$page.png"
    if [ ! -s "$picture" ] || [ "$picture" -ot "$scratch/before" ]; then
        fail "no fresh picture of the $page page"
    fi
done
exit "$failed"
