/*
 * Steps a clock's time when an arrow beside it is released or repeats. ClockArrowCB finds the
 * clock and the field to change, and StepClockField changes it and carries into the higher fields.
 */
#include "ui/screens/shared/ClockArrows.h"

#include "ui/controls/C_Clock.h"
#include "ui/controls/C_EditBox.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int16_t kRelease = 82, kRepeat = 99;

// The fields' ranges (the clock's own: day 1..48, hours 0..23, minutes and seconds 0..59).
void RangeOf(int32_t field, int32_t* low, int32_t* high) {
  *low = field == C_Clock::kDay ? 1 : 0;
  *high = field == C_Clock::kDay ? 48 : field == C_Clock::kHours ? 23 : 59;
}

}  // namespace

void StepClockField(C_Clock* clock, int32_t field, int32_t step) {
  if (clock == nullptr) return;
  while (field >= C_Clock::kDay && field <= C_Clock::kSeconds && step != 0) {
    C_EditBox* box = clock->GetField(field);
    if (box == nullptr) return;
    int32_t low = 0, high = 0;
    RangeOf(field, &low, &high);
    // Stepping 23:59:59 by 1 sets seconds, minutes and hours to 0 in turn and adds 1 to the day.
    // The carry is one whatever the step's size: 55 seconds plus 10 gives 0 and one minute.
    int32_t value = box->GetInteger() + step;
    int32_t carry = 0;
    if (value < low) {
      value = high;
      carry = -1;
    } else if (value > high) {
      value = low;
      carry = 1;
    }
    box->SetInteger(value);
    if (field == C_Clock::kDay) break;  // the day wraps within itself
    step = carry;
    // Relies on the field IDs being consecutive from the day up to the seconds, so one less is the
    // next larger unit.
    --field;
  }
}

void ClockArrowCB(int32_t, int16_t event, C_Base* control) {
  if ((event != kRelease && event != kRepeat) || control == nullptr || control->GetParent() == nullptr) return;
  // The cast gives null when the named control is not a clock, and the click is then ignored.
  auto* clock = dynamic_cast<C_Clock*>(control->GetParent()->FindControl(control->GetUserNumber(0)));
  if (clock == nullptr) return;
  const C_EditBox* focused = clock->GetCurrentField();
  int32_t field = C_Clock::kSeconds;
  if (focused != nullptr && focused->IsActive()) field = focused->GetID();
  StepClockField(clock, field, control->GetUserNumber(1));
  clock->Refresh();
}
