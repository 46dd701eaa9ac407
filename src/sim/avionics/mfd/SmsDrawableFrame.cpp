// SmsDrawable: the rows every stores page shares: the top row by master mode, the bottom rows and
// the store line with its station characters.
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/mfd/MfdPageLayer.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/weapons/SMS.h"

namespace {

// Sub-modes other than LCOS and Snapshot read as EEGS, so the label is not left blank for an
// unexpected value.
const char* GunSubModeText(int subMode) {
  switch (subMode) {
    case FireControlComputer::LCOS: return "LCOS";
    case FireControlComputer::Snapshot: return "SNAP";
    default: return "EEGS";
  }
}

}  // namespace

void SmsDrawable::DrawTopRow(bool inventory) {
  const FireControlComputer* fcc = Fcc();
  const bool realistic = IsRealisticAvionics();
  const int group = Group();
  // INV stays unlit in the nav group even while the inventory is shown: there the inventory stands
  // in for the weapon page, and InventoryButton ignores button 3.
  LabelButton(3, "INV", nullptr, inventory && group != FireControlComputer::NavGroup);
  const char* modeText = fcc != nullptr ? fcc->GetSubModeText() : "";
  switch (MasterMode()) {
    case FireControlComputer::Gun:
      LabelButton(0, "GUN");
      LabelButton(1, modeText);
      return;
    case FireControlComputer::ILS:
    case FireControlComputer::Nav:
      LabelButton(0, "STBY");
      return;
    case FireControlComputer::Dogfight:
      LabelButton(0, "DGFT");
      // With realistic avionics the dogfight gun sub-mode comes from its own field of the fire
      // control, not from the current sub-mode; without a fire control, SubMode() is used.
      LabelButton(1, GunSubModeText(realistic && fcc != nullptr ? fcc->dfGunSubMode : SubMode()));
      return;
    case FireControlComputer::MissileOverride:
      LabelButton(0, "MSL");
      // The gun sub-mode appears beside MSL just while no store type is selected; with a missile
      // selected, button 1 stays without a label.
      if (realistic && sms->curWeaponType == wtNone && fcc != nullptr) LabelButton(1, GunSubModeText(fcc->ovrGunSubMode));
      return;
    default: break;
  }
  if (group == FireControlComputer::AAGroup) {
    LabelButton(0, "AAM");
  } else if (group == FireControlComputer::AGGroup) {
    LabelButton(0, "A-G");
    // Realistic avionics blank the sub-mode text in the laser master mode and for a weapon domain
    // other than 2; button 1 is then still labelled, with an empty string.
    const bool hidden = realistic && (MasterMode() == FireControlComputer::AirGroundLaser ||
                                      static_cast<int>(sms->curWeaponDomain) != 2);
    LabelButton(1, hidden ? "" : modeText);
  }
}

void SmsDrawable::DrawBottomRows() {
  // Without a radar neither the row labels nor the arm text is drawn, in both avionics settings.
  if (!mfdpage::PlayerHasRadar("smsdraw", radarReported_)) return;
  if (IsRealisticAvionics()) {
    LabelButton(12, "", ArmText());
    MfdBottomRowLabels(*this);
    mfdpage::DrawBullseyeOrCue(display, sms->Ownship());
    return;
  }
  LabelButton(10, "S-J");
  LabelButton(12, "FCR", ArmText());
  LabelButton(13, "SMS", nullptr, true);
  LabelButton(14, "SWAP");
}

// The order of the tests decides the character. An empty station is blank even when faulty, and a
// fault hides a match with the current store. With the current type on stations 3 and 7, they read
// '3' and '7', while another type of the same class reads 'M'. The modulo keeps the number to one
// digit.
char SmsDrawable::StationChar(int n) const {
  const StationInfo s = Station(n);
  if (s.type == wtNone || s.count <= 0) return ' ';
  if (!StationOk(n)) return 'F';
  if (s.type == sms->curWeaponType) return static_cast<char>('0' + n % 10);
  if (s.weaponClass == sms->curWeaponClass) return 'M';
  return ' ';
}

// The station characters on one row: the stations above 5 from the right edge, the others from
// the left; the current station in inverse video.
void SmsDrawable::DrawStationChars(float y) {
  // One character and its gap make the column pitch.
  const float w = display->TextWidth("M ");
  float rightX = 0.0f, unused = 0.0f;
  GetOsbPosition(8, &rightX, &unused);
  const int count = StationCount();
  for (int i = 0; i < count; ++i) {
    const char text[2] = {StationChar(i), '\0'};
    const int style = i == sms->CurHardpoint() ? 2 : 0;
    // With ten stations, station 9 ends at button 8's x and station 6 three columns to its left;
    // station 1 starts at -0.95 and station 5 four columns to its right.
    if (i > 5) {
      display->TextTopRight(rightX - static_cast<float>(count - i - 1) * w, y, text, style);
    } else {
      display->TextTopLeft(static_cast<float>(i - 1) * w - 0.95f, y, text, style);
    }
  }
}

void SmsDrawable::DrawStoreLine(int button) {
  const int n = sms->CurHardpoint();
  // The negative test stands before Station(n) is read. Guns are left out because GunDisplay
  // writes its own rounds label.
  if (n < 0 || sms->curWeaponType == wtGuns || sms->curWeaponType == wtNone) return;
  const StationInfo s = Station(n);
  char label[32];
  std::snprintf(label, sizeof label, "%d%s", sms->CurWeaponCount(), s.name);
  LabelButton(button, label);
  float x = 0.0f, y = 0.0f;
  GetOsbPosition(button, &x, &y);
  // A realistic AGM-65 without power, or with its timer still running, shows no arm text; a
  // station fault still shows MAL, as it is tested first.
  const bool agmNotReady = IsRealisticAvionics() && sms->curWeaponType == wtAgm65 && (sms->mavPower == 0 || sms->mavTimer > 0.0f);
  if (!StationOk(n)) {
    display->TextMiddleLeft(0.3f, y, "MAL");
  } else if (!agmNotReady) {
    display->TextMiddleLeft(0.3f, y, ArmText());
  }
  float ox = 0.0f, oy = 0.0f;
  GetOsbPosition(9, &ox, &oy);
  // The y axis points up, so this puts the characters two text heights below button 9.
  DrawStationChars(oy - display->TextHeight() * 2.0f);
}
