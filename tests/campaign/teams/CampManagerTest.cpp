/*
 * Exercises the campaign managers through a small test subclass registered as the maker for
 * domains 2 to 4. One test takes a manager through its stream and file forms byte by byte. Another
 * follows the team's slot and the reference counts as managers enter and leave the database. The
 * last sends a new team's managers through the teams file and back, then cuts the file short. The
 * makers are global state, so the fixture registers them before each test and clears them
 * afterwards.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ObjectiveWorld.h"
#include "campaign/teams/CampManager.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamFile.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuDatabase.h"

namespace {

// A manager of the tests: the base's fields and a two-byte mark in both forms.
class MarkedManager : public CampManagerClass {
 public:
  MarkedManager(uint16_t type, uint8_t team) : CampManagerClass(type, team) {}
  // The base constructor consumes its header first, which leaves the reader at the mark. The order
  // must match Save, or the mark would be read from header bytes.
  explicit MarkedManager(platform::ByteReader& stream) : CampManagerClass(stream) { mark = stream.U16(); }
  // The unnamed int takes the file version and only tells this constructor from the stream one;
  // the FromFile tag picks the base's shorter file header.
  MarkedManager(platform::ByteReader& file, int) : CampManagerClass(file, FromFile{}) { mark = file.U16(); }
  int SaveSize() const override { return kStreamHeaderSize + 2; }
  int Save(platform::ByteWriter& out) const override {
    // A return of 0 means failure, so a base that could not write ends the save before the mark is
    // added.
    if (CampManagerClass::Save(out) == 0) return 0;
    out.U16(mark);
    return out.Failed() ? 0 : SaveSize();
  }
  void AppendFileBlock(std::vector<uint8_t>& out) const override {
    CampManagerClass::AppendFileBlock(out);
    // Low byte first, the order in which U16 reads it back: 0x4455 is stored as 0x55, 0x44.
    out.push_back(static_cast<uint8_t>(mark));
    out.push_back(static_cast<uint8_t>(mark >> 8));
  }
  uint16_t mark = 0;
};

// The three ways a manager comes into being: new for a team, from a stream record and from a teams
// file. Each returns an object made with new, which the caller takes over.
constexpr CampManagerMakers kMarkedMakers{
    [](uint16_t type, uint8_t team) -> CampManagerClass* { return new MarkedManager(type, team); },
    [](uint16_t, platform::ByteReader& in) -> CampManagerClass* { return new MarkedManager(in); },
    [](platform::ByteReader& in, int version) -> CampManagerClass* { return new MarkedManager(in, version); },
};

class CampManagerTest : public ObjectiveWorldTest {
 protected:
  void SetUp() override {
    ObjectiveWorldTest::SetUp();
    gClassTables.entries[0].vuClassData.classInfo[VU_DOMAIN] = 0;  // keys (1, 3, 1) find the team class only
    for (int domain = 2; domain <= 4; ++domain) SetCampManagerMakers(domain, kMarkedMakers);
  }
  void TearDown() override {
    // Empty makers unregister the domains, so no later fixture gets a MarkedManager by accident.
    for (int domain = 2; domain <= 4; ++domain) SetCampManagerMakers(domain, {});
    ObjectiveWorldTest::TearDown();
  }
  static MarkedManager* Insert(uint16_t type, uint8_t team, uint16_t mark = 0) {
    auto* manager = new MarkedManager(type, team);
    manager->mark = mark;
    // Insertion is what puts a manager into its team's slot, so the mark is set beforehand.
    EXPECT_EQ(vuDatabase->SilentInsert(manager), 1);
    return manager;
  }
};

TEST_F(CampManagerTest, HeadersAreLaidOutFieldByFieldAndTheFactoryMakesByDomain) {
  // A hand-written stream record is read field by field and written back the same.
  const Bytes stream = ByteList{}
                           .U32(0x01020304).U32(0x0A0B0C0D).U32(0x11).U32(0x22)
                           .U16(kGroundManagerEntity).U16(0xBEEF).U8(5).U16(0x4455).bytes;
  // The record is 23 bytes: two ids of 8, type and flags of 2 each, one byte of team, and the
  // mark.
  VuEntity* copy = CreateCampManagerFromRecord(kGroundManagerEntity, static_cast<uint16_t>(stream.size()), stream.data());
  ASSERT_NE(copy, nullptr);
  auto* received = static_cast<MarkedManager*>(copy);
  EXPECT_EQ(received->Id(), VU_ID(0x01020304, 0x0A0B0C0D));
  EXPECT_EQ(received->OwnerId(), VU_ID(0x11, 0x22));
  EXPECT_EQ(received->Type(), kGroundManagerEntity);
  EXPECT_EQ(received->managerFlags, 0xBEEF);
  EXPECT_EQ(received->owner, 5);
  EXPECT_EQ(received->GetTeam(), 5);
  EXPECT_EQ(received->mark, 0x4455);
  EXPECT_EQ(received->Task(), 0);
  Bytes saved(received->SaveSize());
  platform::ByteWriter out(saved.data(), saved.size());
  ASSERT_EQ(received->Save(out), CampManagerClass::kStreamHeaderSize + 2);
  EXPECT_EQ(saved, stream);
  Bytes file;
  received->AppendFileBlock(file);
  // The file form leaves out the owner's id, so its header is 13 bytes against 21 in the stream.
  EXPECT_EQ(file, ByteList{}.U32(0x01020304).U32(0x0A0B0C0D).U16(kGroundManagerEntity).U16(0xBEEF).U8(5).U16(0x4455).bytes);
  // The copy was never inserted into the database, so the test still owns it and must delete it.
  delete copy;

  // Domain 5 makes nothing; a short or a long record nothing.
  EXPECT_EQ(CreateCampManagerFromRecord(kStrayManagerEntity, static_cast<uint16_t>(stream.size()), stream.data()),
            nullptr);
  // 20 bytes end inside the 21-byte header, before the team byte.
  EXPECT_EQ(CreateCampManagerFromRecord(kGroundManagerEntity, 20, stream.data()), nullptr);
  {
    LogCapture log("campaign");
    Bytes longer = stream;
    // One byte too many is refused as well: a record has to be used up exactly.
    longer.push_back(0);
    EXPECT_EQ(CreateCampManagerFromRecord(kGroundManagerEntity, static_cast<uint16_t>(longer.size()), longer.data()),
              nullptr);
    EXPECT_NE(log.Text().find("does not read back"), std::string::npos);
  }

  // Domain 1 makes a team of its stream record; an unregistered domain nothing, reported.
  Bytes teamRecord(kTeamStreamRecordSize);
  platform::ByteWriter teamOut(teamRecord.data(), teamRecord.size());
  ASSERT_EQ(TeamInfo[2]->Save(teamOut), kTeamStreamRecordSize);
  VuEntity* team = CreateCampManagerFromRecord(kTeamEntity, kTeamStreamRecordSize, teamRecord.data());
  ASSERT_NE(team, nullptr);
  EXPECT_TRUE(static_cast<VortanEntity*>(team)->IsTeam());
  EXPECT_EQ(static_cast<TeamClass*>(team)->GetTeamNumber(), 2);
  delete team;
  // Leaves domain 3 without a maker for the rest of this test; the same record that worked above
  // now makes nothing.
  SetCampManagerMakers(3, {});
  EXPECT_EQ(CreateCampManagerFromRecord(kGroundManagerEntity, static_cast<uint16_t>(stream.size()), stream.data()),
            nullptr);
  // Just one call is recorded, for the unregistered domain. The refused records above add none.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GroundTaskingManagerClass"}));
}

TEST_F(CampManagerTest, AManagerTakesItsTeamsSlotWhileInTheDatabaseAndASecondReplacesTheFirst) {
  MarkedManager* first = Insert(kAirManagerEntity, 1);
  EXPECT_EQ(TeamInfo[1]->AirManager, first);
  EXPECT_EQ(first->RefCount(), 2);  // the database's and its own
  MarkedManager* second = Insert(kAirManagerEntity, 1);
  EXPECT_EQ(TeamInfo[1]->AirManager, second);
  EXPECT_EQ(first->RefCount(), 1);  // released its own; the database keeps it
  MarkedManager* naval = Insert(kNavalManagerEntity, 1);
  // The stray manager's domain has no slot in the team, yet it still holds a reference of its own,
  // which has to be given up on removal.
  MarkedManager* stray = Insert(kStrayManagerEntity, 1);
  EXPECT_EQ(TeamInfo[1]->NavalManager, naval);
  EXPECT_EQ(TeamInfo[1]->GroundManager, nullptr);

  // Held here so that the counts stay readable after the removals.
  for (MarkedManager* manager : {first, second, naval, stray}) VuReferenceEntity(manager);

  // The replaced one leaving keeps its successor in the slot and gives nothing up twice; the others
  // give up their own reference, with or without a team.
  vuDatabase->Remove(first);
  EXPECT_EQ(TeamInfo[1]->AirManager, second);
  vuDatabase->Remove(second);
  EXPECT_EQ(TeamInfo[1]->AirManager, nullptr);
  vuDatabase->Remove(stray);
  // Emptying the slot and then the team entry makes the naval manager leave with no team to look
  // up.
  TeamInfo[1]->NavalManager = nullptr;
  TeamInfo[1] = nullptr;
  vuDatabase->Remove(naval);
  // The counts are compared with each other, not with a fixed number, so the test does not depend
  // on when the database drops its own reference. A manager that released twice, or not at all,
  // would differ from the rest.
  EXPECT_EQ(second->RefCount(), first->RefCount());
  EXPECT_EQ(stray->RefCount(), first->RefCount());
  EXPECT_EQ(naval->RefCount(), first->RefCount());
  EXPECT_GE(first->RefCount(), 1);
  for (MarkedManager* manager : {first, second, naval, stray}) VuDeReferenceEntity(manager);
}

TEST_F(CampManagerTest, NewTeamsGetTheirThreeManagersAndTheTeamsFileCarriesThem) {
  AddNewTeam(3, Relation::war);
  TeamClass* team = GetTeamObject(3);
  ASSERT_NE(team, nullptr);
  ASSERT_NE(team->AirManager, nullptr);
  ASSERT_NE(team->GroundManager, nullptr);
  ASSERT_NE(team->NavalManager, nullptr);
  EXPECT_EQ(team->NavalManager->Type(), kNavalManagerEntity);
  // One value in the subclass's field and one in the base's, so the round trip has to carry both
  // parts.
  static_cast<MarkedManager*>(team->AirManager)->mark = 7;
  static_cast<MarkedManager*>(team->GroundManager)->managerFlags = 0x40;
  // Copied now because decoding replaces the teams, after which the old team pointer must not be
  // used; it is fetched again below.
  const VU_ID airId = team->AirManager->Id();

  // Team 3 goes second on purpose: the cut further down relies on that position.
  const Bytes file = EncodeTeamsFile({TeamInfo[1], team, TeamInfo[2]});
  // Two bytes of count, three team records, and manager blocks for team 3 alone, each a 13-byte
  // header and a 2-byte mark. Teams 1 and 2 have no managers and add nothing.
  EXPECT_EQ(file.size(), 2u + 3 * kTeamFileRecordSize + 3 * (CampManagerClass::kFileHeaderSize + 2));
  ASSERT_EQ(DecodeTeamsFile(file.data(), file.size(), 85, "Managers.tea"), 3);
  team = GetTeamObject(3);
  ASSERT_NE(team, nullptr);
  ASSERT_NE(team->AirManager, nullptr);
  EXPECT_EQ(team->AirManager->Id(), airId);
  EXPECT_EQ(static_cast<MarkedManager*>(team->AirManager)->mark, 7);
  ASSERT_NE(team->GroundManager, nullptr);
  EXPECT_EQ(static_cast<MarkedManager*>(team->GroundManager)->managerFlags, 0x40);
  EXPECT_NE(team->NavalManager, nullptr);
  EXPECT_EQ(GetTeamObject(1)->AirManager, nullptr);
  EXPECT_NE(GetTeamObject(2), nullptr);

  // A block cut short is named as the team's damaged managers.
  LogCapture log("campaign");
  // Keeps the count, the records of teams 1 and 3, and the first manager of team 3 up to one of
  // its two mark bytes. The header still reads whole, so the failure comes from the subclass's
  // part.
  const Bytes cut(file.begin(), file.begin() + 2 + 2 * kTeamFileRecordSize + CampManagerClass::kFileHeaderSize + 1);
  EXPECT_EQ(DecodeTeamsFile(cut.data(), cut.size(), 85, "Cut.tea"), -1);
  EXPECT_NE(log.Text().find("Teams file \"Cut.tea\": the managers of team 3 are damaged"), std::string::npos);

  RemoveTeam(3);
  EXPECT_EQ(GetTeamObject(3), nullptr);
  Calls();
}

}  // namespace
