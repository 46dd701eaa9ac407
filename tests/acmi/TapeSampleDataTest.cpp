// The sample installation holds what the tape's scene asks for: the chaff, missile plume and
// ejected pilot models through the visual-id map, and the trail kinds of smoke and wing trails.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/GlobalSettings.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/sprites/TrailKinds.h"
#include "resmgr/ResMgr.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

TEST(TapeSampleData, TheSceneModelsAndTrailKindsExist) {
  const std::string sample = CALIX_SAMPLE_DATA;
  gFolders.data = sample;
  gFolders.object = sample + "/terrdata/objects";
  ResInit(nullptr);
  ASSERT_EQ(ResCreatePath(sample.c_str(), false), 1);
  ASSERT_EQ(ResAddPath(gFolders.object.c_str(), false), 1);
  ClassTablesProblem problem;
  ASSERT_TRUE(TryLoadClassTables("Vortan4", &problem)) << problem.message << ": " << problem.detail;
  ObjectParent::SetupLibrary((gFolders.object + "/RudazEre").c_str());
  for (const int visual : {986, 672, 64}) {
    EXPECT_NE(ObjectParent::Get(MapVisId(visual)), nullptr) << visual << " maps to " << MapVisId(visual);
  }
  ObjectParent::CleanupLibrary();
  FILE* trails = std::fopen((gFolders.object + "/trail.dat").c_str(), "r");
  ASSERT_NE(trails, nullptr);
  ReadTrailKinds(trails, "trail.dat");
  std::fclose(trails);
  for (const int kind : {2, 12, 13}) EXPECT_NE(GetTrailKind(kind), nullptr) << kind;
  gClassTables.Clear();
  ResExit();
}

}  // namespace
