#pragma once
// The mission's events as one list in time order, shown as rows of a time and a text in a results
// window's client area (the dogfight's 21070 and instant action's 10023). The events come from the
// mission evaluation's records (campaign/core/EvaluationRecords.h): every flight's own and every
// entry's of its pilots. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "campaign/core/EvaluationRecords.h"

class C_Window;

// Copies the events into the list in time order: each goes before the first event at an equal or
// later time, so among equal times the later-merged comes first.
void MergeEvents(std::vector<EvaluationEvent>& merged, const std::vector<EvaluationEvent>& events);
// The events of every flight of the records and of each of their pilots' entries.
std::vector<EvaluationEvent> CollectMissionEvents(const EvaluationRecords& records);
// One row: the time (with seconds) right-aligned to x 45 and the text word-wrapped from x 48 to
// the area's right edge, both 0xF0F0F0 and tagged as dynamic controls; y moves past the text.
void AddEventRow(C_Window& window, int32_t client, int32_t& y, uint32_t time, const std::string& text);
// The evaluation's events as rows in the client area from y 0; the area is rescanned and the
// window refreshed.
void ShowMissionEvents(C_Window* window, int32_t client);
void ShowMissionEvents(C_Window* window, int32_t client, const EvaluationRecords& records);

// A tape's event record as the tape file stores it: time (32-bit, little-endian), label (20
// characters) and text (100 characters), neither necessarily terminated.
inline constexpr size_t kTapeEventRecordSize = 124;
// The tape viewer's list: the window's dynamic controls removed, then per record its label in
// green at x 0 (user number 0 the record's time) and its text word-wrapped from x 34 to 40 short
// of the client area's right edge, both tagged as dynamic controls. Only the records that lie
// whole within the bytes are shown, however many the count claims; nothing without records.
void ShowEventRecords(C_Window* window, const uint8_t* records, size_t bytes, int32_t count);
