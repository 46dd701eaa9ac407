#!/bin/sh
# Writes new golden frames of the four sensor and recording views (beside this script) from the
# test of SensorViewsGoldenTest.cpp; review the images before committing them. Argument: the
# build folder.
set -e
build=${1:-build/test}
here=$(cd "$(dirname "$0")" && pwd)
CALIX_SENSOR_GOLDEN_OUT="$here" "$build/tests/graphics/sensorviews/graphics_sensorviews_tests" \
  --gtest_filter='FourRenderers/SensorGolden.*'
ls -l "$here"/*_view.png
