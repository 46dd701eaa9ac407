// Who sees a campaign entity: the spotted and identified bits per team, their expiry by movement
// type, and the sightings that need no spot (ships in clear weather, allies' entities).
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/teams/Team.h"
#include "vu/base/VuLock.h"

namespace {

constexpr uint8_t kAnyTeam = 255;
constexpr uint32_t kClearWeather = 60;

uint16_t SpottedBit(uint8_t team) { return static_cast<uint16_t>(1u << team); }
uint16_t IdentifiedBit(uint8_t team) { return static_cast<uint16_t>(1u << (team + 8)); }

CampaignTime Lifetime(int movementType) {
  return movementType >= 0 && movementType < kMovementTypes ? kSpotLifetime[movementType] : kSpotLifetime[MoveNone];
}

// The team, or a country that holds it as its own side (that country's relation towards the team
// is 1), lets it see ships in good weather.
bool TeamSpotsNaval(uint8_t team) {
  for (int country = 0; country < kNumTeams; ++country) {
    const TeamClass* other = GetTeamObject(country);
    if (other == nullptr || !other->CanSpotNaval()) continue;
    if (country == team || GetRelations(country, team) == Relation::allied) return true;
  }
  return false;
}

}  // namespace

int CampBaseClass::SetSpotted(uint8_t team, CampaignTime time, bool identified) {
  if (team >= kNumTeams) return 0;
  // The sim's pilots spot from the sim thread; the campaign thread sends the spotting under this.
  const VuScopedLock entities;
  const uint16_t spottedBit = SpottedBit(team);
  const uint16_t identifiedBit = IdentifiedBit(team);
  const bool wasIdentified = (spotted_ & identifiedBit) != 0;
  if (!IsSpotExpiring() && (spotted_ & spottedBit) != 0 && (wasIdentified || !identified)) {
    spotted_ |= spottedBit;
    return spottedBit;
  }
  spotTime_ = time;
  const bool newIdentification = identified && !wasIdentified;
  MakeCampBaseDirty(CampBaseChange::spotting,
                    newIdentification ? CampBasePriority::newIdentification : CampBasePriority::spotting);
  spotted_ |= spottedBit;
  if (identified) spotted_ |= identifiedBit;
  return spottedBit;
}

bool CampBaseClass::IsSpotExpiring() const {
  return Lifetime(GetMovementType()) / 2 < GetCampaignTime() - spotTime_;
}

bool CampBaseClass::IsIdentifiedBy(uint8_t team) const { return team < kNumTeams && (spotted_ & IdentifiedBit(team)) != 0; }

bool CampBaseClass::IsSpottedBy(uint8_t team) {
  if (team == kAnyTeam) return true;
  if (team >= kNumTeams) return false;
  const int movementType = GetMovementType();
  if (IsUnit() && movementType == MoveNone && (spotted_ & SpottedBit(team)) != 0) return true;
  const CampaignTime now = GetCampaignTime();
  if (now - spotTime_ > Lifetime(movementType)) spotted_ = 0;
  if ((spotted_ & SpottedBit(team)) != 0) return true;

  bool seen = false;
  switch (movementType) {
    case MoveFoot:
    case MoveWheeled:
    case MoveTracked:
    case MoveLowAir:
    case MoveAir:
    case MoveRail: return false;
    default: break;
  }
  int16_t x = 0, y = 0;
  GetLocation(&x, &y);
  const auto clearSight = [&] {
    return GetTeamObject(team) != nullptr && TeamSpotsNaval(team) && ((WeatherCellValue(x, y) >> 8) & 0xFFu) < kClearWeather;
  };
  if (movementType == MoveNaval) {
    seen = clearSight();
  } else {
    seen = clearSight() || GetRelations(team, GetTeam()) == Relation::allied;
  }
  if (seen) SetSpotted(team, now, false);
  return seen;
}
