/*
 * Opens a UDP channel to the LAN's broadcast address and hangs it on a session object that serves
 * only as a message target. One static reference holds that object, and its being null means that
 * nothing is announced. Both functions take the library lock, and opening calls closing while it
 * holds the lock.
 */
#include "vortlib/connection/LanAnnouncements.h"

#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuEntity.h"

namespace {

constexpr uint32_t kEverySession = 0xFFFFFFFFu;
constexpr uint32_t kLanBroadcast = 0;  // ComUDPOpen's name for 255.255.255.255

class LanAnnouncer : public VortanSessionEntity {
 public:
  LanAnnouncer() : VortanSessionEntity(kEverySession, "LAN announcements") {
    SetSessionId(kEverySession);
    SetId(VuSessionId(kEverySession));
    SetOwnerIdQuietly(VuSessionId(kEverySession));
    SetVuState(VU_MEM_ACTIVE);
  }
};

VuScopedReference& Announcer() {
  static VuScopedReference held;
  return held;
}

}  // namespace

bool OpenLanAnnouncements(const char* tag) {
  const VuScopedLock lock;
  // An earlier channel goes first, so a failed open leaves a null target and not a stale one.
  CloseLanAnnouncements();
  const int size = gConnection.limits.udpPacket;
  ComHandle* channel = ComUDPOpen("LAN Announce UDP", size, tag, GamePort(), kLanBroadcast);
  if (channel == nullptr) {
    LogPrint(LogCat::mp, LogLevel::warn,
             "No channel to the LAN's broadcast address on port %u: this game is not listed on other machines",
             GamePort());
    return false;
  }
  auto* announcer = new LanAnnouncer;
  announcer->SetCommsHandle(channel, size, size);
  announcer->SetCommsStatus(VU_CONTEXT_ACTIVE);
  Announcer().Reset(announcer);
  return true;
}

void CloseLanAnnouncements() {
  const VuScopedLock lock;
  auto* announcer = static_cast<VuSessionEntity*>(Announcer().Get());
  if (announcer == nullptr) return;
  // The channel closes while the reference still keeps the session alive.
  announcer->CloseComms();
  Announcer().Reset(nullptr);
}

VuTargetEntity* LanAnnouncementTarget() { return static_cast<VuTargetEntity*>(Announcer().Get()); }
