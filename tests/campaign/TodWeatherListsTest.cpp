// The theater's time-of-day and weather lists as files hand-written from their description: the
// defaults of missing file names, skipped comments, counts the file does not keep, long names cut,
// and what a missing file leaves.
#include "campaign/TodWeatherLists.h"

#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "TempFolder.h"

namespace {

class TodWeatherLists : public ::testing::Test {
 protected:
  // The lists belong to the program, not to the fixture, so they are freed on both sides of a test
  // to keep one test's entries out of the next.
  void SetUp() override { FreeTodWeatherLists(); }
  void TearDown() override { FreeTodWeatherLists(); }
  void Write(const std::string& name, const std::string& text) { WriteFile(folder_ / ("weather/" + name), text); }
  void Remove(const std::string& name) { std::filesystem::remove(folder_ / ("weather/" + name)); }
  void Load() { LoadTodWeatherLists(folder_.Path()); }
  TempFolder folder_;
};

TEST_F(TodWeatherLists, EntriesAreReadAsTheyComeWithTheMissingFileNamesTakingTheSecond) {
  // Three entries under a count of 5, with both kinds of line ending. Clear names two files, so
  // slots 2 to 4 repeat the second; Hazy names six, and extra.lst has no slot to go to.
  Write("todtable.dat",
        "5\r\n"
        "# the clear days\r\n"
        "Clear\r\n"
        "clear.lst clear2.lst\r\n"
        "\r\n"
        "; a full entry\r\n"
        "Hazy\r\n"
        "hazy.lst a.lst b.lst c.lst d.lst extra.lst\r\n"
        "Dusk\n"
        "dusk.lst\n");
  Write("weathertable.dat", "9\nStorm\nstorm.wth other.wth\n#\nCalm\ncalm.wth\n");
  const LogCapture log("general");
  Load();
  const auto tod = TodList();
  ASSERT_EQ(tod.size(), 3u) << "the count of 5 names more entries than the file holds";
  EXPECT_EQ(tod[0].name, "Clear");
  EXPECT_EQ(tod[0].files, (std::array<std::string, 5>{"clear.lst", "clear2.lst", "clear2.lst", "clear2.lst", "clear2.lst"}));
  EXPECT_EQ(tod[1].files, (std::array<std::string, 5>{"hazy.lst", "a.lst", "b.lst", "c.lst", "d.lst"}));
  EXPECT_EQ(tod[2].files[0], "dusk.lst");
  // Dusk has no second name to repeat, so only the equality of the slots is checked, not what they
  // hold.
  EXPECT_EQ(tod[2].files[4], tod[2].files[1]);
  const auto weather = WeatherList();
  ASSERT_EQ(weather.size(), 2u);
  EXPECT_EQ(weather[1].name, "Calm");
  EXPECT_EQ(weather[0].files[1], "other.wth");
  EXPECT_NE(log.Text().find("todtable.dat: 5 entries announced, 3 read"), std::string::npos) << log.Text();
  TodListEntry entry;
  // Positions count from 1: 3 is the last entry, tod[2], while 0 and 4 lie just outside.
  EXPECT_TRUE(TodListEntryAt(3, &entry));
  EXPECT_EQ(entry.name, "Dusk");
  for (const int outside : {0, 4, -1}) EXPECT_FALSE(TodListEntryAt(outside, &entry)) << outside;
}

TEST_F(TodWeatherLists, AHugeCountAllocatesNothingAndLongNamesAreCut) {
  const std::string longName(300, 'n'), longFile(400, 'f');
  // The list must follow the one entry present, not the count before it.
  Write("todtable.dat", "2000000000\n" + longName + "\n" + longFile + " second\n");
  Write("weathertable.dat", "1\nStorm\nstorm.wth storm.wth\n");
  Load();
  const auto tod = TodList();
  ASSERT_EQ(tod.size(), 1u);
  EXPECT_EQ(tod[0].name, std::string(49, 'n'));
  EXPECT_EQ(tod[0].files[0], std::string(259, 'f'));
  // The cut takes nothing from the rest of the line: the name after the 400 characters is still
  // read as the second file.
  EXPECT_EQ(tod[0].files[1], "second");
}

TEST_F(TodWeatherLists, AMissingTimeOfDayFileKeepsBothListsAMissingWeatherFileEmptiesItsOwn) {
  Write("todtable.dat", "1\nClear\nclear.lst clear.lst\n");
  Write("weathertable.dat", "1\nStorm\nstorm.wth storm.wth\n");
  Load();
  // Both lists hold one entry from the first load. With this file gone the second load must leave
  // them both, although the weather file is still there.
  Remove("todtable.dat");
  Load();
  EXPECT_EQ(TodList().size(), 1u);
  EXPECT_EQ(WeatherList().size(), 1u);
  Write("todtable.dat", "1\nClear\nclear.lst clear.lst\n");
  Remove("weathertable.dat");
  // The other way round, the time-of-day list is filled and the weather list ends up empty instead
  // of keeping Storm.
  Load();
  EXPECT_EQ(TodList().size(), 1u);
  EXPECT_TRUE(WeatherList().empty());
  FreeTodWeatherLists();
  EXPECT_TRUE(TodList().empty());
}

}  // namespace
