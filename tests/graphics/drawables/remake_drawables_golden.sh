#!/bin/sh
# Writes new golden frames (golden_*.png beside this script) from the tests of
# DrawableGoldenTest.cpp; review the images before committing them. Argument: the build folder.
set -e
build=${1:-build/test}
CALIX_DRAWABLES_GOLDEN_OUT=1 "$build/tests/graphics/drawables/graphics_drawables_tests" --gtest_filter='DrawableGolden.*'
echo "wrote $(dirname "$0")/golden_*.png"
