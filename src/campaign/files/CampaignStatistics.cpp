/*
 * Sorts campaign attacks into kill and shot counters and rewrites a text report of the whole set.
 * RecordCampaignStatistic lets Count add to the one program-wide set, formats it with Text and
 * replaces the file. Count chooses by the kinds of target and shooter, then in some pairs by
 * weapon, so one attack can raise a total, a weapon counter and a vehicle counter. A pair without
 * a branch, such as a battalion firing at a task force, changes no counter, though the file is
 * still rewritten.
 */
#include "campaign/files/CampaignStatistics.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "platform/files/FileSystem.h"
#include "resmgr/CampFile.h"
#include "vortlib/entities/GameThreads.h"

namespace {

// Weapon kinds by class-table (type, subtype).
bool Uses(const CampaignAttack& attack, uint8_t type, uint8_t subtype) {
  // The weapons count may be larger than the eight kinds stored, so the loop is bounded by both.
  for (int i = 0; i < attack.weapons && i < CampaignAttack::kWeapons; ++i) {
    const auto& kind = attack.kinds[static_cast<size_t>(i)];
    if (kind[0] == type && kind[1] == subtype) return true;
  }
  return false;
}
bool UsesAirToAir(const CampaignAttack& a) { return Uses(a, 6, 1); }
bool UsesAirToGround(const CampaignAttack& a) { return Uses(a, 6, 2); }
bool UsesSurfaceToAir(const CampaignAttack& a) { return Uses(a, 6, 5); }
bool UsesGroundGun(const CampaignAttack& a) { return Uses(a, 3, 4); }
// Takes in the (3, 4) kind as well, so between flights either gun kind counts, while
// CountAirGround asks for (3, 4) alone.
bool UsesGun(const CampaignAttack& a) { return UsesGroundGun(a) || Uses(a, 3, 6); }
bool UsesBomb(const CampaignAttack& a) { return Uses(a, 2, 3); }
bool UsesGuidedBomb(const CampaignAttack& a) { return Uses(a, 2, 2); }
bool UsesClusterBomb(const CampaignAttack& a) { return Uses(a, 2, 1); }
bool UsesRocket(const CampaignAttack& a) { return Uses(a, 5, 2); }

constexpr int kArtilleryRole = 6;
constexpr int kAh64 = 495, kAh64Late = 655, kMi24 = 601, kA10 = 179;

// Holds one attack's numbers so that the branches need to name only the counter. The second form
// picks the our or their half and hands it to the first.
struct Tally {
  int kills, shots;
  void operator()(KillShots& count) const {
    count.kills += kills;
    count.shots += shots;
  }
  void operator()(SidedCount& count, bool ours) const { (*this)(ours ? count.our : count.their); }
};

// The chain stops at the first kind found anywhere in the attack. An attack with both (6, 2) and
// (2, 3) weapons therefore adds all its kills and shots to agm and none to bombs. With none of
// these kinds, only ag grows.
void CountAirGround(CampaignStatistics& s, const CampaignAttack& a, const Tally& add, bool ours) {
  add(s.ag);
  const bool ah64 = a.shooterSecondVehicle == kAh64 || a.shooterSecondVehicle == kAh64Late;
  const bool mi24 = a.shooterSecondVehicle == kMi24;
  if (UsesAirToGround(a)) {
    add(s.agm, ours);
    if (ah64) add(s.ah64Agm);
    if (mi24) add(s.mi24Agm);
  } else if (UsesBomb(a)) {
    add(s.bombs);
  } else if (UsesGuidedBomb(a)) {
    add(s.lgb);
  } else if (UsesClusterBomb(a)) {
    add(s.cbu);
  } else if (UsesRocket(a)) {
    add(s.rockets);
  } else if (UsesGroundGun(a)) {
    // Vehicle counters are added besides gunG, not instead of it: an attack by vehicle 179 that
    // gets here raises ag, gunG and a10Gun.
    add(s.gunG, ours);
    if (ah64) add(s.ah64Gun);
    if (a.shooterSecondVehicle == kA10) add(s.a10Gun);
    if (mi24) add(s.mi24Gun);
  }
}

// Ground fire at aircraft: a player's side counts only as teams 1 to 3.
void CountGroundAir(CampaignStatistics& s, const CampaignAttack& a, const Tally& add, bool ours) {
  // Added before the team check, so ga can be larger than sam and aaa together.
  add(s.ga);
  if (ours && (a.shooterTeam < 1 || a.shooterTeam > 3)) return;
  // Whatever lacks a (6, 5) weapon counts as aaa, even an attack that lists no weapons.
  add(UsesSurfaceToAir(a) ? s.sam : s.aaa, ours);
}

}  // namespace

