// The out-the-window texts: the message store (scrolling, expiry, cutting, three threads at
// once), the time-compression indicator's steps and colours, the recording indicator, the status
// line and the battery warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/PowerStatus.h"
#include "sim/cockpit/BatteryText.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverNetworkStats.h"
#include "sim/cockpit/OTWDriverTexts.h"
#include "sim/core/base/SimLoopState.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vu/core/VuMessage.h"
#include "vu/core/VuMessageStats.h"

namespace {

// OTWDriver is one global shared by the tests, so the store is emptied both before and after each
// of them. Times are real time in milliseconds, starting at 100000: a message of 5 seconds expires
// at 105000.
class OTWMessagesTest : public testing::Test {
 protected:
  void SetUp() override {
    gRealTimeMs = 100000;
    Clear();
  }
  void TearDown() override { Clear(); }
  // Lines fill the store from the top without gaps and each scroll moves them up by one, so an
  // empty top line means an empty store. The flags are cleared apart from that, with every bit set
  // in the mask.
  static void Clear() {
    while (OTWDriver.messageLines[0][0] != '\0') OTWDriver.ScrollMessages();
    OTWDriver.SetMessageFlags(~0, false);
  }
  // Reads through CopyMessages, as the frame thread of the threaded test does, and leaves out the
  // empty rows; the order stays oldest first.
  static std::vector<std::string> Lines() {
    OTWDriverClass::MessageCopy copy;
    OTWDriver.CopyMessages(&copy);
    std::vector<std::string> lines;
    for (const auto& line : copy.lines) {
      if (line[0] != '\0') lines.emplace_back(line);
    }
    return lines;
  }
  // One display cycle's scroll at the real time `now`.
  static void Cycle(uint32_t now) {
    gRealTimeMs = now;
    OTWDriver.ScrollExpiredMessage(now);
  }
};

TEST_F(OTWMessagesTest, ThirtySixMessagesKeepTheLastThirtyFiveOldestFirst) {
  // The store holds 35 lines, so the 36th pushes out "message 0" and row i then holds message i +
  // 1, up to "message 35" in row 34. No cycle runs in between, so nothing leaves by expiry.
  for (int i = 0; i < 36; ++i) OTWDriver.ShowMessage(("message " + std::to_string(i)).c_str(), 10.0f);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 35u);
  for (int i = 0; i < 35; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)], "message " + std::to_string(i + 1));
  EXPECT_NE(OTWDriver.MessageFlags() & OTWDriverClass::kShowMessages, 0);
}

TEST_F(OTWMessagesTest, AShortMessageBelowALongOneStaysUntilBothHaveExpired) {
  // The deadlines are 110000 and 103000. A cycle looks at the top line alone and removes at most
  // one, so the short message waits behind the long one, 7 seconds past its own time.
  OTWDriver.ShowMessage("ten seconds", 10.0f);
  OTWDriver.ShowMessage("three seconds", 3.0f);
  struct Step {
    uint32_t now;
    std::vector<std::string> lines;
  };
  const Step steps[] = {
      {103001, {"ten seconds", "three seconds"}},  // its own time is over, but it is not at the top
      {109000, {"ten seconds", "three seconds"}},
      {110001, {"three seconds"}},  // the top line leaves, the short one moves up
      {110002, {}},                 // and leaves on the next cycle: both conditions hold
  };
  for (const Step& step : steps) {
    Cycle(step.now);
    EXPECT_EQ(Lines(), step.lines) << step.now;
  }
  EXPECT_EQ(OTWDriver.MessageFlags() & OTWDriverClass::kShowMessages, 0) << "no line left to show";
}

