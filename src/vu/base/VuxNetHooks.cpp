// The game's answers to the main-thread update and the drivers, with what the library does
// while the game has not registered them.
#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "comms/ComAPI.h"
#include "vu/base/VuxHooks.h"

namespace {

// Read in place and without a lock by the functions below, once for the test and once for the
// call, so it is to be set while no other thread is in them.
VuxNetHooks gNetHooks;

}  // namespace

void SetVuxNetHooks(const VuxNetHooks& hooks) { gNetHooks = hooks; }
VuxNetHooks CurrentVuxNetHooks() { return gNetHooks; }

int VuxConnectionState() {
  if (gNetHooks.connectionState != nullptr) return gNetHooks.connectionState();
  NotBuiltYet("ConnectionState");
  // Answers 1 and not ZkCONN_NONE, so that without a game the library counts as connected rather
  // than waiting for a state machine that nobody runs.
  return ZkCONN_CONNECTED;
}

void VuxTickConnection(VU_TIME now) {
  if (gNetHooks.tickConnection != nullptr) gNetHooks.tickConnection(now); else NotBuiltYet("TickConnection");
}

bool VuxIsHost() {
  if (gNetHooks.isHost != nullptr) return gNetHooks.isHost();
  NotBuiltYet("UIComms host flag");
  return false;
}

bool VuxIsLanGame() {
  if (gNetHooks.isLanGame != nullptr) return gNetHooks.isLanGame();
  NotBuiltYet("UIComms LAN flag");
  return false;
}

bool VuxCommsModeFlag() {
  if (gNetHooks.commsModeFlag != nullptr) return gNetHooks.commsModeFlag();
  NotBuiltYet("UIComms mode flag");
  return false;
}

int VuxFlyState(VuSessionEntity* session) {
  if (gNetHooks.flyState != nullptr) return gNetHooks.flyState(session);
  NotBuiltYet("VortanSessionEntity::GetFlyState");
  // 0 is the menus state, so no session counts as attached or flying until the game answers.
  return 0;
}

bool VuxIsRecording(VuSessionEntity* session) {
  if (gNetHooks.isRecording != nullptr) return gNetHooks.isRecording(session);
  NotBuiltYet("VortanSessionEntity::IsRecording");
  return false;
}

int VuxPositionUpdateState(VuSessionEntity* session) {
  if (gNetHooks.positionUpdateState != nullptr) return gNetHooks.positionUpdateState(session);
  NotBuiltYet("VortanSessionEntity::positionUpdateState");
  // Peer-to-peer. The answer is fixed: a state passed to VuxSetPositionUpdateState without a hook
  // is not kept, so it does not show up here.
  return 0;
}

void VuxSetPositionUpdateState(VuSessionEntity* session, int state) {
  if (gNetHooks.setPositionUpdateState != nullptr) {
    gNetHooks.setPositionUpdateState(session, state);
  } else {
    NotBuiltYet("VortanSessionEntity::SetPositionUpdateState");
  }
}

void VuxSetLocalBandwidth(int32_t upload, int32_t download) {
  if (gNetHooks.setLocalBandwidth != nullptr) {
    // The hook gets both arguments as they came, zeros included; choosing a replacement for a zero
    // is then its own task.
    gNetHooks.setLocalBandwidth(upload, download);
    return;
  }
  // What the recalculation needs of it: the configured upload rate as the send capacity.
  NotBuiltYet("SetLocalBandwidth");
  // A non-zero upload wins and 0 falls back to the configured rate: 5000 sets 5000, while 0 sets
  // g_nUploadRate. The download argument has no effect on this path.
  ComAPISetBandwidth(upload != 0 ? upload : g_nUploadRate);
}

void VuxSendAdjustPUCap(VuSessionEntity* owner, int value) {
  if (gNetHooks.sendAdjustPUCap != nullptr) gNetHooks.sendAdjustPUCap(owner, value); else NotBuiltYet("AdjustPUCapMsg");
}

size_t VuxBuildServerAnnouncement(VU_BYTE* data, size_t capacity) {
  if (gNetHooks.buildServerAnnouncement != nullptr) return gNetHooks.buildServerAnnouncement(data, capacity);
  NotBuiltYet("BuildServerAnnouncement");
  // A length of 0 means no announcement, and nothing has been written to data.
  return 0;
}

VuTargetEntity* VuxLanAnnouncementTarget() {
  if (gNetHooks.lanAnnouncementTarget != nullptr) return gNetHooks.lanAnnouncementTarget();
  NotBuiltYet("LanAnnouncementTarget");
  return nullptr;
}

int VuxRemoteWeapons(VuEntity** out, int capacity) {
  if (gNetHooks.remoteWeapons != nullptr) return gNetHooks.remoteWeapons(out, capacity);
  NotBuiltYet("SimObjectList");
  // No entries: out is left untouched, so a caller may read only as many elements as the returned
  // number.
  return 0;
}