// For example, a flight of team 2 fires (6, 1) weapons at another flight, with 1 kill, 3 shots and
// the player on team 2: aa and aam.our both grow by 1 and 3. With neither that kind nor a gun,
// only aa would grow.
void CampaignStatistics::Count(const CampaignAttack& a, int kills, int shots) {
  const Tally add{kills, shots};
  const bool ours = a.shooterTeam == a.playerTeam;
  using Side = CampaignAttack::Side;
  if (a.target == Side::flight && a.shooter == Side::flight) {
    add(aa);
    if (UsesAirToAir(a)) {
      add(aam, ours);
    } else if (UsesGun(a)) {
      add(gun, ours);
    }
  } else if (a.target == Side::flight && a.shooter == Side::battalion) {
    CountGroundAir(*this, a, add, ours);
  } else if (a.target == Side::battalion && a.shooter == Side::flight) {
    CountAirGround(*this, a, add, ours);
  } else if (a.target == Side::battalion && a.shooter == Side::battalion) {
    const bool artillery = a.shooterNormalRole == kArtilleryRole;
    // The total and the sided pair use the same test, so artillery is left out of both gg and
    // ggSided.
    add(artillery ? art : gg);
    add(artillery ? artSided : ggSided, ours);
  } else if (a.target == Side::taskForce && a.shooter == Side::flight) {
    add(an);
    if (UsesBomb(a)) {
      add(bombsN);
    } else if (UsesGuidedBomb(a)) {
      add(lgbN);
    }
  } else if (a.target == Side::taskForce && a.shooter == Side::taskForce) {
    add(nn);
  }
}

namespace {

// The attribute stands on a declaration of its own because GCC does not accept it after the
// declarator of a definition.
void Append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& text, const char* format, ...) {
  char line[256];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  // vsnprintf returns the length the whole line would have had, so a longer line is cut to the 255
  // characters that fit; a negative result, meaning an error, adds nothing.
  if (length > 0) text.append(line, static_cast<size_t>(std::min<int>(length, sizeof line - 1)));
}

}  // namespace

