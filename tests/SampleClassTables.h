#pragma once
// The sample installation's class tables opened for a test, with the resource paths that lead to
// them, and its object library where the test draws models. The test closes what it opened.
#include <gtest/gtest.h>

#include <string>

#include "app/GlobalSettings.h"
#include "graphics/objects/ObjectParent.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"

inline testing::AssertionResult OpenSampleClassTables(bool withObjectLibrary) {
  const std::string sample = CALIX_SAMPLE_DATA;
  gFolders.data = sample;
  gFolders.object = sample + "/terrdata/objects";
  ResInit(nullptr);
  if (ResCreatePath(sample.c_str(), false) != 1 || ResAddPath(gFolders.object.c_str(), false) != 1) {
    return testing::AssertionFailure() << "the sample's folders are not there: " << sample;
  }
  ClassTablesProblem problem;
  if (!TryLoadClassTables("Vortan4", &problem)) {
    return testing::AssertionFailure() << problem.message << ": " << problem.detail;
  }
  if (withObjectLibrary) ObjectParent::SetupLibrary((gFolders.object + "/RudazEre").c_str());
  return testing::AssertionSuccess();
}
