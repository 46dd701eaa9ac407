/*
 * Prepares the state the evaluation tests start from: the sample save loaded, the clock at ten
 * campaign hours, and a fresh evaluation in evaluation_. Tests then build flights and packages
 * through the two helpers, which insert each entity into vuDatabase and note it in made_. TearDown
 * works from that list, then puts the saved hooks back and destroys the critical section that
 * SetUp created. A derived SetUp has to call this one first, because the helpers need the loaded
 * campaign.
 */
#pragma once
// The sample campaign loaded with a fresh mission evaluation, flights of the sample's F-16C made
// on demand, and the local session in a game of a chosen type: what the post-mission tests share.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "InGame.h"
#include "SampleCampaign.h"
#include "TempFolder.h"
#include "app/NamedCriticalSection.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/files/CampaignText.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuDatabase.h"

namespace evaluation_test {

constexpr uint16_t kFlightType = 118;   // "F-16C flight"
constexpr uint16_t kPackageType = 145;  // "Package"

using ::InGame;

class EvaluationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sample_ = std::make_unique<SampleCampaign>(CALIX_SAMPLE_DATA, save_.Path(), true);
    ASSERT_TRUE(sample_->Ready()) << sample_->Problem();
    ASSERT_EQ(TheCampaign.LoadScenarioData(GameType::campaign, "Save0"), 1);
    if (!StringTableLoaded()) LoadStringTable("Strings");
    TheCampaign.SetCurrentTime(10 * kCampaignHour);
    savedHooks_ = CurrentGameHooks();
    VortanGameHooks countries = savedHooks_;
    // With this identity mapping a flight of owner 2 belongs to team 2, so a test can index the
    // team sums by the owner it passed.
    countries.countryTeam = [](int country) { return country; };
    SetVortanGameHooks(countries);
    campCritical = CreateNamedCriticalSection("campCritical");
    MissionEvaluationClass::Init();
    evaluation_ = TheMissionEvaluation();
  }
  void TearDown() override {
    // A test that drops the evaluation itself sets evaluation_ to null, and the clearing is then
    // skipped.
    if (evaluation_ != nullptr) evaluation_->ClearRecords();
    for (VuEntity* entity : made_) vuDatabase->Remove(entity);
    SetVortanGameHooks(savedHooks_);
    DestroyNamedCriticalSection(campCritical);
    campCritical = nullptr;
  }

  // A flight of the team with present aircraft 0..n-1, each with the loadout.
  FlightClass* AddTestFlight(uint8_t owner, int aircraft, UnitClass* package = nullptr, const LoadoutStruct& loadout = {}) {
    FlightClass* flight = NewFlight(kFlightType, package, nullptr);
    flight->SetOwner(owner);
    flight->SetGridLocation(40, 40);
    // Every slot is written, not just the present ones: with aircraft = 2, slots 0 and 1 get a
    // vehicle and the pilots 0 and 1, the others no vehicle and kNone.
    for (int slot = 0; slot < FlightClass::kAircraft; ++slot) {
      const bool present = slot < aircraft;
      flight->SetSlotVehicles(slot, present ? 1 : 0);
      flight->SetAircraftStatus(slot, present ? FlightAircraft::present : FlightAircraft::empty);
      flight->SetPilot(slot, present ? static_cast<uint8_t>(slot) : FlightClass::kNone);
    }
    auto loadouts = std::make_unique<LoadoutStruct[]>(1);
    loadouts[0] = loadout;
    flight->SetLoadout(std::move(loadouts), 1);
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    made_.push_back(flight);
    if (package != nullptr) package->AddElement(flight);
    return flight;
  }

  PackageClass* AddTestPackage(int mission) {
    PackageClass* package = NewPackage(kPackageType);
    EXPECT_EQ(vuDatabase->SilentInsert(package), 1);
    made_.push_back(package);
    package->Request().mission = static_cast<uint8_t>(mission);
    return package;
  }

  TempFolder save_;
  std::unique_ptr<SampleCampaign> sample_;
  VortanGameHooks savedHooks_;
  MissionEvaluationClass* evaluation_ = nullptr;
  // Raw pointers to what TearDown removes from vuDatabase; a test that inserts an entity by itself
  // has to add it here.
  std::vector<VuEntity*> made_;
};

}  // namespace evaluation_test
