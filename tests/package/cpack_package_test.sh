#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# cpack makes the Debian package of the build as it is (no compile), and it passes
# check_deb.sh:  cpack_package_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1
source=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >cpack.log 2>&1) ||
    { cat "$out/cpack.log"; exit 1; }
debs=("$out"/varneqz_*.deb)
"$(dirname "$0")/check_deb.sh" "${debs[0]}" "$source"
