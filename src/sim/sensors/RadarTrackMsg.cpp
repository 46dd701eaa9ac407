// RadarClass::SendTrackMsg: tells a target's owner that the radar paints, locks or dropped it. The
// entry keeps the last event and value sent, so that a repeated event goes out once.
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimMover.h"
#include "sim/sensors/Radar.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/EnvironmentMessages.h"

namespace {

// Whether the event repeats what the entry last sent (or drops a track it never announced).
bool AlreadySent(const SimTargetLocalData& ld, int event, int value) {
  const bool sameValue = ld.lastTrackValue == value;
  if (event == ld.lastTrackEvent && (event != RadarClass::kLock || sameValue)) return true;
  if (ld.lastTrackEvent == 0 && event == RadarClass::kDropped) return true;
  return ld.lastTrackEvent == RadarClass::kLaunch && event == RadarClass::kLock && sameValue;
}

}  // namespace

void RadarClass::SendTrackMsg(SimTargetEntry* entry, int event, int value) {
  if (entry == nullptr || platform == nullptr) return;
  ++trackCalls_;
  SimTargetLocalData& ld = *entry->LocalData();
  if (AlreadySent(ld, event, value)) return;
  auto* object = static_cast<VortanEntity*>(entry->BaseData());
  if (object == nullptr || !(object->IsAirplane() || object->IsFlight())) return;
  ld.lastTrackEvent = event;
  if (event == kLock) ld.lastTrackValue = value;
  ++tracksSent_;
  auto* message = new TrackMsg(static_cast<uint16_t>(event), platform->Id(), LocalGameTarget(), true);
  message->value = static_cast<uint16_t>(value);
  message->trackedId = object->Id();
  VortanSendMessage(message, false);
}
