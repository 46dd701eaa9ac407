// Reads: ObjectiveClass::DeaggregateFromData, ObjectiveDeaggregationData::Decode, UnitClass::DeaggregateFromData, ParseDeaggregationData, ObjectiveClass::ReadDelta
// What the owner of an aggregated campaign entity sends when it comes apart into sim objects (Sim
// Camp's deaggregation data), and the objective deltas a joining machine reads. The first byte
// picks the reader (modulo 4: an objective's deaggregation data, a battalion's, a flight's, an
// objective delta) and, for a delta, in its next two bits the campaign version it was written at
// (the current one, 83, 75 or 63: the layouts before repair points, before the repair visits and
// rate, and before a status byte per feature); the rest is the body. Whatever the bytes:
// nothing is read past them, nothing crashes or leaks, an objective delta that reads leaves the
// objective's feature status within its features.
#include <cstdint>
#include <vector>

#include "FuzzCampaignWorld.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampVersion.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/ground/Battalion.h"

namespace {

int DeltaVersion(uint8_t selector) {
  static constexpr int kOlder[] = {83, 75, 63};
  const int pick = (selector >> 2) & 3;
  return pick == 0 ? gCampReadVersion.load() : kOlder[pick - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzworld::SetUp(), true);
  (void)ready;
  if (size < 1) return 0;
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = fuzzunits::kTheaterSize;
  fuzzworld::Library library;
  // A copy of exactly the body, so that any read past it is caught.
  const std::vector<VU_BYTE> body(data + 1, data + size);
  const int size32 = static_cast<int>(body.size());
  switch (data[0] % 4) {
    case 0:
      if (auto* objective = fuzzworld::RemoteOwned(new ObjectiveClass(fuzzworld::kObjective))) {
        objective->DeaggregateFromData(size32, body.data());
      }
      break;
    case 1:
      if (auto* unit = fuzzworld::RemoteOwned(new BattalionClass(fuzzworld::kBattalion, nullptr))) {
        unit->DeaggregateFromData(size32, body.data());
      }
      break;
    case 2:
      if (auto* unit = fuzzworld::RemoteOwned(new FlightClass(fuzzworld::kFlight, nullptr, nullptr))) {
        unit->DeaggregateFromData(size32, body.data());
      }
      break;
    default:
      if (auto* objective = fuzzworld::RemoteOwned(new ObjectiveClass(fuzzworld::kObjective))) {
        platform::ByteReader in(body.data(), body.size());
        if (objective->ReadDelta(in, DeltaVersion(data[0]))) {
          for (int i = 0; i < fuzzworld::kFeatures; ++i) {
            if (objective->GetFeatureStatus(i) > 3) __builtin_trap();
          }
        }
      }
      break;
  }
  return 0;
}
