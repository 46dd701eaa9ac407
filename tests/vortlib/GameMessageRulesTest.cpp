// The small rules of the radio calls and wingman orders: the number words of callsigns and pilot
// slots, the greeting of the time of day, which members a wingman order reaches, the command
// vocabulary of debug output.
#include <gtest/gtest.h>

#include <cstring>

#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

// With both numbers given, the word is (callNumber - 1) * 4 + pilotSlot + 1, so 9 and 3 give 36. A
// slot of -1 gives 36 + callNumber, a call number of -1 gives 45 + pilotSlot, and -1 for both
// gives -1.
TEST(RadioCallRules, NumberWordsOfCallsignsAndPilotSlots) {
  const struct {
    int callNumber, pilotSlot, word;
  } cases[] = {
      {2, 1, 6}, {2, -1, 38}, {-1, 1, 46}, {1, 0, 1}, {9, 3, 36}, {-1, -1, -1}, {1, -1, 37}, {-1, 0, 45},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetCallNumberWord(c.callNumber, c.pilotSlot), c.word) << c.callNumber << ", " << c.pilotSlot;
  }
}

// The rows sit on both sides of each change, at minutes 180, 720 and 1020 (3:00, 12:00 and 17:00).
// Greeting 1 holds at both ends of the day.
TEST(RadioCallRules, TheGreetingFollowsTheMinuteOfTheDay) {
  constexpr uint32_t kMinute = 60000;
  const struct {
    uint32_t minute;
    int greeting;
  } cases[] = {
      {0, 1}, {179, 1}, {180, 0}, {719, 0}, {720, 2}, {1019, 2}, {1020, 1}, {1439, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GreetingForTimeOfDay(c.minute * kMinute), c.greeting) << c.minute;
    // The last millisecond of the minute: 179 * 60000 + 59999 must still give 1, so the change
    // comes exactly at 180.
    EXPECT_EQ(GreetingForTimeOfDay(c.minute * kMinute + kMinute - 1), c.greeting) << c.minute << " and a bit";
  }
}

// Slots count from 0 but first counts from 1: slot 0 ordering its element reaches 3 and 4.
// allButSender yields all four members, the sender included. noExtent reaches member 4 from slot 2
// but nobody from slot 0.
TEST(WingmanRules, AnOrderReachesTheMembersItsExtentAndSenderSelect) {
  const struct {
    int slot, extent, first, count;
  } cases[] = {
      {0, WingmanExtent::allButSender, 1, 4}, {2, WingmanExtent::allButSender, 1, 4},
      {3, WingmanExtent::allButSender, 1, 4}, {0, WingmanExtent::wingman, 2, 1},
      {0, WingmanExtent::element, 3, 2},      {0, WingmanExtent::flight, 2, 3},
      {2, WingmanExtent::wingman, 4, 1},      {2, WingmanExtent::flight, 4, 1},
      {2, WingmanExtent::noExtent, 4, 1},     {0, WingmanExtent::package, 0, 0},
      {0, WingmanExtent::leader, 0, 0},       {0, WingmanExtent::noExtent, 0, 0},
      {1, WingmanExtent::wingman, 0, 0},      {1, WingmanExtent::flight, 0, 0},
      {3, WingmanExtent::element, 0, 0},
  };
  for (const auto& c : cases) {
    const WingmanReach reach = WingmanReachOf(c.slot, c.extent);
    EXPECT_EQ(reach.count, c.count) << "slot " << c.slot << ", extent " << c.extent;
    // An empty reach has no first member, so first is compared only when count is not 0.
    if (c.count != 0) {
      EXPECT_EQ(reach.first, c.first) << "slot " << c.slot << ", extent " << c.extent;
    }
  }
}

// Numbers without a name, inside the range (66, 69) or past its end (146), must give an empty
// string. EXPECT_STREQ would fail on a null pointer.
TEST(WingmanRules, CommandsAreNamedAsDebugOutputShowsThem) {
  const struct {
    uint32_t command;
    const char* name;
  } cases[] = {
      {0, "WMSpread"},        {23, "WMRejoin"},           {66, ""},          {69, ""},
      {74, "WMPlevel1a"},     {82, "WMPlevel3c"},         {120, "WMSleep"},  {123, "WMOCAPrimaryTarget0"},
      {144, "WMOCASecondaryTargetAI"}, {145, "WMSendFlightData"}, {146, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(WingmanCommandName(c.command), c.name) << c.command;
}

TEST(ControllerRules, AnAIPilotsStatusIsTheRequestItAsksFor) {
  // Every status 0..40 and one beyond: the request, or -1 for none.
  int expected[42];
  for (int status = 0; status <= 37; ++status) expected[status] = 5;
  for (int status = 38; status <= 41; ++status) expected[status] = -1;
  const std::pair<int, int> special[] = {{3, 0}, {4, 1}, {7, 2}, {26, 3}, {22, 4}, {5, 10},
                                         {35, 8}, {37, 9}, {15, -1}, {36, -1}};
  // Overrides the defaults filled in above, so it has to come after them: status 5 goes from 5 to
  // 10, and 15 from 5 to -1.
  for (const auto& [status, request] : special) expected[status] = request;
  for (int status = 0; status <= 41; ++status) EXPECT_EQ(AtcRequestForStatus(status), expected[status]) << status;
  EXPECT_EQ(AtcRequestForStatus(-1), -1);
}

// Statuses not in the table, such as 3 or 41, expect -1. Two statuses may share a command: 6 and 7
// both give 2, and 0 and 33 both give 24.
TEST(ControllerRules, AQueueEntrysStatusIsTheCommandThatTellsIt) {
  int expected[42];
  for (int& command : expected) command = -1;
  const std::pair<int, int> table[] = {
      {1, 0},   {2, 1},   {6, 2},   {7, 2},   {9, 3},   {10, 4},  {8, 5},   {11, 6},  {12, 7},  {13, 8},
      {14, 9},  {15, 10}, {16, 11}, {17, 12}, {18, 13}, {19, 14}, {20, 15}, {27, 16}, {34, 17}, {28, 18},
      {29, 19}, {30, 20}, {31, 21}, {32, 22}, {0, 24},  {33, 24}, {36, 25}, {38, 26}, {39, 27}, {40, 28},
      {23, 29}, {24, 30}, {25, 31},
  };
  for (const auto& [status, command] : table) expected[status] = command;
  for (int status = 0; status <= 41; ++status) EXPECT_EQ(AtcCommandForStatus(status), expected[status]) << status;
  // Only commands 9, 10 and 11, which belong to statuses 14, 15 and 16, have a delay.
  for (int command = 0; command <= 32; ++command) {
    EXPECT_EQ(AtcCommandDelay(command), command >= 9 && command <= 11 ? 30000u : 0u) << command;
  }
}
