// The tactical engagement: the te file read and written (plain, and inside an archive a Python
// peer writes and reads), the victory conditions by type, the end of the game and its result,
// and the conditions a joining machine takes from the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignTestFolders.h"
#include "ExternalTool.h"
#include "ObjectiveWorld.h"
#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/files/CampArchive.h"
#include "campaign/modes/TacticalMission.h"
#include "campaign/objectives/Objective.h"
#include "vortlib/joindata/JoinDataMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

// Builds te texts and victory conditions by hand, passes them through TacticalMissionClass and
// compares the text, the points and the result that come out. For archives a Python script started
// through this command line is the other side, so reading and writing are each checked against
// separate code. The free functions, such as TEEvaluate() and TERegisterKill(), work on the
// mission TheTacticalMission points to, so a test sets it before calling them and takes it away
// again before that mission goes out of scope. A condition links itself into its mission when it
// is constructed.
std::string Peer() { return std::string("/usr/bin/python3 ") + CALIX_TEST_SOURCE + "/modes/te_archive.py "; }

// One condition's fields as the te file carries them.
struct Fields {
  // The order is that of a victory line in the te file, so a list in a test can be read against
  // the text number by number.
  int team, type, campId, flags, num, creator, feature, argument, points;
  // Comparing all fields by default lets EXPECT_EQ compare whole lists of conditions.
  bool operator==(const Fields&) const = default;
};
// The mission itself remembers where the walk stands, which is why it is not const here and why
// two walks over one mission must not be nested. The achieved state is not among the fields, so
// tests check it separately.
std::vector<Fields> ConditionsOf(TacticalMissionClass& mission) {
  std::vector<Fields> all;
  for (VictoryConditionClass* c = mission.GetFirstVictoryCondition(); c != nullptr; c = mission.GetNextVictoryCondition()) {
    all.push_back({c->GetTeam(), c->GetType(), c->GetSubTarget(), c->GetFlags(), static_cast<int>(c->GetTargetID().num),
                   static_cast<int>(c->GetTargetID().creator), c->GetFeature(), c->GetArgument(), c->GetPoints()});
  }
  return all;
}
// The returned pointer is for further settings only; the condition already hangs in the mission's
// list.
VictoryConditionClass* AddCondition(TacticalMissionClass& mission, const Fields& f) {
  auto* c = new VictoryConditionClass(&mission);
  c->SetTeam(f.team);
  c->SetType(f.type);
  c->SetSubTarget(static_cast<uint16_t>(f.campId));
  c->SetFlags(f.flags);
  c->SetTargetID(VU_ID(static_cast<uint32_t>(f.num), static_cast<uint32_t>(f.creator)));
  c->SetFeature(f.feature);
  c->SetArgument(f.argument);
  c->SetPoints(f.points);
  return c;
}

class TEFileTest : public ::testing::Test {
 protected:
  // Reading a te file also writes to the global campaign, for example TEFlags, and the switch for
  // older files is global too, so both are cleared for the next test.
  void TearDown() override {
    g_bLoadPreVCFixTE = false;
    TheCampaign.TEFlags = 0;
    TheCampaign.TEMissionType = 0;
  }
  // Writes the bytes unchanged, so carriage returns and missing line ends reach the reader as the
  // test spells them.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = folders_ / name;
    testsupport::WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    return path;
  }
  CampaignFolders folders_;
};

