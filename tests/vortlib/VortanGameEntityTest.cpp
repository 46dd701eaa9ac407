// The game entity: its full-update form byte for byte, refusals of short records, the rules and
// the password, the game type, and what an update from the game's owner does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GameLayerFixture.h"
#include "TempFolder.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "platform/desktop/GameWindow.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageWire.h"

namespace {

using namespace gamelayer;
using Bytes = std::vector<uint8_t>;

void Put32(Bytes& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A game of machine 10.0.0.2 with three members, the rules of a campaign with a password, and
// the name "Dawn": 171 + 3 x 8 + 4 = 199 bytes.
Bytes DawnRecord() {
  Bytes b = {0x66, 0x00,              // type 102: the game class
             0x90, 0x00, 0x00, 0x00};  // flags: global, typed
  Put32(b, 0x0A000002);  // id: creator, number
  Put32(b, 65010);
  Put32(b, 0x0A000002);  // owner: creator, number
  Put32(b, 3);
  Put32(b, 0);  // association
  Put32(b, 0);
  b.insert(b.end(), {0x00, 0x01,    // member limit 256
                     0x03, 0x00});  // three members, number then creator
  for (uint32_t address : {0x0A000002u, 0x0A000003u, 0x0A000004u}) {
    Put32(b, 3);
    Put32(b, address);
  }
  Put32(b, 0x11223344);  // game word
  Put32(b, 4);           // campaign
  Put32(b, 0);           // not in the editor
  Bytes rules(124, 0);
  rules[0] = 1;       // has a password, nothing of it
  rules[20] = 8;      // at most 8 players
  rules[48] = 3;      // the highest landing and taxi level
  rules[72] = 0x21;   // the display flags allowed
  std::memcpy(&rules[74], "Korea", 5);
  rules[121] = 1;     // the game switch
  b.insert(b.end(), rules.begin(), rules.end());
  b.insert(b.end(), {4, 'D', 'a', 'w', 'n'});
  return b;
}

constexpr uint16_t kGameType = 100 + game;
constexpr VU_ID kDawn{65010, 0x0A000002};

class GameEntityTest : public GameLayerTest {
 protected:
  // The three sessions of the game in DawnRecord.
  void InsertMembers(VU_ID game = kDawn) {
    for (uint32_t address : {0x0A000002u, 0x0A000003u, 0x0A000004u}) InsertRemote(address, game);
  }
};

}  // namespace

TEST_F(GameEntityTest, TheFullUpdateReadsAndWritesByteForByte) {
  InsertMembers();
  const Bytes record = DawnRecord();
  ASSERT_EQ(record.size(), 199u);
  VuEntity* built = Build(kGameType, record);
  auto* game = dynamic_cast<VortanGameEntity*>(built);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->Id(), VU_ID(65010, 0x0A000002));
  EXPECT_EQ(game->OwnerId(), VuSessionId(0x0A000002));
  EXPECT_EQ(game->MaxSessions(), 256);
  EXPECT_EQ(game->SessionCount(), 3);
  EXPECT_EQ(game->GameValue(), 0x11223344u);
  EXPECT_EQ(game->GameType(), GameType::campaign);
  EXPECT_EQ(game->EditMode(), 0);
  EXPECT_TRUE(game->HasPassword());
  EXPECT_EQ(game->Rules().MaxPlayers, 8);
  EXPECT_STREQ(game->Rules().Theater, "Korea");
  EXPECT_STREQ(game->Rules().Password, "");
  EXPECT_EQ(game->GameName(), "Dawn");
  EXPECT_EQ(game->SaveSize(), 199);
  EXPECT_EQ(RecordOf(*game), record);
  Release(game);
}

TEST_F(GameEntityTest, EveryShortenedRecordIsRefused) {
  InsertMembers();
  const Bytes record = DawnRecord();
  for (size_t length = 1; length < record.size(); ++length) {
    const Bytes part(record.begin(), record.begin() + static_cast<long>(length));
    EXPECT_EQ(Build(kGameType, part), nullptr) << length;
  }
  Bytes longer = record;
  longer.push_back(0);
  EXPECT_EQ(Build(kGameType, longer), nullptr);
  // A member count the bytes cannot hold.
  Bytes lying = record;
  lying[32] = 0xFF;
  EXPECT_EQ(Build(kGameType, lying), nullptr);
}

