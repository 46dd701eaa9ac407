// The overlays the video pages share: the weapon status, the radar altitude and the store line.
#include <algorithm>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "graphics/render/Display2D.h"
#include "graphics/render/Render2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/avionics/mfd/VideoMfd.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/SMS.h"

namespace {

// Upper limit of the number shown, not of the altitude at which the readout works.
constexpr int kMaxRadarAltitude = 9990;
constexpr float kRadToDeg = 57.29578f;

}  // namespace

void VideoMfd::DisplayInit(ImageBuffer* image) { MakeOwnDisplay(image, kGreen); }

// The members are overwritten on each call, also when it fails, so some may be null after a false
// result and the caller must stop there. A failure is logged once; reported_ is re-armed by the
// next success, so a page drawn every frame does not flood the log.
bool VideoMfd::Refresh(const char* source) {
  vehicle = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  fcc = vehicle != nullptr ? dynamic_cast<FireControlComputer*>(vehicle->GetFCC()) : nullptr;
  sms = vehicle != nullptr ? dynamic_cast<SMSClass*>(vehicle->Sms.get()) : nullptr;
  const bool radar = vehicle != nullptr && FindSensor(vehicle, SimSensor::kRadar) != nullptr;
  if (vehicle != nullptr && fcc != nullptr && sms != nullptr && radar) {
    reported_ = false;
    return true;
  }
  if (!reported_) {
    LogError("Oh Oh shouldn't be here without a radar or FCC or player or SMS!", __LINE__, source, kBuildDate);
    reported_ = true;
  }
  return false;
}

void VideoMfd::OffPage(const char* name) {
  {
    const ScopedFont font(avionicshook::MfdOffFont());
    display->TextMiddleCentre(0.0f, 0.25f, name);
    display->TextMiddleCentre(0.0f, 0.0f, "Off");
  }
  mfdpage::DrawSteeringCue(display, vehicle);
  mfdpage::BottomRowLabels(*this);
}

void VideoMfd::DrawWeaponStatus(bool safText) {
  float x = 0.0f, y = 0.0f;
  GetOsbPosition(12, &x, &y);
  const char* text = "";
  // MAL means that a station is selected but holds nothing. A negative station number, meaning
  // none selected, skips this test and goes by the master arm.
  if (sms->CurHardpoint() >= 0 && sms->Hardpoint(sms->CurHardpoint()) == nullptr) {
    text = "MAL";
  } else {
    switch (sms->GetMasterArm()) {
      case 1: text = "SIM"; break;
      case 2: text = "RDY"; break;
      default: text = safText ? "SAF" : ""; break;
    }
  }
  display->TextBottomCentre(x, y + display->TextHeight(), text);
}

void VideoMfd::DrawRadarAltitude() {
  if (TheHud == nullptr) return;
  const SimFaults* faults = vehicle->mFaults.get();
  if (faults != nullptr && faults->GetFault(SimFaults::ralt) != 0) return;
  if (!vehicle->RadarAltimeterReady()) return;
  // altDiff has the opposite sign to the height shown, so it is negated before the bank and pitch
  // limits, which take the height and an angle in degrees, are applied.
  const float agl = -TheHud->altDiff;
  if (!HudClass::RadarAltBankValid(agl, vehicle->Roll() * kRadToDeg) ||
      !HudClass::RadarAltPitchValid(agl, vehicle->Pitch() * kRadToDeg)) {
    return;
  }
  float x = 0.0f, y = 0.0f;
  GetOsbPosition(5, &x, &y);
  char text[16];
  // The fraction is cut off and the result capped: 742.8 shows 742, and 12345.6 shows 9990.
  std::snprintf(text, sizeof text, "%d", std::min(static_cast<int>(agl), kMaxRadarAltitude));
  display->TextMiddleRight(x - 0.05f, y + display->TextHeight(), text);
}

void VideoMfd::DrawStoreLine() {
  SmsDrawable* page = sms->drawable;
  float x = 0.0f, y = 0.0f;
  GetOsbPosition(8, &x, &y);
  // One column is a wide character plus a space, so the station characters keep a gap in a
  // proportional font too.
  const float w = display->TextWidth("M ");
  const float row = y - 2.0f * display->TextHeight();
  const int count = sms->NumHardpoints();
  for (int i = 0; i < count; ++i) {
    const char text[2] = {page != nullptr ? page->StationChar(i) : ' ', '\0'};
    const int style = i == sms->CurHardpoint() ? 2 : 0;
    // Stations up to 5 are laid out from the left edge, station 1 starting at -0.95. The later
    // ones are counted back from the button's position: with ten stations, number 9 ends at x and
    // number 6 three columns to its left.
    if (i > 5) {
      display->TextTopRight(x - static_cast<float>(count - i - 1) * w, row, text, style);
    } else {
      display->TextTopLeft(static_cast<float>(i - 1) * w - 0.95f, row, text, style);
    }
  }
}
