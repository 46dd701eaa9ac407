// The session entity: its record byte for byte, refusals of short records, bounded texts, the
// setters' rules, the two rating steps at their extremes, the player bubble, and what an update
// from the session's machine does.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GameLayerFixture.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageWire.h"

namespace {

using namespace gamelayer;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t kSessionType = 100 + session;

void Put16(Bytes& bytes, uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(Bytes& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// What the session adds to the library's record: "Maverick" flying flight (65100, 10.0.0.2) of
// squadron (65099, 10.0.0.2) in aircraft (65101, 10.0.0.2), slot 1, pilot 0, country 2; rating
// 3.5 of 2.0; entering the sim at take-off time; compression 4; tallies 1, 2, 3, 4; average
// rating 75 %, voice 6, 12 missions. 8 + 5 + 59 bytes.
Bytes MaverickFields() {
  Bytes b = {8, 'M', 'a', 'v', 'e', 'r', 'i', 'c', 'k', 5, 'G', 'o', 'o', 's', 'e'};
  for (uint32_t number : {65099u, 65100u, 65101u}) {
    Put32(b, number);
    Put32(b, 0x0A000002);
  }
  Put32(b, 0x40600000);  // 3.5
  Put32(b, 0x40000000);  // 2.0
  Put32(b, 0x3F800000);  // 1.0
  b.insert(b.end(), {2, 1, 0, 1, 1, 0, 0});  // country to recording
  Put16(b, 4);
  for (uint16_t tally : {1, 2, 3, 4}) Put16(b, tally);
  b.insert(b.end(), {75, 6});
  Put16(b, 12);
  return b;
}

class SessionEntityTest : public GameLayerTest {
 protected:
  // The session of 10.0.0.2 with MaverickFields.
  static void MakeMaverick(VortanSessionEntity& s) {
    s.SetPlayerName("Maverick");
    s.SetPlayerCallsign("Goose");
    s.SetPlayerSquadronId(VU_ID(65099, 0x0A000002));
    s.SetPlayerFlightId(VU_ID(65100, 0x0A000002));
    s.SetPlayerEntityId(VU_ID(65101, 0x0A000002));
    s.SetRating(3.5f);
    s.SetInitialRating(2.0f);
    s.SetCountry(2);
    s.SetAircraftSlot(1);
    s.SetPilotSlot(0);
    s.SetFlyState(FlyState::entering);
    s.SetStartMode(1);
    s.SetTimeCompressionRequest(4);
    for (int i = 0; i < 4; ++i) s.SetCampaignTally(i, static_cast<uint16_t>(i + 1));
    s.SetAverageRating(75);
    s.SetVoice(6);
    s.SetMissionCount(12);
  }
};

}  // namespace

TEST_F(SessionEntityTest, TheRecordIsTheLibrarysPartAndTheGamesFields) {
  auto* maverick = new RemoteSession(0x0A000002);
  MakeMaverick(*maverick);
  const Bytes record = RecordOf(*maverick);
  VuSessionEntity library(0xFFFFFFFFu, "remote");
  const size_t libraryPart = static_cast<size_t>(library.SaveSize());
  ASSERT_EQ(record.size(), libraryPart + 8 + 5 + 59);
  EXPECT_EQ(Bytes(record.begin() + static_cast<long>(libraryPart), record.end()), MaverickFields());

  auto* read = dynamic_cast<VortanSessionEntity*>(Build(kSessionType, record));
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->PlayerName(), "Maverick");
  EXPECT_STREQ(read->Callsign(), "Goose");
  EXPECT_EQ(read->PlayerFlightId(), VU_ID(65100, 0x0A000002));
  EXPECT_EQ(read->Rating(), 3.5f);
  EXPECT_EQ(read->Country(), 2);
  EXPECT_EQ(read->GetFlyState(), FlyState::entering);
  EXPECT_EQ(read->TimeCompression(), 4);
  EXPECT_EQ(read->CampaignTally(3), 4);
  EXPECT_EQ(read->MissionCount(), 12);
  // What is never sent starts empty.
  EXPECT_EQ(read->HostAircraftSlot(), 255);
  EXPECT_EQ(read->PositionUpdateState(), 0);
  EXPECT_EQ(RecordOf(*read), record);
  Release(read);
  Release(maverick);
}

TEST_F(SessionEntityTest, EveryShortenedRecordIsRefused) {
  auto* maverick = new RemoteSession(0x0A000002);
  MakeMaverick(*maverick);
  const Bytes record = RecordOf(*maverick);
  Release(maverick);
  for (size_t length = 1; length < record.size(); ++length) {
    EXPECT_EQ(Build(kSessionType, Bytes(record.begin(), record.begin() + static_cast<long>(length))), nullptr)
        << length;
  }
  Bytes longer = record;
  longer.push_back(0);
  EXPECT_EQ(Build(kSessionType, longer), nullptr);
}

TEST_F(SessionEntityTest, NamesAndCallsignsFromTheNetworkAreBoundedAndEnded) {
  auto* sender = new RemoteSession(0x0A000002);
  const std::string longName(200, 'n');
  const std::string hidden = std::string("Ice") + '\0' + "man";
  sender->SetPlayerName(longName.c_str());
  Bytes record = RecordOf(*sender);
  Release(sender);
  auto* read = dynamic_cast<VortanSessionEntity*>(Build(kSessionType, record));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::string(read->PlayerName()), std::string(VortanSessionEntity::kMaxPlayerName, 'n'));
  Release(read);

