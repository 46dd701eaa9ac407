// SmsDrawable: the inventory (every station with its racks and stores; also the picture of the
// jettison pages), its buttons, and the gun page with the rounds count.
#include <algorithm>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/mfd/SmsDrawable.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMS.h"

namespace {

// Fills a line of the station picture that has nothing to show.
constexpr const char* kDashes = "-------";
constexpr float kLineStep = 0.1f;

}  // namespace

// Index 0 is unused: the table is by station number 1..9.
const SmsDrawable::StationLayout SmsDrawable::kLayout[kStations + 1] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0},
    {-0.9f, -0.5f, -0.95f, -0.5f, 7},
    {-0.9f, -0.25f, -0.95f, -0.25f, 2},
    {-0.75f, 0.1f, -0.77f, 0.1f, 0},
    {-0.6f, 0.4f, -0.62f, 0.42f, 0},
    {-0.15f, 0.82f, -0.15f, 0.84f, 0},
    {0.1f, 0.4f, 0.08f, 0.42f, 0},
    {0.25f, 0.1f, 0.25f, 0.1f, 0},
    {0.4f, -0.25f, 0.35f, -0.25f, 2},
    {0.4f, -0.5f, 0.35f, -0.5f, 7},
};

// Composes up to three text lines first, then draws them and perhaps a box around them. The number
// n indexes kLayout directly, so it must lie within 1 to 9.
void SmsDrawable::DrawStation(int n, bool jettisonForm) {
  const StationLayout& at = kLayout[n];
  const bool twoLines = (at.flags & kTwoLines) != 0;
  char lines[3][32] = {};
  const auto set = [&lines](int i, const char* text) { std::snprintf(lines[i], sizeof lines[i], "%s", text); };
  const StationInfo s = Station(n);
  // Three cases give dashes: a station this aircraft does not have, an empty one, and on the
  // jettison form stations 1 and 9, whose layout flags (7) include kNotJettisoned.
  if (n >= StationCount() || (jettisonForm && (at.flags & kNotJettisoned) != 0) || s.type == wtNone) {
    set(0, kDashes), set(1, kDashes), set(2, kDashes);
  } else {
    // Stations 1 and 9 carry kRackAlways, so they count one rack even when the station reports
    // none.
    const int r = s.rack || (at.flags & kRackAlways) != 0 ? 1 : 0;
    // One AIM-120 on station 1 gives "1 MLRW" and then "1" with the store's name; an AIM-9 there
    // gives "1 LNCHW" instead.
    if (s.type == wtAim9 || s.type == wtAim120) {
      std::snprintf(lines[0], sizeof lines[0], s.type == wtAim9 ? "%d LNCHW" : "%d MLRW", r);
      std::snprintf(lines[1], sizeof lines[1], "%d %s", s.count, s.name);
      set(2, kDashes);
    } else if (s.weaponClass == 5) {
      // A class 5 store has no rack line, so its count and name move up to the first line.
      std::snprintf(lines[0], sizeof lines[0], "%d %s", s.count, s.name);
      set(1, kDashes), set(2, kDashes);
    } else {
      // Without a rack the first line keeps the empty string from the initialisation, and the
      // store stays on the lines below.
      if (r != 0) {
        std::snprintf(lines[0], sizeof lines[0], "%d MAU", r);
      }
      // A single store goes on the second line. With more, the TER line takes that place and the
      // store moves to the third: three stores on a rack read "1 MAU", "1 TER" and "3" with the
      // name.
      if (s.count < 2) {
        std::snprintf(lines[1], sizeof lines[1], "%d %s", s.count, s.name);
        set(2, kDashes);
      } else {
        std::snprintf(lines[1], sizeof lines[1], "%d TER", r);
        std::snprintf(lines[2], sizeof lines[2], "%d %s", s.count, s.name);
      }
    }
  }
  // Lines run downwards 0.1 apart: station 4 has its text at 0.4, 0.3 and 0.2. Stations 1, 2, 8
  // and 9 have room for two.
  for (int i = 0; i < (twoLines ? 2 : 3); ++i) display->TextTopLeft(at.textX, at.textY - kLineStep * static_cast<float>(i), lines[i]);
  const bool selected = (jettisonMask & (1u << n)) != 0;
  if (IsRealisticAvionics()) {
    // On the realistic jettison form a box means selected for jettison, so the current station
    // gets none there. On the inventory an empty current station gets none either.
    const bool current = !jettisonForm && n == sms->CurHardpoint() && s.type != wtNone;
    if (!selected && !current) return;
    // The depth follows the text: two lines of 0.1 need 0.23 and three need 0.33, margin included.
    const float bottom = at.boxY - (twoLines ? 0.23f : 0.33f);
    const float left = at.boxX - 0.05f, right = at.boxX + 0.5f;
    display->Line(left, at.boxY, right, at.boxY);
    display->Line(right, at.boxY, right, bottom);
    display->Line(right, bottom, left, bottom);
    display->Line(left, bottom, left, at.boxY);
  } else if (selected || n == sms->CurHardpoint()) {
    const float bottom = at.boxY - (twoLines ? 0.25f : 0.35f);
    const float right = at.boxX + 0.6f;
    display->Line(at.boxX, at.boxY, right, at.boxY);
    display->Line(right, at.boxY, right, bottom);
    display->Line(right, bottom, at.boxX, bottom);
    display->Line(at.boxX, bottom, at.boxX, at.boxY);
  }
}

