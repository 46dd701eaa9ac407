// The records of sessions, groups and games, against hand-written bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "VuTestLibrary.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Lowest byte first, the order the records use: 0x1000 becomes 00 10 00 00.
Bytes Le32(uint32_t v) { return {VU_BYTE(v), VU_BYTE(v >> 8), VU_BYTE(v >> 16), VU_BYTE(v >> 24)}; }
// Puts the number before the creator, as games, groups and cameras are listed inside a record. The
// record's own id goes creator first, so the tests spell it out with two Le32 calls instead.
Bytes Raw(VU_ID id) { return Cat({Le32(id.num), Le32(id.creator)}); }

// The buffer is exactly SaveSize bytes long, and Save has to report that same count, so a
// disagreement between the two shows up wherever a test saves through here.
Bytes Saved(const VuEntity& entity) {
  Bytes record(static_cast<size_t>(entity.SaveSize()));
  platform::ByteWriter out(record.data(), record.size());
  EXPECT_EQ(entity.Save(out), entity.SaveSize());
  return record;
}

// The library's entity of the type read from the bytes, held for the test; null when refused.
VuEntity* Read(uint16_t type, const Bytes& record, VuScopedReference& holder) {
  platform::ByteReader in(record.data(), record.size());
  // The holder carries the reference, so the returned pointer is good only while the caller's
  // holder lives and is not reset by another read.
  holder.Reset(VuCreateLibraryEntity(type, in));
  // Only an accepted record has to be used up to its last byte; a refused one may stop anywhere.
  if (holder.Get() != nullptr) {
    EXPECT_EQ(in.Left(), 0u);
  }
  return holder.Get();
}

class VuSessionRecordTest : public VuPostingTest {
 protected:
  void SetUp() override {
    VuPostingTest::SetUp();
    // A session record carries the real time twice and the game time once, so both clocks need
    // known values or the saved bytes could not be compared whole.
    vuxRealTime = 0x1000;
    vuxGameTime = 0x2000;
  }
  // The clocks are globals that outlive the test, so they go back to zero.
  void TearDown() override {
    vuxRealTime = 0;
    vuxGameTime = 0;
    VuPostingTest::TearDown();
  }
};

const VU_ID kGame{65010, kRemoteAddress};
const VU_ID kGroupA{0x111, kRemoteAddress};
const VU_ID kGroupB{0x222, kRemoteAddress};
// This group has another creator than the session, so a reader that took the creator from the
// session would be noticed.
const VU_ID kGroupC{0x333, 0x0A000003};
const VU_ID kCamera1{100, kRemoteAddress};
const VU_ID kCamera2{101, kRemoteAddress};

// A session of 10.0.0.2 in game kGame, groups C, B, A (newest first), cameras 100 and 101 with the
// values 1 and 7, named "abc": 54 + 3 + 24 + 24 = 105 bytes.
const Bytes kSessionRecord = Cat({
    {0x01, 0x00},                                      // type
    {0xB0, 0x00, 0x00, 0x00},                          // flags: typed, persistent, global
    Le32(kRemoteAddress), Le32(3),                     // id, creator first
    Le32(0x1000),                                      // last heard: the writer's real time
    Le32(kRemoteAddress),                              // session id
    Le32(0x0000000F),                                  // domain mask
    {0x01},                                            // load
    Raw(kGame),                                        // game id, number first
    {0x03}, Raw(kGroupC), Raw(kGroupB), Raw(kGroupA),  // groups
    Le32(3300), Le32(3300),                            // bandwidth capacity and receive figure
    Le32(0x1000), Le32(0x2000),                        // the writer's clocks
    {0x03, 'a', 'b', 'c'},                             // name
    {0x02}, Raw(kCamera1), Raw(kCamera2), Le32(1), Le32(7),
});

TEST_F(VuSessionRecordTest, SessionRecordIsWrittenAndReadFieldByField) {
  ASSERT_EQ(kSessionRecord.size(), 105u);
  // Made under another address and only then given the id and session id of 10.0.0.2. It is not
  // put into the database, where remote_ already stands under that id.
  auto* session = new TestSession(kRemoteAddress + 0x100, 0x0000000F, "abc");
  VuScopedReference hold(session);
  session->SetId(VuSessionId(kRemoteAddress));
  session->SetSessionId(kRemoteAddress);
  session->EnterGameQuietly(nullptr);
  // Added as A, B, C and listed newest first, which gives the C, B, A of the record.
  for (const VU_ID& group : {kGroupA, kGroupB, kGroupC}) EXPECT_EQ(session->AddGroup(group), 1);
  session->AddCamera(kCamera1, 1);
  session->AddCamera(kCamera2, 7);
  // Only the id is set, as no game with the id kGame is in the database.
  session->SetGameIdQuietly(kGame);
  EXPECT_EQ(session->SaveSize(), 105);
  EXPECT_EQ(Saved(*session), kSessionRecord);

  // Empties the list so that what is counted at the end was sent by the reading alone.
  TakeSent();
  VuScopedReference holder;
  auto* read = static_cast<VuSessionEntity*>(Read(VU_SESSION_ENTITY_TYPE, kSessionRecord, holder));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Id(), VuSessionId(kRemoteAddress));
  EXPECT_EQ(read->OwnerId(), read->Id());
  EXPECT_EQ(read->SessionId(), kRemoteAddress);
  EXPECT_EQ(read->DomainMask(), 0x0Fu);
  EXPECT_EQ(read->GameId(), kGame);
  EXPECT_EQ(read->Groups(), (std::vector<VU_ID>{kGroupC, kGroupB, kGroupA}));
  EXPECT_EQ(read->Name(), "abc");
  ASSERT_EQ(read->CameraCount(), 2);
  EXPECT_EQ(read->CameraId(1), kCamera2);
  EXPECT_EQ(read->CameraValue(1), 7u);
  // Index 2 is one past the last of the two cameras and answers the null id.
  EXPECT_EQ(read->CameraId(2), vuNullId);
  // The clocks stand where they stood for the first save, so saving the copy must give the same
  // 105 bytes.
  EXPECT_EQ(Saved(*read), kSessionRecord);
  // The database knows this session already: a timing exchange goes to it.
  const auto sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("type 20"), std::string::npos) << sent[0];
}