  // A peer that sends longer texts, and texts with zero bytes inside, is read to the limits.
  sender = new RemoteSession(0x0A000002);
  record = RecordOf(*sender);
  Release(sender);
  VuSessionEntity library(0xFFFFFFFFu, "remote");
  const size_t at = static_cast<size_t>(library.SaveSize());
  Bytes forged(record.begin(), record.begin() + static_cast<long>(at));
  forged.push_back(200);
  forged.insert(forged.end(), 200, 'n');
  forged.push_back(static_cast<uint8_t>(hidden.size()));
  forged.insert(forged.end(), hidden.begin(), hidden.end());
  const size_t namesEnd = at + 1 + record[at] + 1 + record[at + 1 + record[at]];
  forged.insert(forged.end(), record.begin() + static_cast<long>(namesEnd), record.end());
  read = dynamic_cast<VortanSessionEntity*>(Build(kSessionType, forged));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(std::string(read->PlayerName()).size(), VortanSessionEntity::kMaxPlayerName);
  EXPECT_STREQ(read->Callsign(), "Ice");
  Release(read);
}

TEST_F(SessionEntityTest, TheLocalSessionStartsAsTheSettingsPilot) {
  EXPECT_EQ(local_->Type(), kSessionType);
  EXPECT_STRNE(local_->PlayerName(), "");
  EXPECT_STRNE(local_->Callsign(), "");
  EXPECT_EQ(local_->Name(), "Calix 1.010 (build 70224)");
  EXPECT_EQ(local_->BubbleRatio(), 1.0f);
  for (uint8_t slot : {local_->Country(), local_->AircraftSlot(), local_->PilotSlot(), local_->HostAircraftSlot(),
                       local_->HostPilotSlot()}) {
    EXPECT_EQ(slot, 255);
  }
  EXPECT_EQ(local_->GetFlyState(), FlyState::menus);
  EXPECT_EQ(local_->DomainMask(), 0xFFFFFFFFu);
}

TEST_F(SessionEntityTest, SettersKeepTheirRules) {
  // Clearing the player entity holds the player.
  auto* aircraft = new VuEntity(100 + gamelayer::aircraft);
  vuDatabase->SilentInsert(aircraft);
  local_->SetFlyState(FlyState::flying);
  local_->SetPlayerEntity(aircraft);
  EXPECT_EQ(local_->PlayerEntityId(), aircraft->Id());
  EXPECT_EQ(local_->CameraCount(), 1);
  EXPECT_EQ(local_->CameraId(0), aircraft->Id());
  local_->SetPlayerEntity(nullptr);
  EXPECT_EQ(local_->PlayerEntityId(), vuNullId);
  EXPECT_EQ(local_->GetFlyState(), FlyState::held);

  // The start mode the session has already marks nothing.
  local_->SetStartMode(2);
  local_->ClearDirty();
  local_->SetStartMode(2);
  EXPECT_FALSE(local_->IsDirty());
  local_->SetStartMode(0);
  EXPECT_TRUE(local_->IsDirty());

  // The squadron remembers the first one picked; none clears it.
  auto* first = new VuEntity(100 + flight);
  auto* second = new VuEntity(100 + flight);
  vuDatabase->SilentInsert(first);
  vuDatabase->SilentInsert(second);
  local_->SetPlayerSquadron(first);
  local_->SetPlayerSquadron(second);
  EXPECT_EQ(local_->FirstSquadron(), first);
  EXPECT_EQ(local_->PlayerSquadronId(), second->Id());
  local_->SetPlayerSquadron(nullptr);
  EXPECT_EQ(local_->FirstSquadron(), nullptr);
  EXPECT_EQ(local_->PlayerSquadronId(), vuNullId);

  // Slot objects are shut down before they go.
  struct Probe : SessionSlotObject {
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    ~Probe() override { log_->push_back("deleted"); }
    void Cleanup() override { log_->push_back("cleaned"); }
    std::vector<std::string>* log_;
  };
  std::vector<std::string> log;
  local_->SetSlotObject(new Probe(&log), 7);
  local_->SetSlotObject(nullptr, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"cleaned", "deleted"}));
  EXPECT_EQ(local_->SlotObject(7), nullptr);
  local_->SetSlotObject(new Probe(&log), 256);  // no such slot: the object is not kept
  EXPECT_EQ(log.back(), "deleted");
}

