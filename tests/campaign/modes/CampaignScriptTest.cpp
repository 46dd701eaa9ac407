// The campaign's event table and its script: the first section's events and settings, the "evt"
// entry, and the body's blocks, conditions and actions against a hand-built campaign state.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CampaignTestFolders.h"
#include "PlayerSession.h"
#include "UnitWorld.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/PlayerOptions.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/modes/CampaignEvents.h"
#include "campaign/modes/CampaignScript.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/air/Squadron.h"
#include "platform/Rand.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuDatabase.h"

namespace {

// Runs short campaign scripts and checks what they leave in the event table, the teams, the
// objective records and the messages sent. A script has two sections: ResetEvents and
// ReadScriptSettings take the first one, up to #ENDINIT, from a file, and the run functions carry
// out the body after it. The event table must exist before a body runs, so tests reset the events
// first. In a script F stands for the local player's side and E for its enemy, which is why the
// fixture puts a player of country 1 into a game. Much of this state is global and is put back
// after each test.
class CampaignScriptTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    savedHooks_ = CurrentGameHooks();
    // The extra hooks go onto a copy, so the saved set stays as it was and TearDown can put it
    // back whole.
    VortanGameHooks hooks = savedHooks_;
    AddCountryTeamHooks(hooks);
    SetVortanGameHooks(hooks);
    game_ = new Recording<VuGameEntity>(0, "game");
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    savedLocal_ = vuLocalSessionEntity;
    player_ = new TestPlayerSession(vuLocalSession);
    // This reference keeps the player alive for the length of the test. TearDown gives it back
    // after the global session pointer has been turned away from the player.
    VuReferenceEntity(player_);
    player_->SetCountry(1);
    player_->Join(game_);
    vuLocalSessionEntity = player_;
    savedOptions_ = gPlayerOptions.CampaignLevels[5];
    TheCampaign.EndGameState = 0;
    TheCampaign.BoredomTimer = 0;
    FreeEvents();
  }
  void TearDown() override {
    FreeEvents();
    FreePrimaryObjectiveData();
    // A test may give a team a ground manager that lives on the test's own stack and is gone by
    // now. The pointers are cleared before the base class takes the teams down, so that nothing
    // follows them to a dead object.
    for (TeamClass* team : TeamInfo) {
      if (team != nullptr) team->GroundManager = nullptr;
    }
    gPlayerOptions.CampaignLevels[5] = savedOptions_;
    vuLocalSessionEntity = savedLocal_;
    VuDeReferenceEntity(player_);
    SetVortanGameHooks(savedHooks_);
    TheCampaign.EndGameState = 0;
    UnitWorldTest::TearDown();
  }

  void WriteScript(const std::string& text) const {
    // One name serves all scripts here, and each write replaces the script before it.
    std::ofstream(folders_ / "save/sc.tri", std::ios::binary) << text;
  }
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(folders_ / ("save/" + name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A body run over a table of E events, none played.
  int Run(const std::string& body, int events = 6) {
    // The table is made anew on each call, so an event played by one body is not seen by the next.
    std::string text = "#TOTAL_EVENTS " + std::to_string(events) + "\n#ENDINIT\n";
    WriteScript(text);
    ResetEvents("sc");
    // The body needs an #ENDINIT in front of it, because actions run only after that line. It must
    // also end in a newline, or its last line would run into #ENDSCRIPT.
    return RunCampaignScriptText("// script\n#ENDINIT\n" + body + "#ENDSCRIPT\n");
  }
  // This is a running total, so tests compare its value before and after a run.
  static uint32_t MessagesSent() { return GameSendStatisticsNow().messages; }
  TestCampEntity* Objective(uint8_t owner) { return Add(kTownObjective, 10, 10, owner); }
  static std::string Id(const CampBaseClass* entity) { return std::to_string(entity->GetCampID()); }

  CampaignFolders folders_;
  VortanGameHooks savedHooks_;
  Recording<VuGameEntity>* game_ = nullptr;
  VuSessionEntity* savedLocal_ = nullptr;
  TestPlayerSession* player_ = nullptr;
  int32_t savedOptions_ = 0;
};

TEST_F(CampaignScriptTest, TheFirstSectionSetsTheEventsAndEventZeroIsOnlyTested) {
  // The lines act in order, so event 2 is set and then reset again, and the blanks in front of
  // that #RESET_EVENT do no harm. #SET_TEMPO does not stop the read.
  WriteScript("// events\n#TOTAL_EVENTS 4\n#SET_EVENT 0\n#SET_EVENT 2\n  #RESET_EVENT 2\n#SET_TEMPO 3\n#ENDINIT\n"
              "#SET_EVENT 3\n");
  EXPECT_EQ(ResetEvents("sc"), 1);
  EXPECT_EQ(TotalScriptEvents(), 4);
  EXPECT_TRUE(EventPlayed(0));
  EXPECT_FALSE(EventPlayed(2));
  EXPECT_FALSE(EventPlayed(3)) << "the first section ends at #ENDINIT";
  // Event 0 was set in the first section, so the first block runs and plays event 3. Event 9 lies
  // beyond the table of four and counts as not played, which keeps event 1 from running. The body
  // has no #ENDSCRIPT and still returns 1.
  EXPECT_EQ(RunCampaignScriptText("x\n#ENDINIT\n#IF_EVENT_PLAYED 0\n#DO_EVENT 3\n#RESET_EVENT 0\n#DO_EVENT 0\n#ENDIF\n"
                                  "#IF_EVENT_PLAYED 9\n#DO_EVENT 1\n#ENDIF\n#DO_EVENT 4\n"),
            1);
  EXPECT_TRUE(EventPlayed(3));
  EXPECT_TRUE(EventPlayed(0)) << "#RESET_EVENT 0 does nothing";
  EXPECT_FALSE(EventPlayed(1)) << "an event beyond E is never played";
  EXPECT_EQ(EventRecords().size(), 4u) << "#DO_EVENT 4 lies beyond the table";
}

TEST_F(CampaignScriptTest, TheEventCountIsRefusedOutsideItsSixteenBits) {
  struct Case {
    const char* line;
    int total;
  };
  // The count must fit a signed 16-bit number. 32767 is the largest one taken; a negative count,
  // 40000 and a number too long for 32 bits each give 0 and not a wrapped value.
  for (const Case& c : {Case{"#TOTAL_EVENTS -1", 0}, Case{"#TOTAL_EVENTS 40000", 0}, Case{"#TOTAL_EVENTS 99999999999", 0},
                        Case{"#TOTAL_EVENTS 32767", 32767}, Case{"#TOTAL_EVENTS 5", 5}}) {
    WriteScript(std::string(c.line) + "\n#ENDINIT\n");
    EXPECT_EQ(CountScriptEvents("sc"), c.total) << c.line;
    // The table is as long as the accepted count, so a refused count leaves it empty.
    ResetEvents("sc");
    EXPECT_EQ(EventRecords().size(), static_cast<size_t>(c.total)) << c.line;
  }
  EXPECT_EQ(CountScriptEvents("nothing"), 0) << "no script";
  EXPECT_EQ(RunCampaignScript("nothing"), 0);
}

TEST_F(CampaignScriptTest, TheEventsEntryIsCutOrExtendedToTheScriptsCount) {
  WriteScript("#TOTAL_EVENTS 4\n#ENDINIT\n");
  // Six stored records, all played: cut to four.
  WriteFile("long.evt", {6, 0, 0, 0, 8, 0, 1, 0, 8, 0, 2, 0, 8, 0, 3, 0, 8, 0, 4, 0, 8, 0, 5, 0, 8, 0});
  // The entry holds a 16-bit count and then two 16-bit numbers per event, its number and its
  // flags, low byte first. Flag 8 marks an event as played. Six records take 2 + 6 * 4 = 26 bytes,
  // and the script's count of 4 decides how many are kept.
  ASSERT_EQ(ReadEventFile("long", "sc"), 1);
  ASSERT_EQ(EventRecords().size(), 4u);
  for (int e = 0; e < 4; ++e) EXPECT_TRUE(EventPlayed(e)) << e;
  // Two stored: extended with unplayed events numbered by their place.
  WriteFile("short.evt", {2, 0, 0, 0, 8, 0, 1, 0, 0, 0});
  ASSERT_EQ(ReadEventFile("short", "sc"), 1);
  const std::vector<CampEventRecord> records = EventRecords();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_TRUE(EventPlayed(0));
  EXPECT_FALSE(EventPlayed(1));
  EXPECT_EQ(records[3].number, 3);
  EXPECT_EQ(records[3].flags, 0);
  // A count running past the bytes, and no entry at all.
  WriteFile("bad.evt", {9, 0, 0, 0});
  // The entry announces nine records but has just two bytes after its count, so the read reports
  // failure.
  EXPECT_EQ(ReadEventFile("bad", "sc"), 0);
  EXPECT_EQ(ReadEventFile("none", "sc"), 0);
  // Written back: the count, then number and flags per event.
  ReadEventFile("short", "sc");
  ASSERT_EQ(WriteEventFile("back"), 1);
  // The length is passed because the text is full of zero bytes, at which a plain C string would
  // end. It is 2 + 4 * 4 = 18.
  EXPECT_EQ(ReadCampText("back", "evt"), std::string("\x04\x00\x00\x00\x08\x00\x01\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00", 18));
  FreeEvents();
  ASSERT_EQ(WriteEventFile("empty"), 1);
  // An empty table still writes its count, so the entry is two bytes and not zero.
  EXPECT_EQ(ReadCampText("empty", "evt"), std::string("\x00\x00", 2));
}

TEST_F(CampaignScriptTest, BlocksNestAndAFalseBlockEvaluatesNothing) {
  struct Case {
    const char* name;
    std::string body;
    int result;
    bool event1;
  };
  // Chances of 100 and 0 serve as a fixed true and false. An #ELSE turns its own block around but
  // cannot make it true inside a false one. An unknown #IF still opens a block, so the #ENDIF
  // after it has its partner.
  const std::vector<Case> cases = {
      {"true block acts", "#IF_RANDOM_CHANCE 100\n#DO_EVENT 1\n#ENDIF\n", 1, true},
      {"else of a true block", "#IF_RANDOM_CHANCE 100\n#ELSE\n#DO_EVENT 1\n#ENDIF\n", 1, false},
      {"else of a false block", "#IF_RANDOM_CHANCE 0\n#ELSE\n#DO_EVENT 1\n#ENDIF\n", 1, true},
      {"else inside a false block stays false",
       "#IF_RANDOM_CHANCE 0\n#IF_RANDOM_CHANCE 0\n#ELSE\n#DO_EVENT 1\n#ENDIF\n#ENDIF\n", 1, false},
      {"stray endif ignored", "#ENDIF\n#DO_EVENT 1\n", 1, true},
      {"unknown if is false", "#IF_NOTHING 1\n#DO_EVENT 1\n#ENDIF\n", 1, false},
      {"nine deep runs", std::string(), 1, true},
      {"ten deep stops", std::string(), 0, false},
  };
  for (const Case& c : cases) {
    std::string body = c.body;
    // An empty body marks the two depth cases, and the result column tells them apart: 1 builds
    // nine nested blocks, 0 builds ten. The tenth makes the run give up with 0 before it reaches
    // the action.
    if (body.empty()) {
      const int depth = c.result == 1 ? 9 : 10;
      for (int i = 0; i < depth; ++i) body += "#IF_RANDOM_CHANCE 100\n";
      body += "#DO_EVENT 1\n";
      for (int i = 0; i < depth; ++i) body += "#ENDIF\n";
    }
    EXPECT_EQ(Run(body), c.result) << c.name;
    EXPECT_EQ(EventPlayed(1), c.event1) << c.name;
  }
}

TEST_F(CampaignScriptTest, AFalseBlockDrawsNoRandomNumber) {
  WriteScript("#TOTAL_EVENTS 3\n#ENDINIT\n");
  ResetEvents("sc");
  // With the same seed the first number is known in advance. If the run draws nothing, the next
  // number after it is that same one. Event 2 has not been played, so the chance inside its block
  // must not be evaluated.
  platform::Srand(1234);
  const int first = platform::Rand();
  platform::Srand(1234);
  RunCampaignScriptText("x\n#ENDINIT\n#IF_EVENT_PLAYED 2\n#IF_RANDOM_CHANCE 50\n#DO_EVENT 1\n#ENDIF\n#ENDIF\n");
  EXPECT_EQ(platform::Rand(), first) << "the generator's state is unchanged";
  platform::Srand(1234);
  RunCampaignScriptText("x\n#ENDINIT\n#IF_RANDOM_CHANCE 50\n#ENDIF\n");
  EXPECT_NE(platform::Rand(), first) << "a chance evaluated draws one";
}

TEST_F(CampaignScriptTest, AScriptWithoutEndInitRunsNoActions) {
  WriteScript("#TOTAL_EVENTS 3\n#ENDINIT\n");
  ResetEvents("sc");
  // A missing #ENDINIT is not reported as an error: the run returns 1, but the body never begins.
  EXPECT_EQ(RunCampaignScriptText("x\n#DO_EVENT 1\n#RESET_BORDOM_TIMEOUT\n"), 1);
  EXPECT_FALSE(EventPlayed(1));
  TheCampaign.SetCurrentTime(5 * kCampaignHour);
  // ResetEvents is not called again, so the run works on the table of three events made above.
  WriteScript("#TOTAL_EVENTS 3\n#ENDINIT\n#DO_EVENT 1\n#ENDSCRIPT\n#DO_EVENT 2\n");
  EXPECT_EQ(RunCampaignScript("sc"), 1);
  EXPECT_TRUE(EventPlayed(1));
  EXPECT_FALSE(EventPlayed(2)) << "#ENDSCRIPT ends the run";
}

TEST_F(CampaignScriptTest, EveryConditionAgainstTheCampaignState) {
  TestCampEntity* ours = Objective(1);
  TestCampEntity* ours2 = Objective(1);
  TestCampEntity* theirs = Objective(2);
  TestCampEntity* allied = Objective(3);
  ours->primary = true;
  POList->LooseInsert(ours);
  // The list now holds one objective of each side. #IF_PRI_CONTROLLED_LT is a strict comparison: F
  // counts 1, which is below 2 but not below 1.
  POList->LooseInsert(theirs);
  TeamClass& blue = *TeamInfo[1];
  TeamClass& red = *TeamInfo[2];
  // The values sit on the limits used below, because G means at least and L at most. Initiative 60
  // passes G 60 and fails L 59; supply 40 passes L 40 and fails G 41.
  blue.Data().initiative = 60;
  red.Data().statistics.supplyPercent = 40;
  // Force ratios are counted in tenths and in whole numbers: 30 * 10 / 10 = 30 for team 1 against
  // team 2, and 10 * 10 / 30 = 3 the other way round. The ground strength of 0 set below would be
  // a divisor, and there the condition is false.
  blue.Data().statistics.aircraft = 30;
  red.Data().statistics.aircraft = 10;
  red.Data().statistics.groundVehicles = 0;
  red.Data().groundAction.type = GroundAction::offensive;
  blue.Data().groundAction.type = GroundAction::none;
  blue.Data().reinforcement = 3;
  gPlayerOptions.CampaignLevels[5] = 3;
  TheCampaign.StartDay = 1;
  TheCampaign.SetCurrentTime(3 * kCampaignDay + 6 * kCampaignHour);
  // #IF_BORDOM_HOURS is strict, unlike G and L: five hours are more than 4 but not more than 5.
  TheCampaign.BoredomTimer = 3 * kCampaignDay + kCampaignHour;  // five hours ago
  GroundTaskingManagerClass manager(kGroundManagerEntity, 2);
  // #IF_MAIN_TARGET compares with the best objective of the named side's manager. Blue gets no
  // manager, so the same question about F is false.
  manager.bestObjective = theirs->GetCampID();
  red.GroundManager = &manager;
  PrimaryObjectiveData record;
  record.objective = ours->Id();
  record.campId = ours->GetCampID();
  // Strength is held per team. Team 2 stays at 0 here, so E has no troops committed to this
  // objective while F has. An id without a record, 999, counts as none.
  record.assignedStrength[1] = 4;
  PrimaryObjectiveRecords().push_back(record);

  struct Case {
    std::string line;
    bool expected;
  };
  // In the #IF_CONTROLLED rows A wants each listed objective held and O at least one. The unknown
  // id 999 does not fail the A row, and the red objective after the 0 is not counted.
  // #IF_CONTR_ALLIES also accepts an objective of team 3. Team numbers that do not exist, such as
  // 8, 9 and 12, make a condition false even where G 0 would let any value pass.
  const std::vector<Case> cases = {
      {"#IF_EVENT_PLAYED 2", false},
      {"#IF_MAIN_TARGET E " + Id(theirs), true},
      {"#IF_MAIN_TARGET E " + Id(ours), false},
      {"#IF_MAIN_TARGET F " + Id(theirs), false},  // blue has no manager
      {"#IF_TROOPS_COMMITTED F " + Id(ours), true},
      {"#IF_TROOPS_COMMITTED E " + Id(ours), false},
      {"#IF_TROOPS_COMMITTED F 999", false},
      {"#IF_CONTROLLED 1 A " + Id(ours) + " " + Id(ours2) + " 999 0 " + Id(theirs), true},
      {"#IF_CONTROLLED 1 A " + Id(ours) + " " + Id(theirs), false},
      {"#IF_CONTROLLED 1 O " + Id(theirs) + " " + Id(ours), true},
      {"#IF_CONTROLLED 1 O " + Id(theirs) + " " + Id(allied), false},
      {"#IF_CONTROLLED 9 O " + Id(ours), false},
      {"#IF_CONTR_ALLIES 1 A " + Id(ours) + " " + Id(allied), true},
      {"#IF_CONTR_ALLIES 1 A " + Id(ours) + " " + Id(theirs), false},
      {"#IF_INITIATIVE 1 G 60", true},
      {"#IF_INITIATIVE 1 L 59", false},
      {"#IF_INITIATIVE 8 G 0", false},
      {"#IF_SUPPLY 2 L 40", true},
      {"#IF_SUPPLY 2 G 41", false},
      {"#IF_SUPPLY 9 L 100", false},
      {"#IF_PLAYER_DIFFICULTY G 3", true},
      {"#IF_PLAYER_DIFFICULTY L 2", false},
      {"#IF_PRI_CONTROLLED_LT F 2", true},
      {"#IF_PRI_CONTROLLED_LT F 1", false},
      {"#IF_PRI_CONTROLLED_LT E 1", false},
      {"#IF_ON_OFFENSIVE 2", true},
      {"#IF_ON_OFFENSIVE 1", false},
      {"#IF_ON_OFFENSIVE 7", false},
      {"#IF_FORCE_RATIO A 1 2 G 30", true},
      {"#IF_FORCE_RATIO A 1 2 L 29", false},
      {"#IF_FORCE_RATIO A 2 1 L 3", true},
      {"#IF_FORCE_RATIO A 1 2 X 0", false},
      {"#IF_FORCE_RATIO G 1 2 G 0", false},  // red has no ground strength
      {"#IF_FORCE_RATIO A 1 9 G 0", false},
      {"#IF_BORDOM_HOURS 4", true},
      {"#IF_BORDOM_HOURS 5", false},
      {"#IF_CAMPAIGN_DAY G 2", true},
      {"#IF_CAMPAIGN_DAY L 1", false},
      {"#IF_REINFORCEMENT 1 G 3", true},
      {"#IF_REINFORCEMENT 1 L 2", false},
      {"#IF_REINFORCEMENT 12 G 0", false},
      {"#IF_RANDOM_CHANCE 100", true},
      {"#IF_RANDOM_CHANCE 0", false},
  };
  for (const Case& c : cases) {
    // Event 1 is the probe: it is played only if the condition held. Run makes a new table for
    // each row, so a true row cannot colour the next.
    Run(c.line + "\n#DO_EVENT 1\n#ENDIF\n");
    EXPECT_EQ(EventPlayed(1), c.expected) << c.line;
  }
}

TEST_F(CampaignScriptTest, ActionsChangeTheTeamsAndTheRecords) {
  TestCampEntity* objective = Objective(2);
  PrimaryObjectiveData record;
  record.objective = objective->Id();
  record.campId = objective->GetCampID();
  // #SET_PAK_PRIORITY changes an existing record, so the objective needs one before the run.
  PrimaryObjectiveRecords().push_back(record);
  TeamClass& blue = *TeamInfo[1];
  TeamClass& red = *TeamInfo[2];
  blue.Data().initiative = 60;
  red.Data().initiative = 30;
  // The minimum raises a reserve but does not lower it: 2000 lifts the supplies from 1000, 10
  // leaves the fuel at 1000, and 5 lifts the replacements from 0.
  blue.SetSupplyReserve(1000);
  blue.SetFuelReserve(1000);
  blue.SetReplacementReserve(0);
  TheCampaign.SetCurrentTime(7 * kCampaignHour);

  // Lines naming teams 8 and 9 and the unknown #SET_ANYTHING are mixed in; they must change
  // nothing and not stop the lines after them. Had the shift to team 9 counted, blue would end at
  // 40 and not at 50.
  Run("#SHIFT_INITIATIVE 1 2 10\n#SHIFT_INITIATIVE 1 9 10\n"
      "#SET_MINIMUM_SUPPLIES 1 2000 10 5\n#SET_MINIMUM_SUPPLIES 8 1 1 1\n"
      "#SET_PAK_PRIORITY 2 " + Id(objective) + " 77\n#SET_PAK_PRIORITY 9 " + Id(objective) + " 5\n"
      "#CHANGE_RELATIONS 1 2 4\n#CHANGE_RELATIONS 1 9 4\n#RESET_BORDOM_TIMEOUT\n#CHANGE_PRIORITIES 1 2\n#SET_ANYTHING\n");
  EXPECT_EQ(blue.Data().initiative, 50);
  EXPECT_EQ(red.Data().initiative, 40);
  EXPECT_EQ(blue.Data().supplyReserve, 2000);
  EXPECT_EQ(blue.Data().fuelReserve, 1000);
  EXPECT_EQ(blue.Data().replacementReserve, 5);
  // A single command sets the ground and the air priority of the named team and marks the ratings
  // as fixed. The other teams' entries stay as they were.
  const PrimaryObjectiveData* changed = FindPrimaryObjectiveData(objective);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->groundPriority[2], 77);
  EXPECT_EQ(changed->airPriority[2], 77);
  EXPECT_EQ(changed->poFlags & PrimaryObjectiveData::kFixedRatings, PrimaryObjectiveData::kFixedRatings);
  EXPECT_EQ(changed->groundPriority[1], 0);
  EXPECT_EQ(blue.RelationTo(2), Relation::hostile);
  EXPECT_EQ(TheCampaign.BoredomTimer, 7 * kCampaignHour);

  // Relation 1: the country joins the other team, which is no longer active on its own.
  TeamInfo[3]->SetFlags(TeamFlag::active);
  // The active flag was set just before, so that its removal by this command can be seen.
  Run("#CHANGE_RELATIONS 3 1 1\n");
  EXPECT_EQ(GetCountryTeam(3), 1);
  EXPECT_EQ(TeamInfo[3]->GetFlags() & TeamFlag::active, 0);
}

