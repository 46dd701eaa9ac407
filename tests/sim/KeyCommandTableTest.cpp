/*
 * Checks the command table row by row and its two lookups, from name to callback and from callback
 * to name. Rows are numbered from 0, and the one at kKeyCommandCount must be empty. Several names
 * can share a callback, so going from a name to its callback and back may end at another name.
 */
#include "sim/input/KeyCommandTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "sim/input/KeyCommands.h"

namespace {

TEST(KeyCommandTable, HoldsTheRowsInTheirFixedOrderAndEndsWithAnEmptyRow) {
  struct Row {
    int row;
    const char* name;
  };
  const Row rows[] = {{0, "OTWTrackExternal"},  {39, "SimPickle"},         {102, "OTWRadioMenuStep"},
                      {166, "CommandsSetKeyCombo"}, {186, "SimAVTRToggle"}, {196, "SimAVTRToggle"},
                      {447, "SimOpenChatBox"},  {699, "SimDLOn"},           {820, "ToggleLandingHelpMode"}};
  // The sampled rows are spread over the table, so a row put in or taken out shifts the later ones
  // and fails here.
  for (const Row& r : rows) EXPECT_STREQ(KeyCommandTable[r.row].name, r.name) << r.row;
  EXPECT_EQ(KeyCommandTable[kKeyCommandCount].name, nullptr);
  EXPECT_EQ(KeyCommandTable[kKeyCommandCount].callback, nullptr);
  std::set<std::string> names;
  for (int row = 0; row < kKeyCommandCount; ++row) {
    ASSERT_NE(KeyCommandTable[row].callback, nullptr) << row;
    names.insert(KeyCommandTable[row].name);
  }
  // A set keeps equal names once, so a single repeated name leaves it one smaller than the row
  // count.
  EXPECT_EQ(names.size(), static_cast<size_t>(kKeyCommandCount - 1)) << "only SimAVTRToggle stands twice";
}

TEST(KeyCommandTable, FindsCommandsByExactNameOnly) {
  EXPECT_EQ(FindKeyCommand("SimPickle"), &SimPickle);
  EXPECT_EQ(FindKeyCommand("CommandsSetKeyCombo"), &CommandsSetKeyCombo);
  EXPECT_EQ(FindKeyCommand("simpickle"), nullptr);
  EXPECT_EQ(FindKeyCommand("SimPickl"), nullptr);
  EXPECT_EQ(FindKeyCommand(""), nullptr);
  EXPECT_EQ(FindKeyCommand(nullptr), nullptr);
}

TEST(KeyCommandTable, SharedCallbacksAnswerTheFirstRowsName) {
  struct Case {
    const char* name;
    const char* firstRow;
  };
  const Case cases[] = {
      {"SimDMSRight", "OTWStepMFD2"},       {"SimHUDFPM", "OTWTogglePitchLadder"}, {"SimHUDScales", "OTWToggleScales"},
      {"FACWilco", "FACCheckIn"},           {"FACUnable", "FACCheckIn"},           {"FACReady", "FACCheckIn"},
      {"SimABReset", "SimStepSMSRight"},    {"ATCBrake", "SimStepSMSRight"},       {"SimAVTRToggle", "SimAVTRToggle"},
      {"RadioWingCommand", "RadioWingCommand"},
  };
  for (const Case& c : cases) EXPECT_STREQ(FindKeyCommandName(FindKeyCommand(c.name)), c.firstRow) << c.name;
  // A command that does nothing still has a callback, which tells it apart from an unknown name,
  // for which the lookup gives null.
  EXPECT_EQ(FindKeyCommand("SimOverHeat"), &KeyCommandNothing);
  EXPECT_EQ(FindKeyCommandName(nullptr), nullptr);
}

TEST(KeyCommandTable, TwentyFourRowsDoNothing) {
  int rows = 0;
  for (int row = 0; row < kKeyCommandCount; ++row) rows += KeyCommandTable[row].callback == &KeyCommandNothing ? 1 : 0;
  EXPECT_EQ(rows, 24);
}

}  // namespace
