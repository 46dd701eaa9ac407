// TgpMfd: the targeting-pod page over the pod's picture: the pod's warm-up, its standby and
// mode-select sub-page, the field of view, polarity and track settings, and the laser's symbol,
// timer and range.
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "graphics/render/Render2D.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/VideoMfd.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/LaserPod.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/weapons/SMS.h"

namespace {

// The laser symbol's slow blink: the bits of the millisecond clock it is shown in.
constexpr uint32_t kSlowBlink = 0x200;

}  // namespace

// The limits are in radians, about 1.7 and 3.5 degrees, and are exclusive: a field of view exactly
// at kExpFov reads NARO, and one exactly at kNarrowFov reads WIDE.
const char* TgpMfd::FovName(float fov) {
  if (fov < kExpFov) return "EXP";
  if (fov < kNarrowFov) return "NARO";
  return "WIDE";
}

// The letter is L while lasing and T otherwise. As an example, 30380 feet is about 5.0 miles and
// gives "T 05.0", the zero being a literal in the format, while 91140 feet gives "T 15.0". A zero
// or negative range reads 00.0.
void TgpMfd::FormatRange(char* out, int size, float feet, bool lasing) {
  const float r = feet * kFeetToNm;
  const char letter = lasing ? 'L' : 'T';
  const size_t n = static_cast<size_t>(size);
  if (r <= 0.0f) {
    std::snprintf(out, n, "%c 00.0", letter);
  } else if (r < 10.0f) {
    std::snprintf(out, n, "%c 0%1.1f", letter, static_cast<double>(r));
  } else {
    std::snprintf(out, n, "%c %2.1f", letter, static_cast<double>(r));
  }
}

Display2D* TgpMfd::GetDisplay() {
  auto* player = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  LaserPodClass* found = player != nullptr && player->Sms != nullptr ? FindLaserPod(player) : nullptr;
  if (found == nullptr) return privateDisplay.get();
  // The pod's renderer is made on first use, on the image of the page's own display, so both draw
  // into the same picture. Until that works, or without a pod, the private display is handed out
  // instead.
  if (found->Renderer() == nullptr && privateDisplay != nullptr) found->DisplayInit(privateDisplay->Image());
  found->viewPoint = viewPoint;
  return found->Renderer() != nullptr ? found->Renderer() : privateDisplay.get();
}

void TgpMfd::Display(Display2D* renderer) {
  display = renderer;
  if (renderer == nullptr) return;
  if (!IsRealisticAvionics()) {
    // Refresh has not run on this path, so the vehicle is fetched here for the steering cue that
    // OffPage draws.
    vehicle = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
    OffPage("TGP");
    return;
  }
  // Sets vehicle, fcc and sms, which the rest of the page uses without checking them again.
  if (!Refresh("TgpMfd")) return;
  pod = FindLaserPod(vehicle);
  if (pod == nullptr) {
    OffPage("TGP");
    return;
  }
  if (!vehicle->HasPower(kPodPowerBit)) {
    OffPage("TGP");
    // Losing power leaves the page in standby, so it does not come back in A-G when power returns.
    standby = true;
    return;
  }
  const bool warming = vehicle->podCooldown > 0.0f;
  // Warm-up forces the override on, and the override in turn forces standby. Nothing in Display
  // releases it when the cooldown reaches zero; that takes button 3, or button 5 on the
  // mode-select page.
  if (warming) fcc->podOverride = 1;
  if (fcc->podOverride != 0) standby = true;
  // While spFlag is set, podTrack is held at 0 on each draw that gets this far. Button 7 flips
  // both values, so from 0 and false the first press ends with podTrack at 0 and the second leaves
  // it at 1.
  if (spFlag) fcc->podTrack = 0;
  pod->modeSelect = modeSelect ? 1 : 0;
  if (warming) {
    {
      const ScopedFont font(avionicshook::MfdOffFont());
      renderer->TextMiddleCentre(0.0f, 0.2f, "NOT TIMED OUT");
    }
    DrawLabels(*pod);
    mfdpage::BottomRowLabels(*this);
    return;
  }
  pod->intensity = intensity;
  // The pod's picture has to be drawn before the labels and symbols that lie over it. Its
  // mode-select flag and intensity are handed over beforehand for the same reason.
  pod->Display(renderer);
  DrawLabels(*pod);
  mfdpage::BottomRowLabels(*this);
  DrawWeaponStatus(false);
  if (!modeSelect) {
    DrawRadarAltitude();
    DrawLaser();
    DrawStoreLine();
  }
  mfdpage::DrawBullseyeOrCue(renderer, vehicle);
  DrawRange();
}