TEST_F(TEFileTest, AWrittenMissionReadsBackWhole) {
  TacticalMissionClass mission;
  mission.SetPointsRequired(25);
  mission.SetTeamName(1, "Blue");
  mission.SetTeamName(2, "Red");
  mission.SetTeamFlag(2, 9);
  mission.SetTeamAircraft(1, 12);
  mission.SetTeamPlayableAircraft(1, 4);
  // The sub target 40000 does not fit a signed 16-bit number and would come back negative if it
  // were read as one. A feature of -1 stands for none.
  const std::vector<Fields> conditions = {{1, 1, 12, 0, 5, 7, -1, 0, 10}, {2, 4, 40000, 1, 9, 7, -1, 3, 15},
                                          {1, 2, 3, 4, 11, 7, 2, 0, 5}};
  for (const Fields& f : conditions) AddCondition(mission, f);
  // The mask has bits 0 to 2 set, so the text counts 3 teams, yet only teams 1 and 2 get a block.
  const std::string text = mission.EncodeTEFile(0x7);
  EXPECT_EQ(text,
            ":Victory\n1 1 12 0 5 7 -1 0 10\n2 4 40000 1 9 7 -1 3 15\n1 2 3 4 11 7 2 0 5\n:Required\n25\n:Teams\n3\n"
            ":Team\n1 12 4\n:TeamName\nBlue\n:TeamFlag\n0\n:Team\n2 0 0\n:TeamName\nRed\n:TeamFlag\n9\n");

  TacticalMissionClass back(Write("back.te", text).c_str());
  EXPECT_EQ(ConditionsOf(back), conditions);
  EXPECT_EQ(back.GetPointsRequired(), 25);
  EXPECT_EQ(back.GetNumberOfTeams(), 3);
  EXPECT_STREQ(back.GetTeamName(1), "Blue");
  EXPECT_STREQ(back.GetTeamName(2), "Red");
  EXPECT_EQ(back.GetTeamFlag(2), 9);
  EXPECT_EQ(back.GetTeamAircraft(1), 12);
  EXPECT_EQ(back.GetTeamPlayableAircraft(1), 4);
  EXPECT_EQ(back.GetType(), TEType::none) << "no type section: the constructor's";
  // The mission's name comes from the file name without folder and extension.
  EXPECT_STREQ(back.GetMissionName(), "back");
  int number = 0;
  // Numbers are given in the order of the file, starting at 1.
  for (VictoryConditionClass* c = back.GetFirstVictoryCondition(); c != nullptr; c = back.GetNextVictoryCondition()) {
    EXPECT_EQ(c->GetNumber(), ++number);
  }
}

TEST_F(TEFileTest, SectionsTypesAndTeamLines) {
  struct Case {
    const char* name;
    std::string text;
    int type;
  };
  // Section names and types are matched whatever their case, with blanks in front, with words
  // after the type and with carriage returns. A text that starts with "Load" means an engagement,
  // and an unknown type or section leaves the type at none.
  const std::vector<Case> types = {{"training", ":type\n  training mission\n", TEType::training},
                                   {"engagement", ":TYPE\r\nEngagement\r\n", TEType::engagement},
                                   {"single", ":Type\nSingle\n", TEType::single},
                                   {"load", ":Type\nLoad it\n", TEType::engagement},
                                   {"unknown", ":Type\nCampaign\n", TEType::none},
                                   {"unknown section", ":Other\nTraining\n", TEType::none}};
  for (const Case& c : types) {
    TacticalMissionClass mission(Write("t.te", c.text).c_str());
    EXPECT_EQ(mission.GetType(), c.type) << c.name;
  }

  // Longer than any real line: if the reader took it in pieces, one of them would be read as the
  // number of points before the 8 is reached.
  const std::string longLine(1200, '7');
  // Name and flag lines apply to the last team line. Team 9 is outside 0 to 7, so "Nine" and flag
  // 5 must be dropped and not fall to team 0, which was named before. Flags 15 lose bit 3, which
  // is worth 8, and become 7.
  TacticalMissionClass mission(Write("teams.te", ":TeamName\nFirst\n:Team\n9 1 1\n:TeamName\nNine\n:TeamFlag\n5\n"
                                                 ":Flags\n15\n:Required\n" + longLine + "\n8\n:Team\n\t3 6 2 \n"
                                                 ":TeamName\nThird\n").c_str());
  EXPECT_STREQ(mission.GetTeamName(0), "First") << "a name before any team names team 0";
  EXPECT_STREQ(mission.GetTeamName(3), "Third");
  for (int t : {1, 2, 4, 5, 6, 7}) EXPECT_STREQ(mission.GetTeamName(t), "") << t;
  for (int t = 0; t < 8; ++t) EXPECT_EQ(mission.GetTeamFlag(t), 0) << "team 9's flag goes nowhere";
  EXPECT_EQ(mission.GetTeamAircraft(3), 6);
  EXPECT_EQ(TheCampaign.TEFlags, 7) << "bit 3 cleared";
  EXPECT_EQ(mission.GetPointsRequired(), 8) << "the long line skipped whole";

  TheTacticalMission = &mission;
  mission.SetType(TEType::training);
  EXPECT_TRUE(IsTrainingMission());
  mission.SetType(TEType::engagement);
  EXPECT_FALSE(IsTrainingMission());
  // The mission is a local of this test, so the global must not keep its address; without a
  // mission the question is answered with no.
  TheTacticalMission = nullptr;
  EXPECT_FALSE(IsTrainingMission());
}

