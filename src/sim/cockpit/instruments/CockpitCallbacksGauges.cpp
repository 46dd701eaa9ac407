// The dial, tape, counter and text-box callbacks: flight instruments, the clock, the HSI windows,
// the countermeasure counters, the trims, the flaps and the gun's rounds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/cockpit/instruments/CPDigits.h"
#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/instruments/CPSABox.h"
#include "sim/cockpit/instruments/CockpitCallbacks.h"
#include "sim/cockpit/instruments/HsiData.h"
#include "sim/core/base/SharedFlightData.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimHooks.h"
#include "sim/input/SimInputs.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMSBase.h"
#include "sound/VoiceManager.h"
#include "vu/base/VuTime.h"

namespace cockpitcb {

// Splits a value into n drum positions, most significant first; drums must have room for n floats,
// after n is limited to 5. Digits beyond the last drum become its fraction, and a drum above 9
// starts turning the one to its left. With n = 3, 12995 gives 1, 2.95 and 9.95.
void OdometerDrums(float value, int n, float* drums) {
  n = std::clamp(n, 0, 5);
  if (n == 0) return;
  const double whole = std::trunc(static_cast<double>(value));
  // Out-of-range values pin the drums at all nines or all zeros. This also keeps the text below at
  // exactly five digits, which the loop indexes.
  if (whole >= 100000.0 || whole < 0.0) {
    std::fill(drums, drums + n, whole < 0.0 ? 0.0f : 9.0f);
    return;
  }
  char digits[8] = {};
  std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(whole));
  std::fill(drums, drums + n, 0.0f);
  float b = 0.0f;
  for (int i = 4; i >= 0; --i) {
    const float digit = static_cast<float>(digits[i] - '0');
    if (i < n - 1) {
      // The neighbour to the right passes on just its part above 9: 9.95 adds 0.95 here, while
      // 8.95 adds nothing.
      drums[i] = digit + (b > 9.0f ? b - 9.0f : 0.0f);
      b = drums[i];
    } else {
      // Folds the less significant digits into a decimal fraction: 5 and then 9 makes 9.5, and
      // another 9 makes 9.95.
      b = 0.1f * b + digit;
      if (i == n - 1) drums[i] = b;
    }
  }
}

// Turns game milliseconds into hand positions on a 12-hour face. Midnight gives hour 0 and noon
// gives 12. The factor 0.0166 approximates 1/60, so 13:30:00 puts the hour hand at 1.498.
CockpitClockHands ClockHands(int64_t gameMs) {
  const int64_t s = (gameMs / 1000) % 86400;
  int64_t hours = s / 3600;
  if (hours > 12) hours -= 12;
  const int64_t minutes = (s % 3600) / 60, seconds = s % 60;
  CockpitClockHands hands;
  hands.hour = static_cast<float>(hours) + static_cast<float>(minutes) * 0.0166f;
  hands.minute = static_cast<float>(minutes) + static_cast<float>(seconds) * 0.0166f;
  hands.second = static_cast<float>(seconds);
  return hands;
}

// Picks height above ground or above sea level and returns it positive upward, as z grows
// downward. Switch 1 takes sea level and 0 takes ground. Other settings change to sea level at
// 1500 ft above ground, or from 1200 ft when not climbing. With z = -3000 and ground at -1700, the
// height is 1300: climbing shows 1300, descending shows 3000.
int SABoxAltitude(float z, float groundLevel, bool radarFault, int altSwitch, float zDot) {
  // On a radar fault the huge stand-off height makes the automatic setting choose sea level.
  const float c = radarFault ? -999999.875f : z - groundLevel;
  float d = c;
  if (altSwitch == 1) {
    d = z;
  } else if (altSwitch != 0 && c <= -1200.0f && (zDot >= 0.0f || c <= -1500.0f)) {
    d = z;
  }
  return static_cast<int>(std::lround(-d));
}

std::string SABoxAltitudeLine(int altitude) {
  char line[32];
  if (altitude / 1000 != 0) {
    // The absolute value keeps the minus sign out of the second group: -1500 prints as -1,500.
    std::snprintf(line, sizeof line, "ALT: %d,%03d ft", altitude / 1000, std::abs(altitude % 1000));
  } else {
    std::snprintf(line, sizeof line, "ALT: %03d ft", altitude % 1000);
  }
  return line;
}

std::string SABoxAirspeedLine(float kias) {
  char line[32];
  std::snprintf(line, sizeof line, "AIRSPD: %3ld kts", std::lround(kias));
  return line;
}

// Divides bank by 0.15 times airspeed, limited to 3 either way and keeping the sign of the roll.
// At 200 kt the divisor is 30, so 45 degrees gives 1.5.
float BankRatio(float rollDegrees, float kias) {
  const float scale = 1.5f * kias / 10.0f;
  // Standing still (0 kt on the ground) shows level: there is no turn to show.
  if (!(scale > 0.0f)) return 0.0f;
  const float t = std::min(std::fabs(rollDegrees) / scale, 3.0f);
  return rollDegrees < 0.0f ? -t : t;
}