void TgpMfd::DrawLabels(const LaserPodClass& shown) {
  const char* fov = FovName(shown.fov);
  const bool overriding = fcc->podOverride != 0;
  if (modeSelect) {
    const int group = fcc->GetMasterModeGroup();
    LabelButton(0, standby ? "STBY" : "A-G");
    LabelButton(2, fov);
    LabelButton(3, "OVRD", nullptr, overriding);
    // The air-to-ground choice is left out in the air-to-air master mode, and the A-A label
    // further down is left out in the air-to-ground one.
    if (group != FireControlComputer::AAGroup) LabelButton(5, "A-G", nullptr, !standby);
    LabelButton(9, "STBY", nullptr, standby);
    if (group != FireControlComputer::AGGroup) LabelButton(19, "A-A");
    return;
  }
  LabelButton(0, standby ? "STBY" : "A-G");
  LabelButton(2, fov);
  LabelButton(3, "OVRD", nullptr, overriding);
  LabelButton(4, "CNTL");
  LabelButton(5, shown.blackHot != 0 ? "BHOT" : "WHOT");
  LabelButton(7, spFlag ? "S" : "P", nullptr, spFlag);
  LabelButton(8, shown.tracking != 0 ? "Z" : "C");
  LabelButton(9, fcc->podTrack != 0 ? "T" : "G");
  LabelButton(19, standby ? "OFF" : "GRAY");
}

void TgpMfd::DrawLaser() {
  float x = 0.0f, y = 0.0f;
  GetOsbPosition(9, &x, &y);
  const float h = display->TextHeight();
  // Bit 0x200 of the millisecond clock changes every 512 ms. An armed laser shows a steady L, and
  // a firing one shows it only while the bit is set.
  const bool slowPhase = (gSimElapsedMs.load() & kSlowBlink) != 0;
  if (fcc->laserArm != 0 && (fcc->laserFiring == 0 || slowPhase)) display->TextMiddleCentre(x - 0.75f, y + h, "L");
  char text[16];
  const float t = fcc->laserTimer;
  if (t > 0.0f) {
    // Fractions of a second are cut off: 75.9 becomes 75 and shows as 01:15. A timer at or below
    // zero shows 00:00.
    const int seconds = static_cast<int>(t);
    std::snprintf(text, sizeof text, "%02.0f:%02.0f", static_cast<double>(seconds / 60), static_cast<double>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "00:00");
  }
  display->TextMiddleCentre(x - 0.55f, y - h, text);
}

void TgpMfd::DrawRange() {
  // The range belongs to the state that button 9's label calls G; with podTrack set nothing is
  // drawn here.
  if (fcc->podTrack != 0) return;
  float x = 0.0f, y = 0.0f;
  GetOsbPosition(15, &x, &y);
  char text[24];
  FormatRange(text, sizeof text, fcc->podTargetRange, fcc->laserFiring != 0);
  display->TextMiddleCentre(x + 0.6f, y - display->TextHeight(), text);
}

void TgpMfd::PushButton(int button, int mfd) {
  // The player, computer and pod are looked up again instead of using the members Display fills,
  // so a press does not depend on the page having been drawn.
  auto* player = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  auto* computer = player != nullptr ? dynamic_cast<FireControlComputer*>(player->GetFCC()) : nullptr;
  LaserPodClass* found = player != nullptr ? FindLaserPod(player) : nullptr;
  if (button >= 10 && button <= 14) {
    MfdCommonButton(button, mfd);
    return;
  }
  switch (button) {
    case 0: modeSelect = !modeSelect; return;
    case 2:
      if (found != nullptr) found->StepFOV();
      return;
    case 3:
      if (computer != nullptr) {
        // The laser trigger is cleared on each press, whether the override goes on or off. If
        // standby was already on, the flip below turns it off, but Display sets it again while the
        // override is on.
        computer->laserFire = 0;
        computer->podOverride = computer->podOverride != 0 ? 0 : 1;
      }
      standby = !standby;
      return;
    case 5:
      // On the mode-select page this button picks A-G, leaving the sub-page and releasing standby
      // and override together. Elsewhere it swaps the pod's polarity.
      if (modeSelect) {
        standby = modeSelect = false;
        if (computer != nullptr) computer->podOverride = 0;
      } else if (found != nullptr) {
        found->blackHot = found->blackHot != 0 ? 0 : 1;
      }
      return;
    case 7:
      if (computer != nullptr) computer->podTrack = computer->podTrack != 0 ? 0 : 1;
      spFlag = !spFlag;
      return;
    case 8:
      if (computer != nullptr) computer->SlaveTargetingPod();
      return;
    case 9:
      standby = !standby;
      modeSelect = !modeSelect;
      return;
    default: return;
  }
}
