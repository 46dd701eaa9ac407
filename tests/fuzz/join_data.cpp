// Reads: DecodeScenarioInfo, DecodePersistentObjects, DecodeObjectiveDeltas, DecodeUnitDeltas,
//        SendVCMsg::DecodeConditions, SendVoicesMsg::DecodeVoices
// The campaign data a joining machine receives from the host, part by part, as the game layer hands
// each reassembled part to its owner. The first byte picks the part (the byte modulo 6):
//   0 the scenario information      3 the unit deltas (the host's units, records as in a units file)
//   1 the persistent objects        4 the victory conditions (SendVCMsg's body)
//   2 the objective deltas          5 the airbases' controller voices (SendVoicesMsg's body)
// Whatever the bytes: nothing crashes or reads past them; every unit taken belongs to the
// sender; conditions and voices that decode encode back to the bytes they came from.
#include <cstdint>
#include <vector>

#include "FuzzUnitClasses.h"
#include "FuzzVuLibrary.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignJoinData.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/joindata/JoinDataMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

void Fail() { __builtin_trap(); }

void UnitDeltas(const JoinBytes& part) {
  VuEntity* sender = vuDatabase->Find(VuSessionId(FuzzVuLibrary::kRemote));
  DecodeUnitDeltas(static_cast<VuSessionEntity*>(sender), part);
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (AsUnit(entity) != nullptr && entity->OwnerId() != sender->Id()) Fail();
  }
}

// Records of 42 bytes behind the 4-byte mission value, then two zero bytes for each record.
void Conditions(const JoinBytes& body) {
  VictoryConditions conditions;
  if (!SendVCMsg::DecodeConditions(body, &conditions)) return;
  const size_t used = 4 + conditions.records.size() * VictoryConditionRecord::kSize;
  JoinBytes expected(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(used));
  expected.resize(used + 2 * conditions.records.size(), 0);
  if (SendVCMsg::EncodeConditions(conditions) != expected) Fail();
}

void Voices(const JoinBytes& body) {
  const std::vector<ControllerVoice> voices = SendVoicesMsg::DecodeVoices(body);
  const JoinBytes used(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(voices.size() * ControllerVoice::kSize));
  if (SendVoicesMsg::EncodeVoices(voices) != used) Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzunits::SetUpUnitClasses(), true);
  (void)ready;
  if (size < 1) return 0;
  TheCampaign.TheaterSizeX = TheCampaign.TheaterSizeY = fuzzunits::kTheaterSize;
  const JoinBytes part(data + 1, data + size);  // exactly the bytes, so reads past them are caught
  FuzzVuLibrary library;
  switch (data[0] % 6) {
    case 0: DecodeScenarioInfo(1000, part); break;
    case 1: DecodePersistentObjects(part); break;
    case 2: DecodeObjectiveDeltas(part); break;
    case 3: UnitDeltas(part); break;
    case 4: Conditions(part); break;
    default: Voices(part); break;
  }
  return 0;
}
