// The program's start-up gives the ejected pilot its class, its models and its peers' copies: the
// sample class table has the pilot's class and the fighter's crew of one, the registered display
// hooks make the pilot's models from the sample object library (the canopies with their switch
// frames), the debris visual of a break-up reaches the break-up model, and the game manager
// builds another machine's pilot from its record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SampleClassTables.h"
#include "app/GlobalSettings.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/objects/ObjectParent.h"
#include "resmgr/ResMgr.h"
#include "shell/SubsystemHooks.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/GameManager.h"
#include "sim/weapons/EjectedPilot.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

TEST(EjectedPilotStartup, TheSampleGivesThePilotItsClassCrewAndModels) {
  ASSERT_TRUE(OpenSampleClassTables(true));
  RegisterAllHooks();

  const uint16_t type = EjectedPilotClass::EntityType();
  ASSERT_NE(type, 0);
  const ClassTableEntry* entry = GetClassEntry(type);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Key(0), 2);
  EXPECT_EQ(entry->Key(1), 7);
  EXPECT_EQ(entry->Key(2), 9);
  EXPECT_EQ(entry->Key(3), 1);
  const int fighter = FindClassIndex(2, 7, 1, 1, 1, 255, 255, 255);
  const auto* fighterData = static_cast<const VehicleClassData*>(GetClassEntry(fighter + 100)->dataPtr);
  ASSERT_NE(fighterData, nullptr);
  EXPECT_EQ(fighterData->CrewCount, 1) << "the F-16C has one seat";

  EXPECT_NE(CurrentSimVehicleHooks().makeEjectedPilot, nullptr);
  EXPECT_NE(CurrentGameManagerHooks().ejectedPilotFromStream, nullptr);
  const EjectedPilotGraphicsHooks& hooks = CurrentEjectedPilotGraphicsHooks();
  ASSERT_NE(hooks.makeModel, nullptr);
  struct Model {
    int number, switches;
  };
  for (const Model m : {Model{65, 0}, Model{64, 1}, Model{265, 0}, Model{267, 1}, Model{299, 1}}) {
    const float at[3] = {0, 0, -1000};
    const float level[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::unique_ptr<SimDrawable> model(hooks.makeModel(m.number, at, level));
    auto* bsp = dynamic_cast<DrawableBSP*>(model.get());
    ASSERT_NE(bsp, nullptr) << m.number;
    const ObjectParent* object = ObjectParent::Get(m.number);
    ASSERT_NE(object, nullptr) << m.number;
    EXPECT_EQ(object->nLODs, 1) << m.number;
    EXPECT_EQ(object->nSwitches, m.switches) << m.number;
    EXPECT_GT(bsp->Radius(), 1.0f) << m.number;
  }
  const ObjectParent* breakUp = ObjectParent::Get(MapVisId(1288));
  ASSERT_NE(breakUp, nullptr);
  EXPECT_EQ(breakUp->nSwitches, 5) << "the channels on switch 0, the cut faces on 1 to 4";
  ObjectParent::CleanupLibrary();
  ResExit();
}

}  // namespace
