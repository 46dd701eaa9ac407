// HudClass: the alphanumerics — master arm, Mach, load factor, peak load factor or alignment, the
// mode text, the master warning and fuel warnings, the bullseye, the repeat of the data entry
// display or fault list, the terrain-following cues, and the two steerpoint lines.
//
// Every text is formatted into a buffer of its own size with snprintf, and the numbers are held
// within what the display can show before they are converted, so no value can run past a buffer.
#include <algorithm>
#include <cstdio>

#include "app/ConfigVars.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/AirframeAvionics.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"
#include "sim/avionics/Icp.h"
#include "sim/avionics/navpod/NavPod.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/sensors/Bullseye.h"
#include "sound/Sfx.h"

namespace {

using hudmath::kFeetToNm;
using hudmath::kNmToFeet;

// Warnings of the failure system.
constexpr int kFuelLowWarning = 13, kTrappedFuelWarning = 24, kFuelQuantityWarning = 25;
// The INS word.
constexpr uint32_t kInsAttitude = 0x400;
// The stores page's jettison display.
constexpr int kJettisonPage = 3;
// Tested with HasPower in DrawDedRepeat before the rows are placed by hand; the three-line basic
// repeat does not ask for it.
constexpr uint32_t kDedPowerBit = 0x8;
constexpr float kDedRowX = -0.7f;
// One height per row, 0.08 apart going down. The table must grow with kRows, since a missing entry
// would be zero and put its row at mid-height.
constexpr float kDedRowY[ICPClass::kRows] = {-0.52f, -0.60f, -0.68f, -0.76f, -0.84f};

// A row of the up-front controls: its 26 characters.
void RowText(const char* row, char out[ICPClass::kColumns + 1]) {
  // The precision stops the read after kColumns characters, so a row needs no terminator of its
  // own; the extra byte of the buffer takes the one snprintf writes.
  std::snprintf(out, ICPClass::kColumns + 1, "%.*s", ICPClass::kColumns, row);
}

}  // namespace

// Gates Mach, the window 7 text and the mode text. Without realism the answer is always yes; with
// it, gear at 1.0 and 150 knots hides them, while the same gear at 60 knots, or gear below 0.2 at
// 150 knots, shows them outside dogfight.
bool HudClass::InView() const {
  if (!frame_.realistic) return true;
  return fcc != nullptr && frame_.masterMode != FireControlComputer::Dogfight && ownship != nullptr &&
         (frame_.flight.gearPos < 0.2f || frame_.flight.kias < 80.0f);
}

void HudClass::DrawTexts() {
  if (frame_.realistic && StandbyManual()) return;
  // Level 0 drops only this group outright. The other groups still run, and DrawFuelTexts tests
  // the level again for its own window 15 texts.
  if (frame_.level != 0) DrawMainTexts();
  DrawModeText();
  DrawWarnings();
  DrawFuelTexts();
  if (DrawDedRepeat()) DrawTerrainFollowingCues();
}

void HudClass::DrawMainTexts() {
  char text[32];
  const SimStores* stores = ownship->GetSMS();
  // ILS takes window 3 from the master arm state. With realism a safe master arm leaves the window
  // empty, as SAF is drawn only without it.
  if (frame_.masterMode == FireControlComputer::ILS) {
    DrawWindowString(3, "ILS");
  } else if (stores != nullptr) {
    const int arm = stores->GetMasterArm();
    if (arm == SimStores::kSafe && !frame_.realistic) DrawWindowString(3, "SAF");
    if (arm == SimStores::kSim) DrawWindowString(3, "SIM");
    if (arm == SimStores::kArm) DrawWindowString(3, "ARM");
  }
  const bool inView = InView();
  if (inView) {
    std::snprintf(text, sizeof text, "%.2f", std::clamp(frame_.flight.mach, -99.0f, 99.0f));
    DrawWindowString(4, text);
  }
  // Load factor is drawn before the InView return, so it stays up when Mach and window 7 are
  // hidden. The held value also feeds the peak, which therefore cannot be raised past 99 here.
  const float g = std::clamp(frame_.flight.loadFactor, -99.0f, 99.0f);
  std::snprintf(text, sizeof text, "%.1f", g);
  DrawWindowString(5, text);
  if (!inView) return;
  const uint32_t s = frame_.ins;
  const bool still = frame_.flight.kias <= 1.0f && ownship->insAlignDisturbed == 0;
  // Three ways to show ALIGN: bit 0x2 without 0x40 while still gives a steady text, bit 0x10 gives
  // it even when moving, and 0x2 with 0x40 while still gives it only in the lit half of the slow
  // blink. In the dark half the code runs on and window 7 shows the peak instead.
  const bool aligning = ((s & 0x40) == 0 && (s & 0x2) != 0 && still) || (s & 0x10) != 0 ||
                        ((s & 0x40) != 0 && (s & 0x2) != 0 && still && frame_.slowBlink);
  if (frame_.realistic && g_bINS && aligning) {
    DrawWindowString(7, "ALIGN");
    return;
  }
  // The peak moves as part of drawing and only upwards: 7.2 followed by 3.0 still shows 7.2.
  // Passes that returned above do not update it.
  if (g > peakG) peakG = g;
  std::snprintf(text, sizeof text, "%.1f", peakG);
  DrawWindowString(7, text);
}

