// The program's start-up gives the weather map's cloud cells their models: the sample class
// table's cloud entries fill the model lists when the graphics hook builds the weather map, and
// the registered cloud factory makes scattered and storm cells drawables carrying the sample's
// cloud models; kinds without a model list stay without one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SampleClassTables.h"
#include "app/GlobalSettings.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/otw/DrawableList.h"
#include "graphics/render/GraphicsStartup.h"
#include "graphics/weather/DrawableCloud.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/core/environment/WXCell.h"
#include "sim/core/environment/Weather.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

TEST(CloudModelsStartup, TheWeatherMapsCloudCellsDrawTheSampleCloudModels) {
  ASSERT_TRUE(OpenSampleClassTables(true));
  RegisterAllHooks();
  ClearCloudModels();
  ASSERT_NE(CurrentGraphicsHooks().buildWeatherMap, nullptr);
  CurrentGraphicsHooks().buildWeatherMap();
  const CloudDrawableFactory factory = CurrentCloudDrawableFactory();
  ASSERT_NE(factory.makeCloud, nullptr);
  ASSERT_NE(factory.insert, nullptr);

  struct Case {
    int kind;
    bool model;
    float top;  // the model's top above its base, as the shadows take it (half the heap's height)
  };
  const Case cases[] = {{0, true, -700.0f}, {1, true, -700.0f}, {2, true, -2000.0f}, {3, false, 0.0f}};
  for (const Case& c : cases) {
    DrawableList list;
    std::unique_ptr<CloudDrawable> cloud(factory.makeCloud(c.kind, 3, 4, 17));
    ASSERT_NE(cloud, nullptr);
    factory.insert(&list, cloud.get());
    const auto* drawn = dynamic_cast<const DrawableCloud*>(list.Head());
    ASSERT_NE(drawn, nullptr) << c.kind;
    EXPECT_EQ(drawn->Model() != nullptr, c.model) << c.kind;
    float top = 0.0f, base = 1.0f;
    EXPECT_EQ(drawn->ModelExtent(&top, &base), c.model) << c.kind;
    if (c.model) {
      EXPECT_FLOAT_EQ(top, c.top) << c.kind;
      EXPECT_FLOAT_EQ(base, 0.0f) << c.kind;
      EXPECT_GT(drawn->Radius(), 1000.0f) << "the model's radius: " << c.kind;
    }
    factory.remove(&list, cloud.get());
  }
  ClearCloudModels();
  ObjectParent::CleanupLibrary();
  ResExit();
}

}  // namespace
