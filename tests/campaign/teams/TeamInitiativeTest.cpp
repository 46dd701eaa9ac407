// A team's initiative, reinforcement level and statistics as the planners change them, and the
// team's dirty record that carries every change to the other machines.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ObjectiveWorld.h"
#include "campaign/Campaign.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamBonus.h"
#include "campaign/teams/TeamFile.h"
#include "platform/ByteCursor.h"

namespace {

class TeamInitiativeTest : public ObjectiveWorldTest {
 protected:
  // The slot is dereferenced without a check, so the number must be that of a team the world has
  // set up; the tests here use 1 to 3.
  static TeamClass& Team(int number) { return *TeamInfo[number]; }
  // What is marked goes out (to nobody) and is forgotten, as the senders do.
  static void Sent(TeamClass& team) {
    Bytes record(VortanEntity::kMaxDirtyRecord);
    platform::ByteWriter out(record.data(), record.size());
    team.EncodeDirty(out);
    team.ClearDirty();
  }
  static Bytes Encoded(TeamClass& team) {
    Bytes record(VortanEntity::kMaxDirtyRecord);
    platform::ByteWriter out(record.data(), record.size());
    const int size = team.EncodeDirty(out);
    // The record is cut to the bytes really written. A negative result from the encoder gives an
    // empty record here, where a plain cast to size_t would ask for an enormous one.
    record.resize(static_cast<size_t>(std::max(size, 0)));
    // Clearing after the encoding means that the next record holds only what changes from here on.
    team.ClearDirty();
    return record;
  }
  // A copy of the team as another machine holds it.
  static std::unique_ptr<TeamClass> Copy(const TeamClass& team) {
    Bytes stream(kTeamStreamRecordSize);
    platform::ByteWriter out(stream.data(), stream.size());
    // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_EQ(team.Save(out), kTeamStreamRecordSize);
    platform::ByteReader in(stream.data(), stream.size());
    // The copy holds the values of the moment of the save, so a later change of the team is a
    // difference between the two until a record is decoded into the copy.
    return std::make_unique<TeamClass>(in);
  }
};

TEST_F(TeamInitiativeTest, InitiativeIsHeldToTheScaleWhenAddedAndStoredAsGivenWhenSet) {
  TeamClass& team = Team(1);
  struct Case {
    int16_t start;
    int add;
    int16_t after;
    bool marked;
  };
  // Being brought back to the scale counts as a change: 120 + 0 gives 100 and -5 + 0 gives 0, both
  // marked, while 50 + 0 leaves the value and marks nothing. 50 + 70 = 120 ends at 100, and 50 -
  // 80 = -30 ends at 0.
  const Case cases[] = {{120, 0, 100, true}, {-5, 0, 0, true}, {50, 0, 50, false}, {50, 70, 100, true},
                        {50, -80, 0, true},  {50, 3, 53, true}};
  for (const Case& c : cases) {
    // The start value goes straight into the field, which neither clamps nor marks; the marks left
    // from the step before are then dropped, so the bit seen below comes from AddInitiative alone.
    team.Data().initiative = c.start;
    Sent(team);
    EXPECT_EQ(team.AddInitiative(c.add), c.after) << c.start << " + " << c.add;
    EXPECT_EQ(team.Data().initiative, c.after);
    EXPECT_EQ((team.PendingTeamChanges() & TeamClass::kInitiativeChange) != 0, c.marked) << c.start << " + " << c.add;
  }
  Sent(team);
  // The last case left 53, so 120 is a real change.
  team.SetInitiative(120);
  EXPECT_EQ(team.Data().initiative, 120) << "set unclamped";
  EXPECT_EQ(team.PendingTeamChanges(), TeamClass::kInitiativeChange);
  Sent(team);
  team.SetInitiative(120);
  EXPECT_EQ(team.PendingTeamChanges(), 0u) << "no change, no mark";
  EXPECT_EQ(team.AddInitiative(0), 100) << "adding nothing brings it back within the scale";
}

TEST_F(TeamInitiativeTest, ReinforcementsAndStatisticsMarkTheirOwnBits) {
  TeamClass& team = Team(2);
  team.Data().reinforcement = 3;
  Sent(team);
  team.AddReinforcement(0);
  EXPECT_EQ(team.PendingTeamChanges(), 0u);
  // 3 - 2 = 1. The pending changes are compared whole, not masked, so a second bit set by mistake
  // would fail here.
  team.AddReinforcement(-2);
  EXPECT_EQ(team.Data().reinforcement, 1);
  EXPECT_EQ(team.PendingTeamChanges(), TeamClass::kReinforcementChange);
  Sent(team);
  // The mark is set by the getter itself, which hands out a reference and cannot know whether the
  // caller writes through it; merely asking for the statistics therefore marks them.
  team.GetStatistics().aircraft = 12;
  EXPECT_EQ(team.PendingTeamChanges(), TeamClass::kStatisticsChange);
  EXPECT_EQ(team.Data().statistics.aircraft, 12);
}

TEST_F(TeamInitiativeTest, InitiativeIsTransferredBetweenExistingTeamsAndLogged) {
  const LogCapture log("campaign");
  TheLogFile.Configure("campaign all");
  Team(1).Data().initiative = 50;
  // 98 + 5 would be 103, so the receiver stops at 100, yet the giver still pays the full 5 (50 to
  // 45): the 3 points above the scale are lost, not returned.
  Team(2).Data().initiative = 98;
  TransferInitiative(1, 2, 5);
  EXPECT_EQ(Team(2).Data().initiative, 100) << "the receiver is held to 100";
  EXPECT_EQ(Team(1).Data().initiative, 45);
  EXPECT_EQ(log.Count("Transfering 5 initiative from 1 to 2."), 1);
  // First the giver is missing, then the receiver. In both calls team 2 keeps its 100 and no
  // second line is logged, so the transfer stops before either side is touched.
  TransferInitiative(6, 2, 5);
  TransferInitiative(2, 7, 5);
  EXPECT_EQ(Team(2).Data().initiative, 100) << "a missing team takes part in nothing";
  EXPECT_EQ(log.Count("Transfering"), 1);
}

// Reserves then initiative, after the entity's part bits and the team's bits.
TEST_F(TeamInitiativeTest, TheReservesAndInitiativeRecordHasItsGoldenBytes) {
  TeamClass& team = Team(3);
  Sent(team);
  team.SetSupplyReserve(0x0102);
  team.SetFuelReserve(0x0304);
  team.SetReplacementReserve(0x0506);
  team.SetInitiative(0x37);
  // Read low byte first: 0x0200 is the entity's team part, 0x0005 the team's bits (reserves 0x04
  // and initiative 0x01), then 0x0102, 0x0304 and 0x0506 as the three reserves and 0x0037 as the
  // initiative. That is 2 + 2 + 6 + 2 = 12 bytes.
  const Bytes expected = {0x00, 0x02, 0x05, 0x00, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x37, 0x00};
  EXPECT_EQ(Encoded(team), expected);
}

TEST_F(TeamInitiativeTest, EveryChangeAloneTravelsInItsBlock) {
  TeamClass& team = Team(1);
  struct Case {
    uint16_t bit;
    size_t size;
    void (*change)(TeamData&);
    bool (*same)(const TeamData&, const TeamData&);
  };
  // Each row names the bit, the size of its block, a change and the comparison that sees it. The
  // priority rows change the last element (40, 19, 35), so a block that ends one element early
  // does not pass.
  const Case cases[] = {
      {0x80, 41, [](TeamData& d) { d.missionPriority[40] = 9; },
       [](const TeamData& a, const TeamData& b) { return a.missionPriority == b.missionPriority; }},
      {0x40, 20, [](TeamData& d) { d.unitTypePriority[19] = 8; },
       [](const TeamData& a, const TeamData& b) { return a.unitTypePriority == b.unitTypePriority; }},
      {0x20, 36, [](TeamData& d) { d.objectiveTypePriority[35] = 7; },
       [](const TeamData& a, const TeamData& b) { return a.objectiveTypePriority == b.objectiveTypePriority; }},
      {0x04, 6, [](TeamData& d) { d.replacementReserve = 777; },
       [](const TeamData& a, const TeamData& b) { return a.replacementReserve == b.replacementReserve; }},
      {0x01, 2, [](TeamData& d) { d.initiative = 77; },
       [](const TeamData& a, const TeamData& b) { return a.initiative == b.initiative; }},
      {0x02, 2, [](TeamData& d) { d.reinforcement = 4; },
       [](const TeamData& a, const TeamData& b) { return a.reinforcement == b.reinforcement; }},
      {0x08, 16, [](TeamData& d) { d.statistics.fuelPercent = 42; d.statistics.aircraft = 300; },
       [](const TeamData& a, const TeamData& b) {
         return a.statistics.fuelPercent == b.statistics.fuelPercent && a.statistics.aircraft == b.statistics.aircraft;
       }},
      {0x10, 19, [](TeamData& d) { d.groundAction.strength = 33; d.groundAction.end = 123456; },
       [](const TeamData& a, const TeamData& b) {
         return a.groundAction.strength == b.groundAction.strength && a.groundAction.end == b.groundAction.end;
       }},
      {0x100, 28, [](TeamData& d) { d.offensive.level = 5; d.offensive.next = 99; },
       [](const TeamData& a, const TeamData& b) { return a.offensive.level == b.offensive.level && a.offensive.next == b.offensive.next; }},
      {0x200, 28, [](TeamData& d) { d.defence.SetUnderAttack(1); d.defence.start = 55; },
       [](const TeamData& a, const TeamData& b) { return a.defence.UnderAttack() == b.defence.UnderAttack() && a.defence.start == b.defence.start; }},
      {0x400, 25, [](TeamData& d) { d.relations[6] = Relation::hostile; d.members[5] = 1; },
       [](const TeamData& a, const TeamData& b) { return a.relations == b.relations && a.members == b.members; }},
  };
  for (const Case& c : cases) {
    Sent(team);
    // The copy must be taken before the change; taken after it, it would hold the new value
    // already and the decoding would prove nothing.
    const auto copy = Copy(team);
    c.change(team.Data());
    // Writing through Data() marks nothing, so the bit is set by hand.
    team.MakeTeamDirty(c.bit, 1);
    const Bytes record = Encoded(team);
    // Two bytes of entity bits and two of team bits come before the block: the mission priorities,
    // for example, give 4 + 41 = 45.
    ASSERT_EQ(record.size(), 4 + c.size) << std::hex << c.bit;
    EXPECT_EQ(record[2] | record[3] << 8, c.bit);
    // Guards the last check of the loop: if the change happened to write the value already there,
    // the copy would match without having decoded anything.
    EXPECT_FALSE(c.same(team.Data(), copy->Data())) << "the copy has not seen it yet";
    ASSERT_EQ(copy->DecodeDirty(record.data(), record.size()), static_cast<int>(record.size())) << std::hex << c.bit;
    EXPECT_TRUE(c.same(team.Data(), copy->Data())) << std::hex << c.bit;
  }
}

TEST_F(TeamInitiativeTest, AMembershipChangeRedrawsTheOwnershipMap) {
  TeamClass& team = Team(2);
  Sent(team);
  const auto copy = Copy(team);
  // With the grid freed first, a filled grid at the end can only have been drawn after this point.
  TheCampaign.FreeMapGrids();
  ASSERT_TRUE(TheCampaign.OwnershipGrid.empty());
  team.StoreRelation(5, Relation::war);
  team.MakeTeamDirty(kTeamRelationsChange, 1);
  const Bytes record = Encoded(team);
  ASSERT_GT(copy->DecodeDirty(record.data(), record.size()), 0);
  EXPECT_EQ(copy->RelationTo(5), Relation::war);
  EXPECT_FALSE(TheCampaign.OwnershipGrid.empty());
}

// Records from another machine are checked whole before anything is taken.
TEST_F(TeamInitiativeTest, ShortUnknownAndOutOfRangeRecordsAreRefused) {
  const LogCapture log("mp");
  TeamClass& team = Team(1);
  Sent(team);
  const auto copy = Copy(team);
  team.SetSupplyReserve(4321);
  team.SetInitiative(66);
  const Bytes whole = Encoded(team);
  // The whole record is 12 bytes and loses its last one, so the reserves are complete and only the
  // initiative is cut. A decoder that stored blocks while reading would already have taken 4321.
  const Bytes shortRecord(whole.begin(), whole.end() - 1);
  EXPECT_EQ(copy->DecodeDirty(shortRecord.data(), shortRecord.size()), 0);
  EXPECT_NE(copy->Data().supplyReserve, 4321) << "nothing taken from a refused record";

  const Bytes unknown = {0x00, 0x02, 0x01, 0x08, 0x10, 0x00};  // initiative and an unknown 0x800
  EXPECT_EQ(copy->DecodeDirty(unknown.data(), unknown.size()), 0);
  EXPECT_NE(copy->Data().initiative, 0x10);
  // The record names 0x0801, but the log tells only the part that is not known, 0x0800.
  EXPECT_EQ(log.Count("names unknown changes 0x0800"), 1) << log.Text();

  Bytes membership = {0x00, 0x02, 0x00, 0x04, 8};  // team byte 8
  // Filled up to the full 4 + 25 bytes, so the length is right and the team byte alone decides.
  membership.resize(4 + 25, 0);
  EXPECT_EQ(copy->DecodeDirty(membership.data(), membership.size()), 0);
  // The same record with 7, the highest team number, is taken whole: the limit lies between 7 and
  // 8.
  membership[4] = 7;
  EXPECT_EQ(copy->DecodeDirty(membership.data(), membership.size()), static_cast<int>(membership.size()));
  EXPECT_EQ(copy->GetTeamByte(), 7);
}

}  // namespace