TEST_F(TEFileTest, OlderVictoryLinesAndBadOnes) {
  const std::string text = ":Victory\n1 3 5 7 -1 4 20\n2 1 6 7\n";
  // The older form has seven numbers and lacks sub target and flags, which become 0: "1 3 5 7 -1 4
  // 20" is team 1, type 3, target 5 made by 7, feature -1, argument 4 and 20 points. The switch is
  // looked at while loading, so the same text gives one condition with it and none without.
  g_bLoadPreVCFixTE = true;
  TacticalMissionClass old(Write("old.te", text).c_str());
  EXPECT_EQ(ConditionsOf(old), (std::vector<Fields>{{1, 3, 0, 0, 5, 7, -1, 4, 20}})) << "the short line is dropped";
  g_bLoadPreVCFixTE = false;
  TacticalMissionClass current(Write("new.te", text).c_str());
  EXPECT_TRUE(ConditionsOf(current).empty()) << "seven numbers are too few now";
}

TEST_F(TEFileTest, TheTeEntryOfAnArchiveThePeerWrote) {
  const std::string te = Write("entry.txt", ":Required\n12\n:Victory\n1 1 3 0 4 5 -1 0 12\n");
  // The script makes the archive, so a mistake shared by our own writer and reader could not hide
  // here.
  testsupport::RunTool(Peer() + "write " + (folders_ / "save/eng.tac") + " " + te);
  std::string text;
  ASSERT_TRUE(ReadTEData((folders_ / "save/eng.tac").c_str(), &text));
  EXPECT_EQ(text, ":Required\n12\n:Victory\n1 1 3 0 4 5 -1 0 12\n");
  TacticalMissionClass mission((folders_ / "save/eng.tac").c_str());
  EXPECT_EQ(mission.GetPointsRequired(), 12);
  EXPECT_EQ(ConditionsOf(mission).size(), 1u);
  EXPECT_STREQ(mission.GetMissionName(), "eng");

  // Each word makes the script spoil a different part of the archive. The reader has to refuse
  // every one and leave the caller's string as it was.
  for (const char* fault : {"offset", "count", "size", "name", "note"}) {
    const std::string path = folders_ / (std::string("save/bad_") + fault + ".trn");
    testsupport::RunTool(Peer() + "write " + path + " " + te + " " + fault);
    text = "untouched";
    EXPECT_FALSE(ReadTEData(path.c_str(), &text)) << fault;
    EXPECT_EQ(text, "untouched") << fault;
  }
  // Files too short to be an archive, the empty one among them, are refused as well.
  for (size_t size : {0u, 3u, 7u}) {
    const std::string path = folders_ / ("save/short" + std::to_string(size) + ".tac");
    testsupport::WriteBytes(path, std::vector<uint8_t>(size, 0));
    EXPECT_FALSE(ReadTEData(path.c_str(), &text)) << size;
  }
  EXPECT_FALSE(ReadTEData((folders_ / "save/none.tac").c_str(), &text));
}

