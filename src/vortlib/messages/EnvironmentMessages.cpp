/*
 * Gives the radar track message its two constructors, both fixing type 65 and the sim family, and
 * a Process that returns 0 on either path.
 */
#include "vortlib/messages/EnvironmentMessages.h"

#include "app/NotBuiltYet.h"
#include "vortlib/messages/GameMessageCatalogue.h"

TrackMsg::TrackMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
TrackMsg::TrackMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int TrackMsg::Process(bool flush) {
  if (flush) return 0;
  NotBuiltYet("TrackMsg::Process");
  return 0;
}
