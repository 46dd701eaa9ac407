// Package and flight editing in the engagement editor, with the sample engagement loaded in edit
// mode and the menus' windows of the sample installation: the package tool on the west's airbase
// opens the package window, the add button the flight window; a Barcap and its escort are planned
// through the campaign's mission building and listed in the package's tree; accepting marks the
// package planned. Also the window's limits: a sixth flight refused, an empty package removed,
// support missions flown by one aircraft, the squadron list's "NONE" and new-squadron items, a
// past take-off moved on only outside edit mode, the two timing toggles.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SampleScreens.h"
#include "TempFolder.h"
#include "app/DisplayConfig.h"
#include "campaign/Campaign.h"
#include "campaign/PlanningHooks.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/NavalTaskingManager.h"
#include "vu/base/VuxHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/files/CampArchive.h"
#include "resmgr/CampFile.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "ui/controls/C_Clock.h"
#include "ui/controls/C_ListBox.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/common/AwardWindows.h"
#include "ui/screens/core/MenuState.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/editing/EditingState.h"
#include "ui/screens/editing/PackageTimes.h"
#include "ui/screens/editing/PackageWindow.h"
#include "ui/screens/tactical/EditorMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/shared/MessageWindows.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace tactical;
using editing::Editing;

constexpr int32_t kEditorMapWindow = 30516, kPackageTool = 40004;
constexpr int kBarcap = 1, kEscort = 10, kTanker = 28;

