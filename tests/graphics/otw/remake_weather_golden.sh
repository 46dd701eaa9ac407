#!/bin/sh
# Writes new golden weather frames (weather_*.png beside this script) from the test of
# RenderOTWWeatherTest.cpp; review the images before committing them. Argument: the build folder.
set -e
build=${1:-build/test}
CALIX_WEATHER_GOLDEN_OUT=1 "$build/tests/graphics/otw/graphics_otw_tests" \
  --gtest_filter='RenderOTWWeatherTest.FramesMatchTheirGoldenImages'