TEST_F(TEFileTest, SavedIntoAnEngagementArchiveThePeerReads) {
  TacticalMissionClass mission;
  mission.SetPointsRequired(3);
  AddCondition(mission, {2, 5, 8, 0, 1, 2, -1, 4, 3});
  TheTacticalMission = &mission;
  // The archive has to be opened before the te entry is saved into it and closed before the script
  // reads it.
  ASSERT_TRUE(StartWriteCampArchive(3, "saved"));
  ASSERT_TRUE(SaveTEFile("saved"));
  ASSERT_TRUE(EndWriteCampArchive());
  TheTacticalMission = nullptr;
  EXPECT_EQ(testsupport::RunTool(Peer() + "read " + (folders_ / "save/saved.tac")),
            ":Victory\n2 5 8 0 1 2 -1 4 3\n:Required\n3\n:Teams\n0\n");
}

// ----- Victory -----

class VictoryTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    // The clock stands two hours before the time limit, so a game that ends in these tests ends
    // through points unless the test moves the clock.
    TheCampaign.SetCurrentTime(10 * kCampaignHour);
    TheCampaign.TETimeLimit = static_cast<int32_t>(12 * kCampaignHour);
    TheTacticalMission = &mission_;
  }
  // The global is cleared first, and the conditions go before the base TearDown takes away the
  // world their targets live in.
  void TearDown() override {
    TheTacticalMission = nullptr;
    mission_.DeleteAllVictoryConditions();
    TheCampaign.TETimeLimit = 0;
    UnitWorldTest::TearDown();
  }
  // Without a target the condition gets an id and a campaign number that no entity here has, which
  // is how a destroyed and removed target looks to the check.
  VictoryConditionClass* On(CampBaseClass* target, int team, int type, int argument, int points = 1) {
    auto* c = new VictoryConditionClass(&mission_);
    c->SetTeam(team);
    c->SetType(type);
    c->SetTargetID(target != nullptr ? target->Id() : VU_ID(77777, 1));
    c->SetSubTarget(target != nullptr ? target->GetCampID() : 4444);
    c->SetArgument(argument);
    c->SetPoints(points);
    return c;
  }
  TestGroundUnit* Battalion() {
    auto* unit = AddUnit<TestGroundUnit>(kArmorBattalion, 20, 20, 2);
    // Fills the slots from the type's data. The tests rely on a full strength of 5, with 3
    // vehicles in slot 0.
    unit->InitRoster();
    return unit;
  }
  TacticalMissionClass mission_;
};

TEST_F(VictoryTest, CaptureAndDamageOfAnObjective) {
  TestCampEntity* town = Add(kTownObjective, 10, 10, 2);
  VictoryConditionClass* capture = On(town, 1, VictoryType::capture, 0);
  VictoryConditionClass* damage = On(town, 1, VictoryType::damageObjective, 3);
  mission_.CheckVictoryConditions();
  EXPECT_FALSE(capture->IsAchieved());
  EXPECT_FALSE(damage->IsAchieved());
  town->SetOwner(1);
  // The argument counts tenths of damage: 3 asks for a status of 100 - 30 = 70 or less, so 71 just
  // misses.
  town->status = 71;
  mission_.CheckVictoryConditions();
  EXPECT_TRUE(capture->IsAchieved());
  EXPECT_FALSE(damage->IsAchieved());
  town->status = 70;
  mission_.CheckVictoryConditions();
  EXPECT_TRUE(damage->IsAchieved());
  town->SetOwner(2);
  mission_.CheckVictoryConditions();
  EXPECT_TRUE(capture->IsAchieved()) << "once achieved, it stays";
}

