// What the environment, track and effect messages do where they arrive: the weather's setters and
// map, the evaluation's landing, the persistent objects, the on-screen text and laser designation,
// each through the hooks the layers above register.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameEntityFixture.h"
#include "LogCapture.h"
#include "VuTestLibrary.h"
#include "vortlib/messages/EnvironmentMessages.h"
#include "vortlib/messages/MessageHooks.h"

namespace {

std::vector<std::string>* gDone = nullptr;
bool gMaster = false;
uint32_t gFlags = 0;

void Done(const char* format, auto... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  if (gDone != nullptr) gDone->push_back(text);
}

class EnvironmentMessagesTest : public VuLibraryTest {
 protected:
  void SetUp() override {
    VuLibraryTest::SetUp();
    gDone = &done_;
    gMaster = false;
    gFlags = WeatherMsg::kStateReadFlag;
    WeatherMessageHooks weather;
    weather.setLastChange = [](VU_TIME) { Done("last change"); };
    weather.setTemperature = [](int64_t t) { Done("temperature %lld", static_cast<long long>(t)); };
    weather.setWind = [](float heading, float speed) { Done("wind %g %g", heading, speed); };
    weather.setHaze = [](float start, float end, float top) { Done("haze %g %g %g", start, end, top); };
    weather.setVisibility = [](float v) { Done("visibility %g", v); };
    weather.setDrift = [](float x, float y) { Done("drift %g %g", x, y); };
    weather.mapBytes = [] { return 30; };
    weather.shiftMap = [](int code, const uint8_t*, int size) { Done("shift %d %d", code, size); };
    weather.setValues = [](uint32_t a, uint32_t b) { Done("values %u %u", a, b); };
    weather.takePart = [](int part, const uint8_t* data, int size) { Done("part %d %d first %d", part, size, data[0]); };
    SetWeatherMessageHooks(&weather);
    CampaignMessageHooks campaign;
    campaign.isMaster = [] { return gMaster; };
    campaign.flags = [] { return gFlags; };
    campaign.clearFlags = [](uint32_t bits) { Done("clear %x", bits); };
    campaign.gotJoinData = [] { Done("join data"); };
    campaign.addPersistent = [](const PersistentObjectRequest& r) {
      Done("persistent %d type %d until %u at %g %g of %u", r.kind, r.type, r.time, r.x, r.y, r.entity.num);
    };
    SetCampaignMessageHooks(&campaign);
    EvaluationMessageHooks evaluation;
    evaluation.landing = [](const LandingMsg& m) { Done("landing %d %d", m.landed.flightCampId, m.landed.pilotSlot); };
    evaluation.atcViolation = [](const ATCViolationMsg& m) { Done("violation %d", m.violator.flightCampId); };
    SetEvaluationMessageHooks(&evaluation);
    DisplayMessageHooks display;
    display.showMessage = [](const char* text, float seconds) { Done("show '%s' %g", text, seconds); };
    SetDisplayMessageHooks(&display);
    SimMessageHooks sim;
    sim.setSimFlag = [](VuEntity*, int32_t bits, bool on) { Done("sim flag %d %d", bits, on ? 1 : 0); };
    SetSimMessageHooks(&sim);
  }
  void TearDown() override {
    SetWeatherMessageHooks(nullptr);
    SetCampaignMessageHooks(nullptr);
    SetEvaluationMessageHooks(nullptr);
    SetDisplayMessageHooks(nullptr);
    SetSimMessageHooks(nullptr);
    gDone = nullptr;
    VuLibraryTest::TearDown();
  }
  std::vector<std::string> TakeDone() { return std::exchange(done_, {}); }
  TestGameEntity* Entity() {
    auto* entity = new TestGameEntity(kPlainType);
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }

