// The scene's drawables going in and out, the lit list, the near objects and the effect queues.
#include <algorithm>
#include <utility>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/DrawableList.h"
#include "graphics/otw/DrawableObject.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/otw/QueuedEffect.h"
#include "platform/Thread.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/environment/Weather.h"
#include "vortlib/connection/UIComms.h"

namespace {

bool InOnlineGame() { return gCommsMgr != nullptr && gCommsMgr->Online(); }

bool OnSimLoopThread() { return platform::CurrentThreadId() == gSimThreadRecord.id.load(); }

}  // namespace

// --- Drawables ---

void OTWDriverClass::InsertObject(DrawableObject* drawable) {
  if (drawable == nullptr || InOnlineGame()) return;
  // The lists are drawn on the SimLoop thread: while it runs, another thread's insertion waits
  // for its next frame.
  if (SimLoopRunsElsewhere()) {
    const std::lock_guard guard(deferredLock_);
    const DeferredChange* last = LastChangeLocked(drawable);
    if (last == nullptr || !last->insert) deferred_.push_back({drawable, true, false});
    return;
  }
  InsertNow(drawable);
}

void OTWDriverClass::InsertNow(DrawableObject* drawable) {
  if (MainViewpointUsable()) viewpoint->InsertObject(drawable);
}

void OTWDriverClass::RemoveObject(DrawableObject* drawable, int deleteIt) {
  if (drawable == nullptr) return;
  // Only the SimLoop thread takes drawables out of the lists it draws; elsewhere (and online) the
  // removal waits for its next frame, so that no owner deletes a drawable still linked. One in no
  // list is drawn by nobody: it goes at once (after the display's exit no frame would take it).
  // An insertion still waiting is the same as one done: the removal follows it in turn.
  const bool listed = drawable->ParentList() != nullptr || InsertionWaits(drawable);
  if (listed && (InOnlineGame() || (g_bNeedSimThreadToRemoveObject && !OnSimLoopThread()))) {
    const std::lock_guard guard(deferredLock_);
    // A removal that is already the drawable's last change takes the deletion over; after a later
    // insertion a removal of its own follows that.
    if (DeferredChange* last = LastChangeLocked(drawable); last != nullptr && !last->insert) {
      last->deleteIt = last->deleteIt || deleteIt != 0;
    } else {
      deferred_.push_back({drawable, false, deleteIt != 0});
    }
    return;
  }
  // Taken out (and maybe deleted) now: what still waited for the frame is past.
  DropWaitingChanges(drawable);
  RemoveNow(drawable, deleteIt != 0);
}

bool OTWDriverClass::SimLoopRunsElsewhere() const {
  const platform::ThreadId simLoop = gSimThreadRecord.id.load();
  return simLoop != platform::ThreadId{} && simLoop != platform::CurrentThreadId();
}

OTWDriverClass::DeferredChange* OTWDriverClass::LastChangeLocked(const DrawableObject* drawable) {
  const auto found = std::find_if(deferred_.rbegin(), deferred_.rend(),
                                  [drawable](const DeferredChange& change) { return change.drawable == drawable; });
  return found != deferred_.rend() ? &*found : nullptr;
}

bool OTWDriverClass::InsertionWaits(const DrawableObject* drawable) {
  const std::lock_guard guard(deferredLock_);
  const DeferredChange* last = LastChangeLocked(drawable);
  return last != nullptr && last->insert;
}

void OTWDriverClass::DropWaitingChanges(const DrawableObject* drawable) {
  const std::lock_guard guard(deferredLock_);
  std::erase_if(deferred_, [drawable](const DeferredChange& change) { return change.drawable == drawable; });
}

void OTWDriverClass::RemoveNow(DrawableObject* drawable, bool deleteIt) {
  if (drawable->ParentList() != nullptr) {
    if (viewpoint != nullptr) viewpoint->RemoveObject(drawable);
    // A list of another owner (or no viewpoint any more): unlinked from it all the same.
    if (drawable->ParentList() != nullptr) drawable->ParentList()->RemoveObject(drawable);
  }
  if (deleteIt) delete drawable;
}

void OTWDriverClass::RunDeferredListChanges() {
  std::vector<DeferredChange> waiting;
  {
    const std::lock_guard guard(deferredLock_);
    waiting.swap(deferred_);
  }
  for (const DeferredChange& change : waiting) {
    if (change.insert) {
      if (!InOnlineGame()) InsertNow(change.drawable);
    } else {
      RemoveNow(change.drawable, change.deleteIt);
    }
  }
}

size_t OTWDriverClass::DeferredListChangeCount() const {
  const std::lock_guard guard(deferredLock_);
  return deferred_.size();
}