TEST_F(VuSessionRecordTest, ARecordedGlobalGroupAndRepeatedGroupsAreDropped) {
  Bytes record = kSessionRecord;
  // Groups: the global group, A, A.
  const Bytes groups = Cat({Raw(vuGlobalGroupId), Raw(kGroupA), Raw(kGroupA)});
  // The ids start at byte 36: type 2, flags 4, id 8, last heard 4, session id 4, domain mask 4,
  // load 1 and game id 8 make 35, and the group count takes one more. Three ids replace three, so
  // the count and all that follows stay in place.
  std::copy(groups.begin(), groups.end(), record.begin() + 36);
  VuScopedReference holder;
  auto* read = static_cast<VuSessionEntity*>(Read(VU_SESSION_ENTITY_TYPE, record, holder));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Groups(), (std::vector<VU_ID>{kGroupA}));
}

TEST_F(VuSessionRecordTest, ShortOrMalformedRecordsYieldNothing) {
  // Cuts off 1 to 105 bytes, so every shorter prefix is tried, down to the empty record.
  for (size_t cut = 1; cut <= kSessionRecord.size(); ++cut) {
    VuScopedReference holder;
    const Bytes shorter(kSessionRecord.begin(), kSessionRecord.end() - static_cast<long>(cut));
    EXPECT_EQ(Read(VU_SESSION_ENTITY_TYPE, shorter, holder), nullptr) << cut;
  }
  Bytes wrongType = kSessionRecord;
  wrongType[0] = 0x04;  // says game
  VuScopedReference holder;
  // The type inside the record must agree with the type asked for, even when the rest is well
  // formed.
  EXPECT_EQ(Read(VU_SESSION_ENTITY_TYPE, wrongType, holder), nullptr);
  EXPECT_EQ(Read(VU_GLOBAL_GROUP_ENTITY_TYPE, kSessionRecord, holder), nullptr);  // never received
  EXPECT_EQ(Read(200, kSessionRecord, holder), nullptr);
}

TEST_F(VuSessionRecordTest, TheFileFormLeavesTheClocksOut) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  // The two clocks take 4 bytes each, hence 8 fewer than SaveSize gives.
  EXPECT_EQ(remote_->Save(file), remote_->SaveSize() - 8);
  std::fclose(file);
}

// A group "abc" owned by 10.0.0.2 with the two sessions as members: 35 + 3 + 16 = 54 bytes.
Bytes GroupRecord(VU_ID id, VU_ID first, VU_ID second) {
  // Type, flags, id, owner and association take 2 + 4 + 8 + 8 + 8 = 30 bytes; the name's length
  // byte, the maximum and the member count bring that to 35. The name adds 3 and the two members
  // 16.
  return Cat({
      {0x02, 0x00},                        // type
      {0x92, 0x00, 0x00, 0x00},            // flags: typed, global, transferable
      Le32(id.creator), Le32(id.num),      // id, creator first
      Le32(kRemoteAddress), Le32(3),       // owner, creator first
      Le32(0), Le32(0),                    // association
      {0x03, 'a', 'b', 'c'},               // name
      {0x06, 0x00},                        // maximum sessions
      {0x02, 0x00}, Raw(first), Raw(second),
  });
}

