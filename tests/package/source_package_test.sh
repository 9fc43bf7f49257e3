#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# debian/ builds the Debian package with debhelper from a copy of the sources, as a
# distribution would (this compiles the programs once more), and it passes check_deb.sh:
#   source_package_test.sh SOURCE_FOLDER
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files of the checkout as they are now (one deleted but not yet committed is left out),
# without build folders or anything else ignored.
mkdir "$work/varneqz"
git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && tar --null --ignore-failed-read -T - -cf - 2>/dev/null) |
    tar -xf - -C "$work/varneqz"
(cd "$work/varneqz" && dpkg-buildpackage -us -uc -b -Jauto >"$work/build.log" 2>&1) ||
    { tail -n 60 "$work/build.log"; exit 1; }
debs=("$work"/varneqz_*.deb)
"$(dirname "$0")/check_deb.sh" "${debs[0]}" "$source"
