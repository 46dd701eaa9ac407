// Panel changes, mouse input, the light and the per-frame work of the cockpit manager.
#include <cmath>

#include "app/NamedCriticalSection.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/render/Render2D.h"
#include "platform/DebugOutput.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimLoopState.h"

namespace {

constexpr int kDefaultPanel = 1100;
constexpr int kPanelChangeSound = 116;

bool Flying() { return gSimLoopState.load() == SimLoopState::flying; }

}  // namespace

CPPanel* CockpitManager::FindPanel(int id) const {
  for (const auto& panel : panels_) {
    if (panel->idNum == id) return panel.get();
  }
  return nullptr;
}

// This only queues a panel in pending_, and ActivatePendingPanel makes the swap. The id -1 is the
// exception: it drops both the active and the pending panel at once.
void CockpitManager::SetActivePanel(int id) {
  cycleBit_ = 1;
  if (id == -1) {
    const NamedLockGuard guard(lock_);
    if (active_ != nullptr) active_->DiscardLit();
    active_ = pending_ = nullptr;
    changeRequested_ = false;
    return;
  }
  if (active_ != nullptr && active_->idNum == id) return;
  CPPanel* panel = FindPanel(id);
  // An unknown id falls back to the forward panel, once; without that the panel stays.
  if (panel == nullptr && id != kDefaultPanel) panel = FindPanel(kDefaultPanel);
  if (panel == nullptr) return;
  const NamedLockGuard guard(lock_);
  pending_ = panel;
  changeRequested_ = false;
}

// The old panel discards its lit state first, then the new one makes its own from lightLevel_
// before it becomes active_.
void CockpitManager::ActivatePendingPanel() {
  const NamedLockGuard guard(lock_);
  if (changeRequested_ || pending_ == nullptr || pending_ == active_) return;
  if (active_ != nullptr) active_->DiscardLit();
  pending_->CreateLit(lightLevel_);
  active_ = pending_;
  active_->SetDirty();
  pending_ = nullptr;
  // Until the next Exec has run the new panel in full, the Display functions return early.
  primed_ = false;
  needsRelight_ = true;
}

int CockpitManager::StepToNextPanel(int direction, int mouseX, int mouseY) {
  if (!Flying() || active_ == nullptr || !active_->SwitchByDirection(direction)) return -1;
  return PanelSwitched(mouseX, mouseY);
}

int CockpitManager::HandleMouseEvent(int flags, int mouseX, int mouseY) {
  if (!Flying() || active_ == nullptr) return -1;
  int cursor = -1;
  if (!active_->HandleMouse(&cursor, flags, mouseX, mouseY)) return cursor;
  return PanelSwitched(mouseX, mouseY);
}

// The new panel is still only pending here, so it is handed the hover directly to get the cursor
// for this mouse position.
int CockpitManager::PanelSwitched(int mouseX, int mouseY) {
  int cursor = -1;
  if (pending_ != nullptr) {
    pending_->HandleMouse(&cursor, CockpitMouse::hover, mouseX, mouseY);
  } else {
    platform::DebugOutput("Cannot Change to Next Active Panel\n");
  }
  simhook::PlaySfx(kPanelChangeSound);
  return cursor;
}

void CockpitManager::Exec() {
  needsRelight_ = false;
  if (active_ == nullptr || ownship_ == nullptr) return;
  // The DED's rows for the panel's displays of them.
  icp_->RefreshRows();
  drawingPanel = active_->idNum;
  if (!primed_) {
    // 0xFFFF holds all sixteen cycle bits at once, so a fresh panel gets one full pass before the
    // bits are taken in turn.
    active_->Exec(0xFFFF, ownship_);
    primed_ = true;
  } else {
    // The mask is a single bit per call: 1, 2, 4 and so on up to 0x8000, then 1 again, so a full
    // round takes sixteen calls.
    cycleBit_ = cycleBit_ == 0x8000 ? 1 : cycleBit_ << 1;
    active_->Exec(cycleBit_, ownship_);
  }
  drawingPanel = 0;
  icp_->MarkRowsStale();
}

void CockpitManager::DisplayBlit() {
  if (fallbackFile || !primed_ || active_ == nullptr) return;
  const NamedLockGuard guard(lock_);
  drawingPanel = active_->idNum;
  active_->DisplayBlit(through3D_);
  drawingPanel = 0;
}

void CockpitManager::DisplayBlit3D() {
  if (fallbackFile || !primed_ || active_ == nullptr || renderer_ == nullptr) return;
  {
    const NamedLockGuard guard(lock_);
    drawingPanel = active_->idNum;
    active_->DisplayBlit3D(renderer_->Context());
    drawingPanel = 0;
  }
  // This runs after the lock is released and drawingPanel is back at 0.
  active_->DisplayButtons3D();
}

void CockpitManager::DisplayDraw() {
  if (fallbackFile || !primed_ || active_ == nullptr || renderer_ == nullptr) return;
  // A panel without objects draws nothing: no renderer frame (a round trip through the 3D device).
  if (active_->objects.empty()) return;
  renderer_->StartFrame();
  renderer_->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  drawingPanel = active_->idNum;
  active_->DisplayDraw();
  drawingPanel = 0;
  renderer_->FinishFrame();
}

// The level is compared with the last one applied, not the last one seen, so a slow drift adds up:
// from 0.50, a level of 0.55 is ignored and 0.65 is applied. A night-vision change goes through at
// any level. With no active panel the level is still kept, and ActivatePendingPanel uses it.
void CockpitManager::SetLightLevel(float level) {
  const bool nvg = CurrentTimeOfDayLight().nightVision;
  if (std::fabs(level - lightLevel_) <= 0.1f && nvg == lightNvg_) return;
  lightLevel_ = level;
  lightNvg_ = nvg;
  if (active_ != nullptr) active_->SetLightLevel(level);
}

// The pointer must be that of a CockpitManager, since the cast from void* checks nothing.
void CockpitManager::TimeUpdateCallback(void* manager) {
  static_cast<CockpitManager*>(manager)->SetLightLevel(CurrentTimeOfDayLight().Level());
}