TEST_F(OTWMessagesTest, ALongTextIsCutAndANullTextIsNothing) {
  // A null text must neither take a row nor raise the show flag, or the display would be switched
  // on with nothing in it.
  OTWDriver.ShowMessage(nullptr, 5.0f);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(OTWDriver.MessageFlags() & OTWDriverClass::kShowMessages, 0);
  const std::string text(400, 'a');
  OTWDriver.ShowMessage(text.c_str(), 5.0f);
  ASSERT_EQ(Lines().size(), 1u);
  // 254 characters of the 400 are kept. The cut touches the text alone: the deadline is still
  // 100000 + 5 * 1000.
  EXPECT_EQ(Lines()[0], std::string(254, 'a'));
  EXPECT_EQ(OTWDriver.messageExpiry[0], 105000u);
}

TEST_F(OTWMessagesTest, TheHookReachesTheStoreOnlyWhileTheDriverIsSet) {
  showMessageHook = nullptr;
  ShowHookedMessage("outside the sim", 5.0f);
  EXPECT_TRUE(Lines().empty());
  showMessageHook = &OTWDriver;
  ShowHookedMessage("in flight", 5.0f);
  // The hook is a global pointer, so it is cleared again before the test ends; otherwise messages
  // of later tests would reach this store.
  showMessageHook = nullptr;
  EXPECT_EQ(Lines(), std::vector<std::string>{"in flight"});
}

// Three threads add lines while the frame scrolls expired ones away from the top: every line is
// either scrolled off or still kept, and none is seen twice. ThreadSanitizer checks the store's
// lock in the dedicated build.
TEST_F(OTWMessagesTest, ThreeWritersAndTheFrameLoseNoLine) {
  // Keep the product at 35 or below. With 12 lines each there would be 36, and a writer could push
  // out the top line itself, between the frame's copy and its scroll.
  constexpr int kWriters = 3, kEach = 11;  // 33 lines: the store never has to drop one
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    // w is captured by value because the loop changes it while the thread runs. Writer and number
    // together, as in "w1 7", make each line unique, which the set below depends on.
    writers.emplace_back([w] {
      for (int i = 0; i < kEach; ++i) {
        const std::string text = "w" + std::to_string(w) + " " + std::to_string(i);
        OTWDriver.ShowMessage(text.c_str(), 0.0f);
        std::this_thread::yield();
      }
    });
  }
  std::vector<std::string> scrolled;
  std::atomic<bool> writing{true};
  std::thread frame([&] {
    // Only the frame takes the top line away while fewer than 35 lines are kept, so the top line
    // of a copy is the one its scroll removes.
    for (;;) {
      const bool done = !writing.load();  // before the copy: an empty copy after it is final
      OTWDriverClass::MessageCopy copy;
      OTWDriver.CopyMessages(&copy);
      if (copy.lines[0][0] != '\0') {
        // The time passed is one millisecond past the top line's own deadline, so the line is due
        // although gRealTimeMs stands still. It is noted only if the scroll reports that it took a
        // line.
        if (OTWDriver.ScrollExpiredMessage(copy.expiry[0] + 1)) scrolled.emplace_back(copy.lines[0]);
      } else if (done) {
        break;
      }
    }
  });
  // The order matters: the flag falls when the last writer has ended, so the frame cannot take a
  // moment's empty store for the end. The list of scrolled lines has no lock and is read only
  // after the frame thread is joined.
  for (std::thread& t : writers) t.join();
  writing = false;
  frame.join();
  std::vector<std::string> all = scrolled;
  for (const std::string& kept : Lines()) all.push_back(kept);
  const std::set<std::string> distinct(all.begin(), all.end());
  // The total alone could hide a lost line behind one seen twice. 33 lines of which 33 are
  // distinct rule out both.
  EXPECT_EQ(all.size(), static_cast<size_t>(kWriters * kEach));
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kWriters * kEach));
}

