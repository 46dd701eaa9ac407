#pragma once
// [CLOCK]: a time shown and edited as up to four two-digit fields, day (only after [USEDAY]),
// hours, minutes and seconds, with a text between each two. Every field is an integer edit box
// (IDs 1 to 4) the clock owns; one of them, the current field, is drawn in the selected colour
// and a click on another makes that one current. The program sets and reads the time in seconds:
// day = s / 86400 + 1 (1 to 48), hours = s / 3600 mod 24, minutes and seconds mod 60 (the last
// two with leading zeros).
//
// Keywords: [SETUP] ID, sub-type; [NORMCOLOR] / [SELCOLOR] / [CURSORCOLOR] r, g, b; [SEP0]
// (after [USEDAY]) / [SEP1] / [SEP2] text ID; [USEDAY].
//
// Layout happens in SetParent: each field is as wide as "00" in the clock's font, the separators
// as wide as their texts; the clock takes the size of the whole row.
#include <array>
#include <cstdint>
#include <memory>

#include "ui/toolkit/C_Control.h"

class C_EditBox;
class O_Output;

class C_Clock : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14080800;  // MOUSEOVER | REMOVE | SELECTABLE | ENABLED
  enum Field : int32_t { kDay = 1, kHours = 2, kMinutes = 3, kSeconds = 4 };
  using TimerFunction = int (*)(C_Clock* clock);

  C_Clock();
  ~C_Clock() override;

  void Setup(int32_t id, int16_t type);
  void UseDay();
  void SetTime(int32_t seconds);
  int32_t GetTime() const;
  // Separator n (0 to 2) shows the string table's text of the ID; nothing when it does not exist.
  void SetSeparator(int n, int32_t textID);
  void SetNormColor(uint32_t colour) { normalColour_ = colour; }
  void SetSelColor(uint32_t colour) { selectedColour_ = colour; }
  void SetCursorColor(uint32_t colour) { cursorColour_ = colour; }
  void SetTimerFunction(TimerFunction function) { timer_ = function; }

  // The field of an ID (1 day, 2 hours, 3 minutes, 4 seconds); null when it does not exist.
  C_EditBox* GetField(int32_t id) const;
  O_Output* GetSeparator(int n) const;
  C_EditBox* GetCurrentField() const { return current_; }
  uint32_t GetNormColor() const { return normalColour_; }
  uint32_t GetSelColor() const { return selectedColour_; }

  // ---- C_Base ----
  void SetXY(int32_t x, int32_t y) override;
  void SetFont(int32_t font) override;
  int32_t GetFont() const override { return font_; }
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  int TimerUpdate() override { return timer_ != nullptr ? timer_(this) : 0; }
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  static constexpr size_t kFields = 4, kSeparators = 3;
  std::unique_ptr<C_EditBox> MakeField(int32_t id, uint32_t extraFlags, int32_t low, int32_t high, int32_t value);
  std::unique_ptr<O_Output> MakeSeparator();
  // Places a field at (clock x + x, clock y), a by b, in the clock's window.
  void PlaceField(C_EditBox& field, uint32_t extraFlags, int32_t x, int32_t a, int32_t b, C_Window* window);
  // Places a separator at (x, 0) of the clock; its width.
  int32_t PlaceSeparator(O_Output& separator, int32_t x);
  void MakeCurrent(C_EditBox* field);

  int32_t font_ = 1;
  uint32_t normalColour_ = 0xCCCCCC;
  uint32_t selectedColour_ = 0x00FF00;
  uint32_t cursorColour_ = 0xFFFFFF;
  std::array<std::unique_ptr<C_EditBox>, kFields> fields_;          // day, hours, minutes, seconds
  std::array<std::unique_ptr<O_Output>, kSeparators> separators_;  // after the day, hours, minutes
  TimerFunction timer_ = nullptr;
  C_EditBox* current_ = nullptr;
  int32_t hitField_ = 0;
};