TEST_F(VuSessionRecordTest, GroupRecordListsItsMembersInOrder) {
  const VU_ID id{0x4444, kRemoteAddress};
  const Bytes record = GroupRecord(id, local_->Id(), remote_->Id());
  ASSERT_EQ(record.size(), 54u);
  VuScopedReference holder;
  auto* group = static_cast<VuGroupEntity*>(Read(VU_GROUP_ENTITY_TYPE, record, holder));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Id(), id);
  EXPECT_EQ(group->OwnerId(), remote_->Id());
  EXPECT_EQ(group->GroupName(), "abc");
  // The local session's place in the record's member list, counted from 0. It is known although no
  // session has joined yet.
  EXPECT_EQ(group->LocalIndex(), 0);
  // The members joined once they list the group, as their own join tells them to.
  EXPECT_EQ(group->SessionCount(), 0);
  // The 54 bytes of the record less two members of 8 bytes each.
  EXPECT_EQ(group->SaveSize(), 38);
  local_->AddGroup(id);
  remote_->AddGroup(id);
  // Added in the opposite order to the record, so the order checked next can only come from the
  // ids.
  group->AddSession(remote_);
  group->AddSession(local_);
  EXPECT_EQ(group->Members(), (std::vector<VuSessionEntity*>{local_, remote_}));  // id order
  EXPECT_EQ(Saved(*group), record);
}

TEST_F(VuSessionRecordTest, GroupRecordWithUnknownMembersYieldsAGroupWithoutThem) {
  const VU_ID id{0x4445, kRemoteAddress};
  VuScopedReference holder;
  // Neither id belongs to a session in the database. The record is accepted all the same and only
  // its members are left out.
  auto* group = static_cast<VuGroupEntity*>(
      Read(VU_GROUP_ENTITY_TYPE, GroupRecord(id, VuSessionId(0x0A000007), VuSessionId(0x0A000008)), holder));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->SessionCount(), 0);
  // The local session is not in the record's list, so it has no place there.
  EXPECT_EQ(group->LocalIndex(), -1);
}

TEST_F(VuSessionRecordTest, GameRecordAddsValueAndName) {
  auto* game = new VuGameEntity(7, "dfght");
  VuScopedReference hold(game);
  game->SetOwnerId(remote_->Id());
  const Bytes record = Saved(*game);
  // A game adds a 4-byte value and a second length byte to the 35 fixed bytes of a group, which
  // makes 40; "Vu2 Game" brings 8 more and "dfght" 5, 53 in all.
  ASSERT_EQ(record.size(), 40u + 8 + 5);
  // The group name begins at byte 30, after type, flags, id, owner and association.
  EXPECT_EQ(Bytes(record.begin() + 30, record.begin() + 39), (Bytes{8, 'V', 'u', '2', ' ', 'G', 'a', 'm', 'e'}));
  // The last twelve bytes are a member count of 0 in two bytes, the value in four, the length byte
  // and five letters.
  EXPECT_EQ(Bytes(record.end() - 12, record.end()), Cat({{0, 0}, Le32(7), {5, 'd', 'f', 'g', 'h', 't'}}));
  VuScopedReference holder;
  auto* read = static_cast<VuGameEntity*>(Read(VU_GAME_ENTITY_TYPE, record, holder));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->IsGame());
  EXPECT_EQ(read->GameValue(), 7u);
  EXPECT_EQ(read->GameName(), "dfght");
  EXPECT_EQ(read->GroupName(), "Vu2 Game");
  for (size_t cut = 1; cut <= record.size(); ++cut) {
    VuScopedReference shortHolder;
    EXPECT_EQ(Read(VU_GAME_ENTITY_TYPE, Bytes(record.begin(), record.end() - static_cast<long>(cut)), shortHolder),
              nullptr)
        << cut;
  }
}

// 255 is the largest length that one byte can state, so it is the longest name a record can carry.
TEST_F(VuSessionRecordTest, NamesOf255CharactersTravelWholeAndLongerOnesAreCut) {
  const std::string longest(255, 'x');
  auto* session = new TestSession(0x0A000009, 1, longest.c_str());
  VuScopedReference hold(session);
  auto* game = new VuGameEntity(1, longest.c_str());
  VuScopedReference holdGame(game);
  game->SetOwnerId(remote_->Id());
  VuScopedReference sessionCopy;
  VuScopedReference gameCopy;
  auto* readSession = static_cast<VuSessionEntity*>(Read(VU_SESSION_ENTITY_TYPE, Saved(*session), sessionCopy));
  auto* readGame = static_cast<VuGameEntity*>(Read(VU_GAME_ENTITY_TYPE, Saved(*game), gameCopy));
  ASSERT_NE(readSession, nullptr);
  ASSERT_NE(readGame, nullptr);
  EXPECT_EQ(readSession->Name(), longest);
  EXPECT_EQ(readGame->GameName(), longest);

  const std::string tooLong(300, 'y');
  session->SetName(tooLong.c_str());
  EXPECT_EQ(session->Name(), std::string(255, 'y'));
  game->SetName(tooLong.c_str());
  EXPECT_EQ(game->GameName(), std::string(255, 'y'));
  session->SetName(nullptr);
  EXPECT_EQ(session->Name(), "anonymous");
  // A session event names the session whole, within its one length byte.
  session->SetName(tooLong.c_str());
  // SetName has cut the 300 characters to 255, so the event comes to 32 + 255 = 287 bytes.
  Held event(new VuSessionEvent(session, VU_SESSION_CHANGE_NAME, nullptr));
  EXPECT_EQ(static_cast<VuSessionEvent*>(event.get())->Name().size(), 255u);
  EXPECT_EQ(event->Size(), 32 + 255);
}

}  // namespace