TEST(OTWCompressionIndicator, StepsAndColoursByWhoAsks) {
  using V = std::vector<CompressionItem>;
  struct Case {
    const char* name;
    // In order: the running step, the step asked for locally, the steps asked for by others as
    // bits, online, and whether the status line or comms are there. Bit n stands for the step 2 to
    // the power n, so 1u << 2 is x4 and 1u << 10 is x1024.
    CompressionInputs in;
    V shown;
  };
  // The running step is red offline. Online it is green if it is the one asked for locally, else
  // yellow. A step merely asked for is green if the request is local and yellow if it comes from
  // others. At step 1 with no request nothing shows.
  const Case cases[] = {
      {"flying at 1, nobody asks", {1, 0, 0, false, true}, {}},
      {"another player asks for 4 while flying at 1 offline", {1, 0, 1u << 2, false, true},
       {{1, kTextRed}, {4, kTextYellow}}},
      {"the same online", {1, 0, 1u << 2, true, true}, {{1, kTextYellow}, {4, kTextYellow}}},
      {"step 1 needs the status line or the comms", {1, 0, 1u << 2, false, false}, {{4, kTextYellow}}},
      {"the local request of 2 while at 1 online", {1, 2, 0, true, false}, {{1, kTextYellow}, {2, kTextGreen}}},
      {"running at 4 as asked online", {4, 4, 0, true, true}, {{4, kTextGreen}}},
      {"running at 4 offline", {4, 0, 0, false, true}, {{4, kTextRed}}},
      {"running at 8, others ask for 1024", {8, 0, 1u << 10, true, true}, {{8, kTextYellow}, {1024, kTextYellow}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CompressionIndicator(c.in), c.shown) << c.name;
  EXPECT_EQ(CompressionStepText(16), "x16");
  EXPECT_EQ(CompressionStepText(1024), "x1024");
  EXPECT_EQ(CompressionStepText(2), "x2") << "without the text table";
}

// Mode 0 stays hidden even while recording, and mode 1 follows the recording with no blink. Mode 2
// still shows 2047 ms after the start and is gone at 2048; after the stop it shows at 100 ms, is
// hidden at 600, shows at 1100 and is hidden at 3072.
TEST(OTWRecordingIndicator, ModesAndTheBlinkAfterTheStop) {
  struct Case {
    int mode;
    bool recording;
    uint32_t now;
    bool shown;
  };
  // Started at 10000, stopped at 20000.
  for (const Case& c : {Case{1, true, 50000, true}, Case{1, false, 20100, false}, Case{0, true, 10100, false},
                        Case{2, true, 12047, true}, Case{2, true, 12048, false}, Case{2, false, 20100, true},
                        Case{2, false, 20600, false}, Case{2, false, 21100, true}, Case{2, false, 23072, false}}) {
    EXPECT_EQ(RecordingIndicatorShown(c.mode, c.recording, c.now, 10000, 20000), c.shown)
        << c.mode << " " << c.recording << " " << c.now;
  }
}

TEST(OTWStatusLine, AnAircraftAndAnotherObject) {
  StatusFigures jet;
  jet.aircraft = true;
  jet.ias = 350.4f;
  jet.mach = 0.62f;
  jet.headingDeg = 5.0f;
  jet.altitude = 12000.0f;
  jet.g = 1.0f;
  jet.aoa = 3.0f;
  jet.rpm = 88.0f;
  jet.fuel = 5000.0f;
  // The added 86400000 ms are one whole day, which must drop out of the clock, and the 670 ms come
  // out as hundredths, .67.
  const uint32_t time = ((13 * 60 + 4) * 60 + 5) * 1000 + 670 + 86400000u;  // day 2, 13:04:05.67
  EXPECT_EQ(StatusLineText("CHASE CAMERA", "Viper 1-1", &jet, false, time),
            "CHASE CAMERA: Viper 1-1     IAS: 350 kts  0.62M  HDG: 005*  ALT: 12000 ft  +1.0G  AOA: +3*  RPM: 88%"
            "  13:04:05.67");
  // The fourth argument adds the fuel for an aircraft. The truck below passes true as well and
  // shows none.
  EXPECT_NE(StatusLineText("CHASE CAMERA", "", &jet, true, time).find("  FUEL:5000.00"), std::string::npos);
  StatusFigures truck;
  // 100 ft/s are 360000 ft an hour; divided by the 6076 ft of a nautical mile that is 59.25, shown
  // as 59 kts. The label of 40 letters is cut to 32.
  truck.speedFps = 100.0f;
  truck.headingDeg = 270.0f;
  EXPECT_EQ(StatusLineText("ORBIT CAMERA", std::string(40, 'L').c_str(), &truck, true, 0),
            "ORBIT CAMERA: " + std::string(32, 'L') + "     SPD:  59 kts  HDG: 270*  ALT:     0 ft  00:00:00.00");
}

TEST(OTWBatteryText, EachPowerState) {
  using S = platform::PowerStatus;
  const auto status = [](bool known, int mains, bool low, bool critical, int percent, int seconds) {
    S s;
    s.known = known;
    s.mains = mains;
    s.batteryLow = low;
    s.batteryCritical = critical;
    s.percent = percent;
    s.secondsLeft = seconds;
    return s;
  };
  struct Case {
    S in;
    int state;
    const char* text;
  };
  // On mains the text is empty even with both warnings set, and critical goes before low. The
  // minutes are seconds over 60 in two digits, 420 giving 07; with -1 seconds the part about the
  // time is left out. A battery with neither warning gives the unknown state.
  const Case cases[] = {
      {status(false, S::kMainsUnknown, false, false, -1, -1), BatteryState::unknown, ""},
      {status(true, S::kOnMains, true, true, 5, 420), BatteryState::mains, ""},
      {status(true, S::kOnBattery, true, true, 5, 420), BatteryState::critical, "Battery CRITICAL 5%, 07 minutes remaining"},
      {status(true, S::kOnBattery, true, true, 5, -1), BatteryState::critical, "Battery CRITICAL 5%"},
      {status(true, S::kOnBattery, true, false, 25, 1800), BatteryState::low, "Battery low 25%, 30 minutes remaining"},
      {status(true, S::kOnBattery, true, false, 25, -1), BatteryState::low, "Battery low 25%"},
      {status(true, S::kOnBattery, false, false, 80, 7200), BatteryState::unknown, ""},
  };
  for (const Case& c : cases) {
    // The buffer starts with a text so that the rows expecting "" show that the old warning is
    // wiped, not just left unwritten.
    char text[128] = "old text";
    EXPECT_EQ(FormatBatteryText(c.in, text, sizeof text), c.state) << c.text;
    EXPECT_STREQ(text, c.text);
  }
}

TEST(OTWBatteryText, TheDriverReadsItsSourceAndTheSystemsClass) {
  SetPowerStatusSource([] {
    platform::PowerStatus s;
    s.known = true;
    s.mains = platform::PowerStatus::kOnBattery;
    s.batteryLow = s.batteryCritical = true;
    s.percent = 5;
    s.secondsLeft = 420;
    return s;
  });
  EXPECT_EQ(UpdateBatteryText(), BatteryState::critical);
  EXPECT_STREQ(OTWDriver.batteryText, "Battery CRITICAL 5%, 07 minutes remaining");
  // A null source puts the system's own reading back, which the rest of this test works with and
  // later tests get too.
  SetPowerStatusSource(nullptr);

  // The machine's own supplies: on mains (or with no supply at all) there is no text.
  const int state = UpdateBatteryText();
  bool onMains = false, anySupply = false;
  const std::filesystem::path folder = "/sys/class/power_supply";
  std::error_code error;
  // With the error code given, a machine that lacks this folder yields an empty loop instead of an
  // exception, and anySupply stays false.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    anySupply = true;
    // A supply without one of these files leaves its string empty, and so does not count as mains.
    std::ifstream type(entry.path() / "type"), online(entry.path() / "online");
    std::string kind, value;
    type >> kind;
    online >> value;
    if (kind == "Mains" && value == "1") onMains = true;
  }
  if (!anySupply) {
    EXPECT_EQ(state, BatteryState::unknown);
  }
  // The state is checked only where the folder settles it. On a machine running on battery, no
  // particular state is demanded, since it depends on the charge.
  if (onMains) {
    EXPECT_EQ(state, BatteryState::mains);
  }
  if (state == BatteryState::mains || state == BatteryState::unknown) {
    EXPECT_STREQ(OTWDriver.batteryText, "");
  }
}

// The counters of the network statistics' lines: name -> count, and how often each name shows.
struct CounterReading {
  std::map<std::string, int> counts, shown;
};
// Splits lines of the form "name=count, name=count" into the two maps. A count that is no number
// makes std::stoi throw, which fails the test.
CounterReading ReadCounters(const std::vector<std::string>& lines) {
  CounterReading reading;
  for (const std::string& line : lines) {
    // Timings, rates and senders follow other formats. A sender's line also has an equals sign and
    // would pass for a counter.
    if (line.rfind("MainThread->", 0) == 0 || line.rfind("BPS ", 0) == 0 || line.rfind("Sender ", 0) == 0) continue;
    size_t at = 0;
    while (at < line.size()) {
      const size_t equals = line.find('=', at);
      if (equals == std::string::npos) break;
      // In "VuError=1, VuGetRequ=0" the equals sign is at 7 and the comma at 9, so the name is
      // "VuError", the count 1, and the next search starts at 11. The last entry has no comma and
      // ends with the line.
      size_t end = line.find(", ", equals);
      if (end == std::string::npos) end = line.size();
      const std::string name = line.substr(at, equals - at);
      reading.counts[name] = std::stoi(line.substr(equals + 1, end - equals - 1));
      // The assignment to counts overwrites an earlier entry of the same name, so a doubled
      // counter can be seen only here.
      ++reading.shown[name];
      at = end == line.size() ? end : end + 2;
    }
  }
  return reading;
}

TEST(OTWNetworkStatistics, EveryCounterShowsOnceByNameWithItsCount) {
  // The Vu counters are checked by their plain values below and have to start from zero. The
  // processed messages are compared with a reading taken before, so what earlier tests counted
  // does no harm.
  VuResetMessageStatistics();
  const CounterReading before = ReadCounters(NetworkStatisticsLines());
  CountProcessedMessage(57);
  CountProcessedMessage(57);
  CountProcessedMessage(93);
  VuCountMessage(VU_ERROR_MESSAGE);
  VuCountMessage(VU_MANAGE_EVENT);  // counted with the create events
  VuNoteMessageSender(0x0a000002u);
  const std::vector<std::string> lines = NetworkStatisticsLines();
  const CounterReading after = ReadCounters(lines);

  std::set<std::string> expected;
  int rows = 0;
  // The catalogue call sets rows, which counts down while info walks along the table. An empty
  // counter name marks a message without a counter, and the set folds messages sharing one into a
  // single name.
  for (const GameMessageInfo* info = GameMessageCatalogue(&rows); rows-- > 0; ++info) {
    if (info->counter[0] != '\0') expected.insert(info->counter);
  }
  for (int type = 0; type < VU_LAST_EVENT; ++type) {
    if (const char* name = VuMessageCounterName(static_cast<uint8_t>(type))) expected.insert(name);
  }
  std::set<std::string> named;
  for (const auto& [name, times] : after.shown) {
    named.insert(name);
    EXPECT_EQ(times, 1) << name;
  }
  // Equal sets work both ways: a counter left out of the lines fails, and so does a name that
  // neither the catalogue nor the Vu types know.
  EXPECT_EQ(named, expected);
  EXPECT_EQ(after.counts.at("AddSFXCounter") - before.counts.at("AddSFXCounter"), 2);
  EXPECT_EQ(after.counts.at("SendVoicesMsg") - before.counts.at("SendVoicesMsg"), 1);
  EXPECT_EQ(after.counts.at("VuError"), 1);
  EXPECT_EQ(after.counts.at("VuCreateEvnt"), 1);

  // The lines open with the timings, each group with its own counter, and close with the rates.
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[0].rfind("MainThread->Update=", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("Dispatched=0 time"), std::string::npos) << lines[0];
  const char* firsts[] = {"AddSFXCounter=", "CampDirtyData=",  "GndTasking=", "RadioChatter=",
                          "UI_SendAircraftSlot=", "UISendMsg=", "UIServerMsg=", "CampWeaponsFire=",
                          "VuError=",      "VuUnmanageEvnt=", "VuSessionEvnt=", "SendVoicesMsg="};
  for (size_t i = 0; i < std::size(firsts); ++i) EXPECT_EQ(lines[i + 1].rfind(firsts[i], 0), 0u) << lines[i + 1];
  EXPECT_EQ(lines[9].rfind("VuError=1, VuGetRequ=0, VuPushRequ=0, VuPullRequ=0, VuCreateEvnt=1, VuDeleteEvnt=0, HostOnlyPU=", 0),
            0u)
      << lines[9];
  EXPECT_EQ(lines[13], "Sender 10.0.0.2=1");
  EXPECT_EQ(lines.back().rfind("BPS Send 0.00 Recv 0.00 RUDP ", 0), 0u) << lines.back();
  VuResetMessageStatistics();
}

TEST(OTWDebugData, TheFirstLineKeepsItsPeaksSinceThePageOpened) {
  // Sets both cycle times and builds the page again, so one call stands for one display of the
  // page with these figures.
  const auto first = [](int32_t sim, int32_t graphics) {
    gSimCycleMs = sim;
    gDisplayCycleMs = graphics;
    return DebugDataLines(OTWDriver).front();
  };
  const auto has = [](const std::string& line, const char* part) { return line.find(part) != std::string::npos; };
  // A page not yet marked as shown starts its peaks anew. Building the lines marks it, since the
  // peaks hold over the next call without the test touching the flag.
  OTWDriver.debugPageShown = false;
  // The counter may have run on in earlier tests, so the page is checked for one more than its
  // present value. CheckLOS counts a call even with no objects given.
  const uint32_t calls = OTWDriver.lineOfSightCalls.load();
  OTWDriver.CheckLOS(nullptr, nullptr);
  EXPECT_TRUE(has(first(30, 40), "Sim T= 30 MAX=  30; Graphics T= 40")) << first(30, 40);
  // Both times are now below the earlier 30 and 40, so the current figures change while the peaks
  // stay.
  const std::string later = first(10, 12);
  EXPECT_TRUE(has(later, "Sim T= 10 MAX=  30; Graphics T= 12")) << later;
  EXPECT_TRUE(has(later, "MAX=  40 O0")) << later;
  EXPECT_TRUE(has(later, ("LOS" + std::to_string(calls + 1)).c_str())) << later;
  OTWDriver.debugPageShown = false;  // the page closed and opens again
  EXPECT_TRUE(has(first(10, 12), "Sim T= 10 MAX=  10; Graphics T= 12")) << first(10, 12);
  gSimCycleMs = 0;
  gDisplayCycleMs = 0;
  OTWDriver.debugPageShown = false;
}

TEST(OTWViewLabel, ALongLabelBreaksAtSpacesWithinTheWrapWidth) {
  // Eight units a character make the widths easy to count: 120 is room for 15 characters and 56
  // for 7.
  const auto eightEach = [](const char* text) { return 8.0f * static_cast<float>(std::string(text).size()); };
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // "CHASE CAMERA:" takes 104 of 120, and "Viper" no longer fits behind it. "CAMERA:" takes
  // exactly 56, so a line may be as wide as the limit. "Unbreakablelabel" needs 128 of 64 and
  // stays whole on a line of its own, as breaks come at spaces only.
  const Case cases[] = {
      {"CHASE CAMERA: Viper 1-1", 400.0f, {"CHASE CAMERA: Viper 1-1"}},
      {"CHASE CAMERA: Viper 1-1", 120.0f, {"CHASE CAMERA:", "Viper 1-1"}},
      {"ORBIT CAMERA: Viper 1-1", 56.0f, {"ORBIT", "CAMERA:", "Viper", "1-1"}},
      {"TOWER CAMERA: Unbreakablelabel", 64.0f, {"TOWER", "CAMERA:", "Unbreakablelabel"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapAtSpaces(c.text, c.width, eightEach), c.lines) << c.text << " " << c.width;
}

}  // namespace