void HudClass::DrawModeText() {
  const SimStores* stores = ownship->GetSMS();
  if (frame_.realistic && !InView()) return;
  // The jettison page wins over any sub-mode and is tested before fcc, so JETT appears even
  // without a fire control computer.
  if (stores != nullptr && stores->StoresPageMode() == kJettisonPage) {
    DrawWindowString(8, "JETT");
    return;
  }
  if (fcc == nullptr) return;
  const char* mode = fcc->GetSubModeText();
  char text[32];
  if (frame_.realistic && frame_.group == FireControlComputer::AGGroup) {
    if (stores != nullptr && stores->CurWeaponType() == FireControlComputer::wtAgm65) {
      const int seeker = stores->AgMissileSeekerMode();
      // Seeker mode 0 is PRE, 1 is VIS and any other value reads BORE; this text replaces the
      // sub-mode text for this weapon only.
      std::snprintf(text, sizeof text, "%s", seeker == 0 ? "PRE" : seeker == 1 ? "VIS" : "BORE");
    } else {
      std::snprintf(text, sizeof text, "%s", mode);
    }
  } else if (frame_.realistic && frame_.group == FireControlComputer::NavGroup) {
    std::snprintf(text, sizeof text, "%s", mode);
  } else {
    // No stores gives -1, which selects the text without a number. A count of 4 puts "4 " before
    // the mode, 0 is still shown, and 12000 is held to 9999.
    const int count = stores != nullptr ? stores->CurWeaponCount() : -1;
    if (count >= 0) {
      std::snprintf(text, sizeof text, "%d %s", std::min(count, 9999), mode);
    } else {
      std::snprintf(text, sizeof text, "%s", mode);
    }
  }
  DrawWindowString(8, text);
}

void HudClass::DrawWarnings() {
  const SimFaults* faults = ownship->mFaults.get();
  if (faults == nullptr) return;
  const bool fuelWarning = faults->GetWarning(kFuelLowWarning) || faults->GetWarning(kTrappedFuelWarning) ||
                           faults->GetWarning(kFuelQuantityWarning);
  // With realism a fuel warning suppresses WARN, because DrawFuelTexts flashes FUEL in window 12
  // on the same master warning and blink. Without realism the two can flash together.
  const bool warn = frame_.realistic ? faults->MasterWarning() && frame_.fastBlink && !fuelWarning
                                     : faults->MasterCaution() && frame_.slowBlink;
  if (!warn) return;
  // Must live until the string is drawn; its destructor puts the previous font back on return.
  const ScopedFont font(avionicshook::HudFont());
  DrawWindowString(11, "WARN");
}