// A rate of 3 degrees per second gives 0.4; the clamp at 5 limits the tape to about 0.667.
float TurnRate(float yawRateDegrees) { return std::clamp(yawRateDegrees, -5.0f, 5.0f) / 3.0f * 0.4f; }

// Writes decimal digits from the right, with leading zeros. On four tapes 510 becomes 0, 5, 1, 0;
// on three, 1234 loses its thousands and shows 2, 3, 4. Negative counts show zero.
void RoundsTapes(int rounds, int n, float* tapes) {
  std::fill(tapes, tapes + n, 0.0f);
  int r = std::max(rounds, 0);
  for (int i = n - 1; i >= 0 && r > 0; --i, r /= 10) tapes[i] = static_cast<float>(r % 10);
}

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

HsiData* Hsi(const CPObject* o) { return o->host != nullptr ? o->host->HostHsi() : nullptr; }

// Needs a non-null player. A missing store system, station or gun at hardpoint 0 counts as no
// rounds.
int GunRounds(const AircraftClass* player) {
  const auto* sms = dynamic_cast<const SMSBaseClass*>(player->Sms.get());
  const WeaponStation* station = sms != nullptr ? sms->Hardpoint(0) : nullptr;
  const auto* gun = station != nullptr ? dynamic_cast<const GunClass*>(station->weapons) : nullptr;
  return gun != nullptr ? gun->numRoundsRemaining : 0;
}

void CountermeasureDigits(CPObject* o, int station) {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(o->ownship);
  if (aircraft == nullptr) return;
  if (IsRealisticAvionics()) {
    // Only realistic avionics touch the powered flag; in other modes it keeps its earlier value.
    if (auto* digits = dynamic_cast<CPDigits*>(o)) digits->powered = aircraft->HasPower(0x100000u) ? 1 : 0;
  }
  SetDigits(o, aircraft->counterMeasureStation[station].count);
}

void AltimeterHundreds(CPObject* o) {
  if (o->ownship == nullptr) return;
  const auto a = static_cast<int64_t>(-o->ownship->ZPos());
  // Integer division truncates toward zero, so 12345 ft gives 345, and 250 ft below sea level
  // gives -250.
  SetDial(o, static_cast<float>(a - (a / 1000) * 1000));
}
}  // namespace

void AoaTape(CPObject* o) {
  if (Player() != nullptr) SetTape(o, 0, g_bIFlyMirage ? -gSharedFlightBlock.alpha : gSharedFlightBlock.alpha);
}
void VerticalSpeedTape(CPObject* o) {
  // Turns a downward rate per second into a climb rate per minute.
  if (Player() != nullptr) SetTape(o, 0, gSharedFlightBlock.zDot * -60.0f);
}
void AltitudeDrums(CPObject* o) {
  if (Player() == nullptr) return;
  float drums[5] = {};
  const int n = std::min(TapeCount(o), 5);
  OdometerDrums(-gSharedFlightBlock.z, n, drums);
  for (int i = 0; i < n; ++i) SetTape(o, i, drums[i]);
}
void HeadingTape(CPObject* o) {
  if (Player() == nullptr) return;
  float yaw = gSharedFlightBlock.yaw;
  // Brings a negative yaw into the dial's range: a quarter turn to the left becomes 270 degrees.
  if (yaw < 0.0f) yaw += 6.2831855f;
  SetTape(o, 0, yaw * kDegreesPerRadian);
}

void RadioChannelDigits(CPObject* o) {
  if (Player() == nullptr) return;
  const ICPClass* icp = o->host != nullptr ? o->host->HostIcp() : nullptr;
  const bool first = icp != nullptr && icp->overrideMode == 6;
  const int frequency = gVoiceManager != nullptr ? gVoiceManager->GetRadioFrequency(first ? 0 : 1) : 0;
  // The tens digit tells which radio is shown: a frequency value of 3 reads 13 for radio 0 and 23
  // for radio 1. Without an ICP radio 1 is used, and without a voice manager the base number
  // stands alone.
  SetDigits(o, (first ? 10 : 20) + frequency);
}

void SABoxText(CPObject* o) {
  const AircraftClass* player = Player();
  if (player == nullptr) return;
  const float ground = simhook::GroundLevel(static_cast<float>(player->XPos()), static_cast<float>(player->YPos()));
  // With no HUD to ask, the box shows altitude above sea level.
  const int altSwitch = TheHud != nullptr ? TheHud->GetRadarAltSwitch() : 1;
  const int a = SABoxAltitude(gSharedFlightBlock.z, ground, Fault(SimFaults::ralt), altSwitch, gSharedFlightBlock.zDot);
  auto* box = dynamic_cast<CPSABox*>(o);
  if (box == nullptr) return;
  box->SetLineFor(0, a, [](long altitude) { return SABoxAltitudeLine(static_cast<int>(altitude)); });
  box->SetLineFor(1, std::lround(player->GetKias()),
                  [](long knots) { return SABoxAirspeedLine(static_cast<float>(knots)); });
}