// The argument is again in tenths. With 4 the unit may keep at most 10 - 4 = 6 tenths of its full
// strength: 4 of 5 vehicles are 8 tenths, 3 of 5 are 6.
TEST_F(VictoryTest, ADegradedUnitAndOneWithoutARoster) {
  TestGroundUnit* unit = Battalion();
  ASSERT_EQ(unit->CountFullStrength(), 5);
  VictoryConditionClass* degrade = On(unit, 1, VictoryType::degradeUnit, 4);
  mission_.CheckVictoryConditions();
  EXPECT_FALSE(degrade->IsAchieved()) << "5 of 5";
  unit->SetSlotVehicles(0, 2);  // 4 of 5: 6 >= 8 no
  mission_.CheckVictoryConditions();
  EXPECT_FALSE(degrade->IsAchieved());
  unit->SetSlotVehicles(0, 1);  // 3 of 5: 6 >= 6
  mission_.CheckVictoryConditions();
  EXPECT_TRUE(degrade->IsAchieved());

  // With a full strength of 0 there is no share to work out, so such a unit counts as degraded,
  // like one that is gone.
  auto* empty = AddUnit<TestGroundUnit>(kOddUnit, 30, 30, 2);
  ASSERT_EQ(empty->CountFullStrength(), 0);
  VictoryConditionClass* rosterless = On(empty, 1, VictoryType::degradeUnit, 0);
  VictoryConditionClass* gone = On(nullptr, 1, VictoryType::degradeUnit, 0);
  mission_.CheckVictoryConditions();
  EXPECT_TRUE(rosterless->IsAchieved()) << "no roster: degraded";
  EXPECT_TRUE(gone->IsAchieved()) << "the unit no longer exists";
}

TEST_F(VictoryTest, VehiclesDestroyedNeedTheLossesAndARegisteredKill) {
  TestGroundUnit* unit = Battalion();
  VictoryConditionClass* kills = On(unit, 1, VictoryType::destroyVehicles, 2);
  // This kill comes while all 5 vehicles remain, so the flag is not set and the kill is not saved
  // up for later losses.
  TERegisterKill(unit->GetCampID());
  EXPECT_EQ(kills->GetStartVehicles(), 5);
  EXPECT_EQ(kills->GetFlags() & VictoryConditionClass::kKillRegistered, 0);
  mission_.CheckVictoryConditions();
  EXPECT_FALSE(kills->IsAchieved()) << "all vehicles remain after the kill";
  // Leaves 3 of 5, so the 2 losses asked for are there, but losses without a registered kill do
  // not count.
  unit->SetSlotVehicles(0, 1);
  mission_.CheckVictoryConditions();
  EXPECT_FALSE(kills->IsAchieved()) << "no kill registered since the losses";
  // Kills are matched by campaign number, so one more or less belongs to another unit.
  TERegisterKill(static_cast<uint16_t>(unit->GetCampID() + 1));
  mission_.CheckVictoryConditions();
  EXPECT_FALSE(kills->IsAchieved()) << "another unit's kill";
  TERegisterKill(unit->GetCampID());
  mission_.CheckVictoryConditions();
  EXPECT_TRUE(kills->IsAchieved());

  VictoryConditionClass* vanished = On(nullptr, 1, VictoryType::destroyVehicles, 3);
  mission_.CheckVictoryConditions();
  EXPECT_FALSE(vanished->IsAchieved());
  TERegisterKill(4444);
  mission_.CheckVictoryConditions();
  EXPECT_TRUE(vanished->IsAchieved()) << "the target is gone and its kill registered";

  TestCampEntity* town = Add(kTownObjective, 10, 10, 2);
  // An argument of 0 would be met at once; only the kind of target keeps this condition untouched.
  VictoryConditionClass* notUnit = On(town, 1, VictoryType::destroyVehicles, 0);
  TERegisterKill(town->GetCampID());
  EXPECT_EQ(notUnit->GetFlags(), 0) << "a target that is not a unit is skipped";
}

