// ACMITapePlayer: the recorded tracers and special effects, re-created while now lies inside their
// lifetime and removed when it leaves it, in either play direction.
#include <memory>

#include "acmi/player/ACMITapePlayer.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/drawables/DrawableTracer.h"
#include "graphics/otw/RViewPoint.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/sfx/SfxClass.h"

namespace {

// Keeps the set of running events in step with now through two cursors, one over the events by
// start and one over an index by end. Moving forward, the start pass creates events and the end
// pass removes them; moving backward, the roles swap. Each running event is owned by its slot in
// activeByNumber_ and also linked into a list from activeHead_ for walking, so both must change
// together. UpdateCursors runs the start pass, the end pass and then UpdateActiveEvents, which
// places what is left.
constexpr uint8_t kTracerEvent = 4, kEffectEvent = 5, kMovingEffectEvent = 6;
constexpr float kTracerTail = 0.05f;

}  // namespace

// Holds either a tracer or an effect, never both. The links do not own their neighbours.
struct ACMITapePlayer::ActiveEvent {
  uint8_t type = 0;
  int32_t number = 0;
  float start = 0, end = 0;
  float at[3] = {}, velocity[3] = {};
  std::unique_ptr<DrawableTracer> tracer;
  std::unique_ptr<SfxClass> effect;
  ActiveEvent* next = nullptr;
  ActiveEvent* previous = nullptr;
};

// Defined here because the header only declares ActiveEvent, and deleting needs the complete type.
void ACMITapePlayer::ActiveEventDeleter::operator()(ActiveEvent* event) const { delete event; }

// Also the bounds check for the callers that go on to index activeByNumber_.
bool ACMITapePlayer::IsEventActive(int number) const {
  return number >= 0 && number < static_cast<int>(activeByNumber_.size()) &&
         activeByNumber_[static_cast<size_t>(number)] != nullptr;
}

int ACMITapePlayer::ActiveEventCount() const {
  int count = 0;
  for (const ActiveEvent* a = activeHead_; a != nullptr; a = a->next) ++count;
  return count;
}

bool ACMITapePlayer::EffectRunning() const {
  for (const ActiveEvent* a = activeHead_; a != nullptr; a = a->next) {
    // An effect started at 100 s counts until now reaches 700 s, however long its record says it
    // lives.
    if (a->effect && now_ - a->start < kLongestSteppedEffect) return true;
  }
  return false;
}

const DrawableTracer* ACMITapePlayer::ActiveTracer(int number) const {
  return IsEventActive(number) ? activeByNumber_[static_cast<size_t>(number)]->tracer.get() : nullptr;
}

void ACMITapePlayer::PlaceTracer(ActiveEvent& active) const {
  // Worked out from the start each time, not added up step by step, so any jump in either
  // direction gives the same place.
  const float t = now_ - active.start;
  const Tpoint head{active.at[0] + active.velocity[0] * t, active.at[1] + active.velocity[1] * t,
          active.at[2] + active.velocity[2] * t};
  // The tail is where the head was 0.05 s earlier: at 3000 ft/s the tracer is 150 ft long.
  const Tpoint tail{head.x - active.velocity[0] * kTracerTail, head.y - active.velocity[1] * kTracerTail,
          head.z - active.velocity[2] * kTracerTail};
  active.tracer->Update(head, tail);
}

void ACMITapePlayer::UpdateActiveEvents() {
  for (ActiveEvent* a = activeHead_; a != nullptr; a = a->next) {
    if (a->tracer) PlaceTracer(*a);
    if (a->effect) a->effect->ExecPlayback(now_);
  }
}

void ACMITapePlayer::AdvanceEventsByStart() {
  TapeGeneralEvent event;
  // With starts at 10, 20 and 30 s and the cursor on the last, moving to 15 s removes the last two
  // and leaves the cursor on the first.
  while (startCursor_ >= 0 && records_.GeneralEvent(startCursor_, &event) && now_ < event.start) {
    DeactivateEvent(startCursor_);
    --startCursor_;
  }
  while (records_.GeneralEvent(startCursor_ + 1, &event) && now_ >= event.start) {
    ++startCursor_;
    // An event whose whole life was stepped over is refused by ActivateEvent. One that ends
    // exactly at now is created here and removed by the end pass that follows.
    if (!IsEventActive(startCursor_)) ActivateEvent(event, now_ - event.start);
  }
}

