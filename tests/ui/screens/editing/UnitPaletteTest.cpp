// The unit palette files of the campaign folder: which file is read, when the built-in lists take
// over and are written back (checked by a Python reader of the files against the lists), the low
// byte of large values, the bad-format line, and one load per run.
#include "ui/screens/editing/UnitPalette.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "CampaignTestFolders.h"
#include "ExternalTool.h"
#include "LogCapture.h"

namespace {

std::string Text(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UnitPaletteTest : public ::testing::Test {
 protected:
  std::string Campaign(const std::string& name) const { return folders_ / ("save/" + name); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(Campaign(name)) << text; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Campaign(name)); }
  std::string PythonCheck() const {
    return testsupport::RunTool(std::string(SYSTEM_PYTHON) + " '" + CALIX_TEST_SOURCE + "/editing/check_palette.py' '" +
                                folders_ / "save" + "'");
  }

  CampaignFolders folders_;
};

TEST_F(UnitPaletteTest, BuiltInListsHoldTheirEntriesInOrder) {
  ASSERT_EQ(BuiltInGroundUnits().size(), 69u);
  ASSERT_EQ(BuiltInNavalUnits().size(), 9u);
  EXPECT_EQ(BuiltInGroundUnits().front(), (TeUnitEntry{1, 3, 2}));
  EXPECT_EQ(BuiltInGroundUnits().back(), (TeUnitEntry{5, 11, 6}));
  EXPECT_EQ(BuiltInNavalUnits().back(), (TeUnitEntry{1, 6, 1}));
}

// What the folder holds before the load, and what the ground list and the files are after it.
TEST_F(UnitPaletteTest, TheFilesOrTheBuiltInListsWrittenBack) {
  const TeUnitList fromFile{{2, 3, 4}, {5, 44, 7}};
  const struct {
    const char* name;
    std::optional<std::string> teunits, teUnits;  // none: no such file
    std::optional<TeUnitList> ground;             // none: the built-in list
    bool teunitsWritten;                          // teunits.lst now holds the built-in list
  } kCases[] = {
      {"no files", std::nullopt, std::nullopt, std::nullopt, true},
      {"comments only", "# nothing\n// here\n\n\r\n", std::nullopt, std::nullopt, true},
      {"teunits.lst read", "// Side SubType Specific\n      2       3        4\n5 300 7\n", std::nullopt, fromFile, false},
      {"te-units.lst without teunits.lst", std::nullopt, "2 3 4\n5 300 7\n", fromFile, false},
      {"teunits.lst before te-units.lst", "2 3 4\n5 300 7\n", "1 1 1\n", fromFile, false},
      {"te-units.lst malformed", std::nullopt, "2 3 4\nthree numbers\n", std::nullopt, true},
      {"te-units.lst empty", std::nullopt, "", std::nullopt, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Campaign("teunits.lst"));
    std::filesystem::remove(Campaign("te-units.lst"));
    std::filesystem::remove(Campaign("te-navunits.lst"));
    if (c.teunits) Write("teunits.lst", *c.teunits);
    if (c.teUnits) Write("te-units.lst", *c.teUnits);
    UnitPalette palette;
    palette.Load();
    EXPECT_EQ(palette.Ground(), c.ground.value_or(BuiltInGroundUnits()));
    EXPECT_EQ(palette.Naval(), BuiltInNavalUnits());
    if (c.teunitsWritten) {
      EXPECT_EQ(PythonCheck(), "OK\n");
    } else {
      EXPECT_EQ(Exists("teunits.lst"), c.teunits.has_value()) << "the ground file is written only in place of a bad one";
    }
    if (c.teUnits) EXPECT_EQ(Text(Campaign("te-units.lst")), *c.teUnits) << "te-units.lst is never written";
  }
}

TEST_F(UnitPaletteTest, AMalformedLineLogsTheBadFormatAndGivesTheBuiltInList) {
  Write("teunits.lst", "1 2 3\n1 2\n");
  Write("te-navunits.lst", "// Naval Units\n      3       4        5\n");
  const LogCapture log;
  UnitPalette palette;
  palette.Load();
  EXPECT_EQ(palette.Ground(), BuiltInGroundUnits());
  EXPECT_EQ(palette.Naval(), (TeUnitList{{3, 4, 5}}));
  EXPECT_EQ(log.Count("line 382, .\\te_units on "), 1) << log.Text();
  EXPECT_EQ(log.Count("Bad format file teunits.lst"), 1) << log.Text();
  EXPECT_EQ(Text(Campaign("te-navunits.lst")), "// Naval Units\n      3       4        5\n");
}

TEST_F(UnitPaletteTest, TheListsAreLoadedOncePerRun) {
  Write("teunits.lst", "1 2 3\n");
  UnitPalette palette;
  palette.Load();
  Write("teunits.lst", "4 5 6\n");
  palette.Load();
  EXPECT_EQ(palette.Ground(), (TeUnitList{{1, 2, 3}}));
}

}  // namespace
