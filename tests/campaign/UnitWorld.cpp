#include "UnitWorld.h"

namespace {

template <class Unit>
UnitBuilder BuilderOf() {
  UnitBuilder builder;
  builder.make = [](uint16_t type, UnitClass*) -> UnitClass* { return new Unit(type); };
  builder.read = [](uint16_t type, platform::ByteReader& stream, int version) -> UnitClass* {
    auto* unit = new Unit(stream, version);
    if (!stream.Failed() && unit->Type() != type) stream.MarkFailed();
    return unit;
  };
  return builder;
}

}  // namespace

void UnitWorldTest::SetUp() {
  CampaignWorldTest::SetUp();
  for (const UnitKind kind : {UnitKind::battalion, UnitKind::brigade, UnitKind::taskForce}) {
    saved_.emplace_back(kind, SetUnitBuilder(kind, BuilderOf<TestGroundUnit>()));
  }
  for (const UnitKind kind : {UnitKind::flight, UnitKind::squadron, UnitKind::package}) {
    saved_.emplace_back(kind, SetUnitBuilder(kind, BuilderOf<TestAirUnit>()));
  }
  UnitClassData& armor = UnitData(kArmorBattalion);
  armor.SetName("Armor");
  armor.VehicleType[0] = kTankVehicle - 100;
  armor.VehicleType[1] = kTankVehicle - 100;
  armor.NumElements[0] = 3;
  armor.NumElements[1] = 2;
  armor.MovementType = MoveTracked;
  armor.MaxSpeed = 40;
  UnitClassData& sam = UnitData(kAirDefenseBattalion);
  sam.SetName("SAM");
  sam.VehicleType[0] = kSamVehicle - 100;
  sam.NumElements[0] = 3;
  sam.RadarVehicle = 0;
  UnitClassData& flight = UnitData(kFlightUnit);
  flight.SetName("Fighters");
  flight.NumElements[0] = 2;
  flight.MaxSpeed = 900;
}

void UnitWorldTest::TearDown() {
  for (const auto& [kind, builder] : saved_) SetUnitBuilder(kind, builder);
  saved_.clear();
  CampaignWorldTest::TearDown();
}