intptr_t Ignore(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

class PackageEditingTest : public SampleScreens {
 protected:
  void SetUpScreen() override {
    save_ = saveFolder_.Path();
    std::filesystem::copy(Data() + "/Campaign/Save", save_, std::filesystem::copy_options::recursive);
    gFolders.campaignSave = gFolders.tacticalSave = save_;
    gFolders.training = training_.Path();
    gFolders.object = Data() + "\\terrdata\\objects";
    RegisterCampArchive();
    ClassTablesProblem problem;
    ASSERT_TRUE(ReadClassTables("Vortan4", gClassTables, &problem)) << problem.message;
    std::snprintf(gGlobalSettings.curTheater, sizeof gGlobalSettings.curTheater, "Korea");
    platform::WindowOptions options;
    options.visible = false;
    gDisplayConfig.TakeWindow(platform::Window::Create(options, Ignore));
    gCurrentWindowGroup = 0;
    // The campaign's own registrations, as the program's start makes them.
    RegisterEntityLibraryHooks();
    VuxSetClassEntryHook(ClassEntry);
    RegisterAirTaskingManager();
    RegisterGroundTaskingManager();
    RegisterNavalTaskingManager();
    RegisterCampaignPlanningHooks();
    InitVU();
    session_ = LocalSession();
    VuReferenceEntity(session_);
    InitBaseLists();
    OpenTacticalEngagementSelect();
    auto* list = Get<C_TreeList>(kSelectWindow, kEngagementTree);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(Hit(list, "sample"), nullptr);
    Press(kSelectWindow, kEngagementTree);
    Press(kSelectWindow, kEditButton);
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::tacticalEngagement, "sample"), 1);
    TheCampaign.SetFlags(kEditBit | kTEGameBit);
    PrepareTeamSlots(false);
    OpenEditorFirstTab();
    Editing() = editing::EditingState{};
  }
  void TearDownScreen() override {
    Editing() = editing::EditingState{};
    EditorTool() = EditorToolState{};
    EndCampaign();
    for (TeamClass* team : TeamInfo) {
      if (team != nullptr) RemoveTeamManagers(team);
    }
    RemoveTeams();
    DisposeBaseLists();
    ExitVU();
    VuDeReferenceEntity(session_);
    CleanupCampaignMap();
    DestroyMission();
    TacticalScreens() = TacticalState{};
    gScreenLoaded[kTacticalEngagementLoaded] = 0;
    gScreenLoaded[kPlannerLoaded] = 0;
    gScreenLoaded[kCommonScreensLoaded] = 0;
    FreeCommonScreens();
    TheCampaign.Flags.store(0);
    TheCampaign.Reset();
    EndReadCampArchive();
    SetCampArchiveHooks({});
    gClassTables.Clear();
    gGlobalSettings.curTheater[0] = '\0';
    gDisplayConfig.TakeWindow(nullptr);
    VuxSetClassEntryHook(nullptr);
    SetCampaignPlanningHooks({});
  }
  static const VuEntityType* ClassEntry(uint16_t type) {
    const ClassTableEntry* entry = GetClassEntry(type);
    return entry != nullptr ? &entry->vuClassData : nullptr;
  }

  CampBaseClass* Airbase(int team) {
    CampBaseClass* found = nullptr;
    ForEachCampEntityIn(AllObjList, [&](CampBaseClass* objective) {
      if (found == nullptr && objective->GetClassType() == 1 && objective->GetTeam() == team) found = objective;
    });
    return found;
  }
  // A choice in the list, answered by the list's callback.
  void Choose(int32_t window, int32_t id, int32_t value) {
    auto* list = Get<C_ListBox>(window, id);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetItem(value), nullptr) << id << " has no item " << value;
    list->SetValue(value);
    if (list->GetCallback() != nullptr) list->GetCallback()(id, editing::kListChosen, list);
  }
  std::vector<int32_t> Items(int32_t window, int32_t id) {
    std::vector<int32_t> items;
    const auto* list = Get<C_ListBox>(window, id);
    for (const C_ListBox::Node* n = list != nullptr ? list->GetItemList() : nullptr; n != nullptr; n = n->next) {
      items.push_back(n->item->GetID());
    }
    return items;
  }
  int32_t Value(int32_t window, int32_t id) {
    const auto* list = Get<C_ListBox>(window, id);
    return list != nullptr ? list->GetValue() : -1;
  }
  std::vector<int32_t> TreeItems() {
    std::vector<int32_t> ids;
    auto* tree = Get<C_TreeList>(editing::kPackageWindow, editing::kPackageTree);
    for (const C_TreeList::Item* item = tree != nullptr ? tree->GetRoot() : nullptr; item != nullptr; item = item->next) {
      ids.push_back(item->id);
    }
    return ids;
  }
  // The package tool on the entity, as the editor's map answers a click on its icon.
  void PackageToolOn(CampBaseClass* entity) {
    Press(kEditorMapWindow, kPackageTool);
    MapIconToolCB(entity->GetCampID(), C_TYPE_LMOUSEUP, nullptr);
  }
  // The flight window from the package window's add button, with the aircraft, mission and
  // squadron chosen (the squadron list's first squadron when 0), then OK.
  void AddFlight(int aircraft, int mission, int32_t target = 0) {
    Press(editing::kPackageWindow, editing::kAddFlightButton);
    ASSERT_TRUE(Shown(editing::kFlightWindow));
    Choose(editing::kFlightWindow, editing::kAircraftList, aircraft);
    Choose(editing::kFlightWindow, editing::kMissionList, mission);
    if (target != 0) Choose(editing::kFlightWindow, editing::kFlightTargetList, target);
    const std::vector<int32_t> squadrons = Items(editing::kFlightWindow, editing::kSquadronList);
    ASSERT_GE(squadrons.size(), 2u) << "the new-squadron item and the team's squadrons";
    Choose(editing::kFlightWindow, editing::kSquadronList, squadrons[1]);
    Press(editing::kFlightWindow, editing::kFlightOkButton);
  }
  static int FighterType() { return FindClassIndex(2, 6, 3, 1, 1, 0, 0, 0) + 100; }
  static int TankerType() { return FindClassIndex(2, 6, 3, 6, 1, 0, 0, 0) + 100; }

  TempFolder saveFolder_, training_;
  std::string save_;
  VuEntity* session_ = nullptr;
};

