// The brain's radio calls: the generic call of an aircraft, the calls of the wingman commands and
// the short acknowledgement, all leaving through TransmitRadioCall.
#include <algorithm>

#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WingmanRadioCalls.h"
#include "sim/aircraft/Aircraft.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"

namespace {

constexpr uint16_t kNoCall = 0xFFFF;
constexpr uint32_t kPlayerVoiceDelayMs = 4000;

// The calls spoken at once, whatever the voice option.
bool SpokenAtOnce(int number) { return number == 98 || number == 109 || number == 181; }

}  // namespace

void DigitalBrain::SendRadioCall(AircraftClass* speaker, int number, const RadioWords& words, int delayMs) {
  if (speaker == nullptr || !speaker->IsLocal()) return;
  if (speaker->IsEntityFlagSet(LocalFlag::flownByPlayer) && !OwnChatterOn()) return;
  RadioChatterMsg* call = CreateAircraftRadioCall(speaker);
  call->messageNumber = static_cast<uint16_t>(number);
  if (delayMs >= 0) {
    call->timeToLive = static_cast<uint32_t>(delayMs);
  } else {
    call->timeToLive = SpokenAtOnce(number) ? 0 : CallTimeToLive(kPlayerVoiceDelayMs);
  }
  std::copy(words.begin(), words.end(), call->words);
  TransmitRadioCall(call);
}

// The brain's own calls: their data words first, then the value; a delay of their own kept.
void DigitalBrain::SendRadioCall(const BrainRadioCall& call) {
  RadioWords words{};
  const int count = std::clamp(call.dataCount, 0, static_cast<int>(call.data.size()));
  for (int i = 0; i < count; ++i) {
    words[static_cast<size_t>(i)] = static_cast<int16_t>(call.data[static_cast<size_t>(i)]);
  }
  words[static_cast<size_t>(count)] = static_cast<int16_t>(call.value);
  SendRadioCall(self, call.call, words, call.delayMs != 0 ? call.delayMs : -1);
}

void DigitalBrain::SendCommandRadioCall(AircraftClass* speaker, uint32_t command, int extent, VU_ID target) {
  RadioChatterMsg* call = CreateAircraftRadioCall(speaker);
  if (call == nullptr) return;
  FillCommandCall(speaker, extent, call, command, target);
  if (call->messageNumber == kNoCall) {
    delete call;
    return;
  }
  TransmitRadioCall(call);
}

void DigitalBrain::SendShortAcknowledge(AircraftClass* speaker) {
  RadioWords words;
  words.fill(-1);
  words[0] = static_cast<int16_t>(speaker != nullptr ? speaker->PilotSlot() : 0);
  SendRadioCall(speaker, 79, words);
}

void DigitalBrain::TransmitRadioCall(RadioChatterMsg* call) { SendRadioChatter(call); }
