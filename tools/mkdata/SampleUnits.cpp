// The sample theater's units: each is made by its kind's class (UnitFactory.h) and the file is the
// unit encoder's blob. A kind whose class is not built yet is left out, with a line saying so, and
// the file holds the units that could be made.
#include "SampleUnits.h"

#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleHelicopterFlights.h"
#include "SampleCampaignSelect.h"
#include "SampleSaves.h"
#include "campaign/core/CampVersion.h"
#include "campaign/units/UnitData.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/ground/GroundUnit.h"
#include "platform/ByteCursor.h"
#include "vu/core/VuEntity.h"

namespace {

struct SampleUnit {
  int classIndex;  // in classes.txt
  int domain, type;
  uint8_t owner;
  int16_t x, y;
  int brigade = -1;   // the entry of the brigade it belongs to; -1 none
  int division = 0;   // a brigade's division number
  int reinforcement = 0;  // a reinforcement's level: out of play until its team reaches it
};

// Country 1 holds the west with its airbase's two fighter squadrons and its tanker squadron and a
// task force at sea off its coast,
// country 2 the east with two squadrons at its own airbase (classes.txt: 19 the squadron, 21 the armour battalion, 24 the SAM battalion,
// 535 the armour brigade, 537 the frigate task force). Each side's two armour battalions form a
// brigade of its first division, standing at its towns near the road between the two cities; a
// brigade comes before its battalions. The east's SAM battalion guards its radar site, whose air
// defence site points its launchers and radar take.
constexpr SampleUnit kUnits[] = {
    {19, 2, 3, 1, 20, 58}, {19, 2, 3, 1, 20, 58},
    {535, 3, 2, 1, 28, 64, -1, 1}, {21, 3, 1, 1, 28, 64, 2}, {21, 3, 1, 1, 30, 70, 2}, {24, 3, 1, 1, 38, 34},
    {535, 3, 2, 2, 55, 64, -1, 1}, {21, 3, 1, 2, 55, 64, 6}, {21, 3, 1, 2, 70, 56, 6}, {24, 3, 1, 2, 70, 56},
    {537, 4, 1, 1, 3, 60},
    {19, 2, 3, 2, 84, 60}, {19, 2, 3, 2, 84, 60},
    // Each side's reinforcement: an armour battalion behind its lines, out of play until its team's
    // reinforcement level reaches 30 (the level rises by one each campaign hour).
    {21, 3, 1, 1, 22, 60, -1, 0, 30}, {21, 3, 1, 2, 80, 58, -1, 0, 30},
    // The west's tanker squadron (class 55) at its airbase, last so the units above keep their
    // places in the file.
    {55, 2, 3, 1, 20, 58},
    // The west's helicopter squadron (class 545) at its airbase and the infantry platoon (546) its
    // transport flight carries, waiting at the power plant.
    {545, 2, 3, 1, 20, 58}, {546, 3, 1, 1, 22, 66},
};
// The entries the helicopter flights take: their squadron, their cargo and the attack flight's
// target, the east's forward armour battalion.
constexpr size_t kHelicopterSquadron = 16, kCargo = 17, kEastArmour = 7;
// The east's SAM battalion, which the west's reconnaissance has found as the campaign begins: the
// west's threat map shows it until the sighting grows old.
constexpr size_t kEastAirDefence = 9;
constexpr uint8_t kWest = 1;
// The west's forward armour battalion, at the town on the road west of the bridge: commanded to
// secure the bridge from the river's far bank, four cells past it on the road, so its way runs
// over the bridge and the river valley, and its brigade's and its team's tasking leave the order
// alone.
constexpr size_t kWestArmour = 3;
constexpr int16_t kFarBank = 4;

void CommandAcrossTheRiver(UnitClass& battalion, const SampleSite& bridge) {
  auto* ground = dynamic_cast<GroundUnitClass*>(&battalion);
  if (ground == nullptr) return;
  ground->SetOrdersValue(GroundOrders::secure);
  ground->SetUnitObjective(bridge.id);
  ground->SetUnitDestination(static_cast<GridIndex>(bridge.x + kFarBank), bridge.y);
  ground->SetFlag10(true);
  ground->SetFlag4(true);
}

std::vector<uint8_t> Saved(const UnitClass& unit) {
  std::vector<uint8_t> bytes(static_cast<size_t>(unit.SaveSize()));
  platform::ByteWriter out(bytes.data(), bytes.size());
  if (unit.Save(out) != unit.SaveSize()) throw std::runtime_error("a sample unit does not fit its own record");
  return bytes;
}

// Each unit's record must read back to itself, or the program could not load the sample.
void CheckReadsBack(const UnitClass& unit) {
  const std::vector<uint8_t> bytes = Saved(unit);
  platform::ByteReader in(bytes.data(), bytes.size());
  UnitClass* copy = NewUnitFromStream(unit.Type(), in, kCampDataVersion);
  const bool same = copy != nullptr && in.Left() == 0 && Saved(*copy) == bytes;
  if (copy != nullptr) {
    VuReferenceEntity(copy);
    VuDeReferenceEntity(copy);
  }
  if (!same) {
    const UnitKind kind = UnitKindOf(unit.ClassByte(VU_DOMAIN), unit.GetClassType());
    throw std::runtime_error(std::string("the sample's ") + UnitKindName(kind) + " does not read back");
  }
}

}  // namespace

