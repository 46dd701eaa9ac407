// The voice range table: the built-in masks, the file's lines, and the even choice among voices.
#include "sound/VoiceRangeTable.h"

#include <gtest/gtest.h>

#include <map>

#include "LogCapture.h"
#include "SoundTestSupport.h"
#include "platform/Rand.h"

namespace {

using soundtest::SoundFolders;

// SetSize alone gives the built-in masks: the first twelve voices get 0xff9 (role bits 0x1 and
// 0x8), the next two 0xff2 (role bit 0x2), and voices after them 0.
TEST(VoiceRangeTable, WithoutAFileTwelvePilotsAndTwoControllersSpeak) {
  VoiceRangeTable table;
  table.SetSize(16);
  EXPECT_EQ(table.Mask(0), 0xff9);
  EXPECT_EQ(table.Mask(11), 0xff9);
  EXPECT_EQ(table.Mask(12), 0xff2);
  EXPECT_EQ(table.Mask(13), 0xff2);
  EXPECT_EQ(table.Mask(14), 0);
  // After shrinking to 5 voices, voice 4 keeps its mask, and an index past the new size answers 0.
  table.SetSize(5);
  EXPECT_EQ(table.Mask(4), 0xff9);
  EXPECT_EQ(table.Mask(5), 0);

  table.SetSize(14);
  platform::Srand(7);
  std::map<int, int> picks;
  // Voices 12 and 13 alone carry bit 0x2, so an even choice gives each about 1000 of the 2000
  // draws. The standard deviation is about 22, which leaves the margin of 150 wide for a fair
  // generator.
  for (int i = 0; i < 2000; ++i) ++picks[table.PickVoice(0x2, -1)];
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_NEAR(picks[12], 1000, 150);
  EXPECT_NEAR(picks[13], 1000, 150);
}

TEST(VoiceRangeTable, FileLinesAddTheirKeywordsBits) {
  const SoundFolders folders;
  testsupport::WriteText(folders.Save("voicerange.dat"),
                         "# voice role country\n"
                         "; another comment\n"
                         "\n"
                         "3 pilot 2\n"
                         "3 FAC any\n"
                         "0 awacs 8\n"
                         "1 all 1\n"
                         "2 atc\n"          // a field missing: ignored
                         "14 pilot 1\n"     // past the voices: ignored
                         "-1 pilot 1\n"
                         "4 nobody 9\n");   // keywords the table does not know add nothing
  VoiceRangeTable table;
  table.SetSize(14);
  const LogCapture log("voice");
  table.Load();
  // Two lines name voice 3 and their bits are ORed together: pilot 0x1 with country 2 (0x20), then
  // FAC 0x4 with any (0xff0). Country n in the file sets bit 0x8 << n.
  EXPECT_EQ(table.Mask(3), 0x1 | 0x20 | 0x4 | 0xff0);
  EXPECT_EQ(table.Mask(0), 0x8 | 0x800);
  EXPECT_EQ(table.Mask(1), 0xf | 0x10);
  EXPECT_EQ(table.Mask(2), 0);  // the file clears the built-in masks
  EXPECT_EQ(table.Mask(4), 0);
  EXPECT_EQ(table.Mask(13), 0);
  // Every line that adds nothing is named with its fault.
  for (const char* fault : {"voicerange.dat, line 8: \"2 atc\" is not \"<voice> <keyword> <keyword>\"",
                            "voicerange.dat, line 9: voice 14 is outside the 14 voices of the talk file (0 to 13)",
                            "voicerange.dat, line 10: voice -1 is outside", "line 11: \"nobody\" is no voice keyword",
                            "line 11: \"9\" is no voice keyword"}) {
    EXPECT_EQ(log.Count(fault), 1) << fault << "\n" << log.Text();
  }
  EXPECT_EQ(log.Count("<voice/warn>"), 5) << log.Text();
}

TEST(VoiceRangeTable, AFileThatGivesNoVoiceARoleIsNamed) {
  // "3 pil" stands for a file cut inside its first line: two fields are too few, so no voice gets
  // a role.
  for (const char* text : {"", "# only a comment\n", "3 pil"}) {
    const SoundFolders folders;
    testsupport::WriteText(folders.Save("voicerange.dat"), text);
    VoiceRangeTable table;
    table.SetSize(14);
    const LogCapture log("voice");
    table.Load();
    EXPECT_EQ(table.Mask(0), 0);
    EXPECT_EQ(log.Count("voicerange.dat: no line gives a voice its role (the file is empty or cut short)"), 1)
        << text << "\n" << log.Text();
  }
}

TEST(VoiceRangeTable, PickingAVoice) {
  const SoundFolders folders;
  testsupport::WriteText(folders.Save("voicerange.dat"), "5 awacs 3\n6 awacs 3\n7 pilot 8\n");
  VoiceRangeTable table;
  table.SetSize(14);
  table.Load();
  // PickVoice counts countries from 0 and the file from 1, so 7 here is the file's country 8.
  EXPECT_EQ(table.PickVoice(0x8, 7), 0);  // no voice has country bit 0x800 with the AWACS bit
  EXPECT_EQ(table.PickVoice(0x1, 7), 7);
  for (int i = 0; i < 20; ++i) {
    const int voice = table.PickVoice(0x8, 2);
    EXPECT_TRUE(voice == 5 || voice == 6) << voice;
  }
  // A table that was never sized answers 0, which is also a valid voice number, so the result
  // alone does not tell the two apart.
  VoiceRangeTable empty;
  EXPECT_EQ(empty.PickVoice(0x1, -1), 0);
}

}  // namespace