TEST_F(PackageEditingTest, ABarcapAndItsEscortArePlannedListedAndAccepted) {
  CampBaseClass* airbase = Airbase(1);
  ASSERT_NE(airbase, nullptr);
  PackageToolOn(airbase);
  ASSERT_TRUE(Shown(editing::kPackageWindow)) << "the package tool opens the package window";
  EXPECT_EQ(Value(editing::kPackageWindow, editing::kPackageTypeList), 10);
  EXPECT_EQ(Text(editing::kPackageWindow, editing::kPackageNameText), "New package");

  AddFlight(FighterType(), kBarcap);
  EXPECT_FALSE(Shown(kMessageWindowID)) << "no planning failure";
  auto* package = editing::CurrentPackage();
  ASSERT_NE(package, nullptr);
  ASSERT_EQ(package->GetElementCount(), 1);
  auto* barcap = dynamic_cast<FlightClass*>(package->GetElement(0));
  ASSERT_NE(barcap, nullptr);
  EXPECT_EQ(barcap->GetUnitMission(), kBarcap);
  EXPECT_EQ(Value(editing::kFlightWindow, editing::kFlightSizeList), 2) << "a Barcap flies as a pair";

  AddFlight(FighterType(), kEscort, barcap->GetCampID());
  EXPECT_FALSE(Shown(kMessageWindowID));
  ASSERT_EQ(package->GetElementCount(), 2);
  auto* escort = dynamic_cast<FlightClass*>(package->GetElement(1));
  ASSERT_NE(escort, nullptr);
  EXPECT_EQ(escort->GetUnitMission(), kEscort);
  EXPECT_EQ(TreeItems(), (std::vector<int32_t>{barcap->GetCampID(), escort->GetCampID()}));

  // Timed by the take-off: exactly the take-off waypoints carry flag 0x4000.
  for (FlightClass* flight : {barcap, escort}) {
    ASSERT_NE(flight->GetFirstUnitWP(), nullptr);
    EXPECT_EQ(vuDatabase->Find(flight->Id()), flight) << "planned flights enter the database";
    int marked = 0;
    for (const WayPointClass* w = flight->GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
      EXPECT_EQ((w->GetWPFlags() & 0x4000) != 0, w->GetWPAction() == 1) << flight->GetCampID();
      marked += (w->GetWPFlags() & 0x4000) != 0 ? 1 : 0;
    }
    EXPECT_EQ(marked, 1);
  }
  EXPECT_EQ(package->GetUnitFlags() & 0x100000, 0u) << "not planned before the accept";

  Press(editing::kPackageWindow, editing::kAcceptPackageButton);
  EXPECT_NE(package->GetUnitFlags() & 0x100000, 0u) << "the accepted package is planned";
  EXPECT_FALSE(Shown(editing::kPackageWindow));
  EXPECT_EQ(editing::CurrentPackage(), nullptr);
}

TEST_F(PackageEditingTest, TheWindowsLimits) {
  CampBaseClass* airbase = Airbase(1);
  ASSERT_NE(airbase, nullptr);

  PackageToolOn(airbase);
  AddFlight(FighterType(), kBarcap);
  const VU_ID first = Editing().package;
  ASSERT_NE(first, VU_ID{});
  // Support missions fly alone; the tanker's squadron list offers the tanker squadron.
  Press(editing::kPackageWindow, editing::kAddFlightButton);
  Choose(editing::kFlightWindow, editing::kAircraftList, TankerType());
  Choose(editing::kFlightWindow, editing::kMissionList, kTanker);
  EXPECT_EQ(Items(editing::kFlightWindow, editing::kFlightSizeList), (std::vector<int32_t>{1}));
  EXPECT_EQ(Items(editing::kFlightWindow, editing::kSquadronList).front(), editing::kNewSquadronItem);

  // A sixth flight is refused.
  for (int i = 0; i < 4; ++i) AddFlight(FighterType(), kBarcap);
  ASSERT_EQ(editing::CurrentPackage()->GetElementCount(), 5);
  Press(editing::kPackageWindow, editing::kAddFlightButton);
  EXPECT_TRUE(Shown(kMessageWindowID)) << "the five-flight message";
  EXPECT_EQ(editing::CurrentPackage()->GetElementCount(), 5);
}

