// Reads: CampBaseClass::DecodeDamageData, UnitClass::DecodeDamageData, ObjectiveClass::DecodeDamageData, DamageReport::Decode, ObjectiveDamageReport::Decode
// The damage data of an engagement's result (Camp Weapon Fire's data), as every machine but the
// one that applied the attack mirrors it into its copy of the target. The first byte picks the
// target (modulo 4: a battalion, a flight, an objective of six features, a plain campaign entity)
// and, in its top bit, whether this machine owns it; the rest is the data. Whatever the bytes:
// nothing is read past them, no more vehicles or features are lost than a report can list, and
// the target keeps a roster of at most 16 vehicles and its features' status bytes.
#include <cstdint>
#include <vector>

#include "FuzzCampaignWorld.h"
#include "campaign/Campaign.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/ground/Battalion.h"

namespace {

class PlainCampEntity : public CampBaseClass {
 public:
  using CampBaseClass::CampBaseClass;
};

CampBaseClass* MakeTarget(int kind) {
  using namespace fuzzworld;
  switch (kind) {
    case 0: return new BattalionClass(kBattalion, nullptr);
    case 1: return new FlightClass(kFlight, nullptr, nullptr);
    case 2: return new ObjectiveClass(kObjective);
    default: return new PlainCampEntity(kBattalion);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzworld::SetUp(), true);
  (void)ready;
  if (size < 1) return 0;
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = fuzzunits::kTheaterSize;
  const int kind = (data[0] & 0x7f) % 4;
  const bool local = (data[0] & 0x80) != 0;
  fuzzworld::Library library;
  CampBaseClass* target = MakeTarget(kind);
  target = local ? (vuDatabase->SilentInsert(target) == 1 ? target : nullptr) : fuzzworld::RemoteOwned(target);
  if (target == nullptr) return 0;
  // A copy of exactly the data, so that any read past it is caught.
  const std::vector<VU_BYTE> bytes(data + 1, data + size);
  const int losses = target->DecodeDamageData(bytes.data(), bytes.size(), nullptr, nullptr);
  if (losses < 0 || losses > 255) __builtin_trap();
  if (auto* objective = dynamic_cast<ObjectiveClass*>(target); objective != nullptr) {
    for (int i = 0; i < fuzzworld::kFeatures; ++i) {
      if (objective->GetFeatureStatus(i) > 3) __builtin_trap();
    }
  }
  return 0;
}
