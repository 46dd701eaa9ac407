/*
 * Builds the version text on the first call and returns a pointer to that one static string on
 * every call.
 */
#include "vu/base/VuVersion.h"

#include <cstdio>
#include <string>

#include "app/Version.h"

namespace {
constexpr const char* kBuildTag = "CLX";
}

const char* VuVersionText() {
  static const std::string text = [] {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "R%5d.%2d.%02d.%s.%d_", kVersionBuild, 1, kVersionMinor, kBuildTag, 1);
    return std::string(buffer);
  }();
  return text.c_str();
}
