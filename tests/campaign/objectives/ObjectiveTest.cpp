/*
 * Checks an objective's stored forms and its relations to other objectives. A town record written
 * byte by byte is the reference for reading, saving, the library's factory and older versions;
 * deltas and whole files are then encoded, applied to reset or removed objectives and compared.
 * The remaining tests cover packed feature statuses, links between objectives and the choice of a
 * parent. Objectives refer to each other by id through the database, so a test that loads one
 * again removes the earlier one first.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ObjectiveWorld.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/objectives/ObjectiveFiles.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

using ObjectiveTest = ObjectiveWorldTest;

// A town of 5 features (2 status bytes), one link, radar arcs, at version 85:
//   id 0x1234:0a000001, type kTownObjective, cell (12, 34), owner 2, campaign id 77; last repair
//   0x01020304, visits 3, rate sum 1.5, points 9, flags 0x100001, state bytes 7 8 9; feature 4
//   destroyed; priority 60, name index 5, parent 0x99:0a000001, home owner 1; a link to 0x55
//   with costs 1..8; arcs 1000 .. 8000.
Bytes HandWrittenTown() {
  // The tests below cut and erase by offset, so the layout matters: the base fields fill bytes 0
  // to 28, the repair fields start at 29, the flags at 45, the feature statuses at 52, the
  // priority at 55, the link count at 67 and the arc flag at 84.
  ByteList b;
  b.U32(0x1234).U32(0x0A000001).U16(kTownObjective).U16(12).U16(34).F32(0.0f).U32(0).U16(0).U16(0).U8(2).U16(77);
  b.U32(0x01020304).U32(3).F32(1.5f).U32(9).U32(0x100001).U8(7).U8(8).U8(9);
  // Five features at two bits each need two bytes. Feature 4 is the lowest pair of the second
  // byte, so 0x03 there marks it destroyed.
  b.U8(2).U8(0x00).U8(0x03);
  b.U8(60).U16(5).U32(0x99).U32(0x0A000001).U8(1);
  b.U8(1).U8(1).U8(2).U8(3).U8(4).U8(5).U8(6).U8(7).U8(8).U32(0x55).U32(0x0A000001);
  b.U8(1);
  for (int i = 1; i <= 8; ++i) b.F32(1000.0f * i);
  return b.bytes;
}

TEST_F(ObjectiveTest, TheRecordIsReadAsTheHandWrittenBytesAndWrittenBackTheSame) {
  const Bytes bytes = HandWrittenTown();
  // Base fields, the objective's own fields, the link count and arc flag, one link of 16 bytes,
  // and eight floats: 117 in all.
  ASSERT_EQ(bytes.size(), 29u + 38 + 2 + 16 + 32);
  ObjectiveClass* town = Make(bytes);
  EXPECT_EQ(town->GetCampID(), 77);
  EXPECT_EQ(town->GetLastRepairTime(), 0x01020304u);
  EXPECT_EQ(town->GetRepairVisits(), 3);
  EXPECT_FLOAT_EQ(town->GetRepairRateSum(), 1.5f);
  EXPECT_EQ(town->GetRepairPoints(), 9);
  EXPECT_EQ(town->GetObjectiveFlags(), 0x100001u);
  EXPECT_EQ(town->GetStateByte(2), 9);
  EXPECT_EQ(town->GetFeatureStatus(4), FeatureStatus::destroyed);
  EXPECT_EQ(town->GetFeatureStatus(3), FeatureStatus::intact);
  EXPECT_EQ(town->GetObjectivePriority(), 60);
  EXPECT_EQ(town->GetNameIndex(), 5);
  EXPECT_EQ(town->GetParentId(), VU_ID(0x99, 0x0A000001));
  EXPECT_EQ(town->GetHomeOwner(), 1);
  ASSERT_EQ(town->NumLinks(), 1);
  EXPECT_EQ(town->GetLink(0)->costs[7], 8);
  EXPECT_EQ(town->GetLink(0)->id, VU_ID(0x55, 0x0A000001));
  ASSERT_TRUE(town->HasRadarArcs());
  EXPECT_FLOAT_EQ((*town->RadarArcs())[7], 8000.0f);
  // Feature 4 (value 30) destroyed: the status is recomputed, not read.
  EXPECT_EQ(town->GetStatus(), 70);
  // The buffer is sized from the record, so the announced size, the count returned by the save and
  // the bytes themselves must all agree.
  EXPECT_EQ(town->SaveSize(), static_cast<int>(bytes.size()));
  Bytes written(bytes.size());
  platform::ByteWriter out(written.data(), written.size());
  EXPECT_EQ(town->Save(out), static_cast<int>(bytes.size()));
  EXPECT_EQ(written, bytes);
}

// Another machine's objective: the library's factory makes it from the record alone and leaves
// entering it to the library; a record with bytes left over, or filed under another type, is none.
TEST_F(ObjectiveTest, AReceivedRecordMakesTheObjectiveAndAnyOtherRecordIsRefused) {
  const Bytes bytes = HandWrittenTown();
  VuEntity* made = CreateObjectiveFromRecord(kTownObjective, static_cast<uint16_t>(bytes.size()), bytes.data());
  ASSERT_NE(made, nullptr);
  auto* town = static_cast<ObjectiveClass*>(made);
  EXPECT_EQ(town->GetCampID(), 77);
  EXPECT_EQ(town->NumLinks(), 1);
  // The factory has not entered the objective in the database, so the test still owns it and
  // deletes it itself.
  EXPECT_EQ(vuDatabase->Find(town->Id()), nullptr);
  delete town;

  LogCapture log("campaign");
  Bytes longer = bytes;
  longer.push_back(0);
  EXPECT_EQ(CreateObjectiveFromRecord(kTownObjective, static_cast<uint16_t>(longer.size()), longer.data()), nullptr);
  // Looked at before the next two refusals, so the message can only come from the record with the
  // extra byte.
  EXPECT_NE(log.Text().find("does not read back"), std::string::npos) << log.Text();
  // The record names the town type in its own bytes, which contradicts the type passed beside it.
  EXPECT_EQ(CreateObjectiveFromRecord(kAirbaseObjective, static_cast<uint16_t>(bytes.size()), bytes.data()), nullptr);
  // 20 bytes end inside the 29 bytes of base fields.
  EXPECT_EQ(CreateObjectiveFromRecord(kTownObjective, 20, bytes.data()), nullptr);
}

// Older versions lack fields; the reader leaves them at their defaults.
TEST_F(ObjectiveTest, OlderRecordsLeaveTheFieldsTheyLackAtTheirDefaults) {
  struct Case {
    int version;
    size_t dropAt, dropSize;  // bytes of the current record an older one lacks
    bool flags16;
  };
  const Case cases[] = {
      {83, 41, 4, false},   // no repair points
      {75, 33, 12, false},  // no visits, rate sum or points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Bytes bytes = HandWrittenTown();
    // Version 83 loses bytes 41 to 44, the repair points. Version 75 loses 33 to 44: visits, rate
    // sum and points. The priority checked below lies behind the gap, so it reads 60 only if the
    // reader skipped exactly the absent fields.
    bytes.erase(bytes.begin() + static_cast<long>(c.dropAt), bytes.begin() + static_cast<long>(c.dropAt + c.dropSize));
    ObjectiveClass* town = Make(bytes, c.version);
    EXPECT_EQ(town->GetRepairPoints(), 0);
    EXPECT_EQ(town->GetRepairVisits(), c.version < 76 ? 0 : 3);
    EXPECT_EQ(town->GetObjectivePriority(), 60);
    // Each round makes an objective with the same id, so this one must leave the database before
    // the next is made.
    vuDatabase->Remove(town);
  }
  // Version 19: no radar-arc flag; version 1: 16-bit flags.
  Bytes old = HandWrittenTown();
  // Takes off the arc flag and the eight floats, 1 + 32 bytes. The erasures that follow go from
  // the back to the front, so that the offsets still to be used stay valid.
  old.resize(old.size() - 33);
  old.erase(old.begin() + 47, old.begin() + 49);  // the flags' high half
  old.erase(old.begin() + 33, old.begin() + 45);
  old.erase(old.begin() + 14, old.begin() + 18);
  ObjectiveClass* oldest = Make(old, 1);
  EXPECT_FALSE(oldest->HasRadarArcs());
  // The flags 0x100001 are stored low byte first, so without their high half only 0x0001 is left.
  EXPECT_EQ(oldest->GetObjectiveFlags(), 1u);
  EXPECT_EQ(oldest->NumLinks(), 1);
}

TEST_F(ObjectiveTest, AShortRecordFailsTheStream) {
  const Bytes bytes = HandWrittenTown();
  // The cuts fall one byte into the last repair time, inside the parent id and one byte before the
  // end of the last arc, so early, middle and final fields are each seen to fail.
  for (size_t cut : {size_t{30}, size_t{60}, bytes.size() - 1}) {
    platform::ByteReader in(bytes.data(), cut);
    ObjectiveClass objective(in, 85);
    EXPECT_TRUE(in.Failed()) << cut;
  }
}

TEST_F(ObjectiveTest, FeatureStatusesPackFourToAByteAndIndicesBeyondTheCountAnswerZero) {
  ObjectiveClass* town = MakeObjective(0x10, kTownObjective, 10, 10, 1, 50);
  EXPECT_EQ(town->FeatureStatusBytes().size(), 2u);
  town->StoreFeatureStatus(4, FeatureStatus::damaged);
  EXPECT_EQ(town->FeatureStatusBytes()[1], 0x02);
  // Feature 1 is the second pair of bits in byte 0: 3 shifted left by 2 is 0x0C.
  town->StoreFeatureStatus(1, FeatureStatus::destroyed);
  EXPECT_EQ(town->FeatureStatusBytes()[0], 0x0C);
  // Two bytes have room for eight statuses, so index 5 would fit the storage. It is the feature
  // count that has to stop it.
  town->StoreFeatureStatus(5, FeatureStatus::destroyed);  // beyond the 5 features: nothing
  EXPECT_EQ(town->GetFeatureStatus(5), 0);
  EXPECT_EQ(town->GetFeatureValue(5), 0);
  EXPECT_EQ(town->GetFeatureValue(-1), 0);
  EXPECT_EQ(town->GetFeatureClassIndex(99), 0);
  float x = 0, y = 0, z = 0;
  EXPECT_FALSE(town->GetFeatureOffset(7, &x, &y, &z));
  EXPECT_TRUE(town->GetFeatureOffset(0, &x, &y, &z));
  EXPECT_FLOAT_EQ(town->GetMaxFeatureDistance(), 50.0f);
  // Values 10, 50, 50, 0, 30: feature 1 destroyed, so the first 50 left is feature 2.
  EXPECT_EQ(town->GetMostValuableFeature(), 2);
  // A nonzero entry excludes the feature of that index. With 1 destroyed and 2 taken, the values
  // 10, 0 and 30 remain, so feature 4 wins although it is damaged. Without the array the answer is
  // 0.
  const uint8_t taken[5] = {0, 0, 1, 0, 0};
  EXPECT_EQ(town->GetBestIntactFeature(taken), 4);
  EXPECT_EQ(town->GetBestIntactFeature(nullptr), 0);
}

// Both objectives are made the same way; the town, which has features, starts aggregated.
TEST_F(ObjectiveTest, AnObjectiveWithoutFeaturesIsDeaggregatedAndAwakeAtOnce) {
  ObjectiveClass* depot = MakeObjective(0x11, kDepotObjective, 10, 10, 1, 50);
  EXPECT_FALSE(depot->IsAggregate());
  EXPECT_TRUE(depot->IsAwake());
  ObjectiveClass* town = MakeObjective(0x12, kTownObjective, 12, 10, 1, 50);
  EXPECT_TRUE(town->IsAggregate());
}

TEST_F(ObjectiveTest, TheEffectiveRateTreatsARateOfZeroAsOneWithoutChangingTheClassData) {
  ObjectiveClass* airbase = MakeObjective(0x13, kAirbaseObjective, 10, 10, 1, 50);
  ObjectiveClass* town = MakeObjective(0x14, kTownObjective, 14, 10, 1, 50);
  EXPECT_EQ(airbase->GetScaledRate(), 4);
  // Integer arithmetic: 4 * 124 / 100 is 4. For the town the rate 0 counts as 1, giving 199 / 100
  // = 1; used as it is, 0 would be a divisor. The class data is shared by the objectives of a
  // type, so the substitute must not be stored there.
  EXPECT_EQ(airbase->GetEffectiveRate(), 4 * (100 + 100 / 4 - 1) / 100);
  EXPECT_EQ(town->GetEffectiveRate(), 1 * (100 + 100 - 1) / 100);
  EXPECT_EQ(town->GetObjectiveClassData()->RateValue, 0);
  Calls();
}

TEST_F(ObjectiveTest, ALinkToAVanishedObjectiveIsPrunedAfterTheWalkWithAWarning) {
  MakeObjective(0x21, kTownObjective, 11, 10, 1, 10);
  MakeObjective(0x23, kTownObjective, 13, 10, 1, 10);
  ObjectiveClass* hub = MakeObjective(0x20, kTownObjective, 10, 10, 1, 10, {0x21, 0x22, 0x23});
  LogCapture log("campaign");
  std::vector<int> visited;
  hub->ForEachLinkedObjective([&](ObjectiveClass* linked, int i) {
    visited.push_back(i);
    EXPECT_NE(linked, nullptr);
  });
  // The missing 0x22 is passed over but keeps its place until the walk is done, so the last link
  // still reports index 2. Afterwards it moves up to index 1.
  EXPECT_EQ(visited, (std::vector<int>{0, 2}));
  EXPECT_EQ(hub->NumLinks(), 2);
  EXPECT_EQ(hub->GetLink(1)->id, IdOf(0x23));
  // The log prints the numbers in decimal: 34 is 0x22 and 32 is 0x20.
  EXPECT_NE(log.Text().find("Removed link from objective #34 to base objective #32"), std::string::npos);
  EXPECT_EQ(hub->GetLinkedObjective(5), nullptr);
}

TEST_F(ObjectiveTest, ChildListsFollowTheLinksWithinTheLevels) {
  // A chain 0x30 - 0x31 - 0x32 - 0x33.
  MakeObjective(0x33, kTownObjective, 13, 10, 1, 10, {0x32});
  // Links hold ids, not pointers, so an objective may name a neighbour that is made later.
  MakeObjective(0x32, kTownObjective, 12, 10, 1, 10, {0x31, 0x33});
  MakeObjective(0x31, kTownObjective, 11, 10, 1, 10, {0x30, 0x32});
  ObjectiveClass* start = MakeObjective(0x30, kTownObjective, 10, 10, 1, 10, {0x31});
  for (const auto& [levels, expected] : {std::pair<int, size_t>{0, 1}, {1, 2}, {2, 3}, {5, 4}}) {
    VortanPrivateList* list = BuildChildList(start, levels, 0);
    ASSERT_NE(list, nullptr);
    // Level 0 is the start alone, and each level adds one step of the chain until its four members
    // are used up. The links run both ways, yet an objective is listed once.
    EXPECT_EQ(Members(list).size(), expected) << levels;
    // The caller owns the returned list.
    delete list;
  }
  EXPECT_EQ(BuildChildList(nullptr, 2, 0), nullptr);
}

TEST_F(ObjectiveTest, PrimaryObjectivesHaveNoParentAndSecondaryOnesTakeTheBestPrimary) {
  // Team 1 at war with 2; team 3 allied with 1. Cities of type 8 are primary above 75.
  CampBaseClass* farAlly = MakeObjective(0x40, kTownObjective, 10, 40, 3, 100);
  (void)farAlly;
  // The class table is indexed by entity type less 100. The entry is shared, so the change also
  // reaches the town made above.
  gClassTables.entries[kTownObjective - 100].vuClassData.classInfo[VU_TYPE] = 8;
  ObjectiveClass* near = MakeObjective(0x41, kTownObjective, 10, 12, 1, 90);
  ObjectiveClass* secondary = MakeObjective(0x42, kTownObjective, 10, 10, 1, 50);
  ObjectiveClass* primary = AsObjective(FindObjectiveById(IdOf(0x40)));
  ASSERT_TRUE(primary->IsPrimary());
  ASSERT_TRUE(secondary->IsSecondary());
  // The search for a primary parent goes through this list, so the candidates have to be entered
  // by hand.
  POList->LooseInsert(primary);
  POList->LooseInsert(near);
  primary->FindParent();
  EXPECT_EQ(primary->GetParentId(), vuNullId);
  // Allied and near (d 2 / 2 = 1, score 1 / 0.9 = 1) beats allied and far (30 / 2 / 1.0 = 15).
  secondary->FindParent();
  EXPECT_EQ(secondary->GetParentId(), near->Id());
  EXPECT_EQ(secondary->GetPrimaryObjective(), near);
  // Neutral primaries count at 9999 x 100 / priority: only one above priority 100 qualifies.
  secondary->SetOwner(2);
  // The secondary now belongs to team 2 and the primaries to teams 3 and 1, so both relations must
  // be neutral.
  Relate(2, 3, Relation::neutral);
  Relate(1, 2, Relation::neutral);
  // Finding no candidate also clears the parent set earlier.
  secondary->FindParent();
  EXPECT_EQ(secondary->GetParentId(), vuNullId);
  // At priority 100 the score is 9999, which does not qualify; at 200 it falls to about 5000. The
  // nearer primary, at 90, stays at 11110.
  primary->SetObjectivePriority(200);
  secondary->FindParent();
  EXPECT_EQ(secondary->GetParentId(), primary->Id());
}

TEST_F(ObjectiveTest, TheBestSecondaryIsADirectLinkBeforeAnythingFurther) {
  gClassTables.entries[kTownObjective - 100].vuClassData.classInfo[VU_TYPE] = 28;
  MakeObjective(0x53, kTownObjective, 13, 10, 1, 99, {0x52});   // secondary, three links away
  MakeObjective(0x52, kTownObjective, 12, 10, 1, 10, {0x51, 0x53});
  MakeObjective(0x51, kTownObjective, 11, 10, 1, 45, {0x50, 0x52});  // secondary, linked
  ObjectiveClass* start = MakeObjective(0x50, kBridgeObjective, 10, 10, 1, 10, {0x51});
  start->FindParent();
  // The direct link wins with priority 45 against 99 further along the chain: distance in links is
  // decided before priority.
  EXPECT_EQ(start->GetParentId(), IdOf(0x51));
  // Without the direct one, the distant one at depth 2 (three links) is found.
  AsObjective(FindObjectiveById(IdOf(0x51)))->SetObjectivePriority(10);
  start->FindParent();
  EXPECT_EQ(start->GetParentId(), IdOf(0x53));
  // A depth of 1 stops short of 0x53, and 0x52 with its priority of 10 is no candidate, so the
  // parent found before is dropped.
  SetParentSearchDepth(1);
  start->FindParent();
  EXPECT_EQ(start->GetParentId(), vuNullId);
}

TEST_F(ObjectiveTest, DeltasRoundTripAndAnUnknownObjectiveInTheMiddleIsSkipped) {
  ObjectiveClass* a = MakeObjective(0x60, kTownObjective, 10, 10, 1, 10);
  ObjectiveClass* b = MakeObjective(0x61, kTownObjective, 11, 10, 1, 10);
  ObjectiveClass* c = MakeObjective(0x62, kTownObjective, 12, 10, 1, 10);
  for (ObjectiveClass* o : {a, b, c}) {
    // The mark selects the objective for the delta block; the changes after it are what the block
    // must carry.
    o->SetObjectiveMark(true);
    o->StoreFeatureStatus(2, FeatureStatus::destroyed);
    o->SetOwner(2);
    o->SetStateByte(0, 5);
  }
  const Bytes block = EncodeObjectiveDeltas(nullptr);
  EXPECT_EQ(block[0], 3);
  // Everything is set back, so the values checked later can only have come from the block.
  for (ObjectiveClass* o : {a, b, c}) {
    o->StoreFeatureStatus(2, FeatureStatus::intact);
    o->SetOwner(1);
    o->SetStateByte(0, 0);
  }
  vuDatabase->Remove(b);
  LogCapture log("campaign");
  platform::ByteReader in(block.data(), block.size());
  // The record of the removed objective lies between the others. The reader has to pass over its
  // full length, or the one for c would be read from the wrong place. Only applied records are
  // counted.
  EXPECT_EQ(ApplyObjectiveDeltas(in, 85, "test block"), 2);
  for (ObjectiveClass* o : {a, c}) {
    EXPECT_EQ(o->GetFeatureStatus(2), FeatureStatus::destroyed);
    EXPECT_EQ(o->GetOwner(), 2);
    EXPECT_EQ(o->GetStateByte(0), 5);
  }
  EXPECT_NE(log.Text().find("test block: objective delta"), std::string::npos);
  EXPECT_NE(log.Text().find("does not exist: skipped"), std::string::npos);
}

TEST_F(ObjectiveTest, ADeltaRecordIsTheHandWrittenBytesAndOneBeforeVersion64CarriesOneStatusByte) {
  ObjectiveClass* town = MakeObjective(0x70, kTownObjective, 10, 10, 1, 10);
  town->SetLastRepairTime(0x11223344);
  town->SetOwner(3);
  town->StoreFeatureStatus(4, FeatureStatus::damaged);
  ByteList expected;
  expected.U32(0x11223344).U32(0).F32(0.0f).U32(0).U8(3).U8(0).U8(0).U8(0).U8(2).U8(0).U8(0x02);
  // Four fields of 4 bytes, the owner, three state bytes, the status count and two status bytes:
  // 16 + 1 + 3 + 1 + 2.
  ASSERT_EQ(town->GetDeltaSize(), 23);
  Bytes written(23);
  platform::ByteWriter out(written.data(), written.size());
  ASSERT_TRUE(town->WriteDelta(out));
  EXPECT_EQ(written, expected.bytes);

  ByteList old;
  old.U32(5).U8(2).U8(1).U8(1).U8(1).U8(2).U8(0xFF);  // version 63: no repair fields, one byte
  platform::ByteReader in(old.bytes.data(), old.bytes.size());
  ASSERT_TRUE(town->ReadDelta(in, 63));
  // The old record gives a count of 2 but carries one status byte. Nothing left over and no
  // failure show that one was read.
  EXPECT_EQ(in.Left(), 0u);
  // The byte the record lacks is cleared: it held 0x02 from the damaged feature 4.
  EXPECT_EQ(town->FeatureStatusBytes(), (Bytes{0xFF, 0x00}));
  EXPECT_EQ(town->GetOwner(), 2);
}

TEST_F(ObjectiveTest, TheObjectivesFileRoundTripsAndADamagedOneIsReportedByNameAndRecord) {
  MakeObjective(0x80, kTownObjective, 10, 10, 1, 10, {0x81});
  MakeObjective(0x81, kAirbaseObjective, 11, 10, 2, 20, {0x80});
  std::vector<ObjectiveClass*> all;
  for (uint32_t n : {0x80u, 0x81u}) all.push_back(AsObjective(FindObjectiveById(IdOf(n))));
  all[0]->SetObjectiveMark(true);
  const Bytes file = EncodeObjectivesFile(all);
  // Writing the full file clears the mark, since the file now holds what a delta would have
  // carried.
  EXPECT_EQ(all[0]->BaseLocalFlags() & CampLocalFlag::objectiveMark, 0);
  EXPECT_EQ(EncodeObjectiveDeltas(nullptr)[0], 0);  // written: no marks, no deltas
  // The file carries the same ids, so the originals have to go before it is decoded.
  for (ObjectiveClass* o : all) vuDatabase->Remove(o);
  EXPECT_EQ(DecodeObjectivesFile(file.data(), file.size(), 85, "Test.obj"), 2);
  ObjectiveClass* airbase = AsObjective(FindObjectiveById(IdOf(0x81)));
  ASSERT_NE(airbase, nullptr);
  EXPECT_TRUE(airbase->IsAggregate());
  EXPECT_EQ(airbase->GetOwner(), 2);
  EXPECT_EQ(airbase->NumLinks(), 1);
  Calls();

  for (ObjectiveClass* o : {airbase, AsObjective(FindObjectiveById(IdOf(0x80)))}) vuDatabase->Remove(o);
  Bytes damaged = file;
  damaged[2] = static_cast<uint8_t>(damaged[2] + 40);  // the body claims 40 bytes more
  LogCapture log("campaign");
  // The answer is -1 rather than a count, and the file name passed in is what identifies the
  // damaged file in the log.
  EXPECT_EQ(DecodeObjectivesFile(damaged.data(), damaged.size(), 85, "Test.obj"), -1);
  EXPECT_NE(log.Text().find("Test.obj"), std::string::npos);
  EXPECT_EQ(DecodeObjectivesFile(file.data(), 5, 85, "Short.obj"), -1);
  EXPECT_NE(log.Text().find("Short.obj"), std::string::npos);
}

}  // namespace