TEST(SessionRating, RaisingAndLoweringStayFiniteAndAtLeastOne) {
  const float huge = std::numeric_limits<float>::max();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // ln(e^r + x) against the plain formula where it is exact enough.
  EXPECT_NEAR(RaisedRating(2.0f, 3.0f), std::log(std::exp(2.0) + 3.0), 1e-6);
  EXPECT_EQ(RaisedRating(2.5f, 0.0f), 2.5f);
  EXPECT_EQ(RaisedRating(1.0f, -1000.0f), 1.0f);
  // e^200 does not fit a float: the sum is taken as logarithms.
  EXPECT_NEAR(RaisedRating(200.0f, 1.0f), 200.0f, 1e-4);
  EXPECT_NEAR(RaisedRating(2.0f, 1e30f), std::log(1e30), 1e-3);
  EXPECT_NEAR(LoweredRating(5.0f, 2.0f, 1.0f), std::log(std::exp(5.0) - std::max((5.0 - std::log(std::exp(1.0) + 2.0)) * 5.0, 2.5)), 1e-5);

  const float ratings[] = {1.0f, 1.5f, 10.0f, 88.0f, 100.0f, 1000.0f, huge, nan, -5.0f, 0.0f};
  const float xs[] = {0.0f, 1.0f, 10.0f, 100.0f, 1e30f, huge, inf, -1.0f, -1e30f, nan};
  for (const float r : ratings) {
    for (const float x : xs) {
      const float raised = RaisedRating(r, x);
      const float lowered = LoweredRating(r, 1.0f, x);
      EXPECT_TRUE(std::isfinite(raised) && raised >= 1.0f) << r << " + " << x << " = " << raised;
      EXPECT_TRUE(std::isfinite(lowered) && lowered >= 1.0f) << r << " - " << x << " = " << lowered;
    }
  }
}

TEST_F(SessionEntityTest, TheRatingStepsMarkTheSessionChanged) {
  local_->SetRating(3.0f);
  local_->SetInitialRating(1.0f);
  local_->ClearDirty();
  local_->RaiseRating(0.0f);
  EXPECT_EQ(local_->Rating(), 3.0f);
  EXPECT_TRUE(local_->IsDirty());
  for (int i = 0; i < 50; ++i) local_->LowerRating(100.0f);
  EXPECT_EQ(local_->Rating(), 1.0f);
}

TEST(PlayerBubble, ClosingSpeedShrinksTheDistanceButNeverBelowNothing) {
  const struct {
    float x, dx, cx, cdx, r;
    bool inside;
  } cases[] = {
      {1000, 0, 0, 0, 1001, true},     // at rest, just inside
      {1000, 0, 0, 0, 999, false},     // at rest, just outside
      {1000, 300, 0, 0, 701, true},    // the closing speed counts against the distance
      {1000, 300, 0, 300, 701, false}, // the same velocity closes nothing
      // Faster than it is far: the distance is 0, inside any bubble (the plain square of
      // 100 - 5000 would put it 4900 away).
      {100, 5000, 0, 0, 10, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithinBubble(c.x, 0, c.dx, 0, c.cx, 0, c.cdx, 0, c.r), c.inside) << c.x << " " << c.dx << " " << c.r;
  }
}

