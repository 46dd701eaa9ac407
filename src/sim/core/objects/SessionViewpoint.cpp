/*
 * Brings the camera slots of the remote sessions in line with their cameras.
 * UpdateSessionViewpoints walks the local game's sessions once its timer has run out and hands the
 * remote ones to UpdateSlots. That creates, moves or drops a SessionViewpoint per slot under the
 * registered lock, while the constructor and destructor keep the live count.
 */
#include "sim/core/objects/SessionViewpoint.h"

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "graphics/terrain/TMap.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"

SessionViewpoint::SessionViewpoint(int sizeCells, int minimumLodCells) {
  const float r = static_cast<float>(sizeCells) * kFeetPerCell;
  // With 10 cells and no minimum, r is 32799.8 feet: level 4 gets about 46379, level 3 16399.9 and
  // level 0 about 2050.
  ranges_[kLevels - 1] = minimumLodCells != 0 ? static_cast<float>(minimumLodCells) * kFeetPerCell : r * 1.414f;
  float range = r / 2.0f;
  for (int level = kLevels - 2; level >= 0; --level) {
    ranges_[level] = range;
    range /= 2.0f;
  }
  if (TheMap.LevelCount() > 0) Setup(0, kLevels - 1, ranges_, false);
  liveCount_.fetch_add(1, std::memory_order_relaxed);
}

SessionViewpoint::~SessionViewpoint() { liveCount_.fetch_sub(1, std::memory_order_relaxed); }

namespace {

std::atomic<NamedCriticalSection*> gViewpointLock{nullptr};

// Camera states that keep a viewpoint.
bool KeepsViewpoint(uint32_t state) { return state == 1 || state == 2; }

void UpdateSlots(VortanSessionEntity* session) {
  const NamedLockGuard guard(gViewpointLock.load());
  for (int slot = 0; slot < VortanSessionEntity::kSlotObjects; ++slot) {
    // Slots past the camera count read as null, so a viewpoint left from a removed camera is
    // dropped below.
    VuEntity* camera = slot < session->CameraCount() ? session->Camera(slot) : nullptr;
    if (camera == nullptr || !KeepsViewpoint(session->CameraValue(slot))) {
      if (session->SlotObject(slot) != nullptr) session->SetSlotObject(nullptr, slot);
      continue;
    }
    auto* viewpoint = static_cast<SessionViewpoint*>(session->SlotObject(slot));
    if (viewpoint == nullptr) {
      viewpoint = new SessionViewpoint(g_nSessionViewPointSize, g_nSessionViewPointMinLODSize);
      session->SetSlotObject(viewpoint, slot);
    }
    viewpoint->MoveTo(camera->XPos(), camera->YPos(), camera->ZPos());
  }
}

}  // namespace

void SetSessionViewpointLock(NamedCriticalSection* lock) { gViewpointLock = lock; }

void SimDriverClass::UpdateSessionViewpoints() {
  const uint32_t elapsed = gSimElapsedMs.load();
  // Unsigned subtraction survives the counter's wrap: from 0xFFFFFF00 to 0x100 gives 512. A clock
  // set back gives a negative value and updates at once.
  const auto since = static_cast<int32_t>(elapsed - lastViewpointUpdate_);
  if (since >= 0 && since < g_nSessionViewPointTimer) return;
  // Stamped before the game check, so without a game the next try also waits a full interval.
  lastViewpointUpdate_ = elapsed;
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr) return;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    auto* session = dynamic_cast<VortanSessionEntity*>(entity);
    if (session != nullptr && session != vuLocalSessionEntity) UpdateSlots(session);
  }
}