void HudClass::DrawFuelTexts() {
  const SimFaults* faults = ownship->mFaults.get();
  const bool low = faults != nullptr && faults->GetWarning(kFuelLowWarning);
  const bool trapped = faults != nullptr && faults->GetWarning(kTrappedFuelWarning);
  const bool quantity = faults != nullptr && faults->GetWarning(kFuelQuantityWarning);
  // The bullseye shares window 15 with the fuel texts, so it is drawn only when none of the three
  // warnings is set.
  if (!low && !trapped && !quantity) {
    const ICPClass* icp = avionicshook::UpFrontControls();
    if (icp != nullptr && icp->bullseyeFlag && frame_.level != 0) {
      char text[32];
      FormatBullseyeText(text, static_cast<int>(sizeof text));
      DrawWindowString(15, text);
    }
    return;
  }
  // faults cannot be null from here on: a null pointer makes all three flags false and has already
  // returned.
  const bool flash = frame_.realistic ? faults->MasterWarning() && frame_.fastBlink
                                      : faults->MasterCaution() && frame_.slowBlink;
  if (flash) DrawWindowString(12, "FUEL");
  if (frame_.level != 0) {
    if (low && !quantity) DrawWindowString(15, "FUEL");
    if (trapped) DrawWindowString(15, "TRP FUEL");
    if (quantity) {
      char text[16];
      // Fuel is shown in whole hundreds, cut towards zero: 4350 gives 43 and "FUEL 043", -250
      // gives -2 and "FUEL -002". The wider format leaves room for the sign.
      const int hundreds = frame_.flight.fuel / 100;
      std::snprintf(text, sizeof text, hundreds < 0 ? "FUEL %04d" : "FUEL %03d", std::clamp(hundreds, -999, 9999));
      DrawWindowString(15, text);
    }
  }
  if (!frame_.realistic && low && faults->MasterCaution() && ownship->theAirframe != nullptr) {
    const int sound = airframeavionics::FuelWarningSound(*ownship->theAirframe);
    if (sound >= 0 && IsSfxPlaying(sound) != 0) PlaySfx(sound, 0, 0.0f, 1.0f, 0.0f);
  }
}

// The repeat of the data entry display; false when the group ends there (the terrain-following
// cues are then skipped too).
bool HudClass::DrawDedRepeat() {
  // Any other switch position has nothing to repeat but returns true, so the terrain-following
  // cues still get their turn.
  if (dedSwitch != kDedData && dedSwitch != kDedPfl) return true;
  ICPClass* icp = avionicshook::UpFrontControls();
  if (icp == nullptr) return true;
  char row[ICPClass::kColumns + 1];
  // Only the data position has this simple form, in windows 21 to 23. The fault list goes through
  // the power and dogfight test below even without realism.
  if (!frame_.realistic && dedSwitch == kDedData) {
    icp->UpdateDEDText();
    char lines[3][ICPClass::kColumns + 1];
    icp->GetBasicLines(lines[0], lines[1], lines[2]);
    for (int i = 0; i < 3; ++i) DrawWindowString(21 + i, lines[i]);
    return true;
  }
  if (!ownship->HasPower(kDedPowerBit) || frame_.masterMode == FireControlComputer::Dogfight) return false;
  icp->UpdateDEDText();
  icp->UpdatePFLText();
  for (int i = 0; i < ICPClass::kRows; ++i) {
    RowText(dedSwitch == kDedData ? icp->dedRows[i] : icp->pflRows[i], row);
    display->TextTopLeft(kDedRowX, kDedRowY[i], row);
  }
  return true;
}

void HudClass::DrawTerrainFollowingCues() {
  const SimFaults* faults = ownship->mFaults.get();
  // The cues need a pod with its radar present, and they give way to a master warning and to the
  // silent radio setting.
  if (gNavPod == nullptr || (gNavPod->flags & NavPodClass::kTfrPresent) == 0 || (faults != nullptr && faults->MasterWarning()) ||
      ownship->rfSwitch == AircraftClass::kRFSilent) {
    return;
  }
  const char* text = nullptr;
  // The two blink halves carry different texts: with evasion 1 and slow set, FLY UP and SLOW
  // alternate. Evasion values other than 1 and 2 leave the first half blank.
  if (frame_.slowBlink) {
    if (gNavPod->evasion == 1) text = "FLY UP";
    if (gNavPod->evasion == 2) text = "OBSTACLE";
  } else if (gNavPod->slow != 0) {
    text = "SLOW";
  }
  if (text != nullptr) display->TextTopCentre(0.0f, 0.25f, text);
}

// The steerpoint lines.

void HudClass::FormatTimeToGo(char* out, int size, float seconds, bool realistic) {
  // Written as a negated comparison so that NaN takes this path along with zero and negative
  // times, before the conversion to int.
  if (!(seconds > 0.0f)) {
    std::snprintf(out, static_cast<size_t>(size), "XX:XX");
    return;
  }
  int t = hudmath::Truncate(seconds);
  // Whole days are dropped, so hours stay within 0 to 23: 90061 seconds becomes 3661 and prints
  // "01 01:01".
  t -= t / 86400 * 86400;
  const int h = t / 3600;
  t -= h * 3600;
  const int m = t / 60;
  const int s = t - 60 * m;
  if (h != 0) {
    std::snprintf(out, static_cast<size_t>(size), "%02d %02d:%02d", h, m, s);
  } else {
    // Without realism three blanks stand in for the hours, keeping the text eight characters wide:
    // 75.9 seconds gives "   01:15".
    std::snprintf(out, static_cast<size_t>(size), realistic ? "%02d:%02d" : "   %02d:%02d", m, s);
  }
}

