#pragma once
// The campaign's kill statistics (the KillStats switch): every campaign attack between units is
// counted, by who fired at whom with which kind of weapon, and the whole set of counters is written
// again to the campaign text file "Statistics.txt" (campaign folder) after each counted attack.
// The counters live as long as the program and are never reset. The file is written beside itself
// and renamed over the old one, so a reader never sees half a set.
//
// Threads: counting and writing take "campCritical".
#include <array>
#include <cstdint>
#include <string>

// What a statistic needs to know of an attack.
struct CampaignAttack {
  enum Side : uint8_t { other, flight, battalion, taskForce };
  Side target = other, shooter = other;
  int shooterTeam = 0;
  int playerTeam = 0;         // the local session's team
  int shooterNormalRole = 0;  // a battalion's normal role (6: artillery)
  int shooterSecondVehicle = 0;  // the vehicle class of the shooter's second roster slot
  // The class-table (type, subtype) of each weapon of the attack, up to the message's eight.
  static constexpr int kWeapons = 8;
  int weapons = 0;
  std::array<std::array<uint8_t, 2>, kWeapons> kinds{};
};

// A kill and shot counter pair.
struct KillShots {
  int32_t kills = 0, shots = 0;
};
// An our / their pair: ours when the shooter is of the local player's team.
struct SidedCount {
  KillShots our, their;
};

struct CampaignStatistics {
  KillShots gg, art, aa, ga, ag, nn, an;
  SidedCount ggSided, artSided, aam, gun, sam, aaa, agm, gunG;
  KillShots lgb, cbu, bombs, rockets, lgbN, bombsN;
  KillShots ah64Gun, mi24Gun, a10Gun, ah64Agm, mi24Agm;

  // Adds the attack's kills and shots to its class (the first that matches).
  void Count(const CampaignAttack& attack, int kills, int shots);
  // The whole set as the text file holds it, the campaign time (ms) first.
  std::string Text(uint32_t campaignTime) const;
};

// Counts the attack and rewrites "Statistics.txt"; when it cannot be written the counts still
// stand. The counters of the program (for the tests: read only).
void RecordCampaignStatistic(const CampaignAttack& attack, int kills, int shots);
const CampaignStatistics& ProgramCampaignStatistics();