TEST_F(CampaignScriptTest, EndGamePostsItsWindowMessageAndTellsTheGameOnlyOfAChange) {
  platform::SetMainThread();
  platform::WindowOptions options;
  options.visible = false;
  gDisplayConfig.TakeWindow(platform::Window::Create(options, [](platform::WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; }));
  // Creating the window may queue messages of its own. They are cleared so that the comparisons
  // below see just what the script posted.
  platform::FlushMessages();
  // Reading takes the messages off the queue, so each call returns those posted since the call
  // before.
  auto posted = [] {
    std::vector<std::pair<uint32_t, uintptr_t>> all;
    platform::WindowMessage message;
    while (platform::PeekMessage(message)) all.emplace_back(message.message, message.wParam);
    return all;
  };
  const std::vector<std::pair<uint32_t, uintptr_t>> storeTwo = {{GameFlow::kStoreMenuByte, 2}};

  uint32_t before = MessagesSent();
  Run("#END_GAME 2\n");
  EXPECT_EQ(MessagesSent() - before, 1u) << "the change goes to the game";
  EXPECT_EQ(posted(), storeTwo);

  // The state is set by hand to the value the script asks for, so the next run brings no change.
  TheCampaign.EndGameState = 2;
  before = MessagesSent();
  Run("#END_GAME 2\n");
  EXPECT_EQ(MessagesSent() - before, 0u) << "no change, nothing sent";
  EXPECT_EQ(posted(), storeTwo) << "the window message in every case";

  // #DO_EVENT 0 sends nothing, since event 0 can be tested but not played. That leaves two
  // messages.
  before = MessagesSent();
  Run("#PLAY_MOVIE 4\n#DO_EVENT 1\n#DO_EVENT 0\n");
  EXPECT_EQ(MessagesSent() - before, 2u) << "the movie and the one event";
  // The display settings give up the window here, so it does not outlive the test.
  gDisplayConfig.TakeWindow(nullptr);
}