void HudClass::DrawTimeToGo() {
  if (frame_.level == 0 || (frame_.realistic && g_bINS && (frame_.ins & kInsAttitude) == 0)) return;
  char time[16];
  FormatTimeToGo(time, sizeof time, timeToGo, frame_.realistic);
  if (frame_.realistic) {
    display->TextTopLeft(0.4f, -0.44f, time);
    return;
  }
  char text[24];
  // The arrows tell the two sub-modes apart: inward for TimeToGo, outward for ETA, none for the
  // rest.
  if (frame_.subMode == FireControlComputer::TimeToGo) {
    std::snprintf(text, sizeof text, ">%s<", time);
  } else if (frame_.subMode == FireControlComputer::ETA) {
    std::snprintf(text, sizeof text, "<%s>", time);
  } else {
    std::snprintf(text, sizeof text, "%s", time);
  }
  DrawWindowString(13, text);
}

void HudClass::FormatSlantRange(char* out, int size, char prefix, float r) {
  const size_t n = static_cast<size_t>(size);
  r = std::clamp(r, 0.0f, 9999.0f);
  // Literal zeros pad the whole part to three digits: 123.4 gives "F123.4", 25.3 gives "F025.3"
  // and 5.2 gives "F005.2". Below one mile the figure turns to hundreds of feet, so 0.5 gives "F
  // 030".
  if (r >= 100.0f) {
    std::snprintf(out, n, "%c%3.1f", prefix, r);
  } else if (r >= 10.0f) {
    std::snprintf(out, n, "%c0%2.1f", prefix, r);
  } else if (r >= 1.0f) {
    std::snprintf(out, n, "%c00%1.1f", prefix, r);
  } else {
    std::snprintf(out, n, "%c 0%2.0f", prefix, r * kNmToFeet / 100.0f);
  }
}

void HudClass::DrawWaypointDistance() {
  if (frame_.level == 0 || (frame_.realistic && g_bINS && (frame_.ins & kInsAttitude) == 0)) return;
  char text[32];
  // Range arrives in feet and the number counts from zero: 12.4 miles with waypointNum 2 reads
  // "012>03".
  const float distance = std::clamp(waypointRange * kFeetToNm, -999.0f, 9999.0f);
  const int number = std::clamp(waypointNum + 1, -99, 999);
  if (frame_.realistic) {
    std::snprintf(text, sizeof text, "%03.0f>%02d", distance, number);
    display->TextTopLeft(0.4f, -0.52f, text);
  } else {
    std::snprintf(text, sizeof text, "%03.0f > %02d", distance, number);
    DrawWindowString(14, text);
  }
  if (frame_.realistic) {
    // The order of these tests matters, as later ones overrule the letter. A target sets both
    // range and F; outside navigation F is the default; the air-to-air groups go back to B without
    // a target; a radar that is not emitting forces B last. Only the target test changes the
    // range, so a B can stand before a target's range.
    char prefix = 'B';
    float range = slantRange * kFeetToNm;
    if (targetData != nullptr) {
      range = targetData->range * kFeetToNm;
      prefix = 'F';
    }
    if (fcc != nullptr && frame_.group != FireControlComputer::NavGroup) prefix = 'F';
    if (fcc != nullptr && (frame_.group == FireControlComputer::AAGroup ||
                           frame_.group == FireControlComputer::OverrideGroup ||
                           frame_.group == FireControlComputer::DogfightGroup)) {
      prefix = targetData != nullptr ? 'F' : 'B';
    }
    const SimSensor* radar = ownship->FindSensor(SimSensor::kRadar);
    if (radar != nullptr && !radar->IsEmitting()) prefix = 'B';
    FormatSlantRange(text, sizeof text, prefix, range);
    display->TextTopLeft(0.4f, -0.36f, text);
  } else if (targetData != nullptr) {
    const float feet = targetData->range;
    // Above one mile the range is in miles with a decimal; at or below it, in hundreds of feet, so
    // 4500 feet reads "F 045".
    if (feet > kNmToFeet) {
      std::snprintf(text, sizeof text, "F %4.1f", std::clamp(feet * kFeetToNm, 0.0f, 100.0f));
    } else {
      std::snprintf(text, sizeof text, "F %03.0f", std::clamp(feet * 0.01f, 0.0f, 10000.0f));
    }
    DrawWindowString(10, text);
  }
}