void AltimeterHundredsDial(CPObject* o) { AltimeterHundreds(o); }
void AltimeterHundreds3D(CPObject* o) { AltimeterHundreds(o); }

void AirspeedDial(CPObject* o) {
  const AircraftClass* player = Player();
  if (player == nullptr) return;
  float v = player->GetKias() / 100.0f;
  // The dial counts hundreds of knots, so the limit is 850 kt.
  if (IsRealisticAvionics()) v = std::clamp(v, 0.0f, 8.5f);
  SetDial(o, v);
}

void MachDigits(CPObject* o) {
  const AirframeClass* af = PlayerAirframe();
  if (af == nullptr) return;
  const float whole = std::trunc(af->mach);
  // Truncates rather than rounds: Mach 1.27 gives 2 tenths plus 10, shown as 12. The realistic
  // limit of 22 is Mach 2.2.
  long tenths = static_cast<long>(std::trunc((af->mach - whole) * 10.0f)) + static_cast<long>(whole) * 10;
  if (IsRealisticAvionics()) tenths = std::min(tenths, 22L);
  SetDigits(o, tenths);
}

void MachDial(CPObject* o) {
  if (const AirframeClass* af = PlayerAirframe()) SetDial(o, af->mach);
}

void ChaffDigits(CPObject* o) { CountermeasureDigits(o, 1); }
void FlareDigits(CPObject* o) { CountermeasureDigits(o, 0); }

void HsiDistanceDigits(CPObject* o) {
  if (const HsiData* hsi = Hsi(o)) SetDigits(o, static_cast<long>(hsi->GetValue(HsiData::kDistanceToBeacon)));
}
void HsiCourseDigits(CPObject* o) {
  if (const HsiData* hsi = Hsi(o)) SetDigits(o, static_cast<long>(hsi->GetValue(HsiData::kDesiredCourse)));
}

void LeadingEdgeTape(CPObject* o) {
  if (const AirframeClass* af = PlayerAirframe()) SetTape(o, 0, af->lefPos);
}
void TrailingEdgeTape(CPObject* o) {
  if (const AirframeClass* af = PlayerAirframe()) SetTape(o, 0, af->tefPos);
}
void SpeedBrakeTape(CPObject* o) {
  if (const AirframeClass* af = PlayerAirframe()) SetTape(o, 0, af->speedBrake);
}
void LeadingEdgeDial(CPObject* o) {
  if (const AirframeClass* af = PlayerAirframe()) SetDial(o, af->lefPos);
}
void TrailingEdgeDial(CPObject* o) {
  if (const AirframeClass* af = PlayerAirframe()) SetDial(o, af->tefPos);
}

// Of the three clock callbacks this one does the computing: it refreshes the host's shared hands,
// which the minute and second dials read. It must run before them, or they show the previous time,
// and zero at the start.
void ClockHourDial(CPObject* o) {
  CockpitClockHands* hands = o->host != nullptr ? o->host->HostClockHands() : nullptr;
  if (hands == nullptr) return;
  *hands = ClockHands(static_cast<int64_t>(vuxGameTime.load()));
  SetDial(o, hands->hour);
}
void ClockMinuteDial(CPObject* o) {
  if (const CockpitClockHands* hands = o->host != nullptr ? o->host->HostClockHands() : nullptr) SetDial(o, hands->minute);
}
void ClockSecondDial(CPObject* o) {
  if (const CockpitClockHands* hands = o->host != nullptr ? o->host->HostClockHands() : nullptr) SetDial(o, hands->second);
}

void PitchTrimDial(CPObject* o) { SetDial(o, UserInputs.pitchTrim); }
// The sign is reversed here, unlike the pitch trim.
void RollTrimDial(CPObject* o) { SetDial(o, -UserInputs.rollTrim); }

void VerticalVelocityDial(CPObject* o) {
  if (const AircraftClass* player = Player()) SetDial(o, player->ZDelta() * -60.0f);
}

void GunRoundsDial(CPObject* o) {
  if (const AircraftClass* player = Player()) SetDial(o, static_cast<float>(GunRounds(player)));
}
void GunRoundsTapes(CPObject* o) {
  const AircraftClass* player = Player();
  if (player == nullptr) return;
  const int n = TapeCount(o);
  // Sized from the panel's tape count, so there is no five-drum limit as in AltitudeDrums.
  std::vector<float> tapes(static_cast<size_t>(n));
  RoundsTapes(GunRounds(player), n, tapes.data());
  for (int i = 0; i < n; ++i) SetTape(o, i, tapes[static_cast<size_t>(i)]);
}

void TurnRateTape(CPObject* o) {
  // YawDelta is in radians per second, while TurnRate expects degrees.
  if (o->ownship != nullptr) SetTape(o, 0, TurnRate(o->ownship->YawDelta() * kDegreesPerRadian));
}
void BankRatioTape(CPObject* o) {
  const AircraftClass* player = Player();
  if (player != nullptr) SetTape(o, 0, BankRatio(player->Roll() * kDegreesPerRadian, player->GetKias()));
}

}  // namespace cockpitcb