void ACMITapePlayer::AdvanceEventsByEnd() {
  TapeEndIndexEntry entry;
  TapeGeneralEvent event;
  while (endCursor_ >= 0 && records_.EndEntry(endCursor_, &entry) && now_ < entry.end) {
    // Going back over an end revives the event partway: for one lasting 10 to 20 s, a move from 25
    // to 15 s starts it with 5 s elapsed.
    if (!IsEventActive(entry.number) && records_.GeneralEvent(entry.number, &event)) {
      ActivateEvent(event, now_ - event.start);
    }
    --endCursor_;
  }
  while (records_.EndEntry(endCursor_ + 1, &entry) && now_ >= entry.end) {
    ++endCursor_;
    DeactivateEvent(entry.number);
  }
}

void ACMITapePlayer::ActivateEvent(const TapeGeneralEvent& event, float elapsed) {
  // Only inside its lifetime: a jump back past its start must not bring it back early.
  if (elapsed < 0.0f || elapsed + event.start > event.end) return;
  // The number comes from the tape and indexes the slots. A second activation would free the event
  // in the slot while the list still links to it.
  if (event.number < 0 || event.number >= static_cast<int>(activeByNumber_.size()) || IsEventActive(event.number)) {
    return;
  }
  ActiveEventPtr active(new ActiveEvent);
  active->type = event.type;
  active->number = event.number;
  active->start = event.start;
  active->end = event.end;
  const float at[3] = {event.x, event.y, event.z};
  const float velocity[3] = {event.dx, event.dy, event.dz};
  for (int i = 0; i < 3; ++i) active->at[i] = at[i], active->velocity[i] = velocity[i];
  // The full recorded life, not what remains of it; StartPlayback below receives the start and now
  // to account for the time already passed.
  const float life = event.end - event.start;
  if (event.type == kTracerEvent) {
    active->tracer = std::make_unique<DrawableTracer>(kTracerWidth);
    active->tracer->SetAlpha(0.8f);
    active->tracer->SetColor(1.0f, 1.0f, 0.2f);
    PlaceTracer(*active);
    Show(active->tracer.get());
  } else if (event.type == kEffectEvent) {
    active->effect = std::make_unique<SfxClass>(event.effectType, at, life, event.scale);
  } else if (event.type == kMovingEffectEvent && event.visualId < 0) {
    active->effect = std::make_unique<SfxClass>(event.effectType, event.flags, at, velocity, life, event.scale);
  } else if (event.type == kMovingEffectEvent) {
    // The effect carries (and deletes) the object and its model.
    auto* carried = new SimBaseClass(0);
    carried->SetPosition(event.x, event.y, event.z);
    carried->SetDelta(event.dx, event.dy, event.dz);
    carried->SetYPR(0.0f, 0.0f, 0.0f);
    CalcTransformMatrix(carried);
    carried->SetDrawable(new DrawableBSP(event.visualId, Tpoint{event.x, event.y, event.z}, Pmatrix::Identity(), 1.0f));
    active->effect = std::make_unique<SfxClass>(event.effectType, event.flags, carried, life, event.scale);
  } else {
    // An unknown type ends here before anything is linked, and the local pointer frees the event.
    return;
  }
  if (active->effect) active->effect->StartPlayback(viewpoint_, event.start, now_);
  // Taken before the move below, which leaves active empty.
  ActiveEvent* raw = active.get();
  raw->next = activeHead_;
  if (activeHead_ != nullptr) activeHead_->previous = raw;
  activeHead_ = raw;
  activeByNumber_[static_cast<size_t>(event.number)] = std::move(active);
}

// The slot is emptied first, but the event lives until the local pointer goes out of scope, after
// the tracer has left the display list and the neighbours are joined up.
void ACMITapePlayer::DeactivateEvent(int number) {
  if (!IsEventActive(number)) return;
  ActiveEventPtr active = std::move(activeByNumber_[static_cast<size_t>(number)]);
  Hide(active->tracer.get());
  if (active->previous != nullptr) active->previous->next = active->next;
  if (active->next != nullptr) active->next->previous = active->previous;
  if (activeHead_ == active.get()) activeHead_ = active->next;
}

// Each pass removes the head and moves activeHead_ to the next event, so the loop ends with the
// list and the slots both empty.
void ACMITapePlayer::DeactivateAll() {
  while (activeHead_ != nullptr) DeactivateEvent(activeHead_->number);
}