std::string CampaignStatistics::Text(uint32_t campaignTime) const {
  std::string t;
  // Milliseconds become hours: 5400000 gives 1.5, printed as 1.5000 in a field eight wide.
  Append(t, "CampaignTime  = %8.4f\n\n\n", static_cast<double>(campaignTime) / 3600000.0);
  Append(t, "GG_Kills =      %4d    ART_Kills =      %4d\n", gg.kills, art.kills);
  Append(t, "GG_Shots =      %4d    ART_Shots =      %4d\n\n", gg.shots, art.shots);
  Append(t, "GG_kills_our  = %4d    GG_kills_their =   %4d    ART_kills_our  =  %4d    ART_kills_their = %4d\n",
         ggSided.our.kills, ggSided.their.kills, artSided.our.kills, artSided.their.kills);
  Append(t, "GG_shots_our  = %4d    GG_shots_their =   %4d    ART_shots_our  =  %4d    ART_shots_their = %4d\n\n\n\n",
         ggSided.our.shots, ggSided.their.shots, artSided.our.shots, artSided.their.shots);
  Append(t, "AA_Kills =      %4d\n", aa.kills);
  Append(t, "AA_Shots =      %4d\n\n", aa.shots);
  Append(t, "AAM_kills_our  =%4d    AAM_kills_their =  %4d    Gun_kills_our  =  %4d    Gun_kills_their = %4d\n",
         aam.our.kills, aam.their.kills, gun.our.kills, gun.their.kills);
  Append(t, "AAM_shots_our  =%4d    AAM_shots_their =  %4d    Gun_shots_our  =  %4d    Gun_shots_their = %4d\n\n\n\n",
         aam.our.shots, aam.their.shots, gun.our.shots, gun.their.shots);
  Append(t, "GA_Kills =      %4d\n", ga.kills);
  Append(t, "GA_Shots =      %4d\n\n", ga.shots);
  Append(t, "Sam_kills_our  =%4d    Sam_kills_their =  %4d    AAA_kills_our  =  %4d    AAA_kills_their = %4d\n",
         sam.our.kills, sam.their.kills, aaa.our.kills, aaa.their.kills);
  Append(t, "Sam_shots_our  =%4d    Sam_shots_their =  %4d    AAA_shots_our  =  %4d    AAA_shots_their = %4d\n\n\n\n",
         sam.our.shots, sam.their.shots, aaa.our.shots, aaa.their.shots);
  Append(t, "AG_Kills =      %4d\n", ag.kills);
  Append(t, "AG_Shots =      %4d\n\n", ag.shots);
  Append(t, "AGM_kills_our  =%4d    AGM_kills_their =  %4d    GunG_kills_our  = %4d    GunG_kills_their =%4d\n",
         agm.our.kills, agm.their.kills, gunG.our.kills, gunG.their.kills);
  Append(t, "AGM_shots_our  =%4d    AGM_shots_their =  %4d    GunG_shots_our  = %4d    GunG_shots_their =%4d\n\n",
         agm.our.shots, agm.their.shots, gunG.our.shots, gunG.their.shots);
  Append(t, "LGB_kills =     %4d    CBU_kills =        %4d    Bombs_kills =     %4d    Rockets_kills =   %4d\n",
         lgb.kills, cbu.kills, bombs.kills, rockets.kills);
  Append(t, "LGB_shots =     %4d    CBU_shots =        %4d    Bombs_shots =     %4d    Rockets_shots =   %4d\n\n",
         lgb.shots, cbu.shots, bombs.shots, rockets.shots);
  Append(t, "AH64_Gun_kills =%4d    Mi-24_Gun_kills =  %4d    A-10_Gun_kills =  %4d\n", ah64Gun.kills, mi24Gun.kills,
         a10Gun.kills);
  Append(t, "AH64_Gun_shots =%4d    Mi-24_Gun_shots =  %4d    A-10_Gun_shots =  %4d\n\n", ah64Gun.shots, mi24Gun.shots,
         a10Gun.shots);
  Append(t, "AH64_AGM_kills =%4d    Mi-24_AGM_kills =  %4d\n", ah64Agm.kills, mi24Agm.kills);
  Append(t, "AH64_AGM_shots =%4d    Mi-24_AGM_shots =  %4d\n\n\n\n", ah64Agm.shots, mi24Agm.shots);
  Append(t, "NN_Kills =      %4d    AN_Kills =         %4d    LGBN_kills =      %4d    BombsN_kills =    %4d\n",
         nn.kills, an.kills, lgbN.kills, bombsN.kills);
  Append(t, "NN_Shots =      %4d    AN_Shots =         %4d    LGBN_shots =      %4d    BombsN_shots =    %4d\n\n",
         nn.shots, an.shots, lgbN.shots, bombsN.shots);
  return t;
}

namespace {
// The program's counters: they outlive every campaign.
CampaignStatistics gStatistics;
}  // namespace

const CampaignStatistics& ProgramCampaignStatistics() { return gStatistics; }

void RecordCampaignStatistic(const CampaignAttack& attack, int kills, int shots) {
  // Held over the file write too, so that a report with older counts cannot replace a newer one.
  const NamedLockGuard hold(campCritical);
  gStatistics.Count(attack, kills, shots);
  const std::string text = gStatistics.Text(CurrentCampaign().CurrentTime.load());
  const std::string path = CampFileFolder("txt") + "\\Statistics.txt";
  if (!platform::fs::ReplaceFile(path, text.data(), text.size())) {
    LogPrint(LogCat::campaign, LogLevel::warn, "The campaign statistics could not be written to %s\n", path.c_str());
  }
}