void SmsDrawable::DrawInventory(bool jettisonForm) {
  for (int n = 1; n <= kStations; ++n) DrawStation(n, jettisonForm);
  // The jettison form is just the station picture; its caller adds the labels and the bottom rows.
  if (jettisonForm) return;
  float x = 0.0f, y = 0.0f;
  GetOsbPosition(12, &x, &y);
  const float h = display->TextHeight();
  // The lower bound of -0.6 keeps the G and category lines clear of the bottom labels, whatever
  // the text height. If button 12 were at -0.95 with a height of 0.05, -0.85 would be raised to
  // -0.6.
  y = std::max(y + 2.0f * h, -0.6f);
  const AircraftClass* aircraft = Aircraft();
  // Without an aircraft or airframe the page still draws, with "0.0 G" and "CAT I".
  const AirframeClass* af = aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
  char text[32];
  std::snprintf(text, sizeof text, "%2.1f G", static_cast<double>(af != nullptr ? af->curMaxGs : 0.0f));
  display->TextBottomCentre(x, y, text);
  const bool heavy = af != nullptr && (af->flags & AirframeClass::CATIII) != 0;
  display->TextBottomCentre(x, y + h, heavy ? "CAT III" : "CAT I");
  DrawTopRow(true);
  DrawBottomRows();
  int rounds = 0;
  // The loop starts at station 0, which the station picture leaves out, because a gun can be
  // there: GunDisplay reads that station in dogfight.
  for (int n = 0; n < StationCount(); ++n) rounds += GunRounds(n) / 10;
  std::snprintf(text, sizeof text, "%02dGUN", rounds / 10);
  LabelButton(19, text, "PGU28");
}

// The cast gives null both for an empty station and for a store that is not a gun, so callers can
// ask about any station and add up the results.
int SmsDrawable::GunRounds(int n) const {
  const auto* gun = dynamic_cast<const GunClass*>(sms->GetHardpointWeapon(n));
  return gun != nullptr ? gun->numRoundsRemaining : 0;
}

void SmsDrawable::InventoryButton(int button, int mfd) {
  const bool realistic = IsRealisticAvionics();
  switch (button) {
    case 3:
      // In the nav group the weapon page would fall back to the inventory on its next draw (see
      // WeaponDisplay), so the press is ignored.
      if (Group() != FireControlComputer::NavGroup) SetDisplayMode(Weapon);
      return;
    case 10:
      // Closing the sub-page first means the bomb page does not come back with the release-mode
      // list still open.
      CloseSubPage();
      SetDisplayMode(SelJet);
      return;
    case 11:
    case 12:
      if (realistic) MfdCommonButton(button, mfd);
      return;
    case 13:
      if (realistic) {
        MfdCommonButton(button, mfd);
      } else {
        SetDisplayMode(Weapon);
        if (FireControlComputer* fcc = Fcc(); fcc != nullptr) fcc->SetMasterMode(FireControlComputer::Nav);
      }
      return;
    case 14: MfdCommonButton(button, mfd); return;
    default: return;
  }
}

void SmsDrawable::GunDisplay() {
  DrawTopRow(false);
  DrawBottomRows();
  const bool realistic = IsRealisticAvionics();
  if (!realistic) {
    LabelButton(19, "SCOR", "OFF");
  } else if (SubMode() == FireControlComputer::EEGS) {
    LabelButton(19, "SCOR", sms->gunScoring != 0 ? "ON" : "OFF");
  } else {
    LabelButton(19, "");
  }
  // In dogfight the current station can hold the missile that DogfightDisplay lists beside the
  // gun, so the rounds come from station 0. In other modes a negative station gives 0 rounds.
  const int station = MasterMode() == FireControlComputer::Dogfight ? 0 : sms->CurHardpoint();
  const int rounds = station >= 0 ? GunRounds(station) : 0;
  char text[16];
  // The label counts tens of rounds, rounded down: 510 rounds read "51GUN" and 7 read "00GUN".
  std::snprintf(text, sizeof text, "%02dGUN", rounds / 10);
  LabelButton(5, text);
  if (realistic) {
    float x = 0.0f, y = 0.0f;
    GetOsbPosition(5, &x, &y);
    const int arm = sms->GetMasterArm();
    // Master arm 2 reads RDY and 1 reads SIM; other values leave the place empty.
    if (arm == 2 || arm == 1) display->TextMiddleCentre(0.3f, y, arm == 2 ? "RDY" : "SIM");
  } else {
    display->TextMiddleCentre(0.3f, 0.6f, "RDY");
  }
}