TEST_F(PackageEditingTest, AnEmptyPackageAcceptedIsRemoved) {
  PackageToolOn(Airbase(1));
  ASSERT_TRUE(Shown(editing::kPackageWindow));
  // The package exists from the first flight on; make one without flights as the window does.
  PackageClass* package = dynamic_cast<PackageClass*>(editing::CreatePackageFromWindow());
  ASSERT_NE(package, nullptr);
  const VU_ID id = package->Id();
  Press(editing::kPackageWindow, editing::kAcceptPackageButton);
  EXPECT_EQ(editing::CurrentPackage(), nullptr);
  auto* left = dynamic_cast<UnitClass*>(vuDatabase->Find(id));
  EXPECT_TRUE(left == nullptr || left->IsDead()) << "the empty package is gone";
  EXPECT_FALSE(Shown(editing::kPackageWindow));
}

TEST_F(PackageEditingTest, TheSquadronListOffersNoneOnlyOutsideEditMode) {
  auto* list = new C_ListBox();
  list->Setup(1, C_TYPE_NORMAL, &handler_);
  // Team 2 flies no helicopters: the new-squadron item in edit mode, "NONE" outside it, never both.
  const int helicopters = FindClassIndex(2, 6, 3, 4, 1, 0, 0, 0) + 100;
  editing::FillSquadronList(list, 2, helicopters);
  EXPECT_EQ(list->GetItemCount(), 1);
  EXPECT_STREQ(list->GetItem(1)->GetText(0), gStringTable->GetString(151));
  TheCampaign.ClearFlags(kEditBit);
  editing::FillSquadronList(list, 2, helicopters);
  EXPECT_EQ(list->GetItemCount(), 1);
  EXPECT_STREQ(list->GetItem(1)->GetText(0), "NONE");
  editing::FillSquadronList(list, 2, FighterType());
  EXPECT_EQ(list->GetItemCount(), 2) << "the east's two fighter squadrons";
  EXPECT_EQ(list->GetItem(1), nullptr);
  TheCampaign.SetFlags(kEditBit);
  list->Cleanup();
  delete list;
}

}  // namespace

namespace {

// A take-off in the past read from the package window: outside edit mode it becomes a second from
// now and the clock shows it; in edit mode it stays as given. A time on target wins over it.
TEST_F(PackageEditingTest, APastTakeoffMovesOnOnlyOutsideEditMode) {
  PackageToolOn(Airbase(1));
  ASSERT_TRUE(Shown(editing::kPackageWindow));
  auto* clock = Get<C_Clock>(editing::kPackageWindow, editing::kTakeoffClock);
  C_Base* takeoff = Control(editing::kPackageWindow, editing::kTakeoffToggle);
  C_Base* timeOnTarget = Control(editing::kPackageWindow, editing::kTimeOnTargetToggle);
  ASSERT_NE(clock, nullptr);
  ASSERT_NE(takeoff, nullptr);
  ASSERT_NE(timeOnTarget, nullptr);
  TheCampaign.SetCurrentTime(2 * kCampaignHour);
  const CampaignTime now = GetCampaignTime();
  takeoff->SetState(1);
  timeOnTarget->SetState(0);
  clock->SetTime(static_cast<int32_t>(kCampaignHour / 1000));

  editing::ReadPackageTimes();
  EXPECT_EQ(Editing().takeoffTime, kCampaignHour) << "kept in edit mode";

  TheCampaign.ClearFlags(kEditBit);
  editing::ReadPackageTimes();
  EXPECT_EQ(Editing().takeoffTime, now + 1000);
  EXPECT_EQ(clock->GetTime(), static_cast<int32_t>((now + 1000) / 1000)) << "the clock shows the new take-off";

  // Pressing the time-on-target toggle turns the take-off toggle off; its time is read instead.
  timeOnTarget->SetState(1);
  Press(editing::kPackageWindow, editing::kTimeOnTargetToggle);
  EXPECT_EQ(takeoff->GetState(), 0);
  Get<C_Clock>(editing::kPackageWindow, editing::kTimeOnTargetClock)->SetTime(3 * 3600);
  editing::ReadPackageTimes();
  EXPECT_EQ(Editing().timeOnTarget, 3 * kCampaignHour);
  EXPECT_EQ(Editing().takeoffTime, 0u);
  TheCampaign.SetFlags(kEditBit);
}

}  // namespace
