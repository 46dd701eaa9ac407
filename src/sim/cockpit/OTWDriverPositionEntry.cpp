// The position entry: three numbers typed on the entry line, X and Y in grid units and Z in feet,
// each prefilled with the eye-fly camera's own, that move the camera there.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/otw/RenderOTW.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverTexts.h"
#include "sim/input/KeyDispatch.h"
#include "sim/input/KeyEntryLine.h"
#include "vu/core/VuEntity.h"

namespace {

// Steps through the three values as a small state machine in positionStage, moved on by repeated
// calls to EnterPositionText after StartEnterPosition has armed it. Once X has been put up, each
// stage waits until the shared entry line leaves numeric mode and then reads the typed text. The
// results gather in positionTarget, so the camera moves once, after Z.
constexpr double kFeetPerGridUnit = 3279.98;

// Opens the entry line again with a value to edit.
void Prefill(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  TheKeyEntryLine.BeginNumericEntry();
  TheKeyEntryLine.SetText(text);
}

bool EntryFinished() { return !(PendingKeyCombo == kNumericEntryMode); }

}  // namespace

// Spaces around the number are accepted, other trailing text is not: "12.5 " gives 12.5 and
// "12.5x" fails. On failure *value is left alone, which EnterPositionText relies on to keep its
// prefilled value.
bool OTWDriverClass::ParsePositionValue(const char* text, double* value) {
  if (text == nullptr) return false;
  // strtod sets errno on a range error but does not clear it, so an old ERANGE would otherwise
  // reject a good number.
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  if (end == text || errno == ERANGE || !std::isfinite(parsed)) return false;
  while (*end == ' ') ++end;
  if (*end != '\0') return false;
  *value = parsed;
  return true;
}

void OTWDriverClass::StartEnterPosition() {
  enterPosition = 1;
  positionCursor = 1;
  positionStage = 0;
  TheKeyEntryLine.BeginNumericEntry();
}

std::string OTWDriverClass::PositionCursorLine() const {
  // The spaces push the mark past the text, which is drawn from the same point: with "12.50" on
  // the line it follows five spaces.
  return std::string(std::strlen(TheKeyEntryLine.Text()), ' ') + (positionCursor != 0 ? "+" : ")");
}

void OTWDriverClass::EnterPositionText() {
  if (enterPosition == 0) return;
  // The typed value, or the stage's prefilled one when the text is no number.
  const auto typed = [this] {
    double value = positionPrefill;
    ParsePositionValue(TheKeyEntryLine.Text(), &value);
    return value;
  };
  const char* prompt = nullptr;
  switch (positionStage) {
    case 0:
      positionPrefill = eyeFlyEntity != nullptr ? eyeFlyEntity->XPos() / kFeetPerGridUnit : 0.0;
      Prefill(positionPrefill);
      positionStage = 1;
      prompt = "Enter X Coord";
      break;
    case 1:
      prompt = "Enter X Coord";
      if (!EntryFinished()) break;
      // typed() must run before positionPrefill and the entry line are overwritten for Y. An entry
      // of 100 grid units is stored as 327998 feet.
      positionTarget[0] = typed() * kFeetPerGridUnit;
      positionPrefill = eyeFlyEntity != nullptr ? eyeFlyEntity->YPos() / kFeetPerGridUnit : 0.0;
      Prefill(positionPrefill);
      positionStage = 2;
      prompt = "Enter Y Coord";
      break;
    case 2:
      prompt = "Enter Y Coord";
      if (!EntryFinished()) break;
      positionTarget[1] = typed() * kFeetPerGridUnit;
      positionPrefill = eyeFlyEntity != nullptr ? eyeFlyEntity->ZPos() : 0.0;
      Prefill(positionPrefill);
      positionStage = 3;
      prompt = "Enter Z Coord";
      break;
    default:
      prompt = "Enter Z Coord";
      if (!EntryFinished()) break;
      // Z is taken as typed, unscaled and with the sign that ZPos uses. Without an eye-fly entity
      // the entry still closes, but nothing moves.
      positionTarget[2] = typed();
      TheKeyEntryLine.ClearEntryLine();
      enterPosition = 0;
      positionStage = 0;
      if (eyeFlyEntity != nullptr) eyeFlyEntity->SetPosition(positionTarget[0], positionTarget[1], positionTarget[2]);
      return;
  }
  DrawPositionEntry(prompt);
}

void OTWDriverClass::DrawPositionEntry(const char* prompt) {
  if (renderer == nullptr) return;
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  renderer->GetViewport(&left, &top, &right, &bottom);
  renderer->SetViewport(-0.25f, 0.7f, 0.25f, 0.5f);
  renderer->SetBackground(0xff000000u);
  renderer->ClearFrame(1);
  renderer->SetColor(kTextGreen);
  renderer->TextTopCentre(0.0f, 0.8f, prompt);
  renderer->TextTopLeft(-0.5f, -0.5f, TheKeyEntryLine.Text());
  renderer->TextTopLeft(-0.5f, -0.5f, PositionCursorLine().c_str());
  renderer->SetViewport(left, top, right, bottom);
}
