/*
 * Holds teams to fixed values in each form they take: live objects in the team slots, records of
 * the teams file, stream records and dirty records. File records are built byte by byte for a
 * given version and decoded into the slots, while copies are made by saving a team and
 * constructing another from the same bytes, then brought up to date with dirty records. The slots,
 * the database, the class table, the priority sets and the game hooks are shared by the whole
 * program, so what a test puts there has to be taken back. The priority-set tests at the end need
 * no world and work on text alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "LogCapture.h"
#include "ObjectiveWorld.h"
#include "campaign/teams/PrioritySets.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamFile.h"
#include "campaign/teams/TeamRelations.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace {

// Adds to the world what teams need beyond it: a class entry under which they are found, and a
// priority set 5 with values of its own.
class TeamTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    // The team class must be found by its key (1, 3, 1).
    gClassTables.entries[0].vuClassData.classInfo[VU_DOMAIN] = 0;
    // 77 and 66 differ from the 3 and 1 that the file records below carry, so a test can tell a
    // priority taken from the set from one read from the file.
    PrioritySet five;
    five.missions.fill(77);
    five.objectiveTypes.fill(66);
    SetPrioritySet(5, five);
  }
  void TearDown() override {
    // The sets outlive the test, so number 5 goes back to a default one before the world is taken
    // down.
    SetPrioritySet(5, PrioritySet{});
    ObjectiveWorldTest::TearDown();
  }
  static std::vector<int> Relations(int team) {
    std::vector<int> out;
    // The slot is not checked for null; the team must exist.
    for (int t = 0; t < kNumTeams; ++t) out.push_back(GetTeamObject(team)->RelationTo(t));
    return out;
  }
};

TEST_F(TeamTest, NewTeamsTakeTheirRelationsAndAddNewTeamRelatesThemToTheOthers) {
  TeamClass built(kTeamEntity, 4);
  std::vector<int> relations;
  for (int t = 0; t < kNumTeams; ++t) relations.push_back(built.RelationTo(t));
  // A team just built has 0 towards slot 0, 1 towards itself (index 4) and 3 towards the others;
  // only AddNewTeam brings in the relation asked for.
  EXPECT_EQ(relations, (std::vector<int>{0, 3, 3, 3, 1, 3, 3, 3}));
  EXPECT_EQ(built.Data().missionPriority[40], 77);  // priority set 5
  EXPECT_EQ(built.Data().initiative, 50);
  EXPECT_EQ(built.Data().reinforcement, -1);
  EXPECT_FLOAT_EQ(GetTeamSkill(1, 0), 0.8f);

  AddNewTeam(4, Relation::war);
  // The war asked for reaches the other teams as 5, but not slot 0, which gets 3, nor the team
  // itself, which keeps 1.
  EXPECT_EQ(Relations(4), (std::vector<int>{3, 5, 5, 5, 1, 5, 5, 5}));
  AddNewTeam(0, Relation::war);
  // Team 0 stays at 3 with everybody although war is asked for.
  EXPECT_EQ(Relations(0), (std::vector<int>{1, 3, 3, 3, 3, 3, 3, 3}));
  RemoveTeam(4);
  EXPECT_EQ(GetTeamObject(4), nullptr);
  Calls();
}

TEST_F(TeamTest, TheRulesOfEngagementFollowTheRelationAndATeamlessSlotAllowsEverything) {
  struct Case {
    int16_t relation;
    int role, allowed;
  };
  // The answer depends on role and relation together: war allows role 1 but not role 9, where an
  // ally is allowed. Hostile refuses role 1 and allows role 4. Role 13, one past the roles 0 to 12
  // asked below, is refused even at war.
  const Case cases[] = {{Relation::war, 1, 1},     {Relation::hostile, 1, 0}, {Relation::none, 2, 1},
                        {Relation::friendly, 2, 0}, {Relation::hostile, 4, 1}, {Relation::allied, 9, 1},
                        {Relation::war, 9, 0},      {Relation::friendly, 7, 1}, {Relation::neutral, 11, 0},
                        {Relation::war, 13, 0}};
  for (const Case& c : cases) {
    TeamInfo[1]->StoreRelation(2, c.relation);
    EXPECT_EQ(GetRoE(1, 2, c.role), c.allowed) << c.relation << " " << c.role;
  }
  // Slot 6 holds no team, and each role is then allowed.
  for (int role = 0; role < 13; ++role) EXPECT_EQ(GetRoE(6, 1, role), 1);
}

TEST_F(TeamTest, PrioritySettersMarkTheirArrayOnlyOnAChangeAndGettersAlways) {
  TeamClass* team = TeamInfo[2];
  team->Data().missionPriority.fill(10);
  team->Data().unitTypePriority.fill(10);
  team->Data().objectiveTypePriority.fill(10);
  enum Which { mission, unitType, objectiveType };
  struct Case {
    Which which;
    int index;
    uint8_t value;
    uint32_t marked;
    uint8_t stored;  // what the array holds at the index afterwards (when it has one)
  };
  // Indices 40, 19 and 35 are the last of their arrays and are stored; 41, 20, 36 and -1 fall
  // outside and are ignored without a mark. Writing 10 over the 10 at unit type 3 marks nothing
  // either, while 0 over 10 is a change like any other.
  const Case cases[] = {
      {mission, 40, 99, 0x80, 99},      {mission, 41, 5, 0, 0},
      {mission, -1, 5, 0, 0},           {unitType, 19, 200, 0x40, 200},  {unitType, 20, 1, 0, 0},
      {unitType, 3, 10, 0, 10},         {objectiveType, 35, 0, 0x20, 0}, {objectiveType, 36, 1, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case gets a team of its own, so that the marks compared below are those of its one
    // setter call.
    TeamClass* fresh = new TeamClass(kTeamEntity, 6);  // no dirty bits yet
    fresh->Data() = team->Data();
    // The assignment above also copied number 2 from the source team, so the number has to go back
    // to 6 before the insert.
    fresh->Data().number = 6;
    ASSERT_EQ(vuDatabase->SilentInsert(fresh), 1);
    if (c.which == mission) fresh->SetMissionPriority(c.index, c.value);
    if (c.which == unitType) fresh->SetUnitTypePriority(c.index, c.value);
    if (c.which == objectiveType) fresh->SetObjectiveTypePriority(c.index, c.value);
    EXPECT_EQ(fresh->PendingTeamChanges(), c.marked) << c.which << " " << c.index;
    // The arrays are read only for marked cases, whose index lies inside; -1 cast to size_t would
    // reach far outside.
    if (c.marked != 0) {
      const uint8_t held = c.which == mission      ? fresh->Data().missionPriority[static_cast<size_t>(c.index)]
                           : c.which == unitType ? fresh->Data().unitTypePriority[static_cast<size_t>(c.index)]
                                                   : fresh->Data().objectiveTypePriority[static_cast<size_t>(c.index)];
      EXPECT_EQ(held, c.stored);
    }
    // Takes team 6 out again, so that the next case can insert its own.
    vuDatabase->Remove(fresh);
  }
  // The setters worked on a copied array, and the source team still has its 10.
  EXPECT_EQ(team->Data().missionPriority[0], 10);

  TeamClass* reader = TeamInfo[3];
  reader->GetUnitTypePriorities()[4] = 44;
  // 0xE0 covers the three priority bits 0x80, 0x40 and 0x20; the mask leaves out other changes
  // that may be pending on this team. The getter marks on the call, before the 44 is written
  // through it.
  EXPECT_EQ(reader->PendingTeamChanges() & 0xE0, 0x40u);
  EXPECT_EQ(reader->Data().unitTypePriority[4], 44);
  reader->GetMissionPriorities();
  reader->GetObjectiveTypePriorities();
  EXPECT_EQ(reader->PendingTeamChanges() & 0xE0, 0xE0u);
}

TEST_F(TeamTest, TheEnemyTeamIsTheFirstAtWarElseTheLastHostile) {
  TeamClass* team = TeamInfo[0];
  team->Data().relations.fill(Relation::neutral);
  // With nobody at war or hostile the answer is 0, the same number as team 0's own, so callers
  // cannot tell the two apart.
  EXPECT_EQ(GetEnemyTeam(0), 0);
  team->StoreRelation(3, Relation::hostile);
  EXPECT_EQ(GetEnemyTeam(0), 3);
  // Team 3 is still hostile and comes earlier, but war outranks it.
  team->StoreRelation(5, Relation::war);
  EXPECT_EQ(GetEnemyTeam(0), 5);
  // Both calls come to 3969: here as 100 + 6 + 3 + 3860, and for team 0 with flag 2 as 100 + 6 + 3
  // + 3820 + 40.
  EXPECT_EQ(GetTeamTextId(7, 100, 1, 1), 100 + 6 + 3 + 3860);
  team->Data().flag = 2;
  EXPECT_EQ(GetTeamTextId(0, 100, 1, 1), 100 + 6 + 3 + 3820 + 40);
}

// What the game layer asks of a session's or a sim object's country: the team its slot names.
TEST_F(TeamTest, ACountrysTeamIsAnsweredForTheGameLayerOnceRegistered) {
  // The hooks are global. They are kept here and put back at the end, and since the checks between
  // are EXPECTs, a failed one still reaches that line.
  const VortanGameHooks saved = CurrentGameHooks();
  VortanGameHooks none = saved;
  none.countryTeam = nullptr;
  SetVortanGameHooks(none);
  // Country 3 is given another team's number, so that the answer 1 cannot be confused with the
  // slot number; country 2, left alone, answers 2.
  TeamInfo[3]->SetTeamByte(1);
  EXPECT_EQ(HookCountryTeam(3), 0) << "unanswered";
  // The structure is completed first and installed with the next call.
  AddCountryTeamHooks(none);
  SetVortanGameHooks(none);
  EXPECT_EQ(HookCountryTeam(3), 1) << "country 3 fights for team 1";
  EXPECT_EQ(HookCountryTeam(2), 2);
  SetVortanGameHooks(saved);
}

TEST_F(TeamTest, NamesAreTerminatedWithinTheirRoom) {
  TeamClass* team = TeamInfo[1];
  team->SetName("A name of more than twenty characters");
  EXPECT_EQ(std::strlen(team->GetName()), 20u);
  // The cut falls after exactly 20 characters, so the trailing blank belongs to the name.
  EXPECT_EQ(std::string(team->GetName()), "A name of more than ");
  team->SetMotto(std::string(300, 'm').c_str());
  EXPECT_EQ(std::strlen(team->GetMotto()), 200u);
}

// A team file record written field by field: team 2 of version v.
ByteList FileRecord(int v) {
  // The order of the writes is the file's layout, and each condition on v is a step at which the
  // format changed. A field that is moved or left out shifts all that follows it.
  ByteList b;
  b.U32(0x300).U32(0x0A000001).U16(kTeamEntity).U8(2).U8(2).U16(1);
  // Seven countries before version 3, eight since. The decoder has to fill the eighth itself,
  // which the check of members[7] covers.
  const int countries = v < 3 ? 7 : 8;
  for (int c = 0; c < countries; ++c) b.U8(c == 2 ? 1 : 0);
  // Relation 5 towards country 1 and 3 towards the rest; the reading test looks for the 5.
  for (int c = 0; c < countries; ++c) b.U16(c == 1 ? 5 : 3);
  if (v >= 51) b.U16(10).U16(20).U16(30).U16(40);
  // The four bytes are there in each version, but before 12 they hold nothing usable and the
  // decoder answers 80 for the first skill.
  if (v >= 12) b.U8(70).U8(71).U8(72).U8(73); else b.Zeros(4);
  b.U16(60).U16(500).U16(600);
  if (v >= 54) b.U16(7);
  if (v < 40) b.Zeros(4);
  if (v >= 54) b.F32(2.5f).U32(1234);
  b.U16(9).Zeros(14);  // statistics: 9 air-defence vehicles
  b.Zeros(16);
  b.U16(3);
  b.Zeros(160 + 80);
  for (int i = 0; i < 36; ++i) b.U8(1);
  for (int i = 0; i < 20; ++i) b.U8(2);
  // The 41st mission priority came after version 29, which is why the reading test looks at index
  // 39 for the older files.
  for (int i = 0; i < (v <= 29 ? 40 : 41); ++i) b.U8(3);
  // The spare byte behind the mission priorities, present from version 80 on; it repeats the first
  // of them, here 3.
  if (v > 79) b.U8(3);
  if (v < 34) b.Zeros(5);
  b.U8(16).U8(16).U8(16).U8(16);
  if (v > 4) {
    b.U8(4);
    if (v >= 33) b.U8(5);
    b.U8(6);
    // The array is 20 bytes with zeros behind the three letters, so the name takes its full room
    // in the record.
    const char name[20] = "Red";
    for (char c : name) b.U8(static_cast<uint8_t>(c));
  }
  if (v >= 33) {
    b.U8('M');
    b.Zeros(199);
  }
  // The block has 19 bytes from version 51 (four of 4 and three of 1), 27 in versions 42 to 50, 23
  // in 34 to 41 and none before.
  if (v >= 51) b.U32(111).U32(222).U32(0x300).U32(0x0A000001).U8(3).U8(50).U8(60);
  else if (v >= 42) b.Zeros(27);
  else if (v >= 34) b.Zeros(23);
  if (v >= 34) b.Zeros(56);
  // The last four bytes exist from version 78. Zero is read as no automatic planning, whereas
  // files without the field get 1.
  if (v >= 78) b.U32(0);
  return b;
}

TEST_F(TeamTest, TheTeamsFileIsReadAtEveryVersionWithTheOlderFieldsAtTheirDefaults) {
  struct Case {
    int version;
    int colour, skill0, replacement, missions40, motto, autoPlan, pilot0, objective0;
  };
  // The versions lie on both sides of the steps in FileRecord. 85 and 79 differ by the spare byte,
  // 79 and 77 by the planning field, 30 and 29 by the 41st mission. Up to version 45 the
  // priorities come out as 77 and 66, from set 5 and not from the 3 and 1 in the bytes. The first
  // pilot range is 10 where the file has it and 400 otherwise.
  const Case cases[] = {
      {85, 5, 70, 7, 3, 'M', 0, 10, 1},   {79, 5, 70, 7, 3, 'M', 0, 10, 1},  {77, 5, 70, 7, 3, 'M', 1, 10, 1},
      {50, 5, 70, 0, 3, 'M', 1, 400, 1},  {45, 5, 70, 0, 77, 'M', 1, 400, 66}, {30, 0, 70, 0, 77, 0, 1, 400, 66},
      {29, 0, 70, 0, 77, 0, 1, 400, 66},  {11, 0, 80, 0, 77, 0, 1, 400, 66},  {2, 0, 80, 0, 77, 0, 1, 400, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ByteList file;
    // The file begins with its number of records in two bytes.
    file.U16(1);
    const ByteList record = FileRecord(c.version);
    file.bytes.insert(file.bytes.end(), record.bytes.begin(), record.bytes.end());
    if (c.version == 85) {
      ASSERT_EQ(record.bytes.size(), static_cast<size_t>(kTeamFileRecordSize));
    }
    ASSERT_EQ(DecodeTeamsFile(file.bytes.data(), file.bytes.size(), c.version, "Test.tea"), 1);
    const TeamClass* team = GetTeamObject(2);
    ASSERT_NE(team, nullptr);
    const TeamData& d = team->Data();
    EXPECT_EQ(team->Id(), VU_ID(0x300, 0x0A000001));
    EXPECT_EQ(d.relations[1], 5);
    EXPECT_EQ(d.members[7], 0);
    EXPECT_EQ(d.colour, c.colour);
    EXPECT_EQ(d.skill[0], c.skill0);
    EXPECT_EQ(d.replacementReserve, c.replacement);
    EXPECT_EQ(d.missionPriority[c.version <= 29 ? 39 : 40], c.missions40);
    EXPECT_EQ(d.objectiveTypePriority[0], c.objective0);
    EXPECT_EQ(d.motto[0], c.motto);
    EXPECT_EQ(d.automaticPlanning, static_cast<uint32_t>(c.autoPlan));
    EXPECT_EQ(d.pilotRanges[0], c.pilot0);
    EXPECT_EQ(d.statistics.airDefenseVehicles, 9);
    EXPECT_EQ(d.reinforcement, 3);
    // Files up to version 4 carry no name.
    if (c.version > 4) {
      EXPECT_STREQ(d.name, "Red");
    }
  }
  Calls();
}

TEST_F(TeamTest, TeamsWrittenAreReadBackAndADamagedFileNamesTheTeam) {
  TeamInfo[1]->SetName("Blue");
  TeamInfo[1]->Data().initiative = 61;
  const Bytes file = EncodeTeamsFile({TeamInfo[1], TeamInfo[2]});
  EXPECT_EQ(file.size(), 2u + 2 * kTeamFileRecordSize);
  // The 2 skips the record count. The mission priorities start at byte 396 and are 41 long, so
  // byte 437 is the one right behind them.
  EXPECT_EQ(file[2 + 437], file[2 + 396]);  // the spare byte copies the first mission priority
  ASSERT_EQ(DecodeTeamsFile(file.data(), file.size(), 85, "Back.tea"), 2);
  // Only teams 1 and 2 were written; team 0, there before, is gone after the load.
  EXPECT_EQ(GetTeamObject(0), nullptr);
  EXPECT_STREQ(GetTeamObject(1)->GetName(), "Blue");
  EXPECT_EQ(GetTeamObject(1)->Data().initiative, 61);
  EXPECT_EQ(GetTeamObject(2)->RelationTo(1), Relation::war);

  LogCapture log("campaign");
  EXPECT_EQ(DecodeTeamsFile(file.data(), file.size() - 10, 85, "Cut.tea"), -1);
  // Records are counted from 0 in this message: the 10 missing bytes belong to the second one,
  // called record 1 of 2.
  EXPECT_NE(log.Text().find("Teams file \"Cut.tea\": team record 1 of 2"), std::string::npos);
  EXPECT_NE(GetTeamObject(1), nullptr);
  Calls();
}

TEST_F(TeamTest, TheStreamRecordIs776BytesAndRoundTrips) {
  TeamClass* team = TeamInfo[3];
  team->SetMotto("Steady");
  Bytes record(kTeamStreamRecordSize);
  platform::ByteWriter out(record.data(), record.size());
  ASSERT_EQ(team->Save(out), kTeamStreamRecordSize);
  platform::ByteReader in(record.data(), record.size());
  TeamClass copy(in);
  EXPECT_FALSE(in.Failed());
  // Nothing is left over, so the constructor reads exactly as many bytes as Save wrote.
  EXPECT_EQ(in.Left(), 0u);
  EXPECT_EQ(copy.Id(), team->Id());
  EXPECT_STREQ(copy.GetMotto(), "Steady");
  EXPECT_EQ(copy.GetTeamNumber(), 3);
}

// A team's changes travel as its dirty record: after the entity's part bits, the team's change
// bits, then each changed block in the record's order; a peer's copy takes exactly those.
TEST_F(TeamTest, ATeamsChangesTravelInItsDirtyRecordInTheRecordsOrder) {
  TeamClass* team = TeamInfo[3];
  Bytes stream(kTeamStreamRecordSize);
  platform::ByteWriter streamOut(stream.data(), stream.size());
  ASSERT_EQ(team->Save(streamOut), kTeamStreamRecordSize);
  platform::ByteReader streamIn(stream.data(), stream.size());
  TeamClass copy(streamIn);

  team->Data().initiative = 61;
  // The field was written directly and needs its mark by hand; SetSupplyReserve below marks by
  // itself.
  team->MakeTeamDirty(0x01, 1);
  team->SetSupplyReserve(250);
  Bytes dirty(VortanEntity::kMaxDirtyRecord);
  platform::ByteWriter out(dirty.data(), dirty.size());
  const int size = team->EncodeDirty(out);
  // Entity bits, team bits, three reserves of 2 bytes and the initiative: 12 bytes. The initiative
  // was changed first and still comes last, as the record's order is fixed and does not follow the
  // calls.
  ASSERT_EQ(size, 2 + 2 + 6 + 2);
  EXPECT_EQ(dirty[0] | dirty[1] << 8, 0x200) << "the team part alone";
  EXPECT_EQ(dirty[2] | dirty[3] << 8, 0x0005);
  EXPECT_EQ(dirty[4] | dirty[5] << 8, 250) << "the reserves first";
  EXPECT_EQ(dirty[10] | dirty[11] << 8, 61) << "then the initiative";
  ASSERT_EQ(copy.DecodeDirty(dirty.data(), static_cast<size_t>(size)), size);
  EXPECT_EQ(copy.Data().supplyReserve, 250);
  EXPECT_EQ(copy.Data().initiative, 61);
  // Without this the second record would carry the reserves and the initiative again and its size
  // would not be 70.
  team->ClearDirty();

  // A relation and a mission priority: the priorities lead, the membership block ends it.
  SetRelations(3, 5, 4);
  team->SetMissionPriority(7, 201);
  platform::ByteWriter again(dirty.data(), dirty.size());
  const int second = team->EncodeDirty(again);
  ASSERT_EQ(second, 2 + 2 + 41 + 25);
  // 0x400 for the membership and 0x80 for the mission priorities, whose block starts at byte 4;
  // priority 7 is therefore at byte 11.
  EXPECT_EQ(dirty[2] | dirty[3] << 8, 0x480);
  EXPECT_EQ(dirty[4 + 7], 201);
  ASSERT_EQ(copy.DecodeDirty(dirty.data(), static_cast<size_t>(second)), second);
  EXPECT_EQ(copy.Data().missionPriority[7], 201);
  EXPECT_EQ(copy.RelationTo(5), 4);
  // The second record does not name the reserves, so the value from the first one stays.
  EXPECT_EQ(copy.Data().supplyReserve, 250);
}

TEST(PrioritySetTest, SetsAndDoctrinesAreReadFromTheirTokens) {
  // Three sections follow each other, objective types, unit types and missions, each a run of
  // index and priority pairs closed by a negative index, be it -1 or -5. Text behind ; or # is
  // passed over. Index 99 lies beyond the objective types and is skipped, and 300 keeps its low 8
  // bits, 44.
  const PrioritySet set = ParsePrioritySet(
      "; a comment\r\n0 20 35 300 # another\n 99 5 -1\n1 50 -1\n40 7 -5\n", "test.pri");
  EXPECT_EQ(set.objectiveTypes[0], 20);
  EXPECT_EQ(set.objectiveTypes[35], 300 & 0xFF);
  EXPECT_EQ(set.unitTypes[1], 50);
  EXPECT_EQ(set.missions[40], 7);
  const PrioritySet back = ParsePrioritySet(FormatPrioritySet(set, "again"), "again.pri");
  EXPECT_EQ(back.objectiveTypes, set.objectiveTypes);
  EXPECT_EQ(back.missions, set.missions);
  const TeamDoctrine doctrine = ParseDoctrine("; doctrine\n3 0.25 zz\n");
  EXPECT_EQ(doctrine.value, 3);
  EXPECT_FLOAT_EQ(doctrine.chances[0], 0.25f);
  // "zz" is no number, so the second chance stays at 0 while the 0.25 before it is kept.
  EXPECT_FLOAT_EQ(doctrine.chances[1], 0.0f);
}

// Each fault of a priority-set file is named with the file and what is wrong in it.
TEST(PrioritySetTest, DamagedSetFilesAreNamed) {
  const struct {
    const char* text;
    const char* told;
  } cases[] = {
      {"", "Priority set \"t.pri\": the file ends inside its objective type section, before the negative index"},
      {"0 20 -1\n1 50 -1\n40 7", "Priority set \"t.pri\": the file ends inside its mission section"},
      {"0 2x -1\n-1\n-1\n", "Priority set \"t.pri\": objective type pair \"0 2x\" is not two decimal numbers"},
      {"0 256 -1\n-1\n-1\n", "objective type 0 has the priority 256, not from 0 to 255; its low 8 bits are kept"},
      {"-1\n20 1 -1\n-1\n", "Priority set \"t.pri\": unit type index 20 is beyond 0..19: skipped"},
  };
  for (const auto& c : cases) {
    // A capture for each case, so that a count of 1 means this text and not an earlier one.
    const LogCapture log("campaign");
    ParsePrioritySet(c.text, "t.pri");
    EXPECT_EQ(log.Count(c.told), 1) << c.text << "\n" << log.Text();
  }
  // Parsed before the capture is opened, so that only warnings from reading the formatted text
  // back are counted.
  const PrioritySet set = ParsePrioritySet("0 20 -1\n-1\n1 2 -1\n", "t.pri");
  const LogCapture log("campaign");
  ParsePrioritySet(FormatPrioritySet(set, "whole"), "t.pri");
  EXPECT_EQ(log.Count("warn"), 0) << log.Text();
}

}  // namespace