void OTWDriverClass::RemoveObjectDrawables(SimBaseClass* object) {
  if (object == nullptr) return;
  const NamedLockGuard guard(updateLock);
  if (!MainViewpointUsable()) return;
  auto remove = [this](SimDrawable* drawable) {
    auto* listed = dynamic_cast<DrawableObject*>(drawable);
    if (listed != nullptr && listed->ParentList() != nullptr) viewpoint->RemoveObject(listed);
  };
  remove(object->Drawable());
  if (auto* feature = dynamic_cast<SimFeatureClass*>(object)) remove(feature->SecondDrawable());
}

// --- Lit list ---

namespace {

void SetLitSwitch(SimDrawable* model, float light) { model->SetSwitchMask(0, light > 0.3f ? 2u : 1u); }

}  // namespace

void OTWDriverClass::AddToLitList(SimDrawable* model) {
  if (model == nullptr) return;
  litList_.insert(litList_.begin(), LitNode{model});
  SetLitSwitch(model, TheTimeOfDay.GetLightLevel());
}

void OTWDriverClass::RemoveFromLitList(SimDrawable* model) {
  const auto found = std::find_if(litList_.begin(), litList_.end(), [model](const LitNode& n) { return n.model == model; });
  if (found != litList_.end()) litList_.erase(found);
}

void OTWDriverClass::UpdateLitList() {
  SetHazeFromWeather();
  const float light = TheTimeOfDay.GetLightLevel();
  for (const LitNode& node : litList_) SetLitSwitch(node.model, light);
}

void OTWDriverClass::TimeUpdateCallback(void* self) { static_cast<OTWDriverClass*>(self)->UpdateLitList(); }

void OTWDriverClass::SetHazeFromWeather() {
  if (renderer == nullptr || TheWeather == nullptr) return;
  renderer->SetHazeRange(TheWeather->HazeStart(), TheWeather->HazeEnd());
  renderer->hazeCeilingZ = -TheWeather->HazeTop();
}

// --- Near objects ---

void OTWDriverClass::AddNearObject(DrawableObject* drawable, float depth) {
  if (drawable == nullptr) return;
  drawable->SetInhibitFlag(1);
  const auto at = std::find_if(nearObjects_.begin(), nearObjects_.end(), [depth](const NearNode& n) { return n.depth <= depth; });
  nearObjects_.insert(at, NearNode{drawable, depth});
}

void OTWDriverClass::FlushNearObjects() {
  for (const NearNode& node : nearObjects_) node.drawable->SetInhibitFlag(0);
  nearObjects_.clear();
}

std::vector<DrawableObject*> OTWDriverClass::NearObjects() const {
  std::vector<DrawableObject*> out;
  for (const NearNode& node : nearObjects_) out.push_back(node.drawable);
  return out;
}

// --- Effects ---

bool OTWDriverClass::AddSfxRequest(QueuedEffect* effect) {
  if (effect == nullptr || simRunning.load() == 0) return false;
  const std::lock_guard guard(sfxLock_);
  sfxRequests_.insert(sfxRequests_.begin(), effect);
  return true;
}

// The requests are taken out under the lock and started outside it: effects queue from other
// threads too, and a starting effect may queue children for the next pass.
std::vector<QueuedEffect*> OTWDriverClass::TakeSfxRequests() {
  const std::lock_guard guard(sfxLock_);
  return std::exchange(sfxRequests_, {});
}

void OTWDriverClass::ExecSfx() {
  sfxFrameTime = SimFrameTimeSeconds();
  sfxClockMs = TheTimeManager.currentTime;
  const std::vector<QueuedEffect*> started = TakeSfxRequests();
  for (QueuedEffect* effect : started) effect->Start();
  sfxActive_.insert(sfxActive_.begin(), started.begin(), started.end());
  for (size_t i = 0; i < sfxActive_.size();) {
    if (sfxActive_[i]->Exec() != 0) {
      ++i;
      continue;
    }
    delete sfxActive_[i];
    sfxActive_.erase(sfxActive_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void OTWDriverClass::ClearSfxLists() {
  for (const std::vector<QueuedEffect*>& list : {std::exchange(sfxActive_, {}), TakeSfxRequests()}) {
    for (QueuedEffect* effect : list) {
      effect->EndEffect(0, 0.0f, -1);
      delete effect;
    }
  }
}

size_t OTWDriverClass::QueuedSfxCount() const {
  const std::lock_guard guard(sfxLock_);
  return sfxRequests_.size();
}
size_t OTWDriverClass::ActiveSfxCount() const { return sfxActive_.size(); }
