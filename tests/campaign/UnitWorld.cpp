#include "UnitWorld.h"

#include <algorithm>

#include "campaign/units/air/PilotPool.h"

namespace {

template <class Unit>
UnitBuilder BuilderOf() {
  UnitBuilder builder;
  builder.make = [](uint16_t type, UnitClass*) -> UnitClass* { return new Unit(type); };
  builder.read = [](uint16_t type, platform::ByteReader& stream, int version) -> UnitClass* {
    auto* unit = new Unit(stream, version);
    // The record holds its own type, which must match the one asked for. The unit is returned even
    // on a mismatch, so a caller learns of it from the stream.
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
  // Types are stored less 100, the offset the class tables are indexed with. The slots hold 3 and
  // 2 tanks, five in all.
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
  // The campaign's pilot pool, as every loaded game has one.
  MakeDefaultPilots();
}

void UnitWorldTest::TearDown() {
  FreePilots();
  for (const auto& [kind, builder] : saved_) SetUnitBuilder(kind, builder);
  saved_.clear();
  CampaignWorldTest::TearDown();
}

UnitClass* UnitWorldTest::ReadUnit(uint16_t type, const Bytes& bytes, int version, size_t* left) {
  platform::ByteReader in(bytes.data(), bytes.size());
  UnitClass* unit = NewUnitFromStream(type, in, version);
  // Set whether or not a unit came back, so a test can also see how far a refused record was read.
  if (left != nullptr) *left = in.Left();
  return unit;
}

UnitWorldTest::Bytes UnitWorldTest::Saved(const UnitClass* unit) {
  Bytes bytes(static_cast<size_t>(unit->SaveSize()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  EXPECT_EQ(unit->Save(out), unit->SaveSize());
  return bytes;
}

void UnitWorldTest::Release(VuEntity* entity) {
  // For an entity nothing else holds, the count rises to one and falls back, which ends it through
  // the library's own counting.
  VuReferenceEntity(entity);
  VuDeReferenceEntity(entity);
}

int UnitWorldTest::SendDirty(VortanEntity* owner, VortanEntity* copy, Bytes* record) {
  Bytes dirty(2048);
  platform::ByteWriter out(dirty.data(), dirty.size());
  const int size = owner->EncodeDirty(out);
  EXPECT_GT(size, 0);
  EXPECT_EQ(copy->DecodeDirty(dirty.data(), static_cast<size_t>(size)), size);
  // A failed expectation does not stop the function, so a negative size is held at 0 to keep the
  // range valid.
  if (record != nullptr) *record = Bytes(dirty.begin(), dirty.begin() + std::max(size, 0));
  return size;
}

void UnitWorldTest::Sent(VortanEntity* entity) {
  Bytes dirty(2048);
  platform::ByteWriter out(dirty.data(), dirty.size());
  entity->EncodeDirty(out);
  entity->ClearDirty();
}
