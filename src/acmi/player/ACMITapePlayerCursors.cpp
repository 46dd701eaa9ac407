// ACMITapePlayer: the per-entity cursors into the position chains and the switch and DOF events.
#include "acmi/player/ACMITapePlayer.h"

#include <algorithm>
#include <bit>
#include <limits>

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

float ACMITapePlayer::NextCursorTime(bool forward) const {
  // Forward, the earliest time at which a cursor would step on (each moves once now reaches its
  // next record); backward, the latest time below which one would step back. Only each cursor's
  // neighbour counts: a cursor waits on it whatever the records after it say.
  float at = forward ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  auto note = [&](float t) { at = forward ? std::min(at, t) : std::max(at, t); };
  TapeChainRecord r, n;
  for (const ACMIEntityData& e : entities_) {
    const ACMIEntityData::PositionWindow& w = e.window;
    if (e.positionCursor != 0 && (forward ? w.nextAt : w.previousAt) != 0) {
      note(forward ? w.next.time : w.current.time);
    }
    if (!records_.EntityEvent(e.eventCursor, &r)) continue;
    const int32_t neighbour =
        forward ? TapeRecords::NextLink(r, e.eventCursor) : TapeRecords::PreviousLink(r, e.eventCursor);
    if (records_.EntityEvent(neighbour, &n)) note(forward ? n.time : r.time);
  }
  TapeGeneralEvent event;
  if (records_.GeneralEvent(forward ? startCursor_ + 1 : startCursor_, &event)) note(event.start);
  TapeEndIndexEntry entry;
  if (records_.EndEntry(forward ? endCursor_ + 1 : endCursor_, &entry)) note(entry.end);
  TapeFeatureEvent feature;
  if (records_.FeatureEvent(forward ? featureCursor_ + 1 : featureCursor_, &feature)) note(feature.time);
  return at;
}

void ACMITapePlayer::ReadWindow(ACMIEntityData& e) const {
  ACMIEntityData::PositionWindow& w = e.window;
  if (!records_.Position(e.positionCursor, &w.current)) {
    e.positionCursor = 0;
    w.nextAt = w.previousAt = 0;
    return;
  }
  w.nextAt = TapeRecords::NextLink(w.current, e.positionCursor);
  if (!records_.Position(w.nextAt, &w.next)) w.nextAt = 0;
  w.previousAt = TapeRecords::PreviousLink(w.current, e.positionCursor);
  if (!records_.Position(w.previousAt, &w.previous)) w.previousAt = 0;
}

void ACMITapePlayer::UpdatePositionCursor(ACMIEntityData& e) const {
  if (e.positionCursor == 0) return;
  ACMIEntityData::PositionWindow& w = e.window;
  while (now_ < w.current.time && w.previousAt != 0) {
    const int32_t at = w.previousAt;
    w.next = w.current;
    w.nextAt = e.positionCursor;
    w.current = w.previous;
    e.positionCursor = at;
    w.previousAt = TapeRecords::PreviousLink(w.current, at);
    if (!records_.Position(w.previousAt, &w.previous)) w.previousAt = 0;
  }
  while (w.nextAt != 0 && w.next.time <= now_) {
    const int32_t at = w.nextAt;
    w.previous = w.current;
    w.previousAt = e.positionCursor;
    w.current = w.next;
    e.positionCursor = at;
    w.nextAt = TapeRecords::NextLink(w.current, at);
    if (!records_.Position(w.nextAt, &w.next)) w.nextAt = 0;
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