void WriteSampleUnits(const Installation& data, const SampleSites& sites) {
  const SampleAirbases& airbases = sites.airbases;
  // The units are nobody's but this function's: released however it ends.
  struct Units : std::vector<UnitClass*> {
    ~Units() {
      for (UnitClass* unit : *this) {
        VuReferenceEntity(unit);
        VuDeReferenceEntity(unit);
      }
    }
  } units;
  std::vector<UnitClass*> made(std::size(kUnits), nullptr);
  for (size_t i = 0; i < std::size(kUnits); ++i) {
    const SampleUnit& sample = kUnits[i];
    const UnitKind kind = UnitKindOf(sample.domain, sample.type);
    const UnitBuilder builder = GetUnitBuilder(kind);
    if (builder.make == nullptr) {
      std::printf("calix-mkdata: %s is not built yet: its unit of class %d is left out of the units file\n",
                  UnitKindName(kind), sample.classIndex);
      continue;
    }
    UnitClass* brigade = sample.brigade >= 0 ? made[static_cast<size_t>(sample.brigade)] : nullptr;
    UnitClass* unit = builder.make(static_cast<uint16_t>(sample.classIndex + 100), brigade);
    made[i] = unit;
    if (auto* ground = dynamic_cast<GroundUnitClass*>(unit); ground != nullptr && sample.division != 0) {
      ground->SetDivisionValue(sample.division);
    }
    unit->SetOwner(sample.owner);
    unit->SetGridLocation(sample.x, sample.y);
    unit->InitRoster();
    if (sample.reinforcement != 0) {
      unit->SetReinforcement(static_cast<uint16_t>(sample.reinforcement));
      unit->SetCargo(true);
    }
    if (SquadronClass* squadron = AsSquadron(unit); squadron != nullptr) {
      squadron->SetUnitAirbase(sample.owner == 1 ? airbases.blue : airbases.red);
      // Its pilots come from its own team's name ranges.
      squadron->InitPilots();
    }
    units.push_back(unit);
  }
  if (auto* squadron = AsSquadron(made[kHelicopterSquadron]); squadron != nullptr && made[kCargo] != nullptr) {
    for (UnitClass* flight : MakeSampleHelicopterFlights(*squadron, *made[kCargo], *made[kEastArmour], sites.helicopters)) {
      units.push_back(flight);
    }
  }
  if (made[kEastAirDefence] != nullptr) made[kEastAirDefence]->SetSpotted(kWest, kSampleStartTime, true);
  if (made[kWestArmour] != nullptr) CommandAcrossTheRiver(*made[kWestArmour], sites.bridge);
  // A brigade's record names its elements, so the records are checked once all are made.
  for (const UnitClass* unit : units) CheckReadsBack(*unit);
  RememberSampleSquadrons(units);
  std::vector<uint8_t> blob;
  EncodeUnitList(blob, units);
  data.WriteBytes("Campaign\\Save\\Vortan4.uni", UnitsFileBytes(blob));
}
