// Reads: platform::net::ParseAddress, DogfightClass::ReceiveSettings, DogfightSettings::Read, TimingMsg::Decoded, ReceiveTargetTime, PilotRecordList::Read
// The smaller readers of the connection. The first byte picks one (modulo 4); the rest is its
// input:
//   0 an address the player typed or a peer named (dotted text)
//   1 the dogfight settings record of Dogfight Info (type 53), into a loaded campaign
//   2 a timing message's body (type 31) from the owner of the game this machine joined
//   3 a pilot record file, read (and rewritten with its format marker when it has none)
// Whatever the bytes: nothing is read past them; a parsed address prints back to the text it came
// from when that text is in the plain dotted form; received dogfight settings keep their status and
// map position within range; the pilot records read hold no deleted or empty record.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCampaignWorld.h"
#include "FuzzScratchFile.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/modes/Dogfight.h"
#include "platform/net/Socket.h"
#include "vortlib/connection/PilotRecords.h"
#include "vortlib/joindata/TimingMessages.h"
#include "vu/core/VuMessageWire.h"

namespace {

void Address(const std::vector<uint8_t>& body) {
  const std::string text(body.begin(), body.end());
  uint32_t address = 0;
  if (!platform::net::ParseAddress(text, &address)) return;
  // The plain form has no leading zeros; the parser takes nothing else.
  if (platform::net::AddressText(address) != text) __builtin_trap();
}

void DogfightSettingsRecord(const std::vector<uint8_t>& body) {
  CurrentCampaign().SetFlags(CampFlag::loaded);
  TheDogfight.ReceiveSettings(body.data(), body.size());
  CurrentCampaign().ClearFlags(CampFlag::loaded);
  const DogfightSettings& held = TheDogfight.settings;
  if (held.playersStatus < 0 || held.playersStatus > 2 || !(held.mapXFraction >= 0.0f && held.mapXFraction <= 1.0f)) {
    __builtin_trap();
  }
}

// A timing message is taken when it decodes: the game's target time moves then.
void Timing(const std::vector<uint8_t>& body) {
  fuzzworld::Library library;
  VuMessage* message = VuBuildReceivedMessage(TimingMsg::kType, VuSessionId(FuzzVuLibrary::kRemote),
                                              VuSessionId(FuzzVuLibrary::kLocal), body.data(), body.size());
  if (message == nullptr) return;
  message->Ref();
  message->Unref();
}

void PilotRecords(const std::vector<uint8_t>& body) {
  static const FuzzScratchFile file("pilot-records");
  static const uint8_t kNothing = 0;
  if (!file.Write(body.empty() ? &kNothing : body.data(), body.size())) return;
  const PilotRecordList list(file.Path());
  for (const PilotRecord& record : list.Records()) {
    if (record.deleted != 0 || (!record.IsMarker() && record.Results().AllZero())) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (fuzzworld::SetUp(), true);
  (void)ready;
  if (size < 1) return 0;
  // A copy of exactly the body, so that any read past it is caught.
  const std::vector<uint8_t> body(data + 1, data + size);
  switch (data[0] % 4) {
    case 0: Address(body); break;
    case 1: DogfightSettingsRecord(body); break;
    case 2: Timing(body); break;
    default: PilotRecords(body); break;
  }
  ResetTimeSync();
  return 0;
}