TEST_F(GameEntityTest, GamesAndGroupsAreBothReceivedAsGames) {
  const Bytes record = DawnRecord();
  Bytes asGroup = record;
  asGroup[0] = 100 + group;
  VuEntity* built = Build(100 + group, asGroup);
  EXPECT_NE(dynamic_cast<VortanGameEntity*>(built), nullptr);
  Release(built);
  // Members the database does not know are left out.
  built = Build(kGameType, record);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(static_cast<VortanGameEntity*>(built)->SessionCount(), 0);
  EXPECT_EQ(static_cast<VortanGameEntity*>(built)->ReceivedMembers().size(), 3u);
  Release(built);
}

TEST_F(GameEntityTest, ANewGameHasItsClassAndEncodesToItsSize) {
  auto* game = new VortanGameEntity(7, "Dawn");
  InsertMembers(game->Id());
  EXPECT_EQ(game->Type(), kGameType);
  EXPECT_EQ(game->GameType(), 0);
  EXPECT_EQ(game->Rules().MaxPlayers, 0);
  // Made before the session has an address: creator 1.
  EXPECT_EQ(game->Id().creator, 1u);
  for (uint32_t address : {0x0A000002u, 0x0A000003u, 0x0A000004u}) {
    game->AddSession(static_cast<VuSessionEntity*>(vuDatabase->Find(VuSessionId(address))));
  }
  EXPECT_EQ(game->SaveSize(), 199);
  EXPECT_EQ(RecordOf(*game).size(), 199u);
  Release(game);
}

TEST_F(GameEntityTest, ThePasswordNeverLeavesTheHost) {
  auto* game = new VortanGameEntity(7, "Dawn");
  RulesClass rules;
  rules.SetPassword("Swordfish");
  rules.MaxPlayers = 12;
  game->SetRules(&rules);
  EXPECT_TRUE(game->HasPassword());
  EXPECT_EQ(game->Rules().MaxPlayers, 12);
  EXPECT_STREQ(game->Rules().Password, "");

  const Bytes record = RecordOf(*game);
  const size_t rulesAt = 46;
  EXPECT_EQ(record[rulesAt], 1);
  EXPECT_TRUE(std::all_of(record.begin() + rulesAt + 1, record.begin() + rulesAt + 20, [](uint8_t b) { return b == 0; }));
  for (const std::string secret : {"Swordfish", "swordfish", "SWORDFISH"}) {
    EXPECT_EQ(std::search(record.begin(), record.end(), secret.begin(), secret.end()), record.end()) << secret;
  }
  TempFolder folder;
  FILE* file = std::fopen((folder / "game.bin").c_str(), "wb+");
  ASSERT_NE(file, nullptr);
  const int written = game->Save(file);
  std::rewind(file);
  Bytes saved(static_cast<size_t>(written));
  EXPECT_EQ(std::fread(saved.data(), 1, saved.size(), file), saved.size());
  std::fclose(file);
  // The library's game record (40 + "Vu2 Game" + "Dawn", no members), the type and the rules.
  EXPECT_EQ(written, 40 + 8 + 4 + 4 + 124);
  const std::string secret = "Swordfish";
  EXPECT_EQ(std::search(saved.begin(), saved.end(), secret.begin(), secret.end()), saved.end());
  Release(game);
}

TEST_F(GameEntityTest, TheHostChecksThePassword) {
  auto* game = new VortanGameEntity(7, "Dawn");
  RulesClass rules;
  rules.SetPassword("Swordfish");
  game->SetRules(&rules);
  const struct {
    const char* typed;
    int expected;
  } cases[] = {
      {"Swordfish", 1}, {"swordFISH", 1}, {"Swordfis", 0}, {"Swordfish!", 0}, {"", 0}, {nullptr, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(game->CheckPassword(c.typed), c.expected) << (c.typed ? c.typed : "null");

  // Only the first 20 characters count; an empty password is no password.
  rules.SetPassword("abcdefghijklmnopqrs");
  game->SetRules(&rules);
  EXPECT_EQ(game->CheckPassword("abcdefghijklmnopqrs"), 1);
  EXPECT_EQ(game->CheckPassword("abcdefghijklmnopqrsXYZ"), 0);
  std::memcpy(rules.Password, "abcdefghijklmnopqrst", 20);  // a full field, as an old file may hold
  game->SetRules(&rules);
  EXPECT_EQ(game->CheckPassword("abcdefghijklmnopqrstuvw"), 1);
  rules.SetPassword("");
  game->SetRules(&rules);
  EXPECT_FALSE(game->HasPassword());
  EXPECT_EQ(game->CheckPassword(""), 1);
  EXPECT_EQ(game->CheckPassword("x"), 0);
  game->SetRules(nullptr);
  EXPECT_EQ(game->CheckPassword(""), 1);
  Release(game);
}

TEST_F(GameEntityTest, AnotherMachinesGameKnowsOnlyWhetherItHasAPassword) {
  VuEntity* built = Build(kGameType, DawnRecord());
  auto* game = static_cast<VortanGameEntity*>(built);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->CheckPassword("anything"), 0);
  EXPECT_EQ(game->CheckPassword(""), 0);
  Release(game);
  Bytes open = DawnRecord();
  open[46 + 24] = 0;
  game = static_cast<VortanGameEntity*>(Build(kGameType, open));
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->CheckPassword(""), 1);
  EXPECT_EQ(game->CheckPassword("anything"), 0);
  Release(game);
}

