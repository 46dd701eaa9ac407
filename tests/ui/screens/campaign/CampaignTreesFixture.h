/*
 * Builds the world the campaign tree tests run in and takes it down again. SetUp swaps in the real
 * unit builders, fills the window with three trees and hands that window to the air tasking order
 * code; the helpers then make units that are already owned and in the database. Much of this is
 * global state, so TearDown has to undo it for the next test.
 */
#pragma once
// What the campaign trees' tests share: the unit world with the real flight, package, squadron,
// battalion, brigade and task force kinds, a string table, and window 17003 of a handler that is
// the main handler, holding the air tasking order tree and list and the order-of-battle tree.
#include <gtest/gtest.h>

#include <string>

#include "ToolkitFixture.h"
#include "UnitWorld.h"
#include "campaign/Campaign.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/Brigade.h"
#include "ui/controls/C_TreeList.h"
#include "ui/screens/campaign/AirTaskingOrderTree.h"
#include "ui/screens/campaign/OrderOfBattleTree.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vu/core/VuDatabase.h"

class CampaignTreesTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    Use565();
    strings.Setup(200);
    gStringTable = &strings;
    gMainHandler = &listed.handler;
    for (const UnitKind kind : {UnitKind::flight, UnitKind::package, UnitKind::squadron, UnitKind::battalion,
                                UnitKind::brigade}) {
      // SetUnitBuilder returns the builder it replaces; the pairs are kept so TearDown can put the
      // old ones back.
      builders.emplace_back(kind, SetUnitBuilder(kind, BuilderFor(kind)));
    }
    ato = AddTree(kAtoTreeID);
    flights = AddTree(kAtoFlightListID);
    oob = AddTree(kOobTreeID);
    oob->SetSortType(3);
    oob->SetSortCallback(CompareOrderOfBattleItems);
    // Comes after the trees are added, since the window passed here is where they are.
    SetupAirTaskingOrder(listed.window.get());
  }
  void TearDown() override {
    // The air tasking order code lets go of the window before its controls are cleaned up.
    SetupAirTaskingOrder(nullptr);
    listed.window->Cleanup();
    gMainHandler = nullptr;
    gStringTable = nullptr;
    TheCampaign.ClearFlags(CampFlag::teEdit);
    for (int country = 0; country < kOobCountries; ++country) SetOrderOfBattleFilter(country, false);
    SetOrderOfBattleViewingTeam(kOobPlayersTeam);
    ForgetDivisionBases();
    for (const auto& [kind, builder] : builders) SetUnitBuilder(kind, builder);
    UnitWorldTest::TearDown();
  }
  static UnitBuilder BuilderFor(UnitKind kind) {
    switch (kind) {
      case UnitKind::flight: return FlightBuilder();
      case UnitKind::package: return PackageBuilder();
      case UnitKind::squadron: return SquadronBuilder();
      case UnitKind::battalion: return BattalionBuilder();
      // Brigade is the default, so a kind added to the list in SetUp needs its own case here or it
      // gets the brigade's builder.
      default: return BrigadeBuilder();
    }
  }
  C_TreeList* AddTree(int32_t id) {
    auto* tree = new C_TreeList();
    tree->Setup(id, 0);
    listed.window->AddControl(tree);
    return tree;
  }
  template <class T>
  T* Insert(T* unit, uint8_t owner) {
    // The owner is set before the insert, so the unit never stands in the database without it.
    unit->SetOwner(owner);
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }
  PackageClass* Package(uint8_t owner) { return Insert(NewPackage(kPackageUnit), owner); }
  FlightClass* Flight(PackageClass* package, uint8_t mission, SquadronClass* squadron = nullptr) {
    // A flight takes its package's owner; without a package it goes to team 1.
    FlightClass* flight = Insert(NewFlight(kFlightUnit, package, squadron), package != nullptr ? package->GetOwner() : 1);
    flight->SetUnitMission(mission);
    return flight;
  }

  C_StringTable strings;
  ListedWindow listed{600, 600, kOobWindowID};
  C_TreeList* ato = nullptr;
  C_TreeList* flights = nullptr;
  C_TreeList* oob = nullptr;
  std::vector<std::pair<UnitKind, UnitBuilder>> builders;
};