TEST_F(VictoryTest, PointsEndTheGameOrTheEndTimeDoes) {
  TestCampEntity* town = Add(kTownObjective, 10, 10, 2);
  On(town, 1, VictoryType::capture, 0, 10);
  On(town, 2, VictoryType::damageObjective, 5, 4);
  // The town now meets team 1's capture condition, and its 10 points count although nothing is
  // required.
  town->SetOwner(1);
  EXPECT_EQ(TEEvaluate(), 0) << "no points required: only the end time ends it";
  EXPECT_EQ(mission_.GetTeamPoints(1), 10);
  TheCampaign.SetCurrentTime(12 * kCampaignHour);
  EXPECT_EQ(TEEvaluate(), 1);
  // Turning the clock back shows that the end is remembered and not worked out anew.
  TheCampaign.SetCurrentTime(10 * kCampaignHour);
  EXPECT_EQ(mission_.CheckGameOver(), 1) << "over stays over";

  TacticalMissionClass second;
  TheTacticalMission = &second;
  second.SetPointsRequired(10);
  auto* c = new VictoryConditionClass(&second);
  c->SetTeam(2);
  c->SetPoints(9);
  // Set by hand, so no target is needed and only the sum of points is tested: 9 is below the 10
  // required, 10 reaches it.
  c->SetAchieved(1);
  EXPECT_EQ(TEEvaluate(), 0);
  c->SetPoints(10);
  EXPECT_EQ(TEEvaluate(), 1) << "the enemy's points reach the requirement";
  // Text ids are 1150 plus the result; 6 is the case of the enemy reaching the points and the
  // player not.
  EXPECT_EQ(GetTEResultText(), 1150 + 6);
  TheTacticalMission = &mission_;
}

TEST_F(VictoryTest, TheResultForEveryClassOfPoints) {
  struct Case {
    int a, b, c, type, result;
  };
  // The columns are the player's points, the strongest enemy's, the points required, the type and
  // the result. The type matters too: 10 to 9 with 10 required gives 1 in an engagement and 0 in
  // training.
  const std::vector<Case> cases = {
      {0, 0, 10, TEType::engagement, 4},  {9, 9, 10, TEType::training, 4},  {5, 10, 10, TEType::engagement, 6},
      {5, 12, 10, TEType::single, 7},     {10, 9, 10, TEType::engagement, 1}, {10, 9, 10, TEType::training, 0},
      {12, 10, 10, TEType::engagement, 2}, {10, 12, 10, TEType::single, 5},    {11, 11, 10, TEType::engagement, 3},
      {0, 0, 0, TEType::engagement, 3},
  };
  for (const Case& k : cases) {
    TacticalMissionClass mission;
    mission.SetPlayerTeam(1);
    mission.SetPointsRequired(k.c);
    mission.SetType(k.type);
    // Team 3 gets half of team 2's points, to show that enemy teams are not added up: in the
    // second case 9 + 4 = 13 would pass the required 10, yet the result is that of neither side
    // reaching it.
    for (const auto& [team, points] : {std::pair{1, k.a}, std::pair{2, k.b}, std::pair{3, k.b / 2}}) {
      auto* c = new VictoryConditionClass(&mission);
      c->SetTeam(team);
      c->SetPoints(points);
      c->SetAchieved(1);
    }
    EXPECT_EQ(mission.GetTEResult(), k.result) << k.a << " " << k.b << " " << k.c << " type " << k.type;
  }
}

TEST_F(VictoryTest, AJoiningMachineTakesTheHostsConditions) {
  TestCampEntity* town = Add(kTownObjective, 10, 10, 2);
  mission_.SetPointsRequired(30);
  On(town, 1, VictoryType::capture, 0, 10)->SetAchieved(1);
  On(town, 2, VictoryType::damageObjective, 5, 20)->SetFeature(3);
  VictoryConditions host;
  ASSERT_TRUE(GetVictoryConditions(&host));
  const std::vector<uint8_t> body = SendVCMsg::EncodeConditions(host);
  // Four bytes in front and 44 for each condition.
  EXPECT_EQ(body.size(), 4u + 2 * 44u);

  TacticalMissionClass joining;
  // A condition the joining machine already had; it must be gone after the replacement, not kept
  // beside the host's.
  AddCondition(joining, {7, 7, 7, 7, 7, 7, 7, 7, 7});
  TheTacticalMission = &joining;
  VictoryConditions received;
  ASSERT_TRUE(SendVCMsg::DecodeConditions(body, &received));
  ReplaceVictoryConditions(received);
  EXPECT_EQ(joining.GetPointsRequired(), 30);
  EXPECT_EQ(ConditionsOf(joining), ConditionsOf(mission_));
  VictoryConditionClass* first = joining.GetFirstVictoryCondition();
  ASSERT_NE(first, nullptr);
  // The host's achieved marks come over as well, and they are not part of the field comparison
  // above.
  EXPECT_TRUE(first->IsAchieved());
  EXPECT_FALSE(first->Next()->IsAchieved());
  // The host's word that condition 2 is achieved.
  SetVictoryConditionStatus(2, 1);
  EXPECT_TRUE(first->Next()->IsAchieved());
  EXPECT_EQ(joining.GetTeamPoints(2), 20);
  // The joining mission ends with this test, so the global goes back to the fixture's.
  TheTacticalMission = &mission_;
}

