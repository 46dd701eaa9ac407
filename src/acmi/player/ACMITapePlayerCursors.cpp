// ACMITapePlayer: the per-entity cursors into the position chains and the switch and DOF events.
#include "acmi/player/ACMITapePlayer.h"

#include <bit>

#include "graphics/drawables/DrawableBSP.h"

namespace {

constexpr uint8_t kSwitchEvent = 1, kDofEvent = 2;

}  // namespace

void ACMITapePlayer::UpdateCursors() {
  if (!IsLoaded()) return;
  for (ACMIEntityData& e : entities_) {
    UpdatePositionCursor(e);
    UpdateEventCursor(e);
  }
  AdvanceEventsByStart();
  AdvanceEventsByEnd();
  AdvanceFeatureEvents();
  // Placed for the now about to be drawn, not the one before it.
  UpdateActiveEvents();
}

void ACMITapePlayer::UpdatePositionCursor(ACMIEntityData& e) const {
  TapeChainRecord r;
  if (!records_.Position(e.positionCursor, &r)) return;
  while (now_ < r.time) {
    const int32_t previous = TapeRecords::PreviousLink(r, e.positionCursor);
    TapeChainRecord p;
    if (!records_.Position(previous, &p)) break;
    e.positionCursor = previous;
    r = p;
  }
  for (;;) {
    const int32_t next = TapeRecords::NextLink(r, e.positionCursor);
    TapeChainRecord n;
    if (!records_.Position(next, &n) || n.time > now_) break;
    e.positionCursor = next;
    r = n;
  }
}

void ACMITapePlayer::ApplyEntityEvent(ACMIEntityData& e, const TapeChainRecord& event, bool undo) {
  auto* model = dynamic_cast<DrawableBSP*>(e.drawable.get());
  if (model == nullptr) return;
  const int number = static_cast<int>(event.a);
  const uint32_t value = undo ? event.c : event.b;
  if (event.kind == kSwitchEvent) {
    model->SetSwitchMask(number, value);
  } else if (event.kind == kDofEvent) {
    model->SetDOFangle(number, std::bit_cast<float>(value));
  }
}

void ACMITapePlayer::UpdateEventCursor(ACMIEntityData& e) {
  TapeChainRecord r;
  if (!records_.EntityEvent(e.eventCursor, &r)) return;
  // The first event counts as applied: the recorder's opening snapshot writes every switch and
  // DOF with equal new and previous values.
  while (now_ < r.time) {
    const int32_t previous = TapeRecords::PreviousLink(r, e.eventCursor);
    TapeChainRecord p;
    if (!records_.EntityEvent(previous, &p)) break;
    ApplyEntityEvent(e, r, true);
    e.eventCursor = previous;
    r = p;
  }
  for (;;) {
    const int32_t next = TapeRecords::NextLink(r, e.eventCursor);
    TapeChainRecord n;
    if (!records_.EntityEvent(next, &n) || n.time > now_) break;
    e.eventCursor = next;
    r = n;
    ApplyEntityEvent(e, r, false);
  }
}
