#!/bin/sh
# Writes a new golden out-the-window frame (otw_golden.png beside this script) from the test of
# OTWGoldenTest.cpp; review the image before committing it. Argument: the build folder.
set -e
build=${1:-build/test}
here=$(cd "$(dirname "$0")" && pwd)
CALIX_OTW_GOLDEN_OUT="$here/otw_golden.png" "$build/tests/graphics/otw/graphics_otw_tests" \
  --gtest_filter='OTWGolden.*'
test -s "$here/otw_golden.png"
echo "wrote $here/otw_golden.png"