TEST_F(GameEntityTest, GameTypeAndEditModeOfEveryCaller) {
  EXPECT_EQ(VortanGameEntity::GetGameType(nullptr), 0);
  EXPECT_EQ(VortanGameEntity::GetEditMode(nullptr), 0);
  VuPlayerPoolGroup pool(0);
  EXPECT_EQ(VortanGameEntity::GetGameType(&pool), 0);
  auto* game = new VortanGameEntity(7, "Dawn");
  game->SetGameType(GameType::dogfight);
  EXPECT_EQ(VortanGameEntity::GetGameType(game), GameType::dogfight);
  game->SetEditMode(1);
  EXPECT_EQ(VortanGameEntity::GetEditMode(game), 1);
  Release(game);
}

namespace {

int gMenusRunning = 0;

std::vector<uint32_t> PostedMessages() {
  std::vector<uint32_t> posted;
  platform::WindowMessage message;
  while (platform::PeekMessage(message)) posted.push_back(message.message);
  return posted;
}

// The game of 10.0.0.2 as this machine holds it, and a full update of it with changes.
struct UpdateCase : GameEntityTest {
  void SetUp() override {
    GameEntityTest::SetUp();
    OpenGameWindowOnThisThread();
    PostedMessages();
    VortanGameHooks hooks;
    hooks.menusRunning = [] { return gMenusRunning != 0; };
    SetVortanGameHooks(hooks);
    gMenusRunning = 1;
    held_ = static_cast<VortanGameEntity*>(Build(kGameType, DawnRecord()));
    ASSERT_NE(held_, nullptr);
    vuDatabase->SilentInsert(held_);
    // Updates are taken only from a session this machine knows.
    InsertRemote(0x0A000002, kDawn);
  }
  // Processes a full update carrying the record, as one arriving from the game's owner: the
  // owner's copy sends it, this machine rebuilds it from the bytes.
  void Arrive(const Bytes& record) {
    VuEntity* source = Build(kGameType, record);
    ASSERT_NE(source, nullptr);
    DeliverFullUpdate(source, held_, 0x0A000002);
  }
  VortanGameEntity* held_ = nullptr;
};

}  // namespace

TEST_F(UpdateCase, AnUpdateTakesTypeRulesAndEditorFlagAndAddsNewMembers) {
  RemoteSession* joiner = InsertRemote(0x0A000005, kDawn);
  Bytes record = DawnRecord();
  record[38 + 24] = 3;    // a tactical engagement
  record[42 + 24] = 1;    // being edited
  record[46 + 24 + 20] = 4;  // four players at most
  Arrive(record);
  EXPECT_EQ(held_->GameType(), GameType::tacticalEngagement);
  EXPECT_EQ(held_->EditMode(), 1);
  EXPECT_EQ(held_->Rules().MaxPlayers, 4);
  EXPECT_TRUE(held_->IsMember(joiner));
  EXPECT_EQ(PostedMessages(), std::vector<uint32_t>{GameFlow::kRulesChanged});
}

TEST_F(UpdateCase, AnUpdateWithTheSameRulesAndMembersPostsNothing) {
  Arrive(DawnRecord());
  EXPECT_TRUE(PostedMessages().empty());
  // Changed rules are not announced while the menus do not run.
  gMenusRunning = 0;
  Bytes record = DawnRecord();
  record[46 + 24 + 20] = 4;
  Arrive(record);
  EXPECT_EQ(held_->Rules().MaxPlayers, 4);
  EXPECT_TRUE(PostedMessages().empty());
}
