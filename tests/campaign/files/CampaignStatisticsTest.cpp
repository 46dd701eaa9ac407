// The kill statistics: each attack counted in its class by who fired at whom with what, and the
// whole set written to Statistics.txt after every counted attack.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CampaignTestFolders.h"
#include "ExternalTool.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampaignStatistics.h"

namespace {

using Side = CampaignAttack::Side;

constexpr std::array<uint8_t, 2> kAam{6, 1}, kAgm{6, 2}, kSam{6, 5}, kGroundGun{3, 4}, kAirGun{3, 6}, kBomb{2, 3},
    kLgb{2, 2}, kCbu{2, 1}, kRocket{5, 2};

// Builds an attack in which the player's team is 2, so shooter team 2 is our side and team 1 the
// enemy. The value 9 selects the one other setting, in which the player's team 4 shoots.
CampaignAttack Attack(Side target, Side shooter, int shooterTeam, std::vector<std::array<uint8_t, 2>> weapons,
                      int role = 0, int secondVehicle = 0) {
  CampaignAttack attack;
  attack.target = target;
  attack.shooter = shooter;
  attack.shooterTeam = shooterTeam;
  // This has to look at the parameter, because the next statement replaces the 9 in the attack
  // with the real team 4.
  attack.playerTeam = shooterTeam == 9 ? 4 : 2;  // 9: the player's team 4 shoots (as 4)
  if (shooterTeam == 9) attack.shooterTeam = 4;
  attack.shooterNormalRole = role;
  attack.shooterSecondVehicle = secondVehicle;
  attack.weapons = static_cast<int>(weapons.size());
  // The copy stops at the size of the array, while the count above keeps the full length of the
  // list.
  for (size_t i = 0; i < weapons.size() && i < attack.kinds.size(); ++i) attack.kinds[i] = weapons[i];
  return attack;
}

// The names of the counters an attack touched.
std::set<std::string> Touched(const CampaignStatistics& s) {
  std::set<std::string> names;
  // Either number is enough, so a counter that got shots but no kills is still reported.
  const auto pair = [&](const char* name, const KillShots& c) {
    if (c.kills != 0 || c.shots != 0) names.insert(name);
  };
  // The joined name is a temporary string. It lives until the call ends, and the set stores its
  // own copy.
  const auto sided = [&](const std::string& name, const SidedCount& c) {
    pair((name + " our").c_str(), c.our);
    pair((name + " their").c_str(), c.their);
  };
  pair("GG", s.gg), pair("ART", s.art), pair("AA", s.aa), pair("GA", s.ga), pair("AG", s.ag), pair("NN", s.nn);
  pair("AN", s.an), pair("LGB", s.lgb), pair("CBU", s.cbu), pair("Bombs", s.bombs), pair("Rockets", s.rockets);
  pair("LGBN", s.lgbN), pair("BombsN", s.bombsN), pair("AH64 gun", s.ah64Gun), pair("Mi-24 gun", s.mi24Gun);
  pair("A-10 gun", s.a10Gun), pair("AH64 AGM", s.ah64Agm), pair("Mi-24 AGM", s.mi24Agm);
  sided("GG", s.ggSided), sided("ART", s.artSided), sided("AAM", s.aam), sided("Gun", s.gun), sided("Sam", s.sam);
  sided("AAA", s.aaa), sided("AGM", s.agm), sided("GunG", s.gunG);
  return names;
}

// Each case states the exact set of counters, so one counter too many fails just like one missing.
// The order of the weapons in an attack does not decide: a gun listed before a missile still
// counts as "AAM". Against ground targets a guided bomb comes before a cluster bomb, but against
// ships a plain bomb comes before a guided one.
TEST(CampaignStatisticsTest, EachAttackCountsInTheFirstClassItMatches) {
  struct Case {
    const char* what;
    CampaignAttack attack;
    std::set<std::string> touched;
  };
  // The shooter's role and second vehicle refine the class. Role 6 turns ground fire into "ART",
  // while role 2 leaves it in "GG". Vehicles 495 and 655 add to the AH64 counters, 601 to the
  // Mi-24's and 179 to the A-10's.
  const std::vector<Case> cases = {
      {"missile and gun in the air", Attack(Side::flight, Side::flight, 2, {kAirGun, kAam}), {"AA", "AAM our"}},
      {"an air gun", Attack(Side::flight, Side::flight, 1, {kAirGun}), {"AA", "Gun their"}},
      {"a ground gun in the air", Attack(Side::flight, Side::flight, 1, {kGroundGun}), {"AA", "Gun their"}},
      {"bombs at aircraft", Attack(Side::flight, Side::flight, 2, {kBomb}), {"AA"}},
      {"an enemy SAM", Attack(Side::flight, Side::battalion, 1, {kSam}), {"GA", "Sam their"}},
      {"our SAM of team 2", Attack(Side::flight, Side::battalion, 2, {kSam}), {"GA", "Sam our"}},
      {"our SAM of team 4", Attack(Side::flight, Side::battalion, 9, {kSam}), {"GA"}},
      {"our guns of team 2", Attack(Side::flight, Side::battalion, 2, {kGroundGun}), {"GA", "AAA our"}},
      {"enemy guns", Attack(Side::flight, Side::battalion, 1, {kGroundGun}), {"GA", "AAA their"}},
      {"gun and bomb", Attack(Side::battalion, Side::flight, 2, {kGroundGun, kBomb}), {"AG", "Bombs"}},
      {"an AH64's missile", Attack(Side::battalion, Side::flight, 2, {kAgm, kBomb}, 0, 495), {"AG", "AGM our", "AH64 AGM"}},
      {"a Mi-24's missile", Attack(Side::battalion, Side::flight, 1, {kAgm}, 0, 601), {"AG", "AGM their", "Mi-24 AGM"}},
      {"a guided bomb", Attack(Side::battalion, Side::flight, 1, {kLgb, kCbu}), {"AG", "LGB"}},
      {"cluster bombs", Attack(Side::battalion, Side::flight, 1, {kCbu, kRocket}), {"AG", "CBU"}},
      {"rockets", Attack(Side::battalion, Side::flight, 1, {kRocket, kGroundGun}), {"AG", "Rockets"}},
      {"an A-10's gun", Attack(Side::battalion, Side::flight, 2, {kGroundGun}, 0, 179), {"AG", "GunG our", "A-10 gun"}},
      {"an AH64's gun", Attack(Side::battalion, Side::flight, 1, {kGroundGun}, 0, 655), {"AG", "GunG their", "AH64 gun"}},
      {"an air gun at the ground", Attack(Side::battalion, Side::flight, 1, {kAirGun}), {"AG"}},
      {"artillery", Attack(Side::battalion, Side::battalion, 2, {kGroundGun}, 6), {"ART", "ART our"}},
      {"armour", Attack(Side::battalion, Side::battalion, 1, {kGroundGun}, 2), {"GG", "GG their"}},
      {"bombs at ships", Attack(Side::taskForce, Side::flight, 1, {kLgb, kBomb}), {"AN", "BombsN"}},
      {"a guided bomb at ships", Attack(Side::taskForce, Side::flight, 1, {kLgb}), {"AN", "LGBN"}},
      {"ships at ships", Attack(Side::taskForce, Side::taskForce, 1, {kAam}), {"NN"}},
      {"ships at aircraft", Attack(Side::flight, Side::taskForce, 1, {kSam}), {}},
  };
  for (const Case& c : cases) {
    // A new set for each case keeps the counts of earlier attacks out of the comparison.
    CampaignStatistics statistics;
    statistics.Count(c.attack, 1, 2);
    EXPECT_EQ(Touched(statistics), c.touched) << c.what;
  }
}

// Only the message's eight weapons are read, whatever count the attack claims.
TEST(CampaignStatisticsTest, NoWeaponBeyondTheMessagesEightIsRead) {
  CampaignAttack attack = Attack(Side::flight, Side::flight, 1, {kAirGun, kAirGun, kAirGun, kAirGun, kAirGun, kAirGun,
                                                                  kAirGun, kAirGun});
  // The array holds eight kinds, so trusting this count would read two entries past its end. The
  // eight guns give a definite class, and nothing else may be touched.
  attack.weapons = 10;
  CampaignStatistics statistics;
  statistics.Count(attack, 1, 1);
  EXPECT_EQ(Touched(statistics), (std::set<std::string>{"AA", "Gun their"}));
}

// The whole set after a table of attacks, as the golden text holds it.
TEST(CampaignStatisticsTest, TheFileHoldsTheWholeSetAfterEveryAttack) {
  const CampaignFolders folders;
  // The time is set first because the text is produced from it. It is 5 hours and 15 minutes into
  // the campaign.
  TheCampaign.SetCurrentTime(5 * kCampaignHour + 15 * kCampaignMinute);
  const struct {
    CampaignAttack attack;
    int kills, shots;
  } table[] = {
      {Attack(Side::battalion, Side::flight, 2, {kGroundGun, kBomb}), 3, 12},
      {Attack(Side::flight, Side::battalion, 9, {kSam}), 1, 2},
      {Attack(Side::flight, Side::flight, 2, {kAam}), 2, 4},
      {Attack(Side::battalion, Side::battalion, 1, {kGroundGun}, 6), 4, 30},
      {Attack(Side::battalion, Side::flight, 2, {kGroundGun}, 0, 179), 5, 600},
      {Attack(Side::taskForce, Side::flight, 1, {kBomb}), 1, 6},
  };
  const std::string file = folders / "save/Statistics.txt";
  for (const auto& row : table) {
    // This counts in the one set shared by the whole program, so the rows add up. The tests above
    // use local sets and leave it untouched, which the comparison with the golden text depends on.
    RecordCampaignStatistic(row.attack, row.kills, row.shots);
    // Equal sizes after each row show that the file is replaced. Appending would make it longer
    // than the current text from the second row on.
    EXPECT_EQ(testsupport::ReadBytes(file).size(), ProgramCampaignStatistics().Text(TheCampaign.CurrentTime).size())
        << "rewritten whole after each attack";
  }
  const std::vector<uint8_t> golden = testsupport::ReadBytes(CALIX_TEST_SOURCE "/files/data/Statistics.golden");
  // Stops here if the golden file is missing or empty, before a comparison that would then say
  // nothing useful.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(testsupport::ReadBytes(file), golden);
  // The campaign clock is global, so it is set back for the tests that run later in the same
  // process.
  TheCampaign.SetCurrentTime(0);
}

}  // namespace