TEST_F(CampaignScriptTest, TheScriptRunsOnlyForAPlayerWithATeamInAGameOwnedHere) {
  WriteScript("#TOTAL_EVENTS 3\n#ENDINIT\n#DO_EVENT 1\n#ENDSCRIPT\n");
  ResetEvents("sc");
  // The three calls share one table and a played event stays played, so the two refused calls have
  // to come before the one that runs.
  player_->SetCountry(255);
  EvaluateCampaignScript("sc");
  EXPECT_FALSE(EventPlayed(1)) << "no team";
  player_->SetCountry(1);
  player_->Join(nullptr);
  EvaluateCampaignScript("sc");
  EXPECT_FALSE(EventPlayed(1)) << "no game";
  player_->Join(game_);
  EvaluateCampaignScript("sc");
  EXPECT_TRUE(EventPlayed(1));
}

TEST_F(CampaignScriptTest, TheSettingsHaveDefaultsAndTheirKeywords) {
  WriteScript("#TOTAL_EVENTS 1\n#BULLSEYE_X 12\n#FLOT_DRAWDISTANCE 33.5\n#MISSION_DATFILE my missions\n"
              "#VORTAN4_AIIFILE Quiet\n#PARENTRECALCDEPTH 4\n#MINSQUADRELOCATEDISTANCE 120\n#ENDINIT\n"
              "#BULLSEYE_Y 1\n");
  // This value and the mission data name are not reset when their keyword is absent, so what they
  // hold here depends on what ran earlier. They are saved to compare with, and not written out as
  // numbers.
  const float sort = gFlot.sortDistance;
  const std::string missions = MissionDataName();
  // The call returns the settings and also writes many of them straight into the campaign, the
  // front line and the distance limits, so both places are checked.
  const ScriptSettings s = ReadScriptSettings("sc");
  EXPECT_EQ(s.bullseyeX, 12);
  EXPECT_EQ(s.bullseyeY, kTheaterSize / 2) << "read only up to #ENDINIT";
  EXPECT_EQ(TheCampaign.BullseyeCentreX, 12);
  EXPECT_FLOAT_EQ(gFlot.drawDistance, 33.5f);
  EXPECT_FLOAT_EQ(gFlot.sortDistance, sort) << "unchanged without its keyword";
  // The name contains a blank: the value is the rest of the line and not just its first word.
  EXPECT_EQ(s.missionDataFile, "my missions");
  EXPECT_EQ(TheCampaign.AIInputsName, "Quiet");
  EXPECT_EQ(GetParentSearchDepth(), 4);
  EXPECT_FLOAT_EQ(GetMinSquadRelocateDistance(), 120.0f);
  EXPECT_FLOAT_EQ(GetMinEvaluateAirbaseDistance(), 80.0f);
  WriteScript("#TOTAL_EVENTS 1\n#ENDINIT\n");
  ReadScriptSettings("sc");
  // These settings fall back to their defaults when the keyword is absent, so nothing from the
  // script read before carries over.
  EXPECT_FLOAT_EQ(gFlot.drawDistance, 50.0f);
  EXPECT_EQ(TheCampaign.AIInputsName, "Vortan4");
  EXPECT_EQ(GetParentSearchDepth(), 2);
  EXPECT_FLOAT_EQ(GetMinSquadRelocateDistance(), 999.0f);
  EXPECT_EQ(MissionDataName(), "my missions") << "unchanged without its keyword";
  // Reading a script without the keyword would not undo the change, so the name is put back by
  // hand.
  SetMissionDataName(missions);
}

}  // namespace