  std::vector<std::string> done_;
};

TEST_F(EnvironmentMessagesTest, AWindChangeSetsTheWeatherInOrderButNotOnTheCampaignMaster) {
  WindChangeMsg wind(VU_ID{1, 2}, nullptr, false);
  const float values[] = {15.7f, 1.5f, 20.0f, 3.0f, 4.0f, 1000.0f, 2000.0f, 3000.0f, 10.0f};
  std::copy(std::begin(values), std::end(values), wind.values);
  const uint32_t before = ProcessedMessageCount(41);
  gMaster = true;
  EXPECT_EQ(wind.Process(false), 0);
  EXPECT_TRUE(TakeDone().empty());
  gMaster = false;
  EXPECT_EQ(wind.Process(false), 0);
  EXPECT_EQ(TakeDone(), (std::vector<std::string>{"last change", "temperature 15", "wind 1.5 20", "haze 1000 2000 3000",
                                                  "visibility 10", "drift 3 4"}));
  EXPECT_EQ(ProcessedMessageCount(41), before + 2);
}

TEST_F(EnvironmentMessagesTest, WeatherBlocksShiftSetOrFillTheirPartOfTheMap) {
  const struct {
    const char* what;
    uint32_t flags;
    bool master;
    uint8_t code;
    std::vector<uint8_t> data;
    int result;
    std::vector<std::string> done;
  } cases[] = {
      {"part 1 of the map", 0x100, false, 9, std::vector<uint8_t>(10, 7), 0,
       {"part 1 10 first 7", "clear 200000", "join data"}},
      {"the last part", 0x100, false, 10, std::vector<uint8_t>(10, 8), 0,
       {"part 2 10 first 8", "clear 200000", "join data"}},
      {"a part past the map's end", 0x100, false, 11, std::vector<uint8_t>(10, 8), -1, {}},
      {"a part with no bytes", 0x100, false, 8, {}, -1, {}},
      {"two values", 0x100, false, 1, {1, 0, 0, 0, 2, 0, 0, 0}, 0, {"values 1 2"}},
      {"values short of two words", 0x100, false, 1, {1, 0, 0, 0, 2, 0, 0}, -1, {}},
      {"a shift", 0x100, false, 4, {1, 2, 3}, 0, {"shift 4 3"}},
      {"a code without a meaning", 0x100, false, 3, {1}, -1, {}},
      {"before the game state is read", 0, false, 9, std::vector<uint8_t>(10, 7), 0, {}},
      {"on the campaign master", 0x100, true, 9, std::vector<uint8_t>(10, 7), 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LogCapture log("mp");
    gFlags = c.flags;
    gMaster = c.master;
    WeatherMsg weather(VU_ID{1, 2}, nullptr, false);
    weather.code = c.code;
    weather.data = c.data;
    EXPECT_EQ(weather.Process(false), c.result);
    EXPECT_EQ(TakeDone(), c.done);
    EXPECT_EQ(log.Count("refused"), c.result == -1 ? 1 : 0);
    if (c.code == 9 && !c.done.empty()) {
      EXPECT_EQ(log.Count("received some Weather data, msgCount: 1"), 1);
    }
  }
}

TEST_F(EnvironmentMessagesTest, LandingsEffectsTextsAndLasersReachTheirLayers) {
  TestGameEntity* aircraft = Entity();
  LandingMsg landing(aircraft->Id(), nullptr, false);
  landing.landed = {7, 2};
  EXPECT_EQ(landing.Process(false), 0);
  ATCViolationMsg violation(aircraft->Id(), nullptr, false);
  violation.violator = {-3, 1};
  EXPECT_EQ(violation.Process(false), 0);
  LandingMsg unknown(VU_ID{77, 77}, nullptr, false);
  EXPECT_EQ(unknown.Process(false), -1);
  EXPECT_EQ(TakeDone(), (std::vector<std::string>{"landing 7 2", "violation -3"}));

  for (const int16_t kind : {AddSFXMsg::kBoundToEntity, AddSFXMsg::kAtPosition, int16_t{5}}) {
    AddSFXMsg effect(kind == AddSFXMsg::kBoundToEntity ? aircraft->Id() : vuNullId, nullptr, false);
    effect.kind = kind;
    effect.objectType = 12;
    effect.time = 90000;
    effect.x = 1.5f;
    effect.y = 2.5f;
    EXPECT_EQ(effect.Process(false), 0);
  }
  char bound[96];
  std::snprintf(bound, sizeof bound, "persistent 97 type 12 until 90000 at 1.5 2.5 of %u", aircraft->Id().num);
  EXPECT_EQ(TakeDone(), (std::vector<std::string>{bound, "persistent 98 type 12 until 90000 at 1.5 2.5 of 0"}));

  GraphicsTextDisplayMsg text(VU_ID{1, 2}, nullptr, false);
  text.text = {'h', 'i', 0, 'x'};  // shown up to its first zero
  EXPECT_EQ(text.Process(false), 1);
  EXPECT_EQ(TakeDone(), (std::vector<std::string>{"show 'hi' 15"}));

  aircraft->SetEntityKind(EntityKind::sim);
  LaserDesignateMsg laser(VU_ID{1, 2}, nullptr, false);
  laser.designatedId = VU_ID{77, 77};  // unknown: nothing changes
  laser.state = 0;
  EXPECT_EQ(laser.Process(false), 1);
  laser.designatedId = aircraft->Id();
  laser.state = 1;
  EXPECT_EQ(laser.Process(false), 1);
  laser.state = 0;
  EXPECT_EQ(laser.Process(false), 1);
  EXPECT_EQ(TakeDone(), (std::vector<std::string>{"sim flag 8192 1", "sim flag 8192 0"}));
}

}  // namespace
