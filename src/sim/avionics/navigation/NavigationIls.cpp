// The ILS: the runway of the tuned airbase, and the localizer and glide-slope deviations of the
// player's aircraft from it.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/navigation/NavigationHooks.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/avionics/navigation/TacanList.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr float kPi = 3.1415923f;
constexpr float kHalfPi = 1.5707961f;
constexpr float kThreeHalfPi = 4.7123885f;
constexpr float kTwoPi = 6.2831845f;
constexpr float kGlidePath = 0.05235987f;  // 3 degrees
constexpr float kDegToRad = 0.01745329f;
// The ILS works within 18 nm of the airbase.
constexpr float kIlsRange = 109371.796875f;
// 1000 ft beyond the range, so that a missing player or airbase counts as out of range.
constexpr float kGoneDistance = 110371.796875f;
constexpr int kBestRunwayKind = 1;

void Report(const char* message) { LogError(message, __LINE__, "navsystem", kBuildDate); }

AircraftClass* PlayerAircraft() {
  SimMoverClass* player = SimDriver.PlayerEntity();
  return player != nullptr && player->IsAirplane() ? static_cast<AircraftClass*>(player) : nullptr;
}

// The airbase is looked up by id at each use instead of being kept as a pointer. Null for the null
// id, without a database, for an id not found and for an entity outside the campaign.
CampBaseClass* Airbase(VU_ID id) {
  if (id == vuNullId || vuDatabase == nullptr) return nullptr;
  auto* game = dynamic_cast<VortanEntity*>(vuDatabase->Find(id));
  return game != nullptr && game->IsCampaignEntity() ? static_cast<CampBaseClass*>(game) : nullptr;
}

// The position of a point header's first point (x, y left as they are when there is none).
void FirstPointPosition(CampBaseClass* airbase, int header, float* x, float* y) {
  if (const int point = GetPointHeaderFirstPoint(header); point != 0) GetPointPosition(airbase, point, x, y);
}

}  // namespace

void NavigationSystem::CheckILSStation() {
  const TacanTuning& tuning = tuning_[source_];
  const int channel = GetChannelFromDigits(source_ == 0);
  if (channel == lastIlsChannel_) return;
  // Recorded before the search, so a channel without a usable station is not searched again until
  // the channel changes.
  lastIlsChannel_ = channel;
  TacanFound found;
  if (gTacanList == nullptr || !gTacanList->FindStation(channel, tuning.band, domain_[source_], &found)) return;
  auto* station = dynamic_cast<ObjectiveClass*>(Airbase(found.id));
  if (station == nullptr || station->GetATCBrain() == nullptr) return;
  // When no runway is offered, the ILS keeps the one it had.
  if (const int runway = navigationhook::FindBestRunway(station, SimDriver.PlayerEntity(), kBestRunwayKind);
      runway != 0) {
    SetILSRunway(found.id, runway);
  }
}

void NavigationSystem::SetILSRunway(VU_ID airbaseId, int runway) {
  ilsAirbaseId_ = airbaseId;
  CampBaseClass* airbase = Airbase(airbaseId);
  int opposite = 0;
  // FirstPointPosition leaves these alone when a header has no first point, so -1 is what then
  // remains.
  thresholdX_ = thresholdY_ = farX_ = farY_ = -1.0f;
  if (runway != 0) {
    ilsRunway_ = runway;
    opposite = navigationhook::GetOppositeRunway(airbase, runway);
    // The far end is the first point of the opposite header and the threshold that of the runway
    // itself. ExecILS uses the far point for direction and the threshold for distance.
    FirstPointPosition(airbase, opposite, &farX_, &farY_);
    FirstPointPosition(airbase, runway, &thresholdX_, &thresholdY_);
  }
  if (airbase != nullptr) {
    ilsElevation_ = static_cast<float>(airbase->ZPos());
    // An elevation of exactly 0 is taken as not given and replaced by the ground level at the
    // airbase.
    if (ilsElevation_ == 0.0f) {
      ilsElevation_ = simhook::GroundLevel(static_cast<float>(airbase->XPos()), static_cast<float>(airbase->YPos()));
    }
  }
  const PointHeader* header = GetPointHeader(opposite);
  if (header == nullptr) return;
  // Heading and side are read from the opposite end's header. Without one, the previous heading
  // and text stay.
  ilsHeading_ = header->heading;
  SetRunwayText(header->heading, static_cast<uint8_t>(header->side));
}

// The runway's number from its heading, with the side of a parallel runway. A heading beyond the
// compass would not fit the text: it is refused like a side the text has no letter for.
void NavigationSystem::SetRunwayText(int heading, int side) {
  // SetILSRunway passes the side as an unsigned byte, so a stored -1 arrives as 255, the left
  // runway.
  const char* format = side == 0 ? "%02d" : side == 255 ? "%02dL" : side == 1 ? "%02dR" : nullptr;
  if (format == nullptr || heading < 0 || heading > 360) {
    Report("Bad ILS Data");
    return;
  }
  // Adding 0.53 before the truncation rounds to the nearest ten degrees: 94 gives 9.93 and "09",
  // 95 gives 10.03 and "10".
  const int number = static_cast<int>(static_cast<float>(heading) / 10.0f + 0.53f);
  std::snprintf(ilsRunwayText_, sizeof ilsRunwayText_, format, number);
}

