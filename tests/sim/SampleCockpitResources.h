#pragma once
// The resource manager started afresh on the sample installation `data` (its Art folder searched
// too, the installation the current directory) with the sample's one cockpit type, 1024x768.
// Fatal failures when the folders cannot be added: callers wrap it in ASSERT_NO_FATAL_FAILURE.
#include <gtest/gtest.h>

#include <string>

#include "resmgr/ResMgr.h"
#include "sim/cockpit/panels/CockpitTypes.h"

inline void OpenSampleCockpitResources(const std::string& data) {
  ResExit();
  ResInit(nullptr);
  ASSERT_EQ(ResCreatePath(data.c_str(), false), 1);
  ASSERT_EQ(ResAddPath((data + "/Art").c_str(), true), 1);
  ResSetDirectory(data.c_str());
  gCockpitTypes = {{1024, 768, "Default", "V16A50", 1}};
}
