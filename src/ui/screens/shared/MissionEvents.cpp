/*
 * Builds two kinds of list from text controls: evaluation events merged by time, and raw tape
 * records cut out of a byte buffer. Both work row by row with a running y, which grows by the
 * height of the row's wrapped text, so a long text pushes the later rows down. NewRowText prepares
 * the controls and tags them for DeleteDynamicControls. Once all rows are in, the client area is
 * scanned and the window refreshed.
 */
#include "ui/screens/shared/MissionEvents.h"

#include <algorithm>
#include <cstring>

#include "campaign/files/CampaignText.h"
#include "platform/Rect.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/text/C_FontList.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr uint32_t kEventColour = 0xF0F0F0, kLabelColour = 0x00FF00;
// With the 4 bytes of time before them these fields fill a record: 4 + 20 + 100 = 124,
// kTapeEventRecordSize.
constexpr size_t kLabelSize = 20, kRecordTextSize = 100;
// The margin is taken off the width, not off the right edge: in an area 300 wide the text gets 260
// and runs from x 34 to 294.
constexpr int32_t kRecordTextX = 34, kRecordTextMargin = 40;
constexpr int32_t kTimeX = 45, kTextX = 48;

// The text given here only sizes the control. The caller still sets text and position and hands
// the control to the window, and owns it until then.
C_Text* NewRowText(C_Window& window, int32_t client, const std::string& text, uint32_t flags) {
  auto* row = new C_Text();
  row->Setup(C_DONT_CARE, C_TYPE_LEFT);
  row->SetFixedWidth(static_cast<int32_t>(text.size()) + 1);
  row->SetFont(window.GetFont());
  row->SetClient(static_cast<int16_t>(client));
  row->SetFlags(row->GetFlags() | flags);
  row->SetFGColor(kEventColour);
  row->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  return row;
}

// A fixed field's text up to its first zero or its end.
std::string FieldText(const uint8_t* field, size_t size) {
  const char* text = reinterpret_cast<const char*>(field);
  // The bound keeps a label that fills all 20 bytes from running on into the text field behind it.
  return std::string(text, strnlen(text, size));
}

uint32_t LittleEndian32(const uint8_t* bytes) {
  // Put together byte by byte, so neither the record's alignment nor the machine's byte order
  // matters: 10 27 00 00 gives 0x2710, or 10000. The casts come before the shifts because a high
  // byte of 0x80 or more would not fit a signed int.
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 | static_cast<uint32_t>(bytes[2]) << 16 |
         static_cast<uint32_t>(bytes[3]) << 24;
}

void AddTapeRow(C_Window& window, int32_t width, int32_t& y, const uint8_t* record) {
  const std::string label = FieldText(record + 4, kLabelSize);
  const std::string text = FieldText(record + 4 + kLabelSize, kRecordTextSize);
  C_Text* tag = NewRowText(window, 0, label, C_BIT_LEFT);
  tag->SetFGColor(kLabelColour);
  tag->SetText(label.c_str());
  tag->SetXY(0, y);
  tag->SetUserNumber(0, static_cast<int32_t>(LittleEndian32(record)));
  window.AddControl(tag);  // deletes what it refuses

  C_Text* line = NewRowText(window, 0, text, C_BIT_WORDWRAP | C_BIT_LEFT);
  line->SetXY(kRecordTextX, y);
  line->SetW(std::max<int32_t>(width, 1));
  line->SetText(text.c_str());
  // Read before AddControl, which may delete the control.
  const int32_t height = line->GetH();
  window.AddControl(line);  // deletes what it refuses
  y += height;
}

}  // namespace

void MergeEvents(std::vector<EvaluationEvent>& merged, const std::vector<EvaluationEvent>& events) {
  for (const EvaluationEvent& event : events) {
    // The list must be in time order already, while the events may come in any order. Merging time
    // 20 into 10, 20, 20 puts it at index 1. The two vectors must be different ones, as the
    // insertion would upset the loop over its own list.
    const auto at = std::find_if(merged.begin(), merged.end(), [&](const EvaluationEvent& e) { return e.time >= event.time; });
    merged.insert(at, event);
  }
}

std::vector<EvaluationEvent> CollectMissionEvents(const EvaluationRecords& records) {
  std::vector<EvaluationEvent> merged;
  for (const EvaluationFlightRecord& flight : records.flights) {
    MergeEvents(merged, flight.events);
    for (const EvaluationPilotRecord& pilot : flight.pilots) {
      for (const std::vector<EvaluationEvent>& entry : pilot.entryEvents) MergeEvents(merged, entry);
    }
  }
  return merged;
}

void AddEventRow(C_Window& window, int32_t client, int32_t& y, uint32_t time, const std::string& text) {
  const std::string clock = GetTimeString(time, true);
  // A time wider than its column (a larger font) moves the columns right instead of losing its
  // first digits off the area's left edge.
  const int32_t clockWidth = gFontList != nullptr ? gFontList->StrWidth(window.GetFont(), clock.c_str()) : 0;
  // A clock 52 wide gives a shift of 7: the stamp goes to x 52, the text to x 55, and the text's
  // width shrinks by 7 to keep its right edge.
  const int32_t shift = std::max(clockWidth - kTimeX, 0);
  C_Text* stamp = NewRowText(window, client, clock, C_BIT_RIGHT | C_BIT_LEFT);
  stamp->SetText(clock.c_str());
  stamp->SetXY(kTimeX + shift, y);
  window.AddControl(stamp);  // deletes what it refuses

  C_Text* line = NewRowText(window, client, text, C_BIT_WORDWRAP | C_BIT_LEFT);
  const platform::Rect* area = window.ClientRect(client);
  const int32_t width = area != nullptr ? area->right - area->left - kTextX - shift : 0;
  line->SetXY(kTextX + shift, y);
  // At least 1, for an area that is missing or narrower than the columns before the text.
  line->SetW(std::max<int32_t>(width, 1));
  line->SetText(text.c_str());
  const int32_t height = line->GetH();
  window.AddControl(line);  // deletes what it refuses
  y += height;
}

void ShowMissionEvents(C_Window* window, int32_t client, const EvaluationRecords& records) {
  if (window == nullptr) return;
  int32_t y = 0;
  // Rows are added to whatever the window already holds; unlike ShowEventRecords, nothing is
  // removed first.
  for (const EvaluationEvent& event : CollectMissionEvents(records)) AddEventRow(*window, client, y, event.time, event.text);
  window->ScanClientArea(client);
  window->RefreshWindow();
}

void ShowMissionEvents(C_Window* window, int32_t client) { ShowMissionEvents(window, client, MissionEvaluationRecords()); }

void ShowEventRecords(C_Window* window, const uint8_t* records, size_t bytes, int32_t count) {
  // A call without records returns before the removal, so the list on show stays. The count is
  // known to be positive before it is cast to size_t below.
  if (window == nullptr || records == nullptr || count <= 0) return;
  DeleteDynamicControls(window);
  // A count of 10 with 500 bytes gives 4 rows, as 500 / 124 is 4 and the last 4 bytes are left
  // out.
  const size_t whole = std::min(static_cast<size_t>(count), bytes / kTapeEventRecordSize);
  const platform::Rect* area = window->ClientRect(0);
  const int32_t width = area != nullptr ? area->right - area->left - kRecordTextMargin : 0;
  int32_t y = 0;
  for (size_t i = 0; i < whole; ++i) AddTapeRow(*window, width, y, records + i * kTapeEventRecordSize);
  window->ScanClientArea(0);
  window->RefreshWindow();
}