TEST_F(SessionEntityTest, TheBubbleIsAroundTheCamerasOfTheSession) {
  VortanGameHooks hooks;
  hooks.bubbleDistance = [](VuEntity*) { return 1000.0f; };
  SetVortanGameHooks(hooks);
  auto* camera = new VuEntity(100 + gamelayer::aircraft);
  auto* near = new VuEntity(100 + objective);
  auto* far = new VuEntity(100 + flight);
  for (VuEntity* e : {camera, near, far}) vuDatabase->SilentInsert(e);
  near->SetPosition(900, 0, 0);
  far->SetPosition(0, 1500, 0);
  EXPECT_FALSE(local_->IsInPlayerBubble(near, 1.0f));  // no camera yet
  local_->AddCamera(camera->Id(), 1);
  EXPECT_TRUE(local_->IsInPlayerBubble(near, 1.0f));
  EXPECT_FALSE(local_->IsInPlayerBubble(near, 0.5f));
  EXPECT_FALSE(local_->IsInPlayerBubble(near, 0.005f));
  EXPECT_FALSE(local_->IsInPlayerBubble(far, 1.0f));
  // A flight's bubble grows with the session's ratio; an objective's does not.
  local_->SetBubbleRatio(2.0f);
  EXPECT_TRUE(local_->IsInPlayerBubble(far, 1.0f));
  near->SetPosition(1500, 0, 0);
  EXPECT_FALSE(local_->IsInPlayerBubble(near, 1.0f));
  // A fast flight heading past counts as near.
  local_->SetBubbleRatio(1.0f);
  far->SetDelta(0, 5000, 0);
  EXPECT_TRUE(local_->IsInPlayerBubble(far, 1.0f));
}

namespace {

struct Seen {
  int changed = 0;
  int registered = 0;
};
Seen gSeen;

// Session 10.0.0.2 as this machine holds it, and full updates of it as its machine sends them.
class SessionUpdateTest : public SessionEntityTest {
 protected:
  void SetUp() override {
    SessionEntityTest::SetUp();
    gSeen = Seen{};
    VortanGameHooks hooks;
    hooks.sessionChanged = [](VuSessionEntity*) { return ++gSeen.changed > 0; };
    hooks.registerPlayer = [](VuSessionEntity*) { ++gSeen.registered; };
    SetVortanGameHooks(hooks);
    game_ = new VortanGameEntity(7, "Dawn");
    vuDatabase->SilentInsert(game_);
    held_ = InsertRemote(0x0A000002, game_->Id());
    MakeMaverick(*held_);
    held_->JoinGame(game_);
    gSeen = Seen{};
  }

  // The update as 10.0.0.2 sends it: its own session, changed by `change`.
  template <class Change>
  void Arrive(Change change) {
    auto* source = new RemoteSession(0x0A000002);
    MakeMaverick(*source);
    source->EnterGameQuietly(game_->Id());
    change(*source);
    gSeen = Seen{};  // what the sender's own setters told
    DeliverFullUpdate(source, held_, 0x0A000002);
  }

  VortanGameEntity* game_ = nullptr;
  RemoteSession* held_ = nullptr;
};

}  // namespace

TEST_F(SessionUpdateTest, ARatingChangeRegistersThePlayerWithoutAnEvent) {
  Arrive([](VortanSessionEntity& s) { s.SetRating(4.25f); });
  EXPECT_EQ(held_->Rating(), 4.25f);
  EXPECT_EQ(gSeen.changed, 0);
  EXPECT_EQ(gSeen.registered, 1);
}

TEST_F(SessionUpdateTest, AChangeTheScreensShowIsAnEvent) {
  Arrive([](VortanSessionEntity& s) {
    s.SetPlayerCallsign("Ice");
    s.SetPilotSlot(3);
    s.SetRecording(1);
    s.SetMissionCount(13);
  });
  EXPECT_STREQ(held_->Callsign(), "Ice");
  EXPECT_EQ(held_->PilotSlot(), 3);
  EXPECT_TRUE(held_->IsRecording());
  EXPECT_EQ(held_->MissionCount(), 13);
  EXPECT_EQ(gSeen.changed, 1);
  EXPECT_EQ(gSeen.registered, 0);
}

TEST_F(SessionUpdateTest, TheLocalSessionIgnoresUpdatesOfItself) {
  local_->SetPlayerName("Here");
  auto* copy = new RemoteSession(0x0A000009);
  copy->SetPlayerName("Elsewhere");
  const VuScopedReference hold(copy);
  auto* event = new VuFullUpdateEvent(copy, vuGlobalGroup);
  event->Ref();
  local_->Handle(event);
  event->Unref();
  EXPECT_STREQ(local_->PlayerName(), "Here");
}

TEST_F(SessionUpdateTest, AFlightInADogfightIsAlwaysInTheBubble) {
  game_->SetGameType(GameType::dogfight);
  local_->JoinGame(game_);
  auto* camera = new VuEntity(100 + gamelayer::aircraft);
  auto* flightEntity = new VuEntity(100 + flight);
  vuDatabase->SilentInsert(camera);
  vuDatabase->SilentInsert(flightEntity);
  flightEntity->SetPosition(1e7, 1e7, 0);
  local_->AddCamera(camera->Id(), 1);
  EXPECT_TRUE(local_->IsInPlayerBubble(flightEntity, 1.0f));
}