void NavigationSystem::ExecILS() {
  // Set before the checks, so every early return leaves both deviations at these extremes and not
  // at the last pass's values.
  localizerDeviation = -kPi;
  glideSlopeDeviation = kPi;
  const SimMoverClass* player = SimDriver.PlayerEntity();
  if (player == nullptr || ilsRunway_ == 0 || ilsAirbaseId_ == vuNullId || (mode_ != ILS_NAV && mode_ != ILS_TACAN)) {
    return;
  }
  const float x = static_cast<float>(player->XPos());
  const float y = static_cast<float>(player->YPos());
  const float thresholdDx = thresholdX_ - x, thresholdDy = thresholdY_ - y;
  const float farDx = farX_ - x, farDy = farY_ - y;
  const float height = std::fabs(ilsElevation_ - static_cast<float>(player->ZPos()));
  const float a = std::atan2(farDx, farDy);
  // Turns the angle from east into a compass bearing between -pi and pi: north (pi/2) gives 0,
  // west (pi) gives -pi/2, and south-west (-3 pi/4) gives -3 pi/4.
  const float bearing = a >= -kHalfPi && a <= kPi ? kHalfPi - a : -(a + kThreeHalfPi);
  thresholdDistance_ = std::sqrt(thresholdDx * thresholdDx + thresholdDy * thresholdDy);
  const float elevationAngle = std::atan2(height, thresholdDistance_);
  // Brought to -180 to 180 to match the bearing's range: 270 becomes -90.
  const float heading = static_cast<float>(ilsHeading_ > 180 ? ilsHeading_ - 360 : ilsHeading_) * kDegToRad;
  float localizer = bearing - heading;
  // Both angles lie within half a turn of north, so one correction is enough. A bearing of 179
  // degrees against a heading of -179 differs by 358, which becomes -2.
  if (localizer < -kPi) {
    localizer += kTwoPi;
  } else if (localizer > kPi) {
    localizer -= kTwoPi;
  }
  localizerDeviation = localizer;
  // Positive below the glide path: seen from the threshold at 2 degrees, the aircraft gets about
  // 0.0175, one degree.
  glideSlopeDeviation = kGlidePath - elevationAngle;
  ilsCourse = static_cast<float>(ilsHeading_);
}

bool NavigationSystem::ClearFlagsBeyondRange() {
  const SimMoverClass* player = SimDriver.PlayerEntity();
  const CampBaseClass* airbase = Airbase(ilsAirbaseId_);
  float distance = kGoneDistance;
  if (player != nullptr && airbase != nullptr) {
    const double dx = airbase->XPos() - player->XPos();
    const double dy = airbase->YPos() - player->YPos();
    distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
  if (distance <= kIlsRange) return false;
  // The flags are cleared only with g_bINS, but the caller is told of the lost range either way.
  if (g_bINS) SetILSFlag(0, 0, true);
  return true;
}

bool NavigationSystem::GetILSValue(int item, float* out) {
  *out = 0.0f;
  const bool realistic = IsRealisticAvionics();
  if (ilsAirbaseId_ == vuNullId || ilsRunway_ == 0) {
    if (realistic && g_bINS) SetILSFlag(0, 0, true);
    return false;
  }
  if (item != Localizer && item != GlideSlope) return false;
  const float deviation = item == Localizer ? localizerDeviation : glideSlopeDeviation;
  // Without realistic avionics the deviation is given regardless of range and tuning, and the
  // flags are not touched.
  if (!realistic) {
    *out = deviation;
    return true;
  }
  if (ClearFlagsBeyondRange()) return false;
  const TacanTuning& tuning = tuning_[source_];
  TacanFound found;
  if (gTacanList != nullptr) gTacanList->FindStation(tuning.channel, tuning.band, domain_[source_], &found);
  // The tuned station must be the airbase whose runway is set; band Y and the air-to-air domain
  // never give an ILS signal. Only the flag of the requested item is cleared.
  if (tuning.band == TacanList::Y || domain_[source_] == TacanList::AirToAir || found.id != ilsAirbaseId_) {
    SetILSFlag(item, 0, false);
    return false;
  }
  *out = deviation;
  if (g_bINS) SetILSFlag(item, 1, false);
  return true;
}

// Gives the stored values without the range and tuning checks of GetILSValue. While ExecILS
// returns early the deviations are -pi and pi, and the distance is the last one computed.
void NavigationSystem::GetILSData(float* localizer, float* heading, float* glideSlope, float* distance) const {
  *localizer = localizerDeviation;
  *heading = static_cast<float>(ilsHeading_);
  *glideSlope = glideSlopeDeviation;
  *distance = thresholdDistance_;
}

bool NavigationSystem::GetILSRunwayText(int item, char* text, size_t size) const {
  if (size == 0) return false;
  // Terminated before the checks, so a false result still leaves an empty text.
  text[0] = '\0';
  if (ilsAirbaseId_ == vuNullId || ilsRunway_ == 0 || item != ItemRunway) return false;
  std::snprintf(text, size, "%s", ilsRunwayText_);
  return true;
}

bool NavigationSystem::GetILSAirbaseID(VU_ID* id) const {
  *id = ilsAirbaseId_;
  return ilsAirbaseId_ != vuNullId;
}

void NavigationSystem::SetILSFlag(int item, int value, bool both) {
  AircraftClass* aircraft = PlayerAircraft();
  if (aircraft == nullptr) return;
  const auto flag = static_cast<uint8_t>(value);
  // With both set, item is ignored. Otherwise any item but Localizer means the glide slope.
  if (both) {
    aircraft->localizerValid = aircraft->glideSlopeValid = flag;
  } else if (item == Localizer) {
    aircraft->localizerValid = flag;
  } else {
    aircraft->glideSlopeValid = flag;
  }
}