TEST_F(VictoryTest, UnlinkingKeepsTheListWhole) {
  auto* a = new VictoryConditionClass(&mission_);
  auto* b = new VictoryConditionClass(&mission_);
  auto* c = new VictoryConditionClass(&mission_);
  EXPECT_EQ(c->GetNumber(), 3);
  EXPECT_EQ(a->GetFeature(), -1);
  // Deleting a condition also takes it out of the list, here at the head, so the walk starts with
  // the second.
  delete a;
  EXPECT_EQ(mission_.GetFirstVictoryCondition(), b);
  EXPECT_EQ(mission_.GetNextVictoryCondition(), c);
  EXPECT_EQ(mission_.GetNextVictoryCondition(), nullptr);
  // Unlink() only takes the condition out of the list; the object lives on and is deleted below.
  b->Unlink();
  EXPECT_EQ(mission_.GetFirstVictoryCondition(), c);
  EXPECT_EQ(c->Previous(), nullptr);
  delete b;
  auto* d = new VictoryConditionClass(&mission_);
  // Numbers are not given out again: 3 was the last, so the next is 4 although only one other
  // condition is left.
  EXPECT_EQ(d->GetNumber(), 4);
}

// Takes the objective world as its base because these conditions need an objective with real
// features.
class VictoryFeatureTest : public ObjectiveWorldTest {};

TEST_F(VictoryFeatureTest, AFeatureKindIsDestroyedOnlyByAFeatureOfItsKind) {
  // The town's features: 0..2 and 4 of one class, 3 of another.
  ObjectiveClass* town = MakeObjective(7, kTownObjective, 10, 10, 2, 50);
  TacticalMissionClass mission;
  // Sets no sub target: the objective is found by its entity id alone.
  auto condition = [&](int feature) {
    auto* c = new VictoryConditionClass(&mission);
    c->SetTeam(1);
    c->SetType(VictoryType::destroyFeature);
    c->SetTargetID(town->Id());
    c->SetFeature(feature);
    return c;
  };
  VictoryConditionClass* kindOfThree = condition(3);
  VictoryConditionClass* kindOfZero = condition(0);
  // The town has features 0 to 4, so 5 is the first index past the end.
  VictoryConditionClass* outside = condition(5);
  VictoryConditionClass* negative = condition(-1);
  // Feature 4 shares its class with 0 but not with 3, so one loss decides between the first two
  // conditions.
  town->StoreFeatureStatus(4, FeatureStatus::destroyed);
  mission.CheckVictoryConditions();
  EXPECT_FALSE(kindOfThree->IsAchieved());
  EXPECT_TRUE(kindOfZero->IsAchieved()) << "feature 4 is of feature 0's kind";
  town->StoreFeatureStatus(3, FeatureStatus::destroyed);
  mission.CheckVictoryConditions();
  EXPECT_TRUE(kindOfThree->IsAchieved());
  EXPECT_FALSE(outside->IsAchieved()) << "a feature index beyond the count leaves it open";
  EXPECT_FALSE(negative->IsAchieved());
}

}  // namespace
