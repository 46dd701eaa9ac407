/*
 * Checks the four tables that connect config names, written without their type prefix, to the
 * global variables. Looking up goes through FindConfigEntry, which searches one table by name, and
 * ResetConfigVariables brings the defaults back. The fixture calls that reset after each test
 * because the variables are shared by the process.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/ConfigTables.h"
#include "platform/files/FileSystem.h"

namespace {

class ConfigVarsTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetConfigVariables(); }
};

// Collects a table's names in lower case. A multiset keeps duplicates, so count() can reveal a
// name that occurs twice.
template <typename Entry>
std::multiset<std::string> LowerNames(std::span<const Entry> table) {
  std::multiset<std::string> names;
  for (const Entry& entry : table) {
    std::string name = entry.name;
    // std::tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.insert(name);
  }
  return names;
}

// The sizes are exact, so adding or removing a variable means changing the number here too.
TEST_F(ConfigVarsTest, EachTableHoldsItsVariables) {
  EXPECT_EQ(ConfigTextTable().size(), 5u);
  EXPECT_EQ(ConfigFloatTable().size(), 163u);
  EXPECT_EQ(ConfigIntTable().size(), 138u);  // with the entity library's queue cap, the air tasking pass budgets, the game port and the head tracker's port
  EXPECT_EQ(ConfigBoolTable().size(), 209u);
}

TEST_F(ConfigVarsTest, NamesAreUniqueIgnoringCaseExceptTheSecondMPFix5) {
  for (const auto& names :
       {LowerNames(ConfigTextTable()), LowerNames(ConfigFloatTable()), LowerNames(ConfigIntTable())}) {
    for (const std::string& name : names) EXPECT_EQ(names.count(name), 1u) << name;
  }
  const auto booleans = LowerNames(ConfigBoolTable());
  for (const std::string& name : booleans) EXPECT_EQ(booleans.count(name), name == "mpfix5" ? 2u : 1u) << name;
}

TEST_F(ConfigVarsTest, TheFirstMPFix5IsFoundAndTheSecondIsAnotherVariable) {
  // The search returns the first match in table order, so the order of the two MPFix5 entries
  // decides which variable a config line reaches.
  const ConfigBoolEntry* found = FindConfigEntry(ConfigBoolTable(), "mpfix5");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->variable, &g_bMPFix5);
  EXPECT_FALSE(g_bMPFix5);
  EXPECT_TRUE(g_bMPFix5_Second);
  int seen = 0;
  for (const ConfigBoolEntry& entry : ConfigBoolTable()) {
    if (platform::fs::EqualsIgnoreCase(entry.name, "MPFix5")) {
      EXPECT_EQ(entry.variable, seen == 0 ? &g_bMPFix5 : &g_bMPFix5_Second);
      ++seen;
    }
  }
  EXPECT_EQ(seen, 2);
}

TEST_F(ConfigVarsTest, DefaultsAreTheBuiltInValues) {
  EXPECT_STREQ(g_sMasterServerName, "0");
  EXPECT_STREQ(g_sServerAdminEmail, "");
  EXPECT_FLOAT_EQ(g_fCloudMinHeight, -1.0f);
  EXPECT_FLOAT_EQ(g_fSearchSimTargetFromRangeSqr, 14768136192.0f);
  EXPECT_FLOAT_EQ(g_fAWAKEN_RATE, 0.0333f);
  EXPECT_FLOAT_EQ(g_fWeaponHitChanceMinRange, 30.0f);
  EXPECT_EQ(g_nUploadRate, 25600);
  EXPECT_EQ(g_nNumDefaultHatSwitches, -1);
  EXPECT_EQ(g_nMouseOverColor, 2235416);
  EXPECT_EQ(g_nMipMapCountFarTex, 0);
  EXPECT_TRUE(g_b3dCockpit);
  EXPECT_TRUE(g_bPUThrottle);
  EXPECT_FALSE(g_bLoadPreVCFixTE);
  EXPECT_FALSE(g_bTrackIR6DOFMode);
}

TEST_F(ConfigVarsTest, FindingIgnoresCaseAndGivesTheVariable) {
  const ConfigFloatEntry* entry = FindConfigEntry(ConfigFloatTable(), "MIPLODBIAS");
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->name, "MipLodBias");
  EXPECT_EQ(entry->variable, &g_fMipLodBias);
  EXPECT_EQ(FindConfigEntry(ConfigFloatTable(), "NoSuchVariable"), nullptr);
  // A name is known only to the table of its type: MipLodBias is a float and is not found among
  // the integers.
  EXPECT_EQ(FindConfigEntry(ConfigIntTable(), "MipLodBias"), nullptr);
}

TEST_F(ConfigVarsTest, ResetGivesTheDefaultsBack) {
  std::snprintf(g_sServerName, kConfigTextSize, "changed");
  g_fRadarScale = 7.0f;
  g_nMaxHC = 1;
  g_bLogEvents = false;
  // A lookup by name does not reach this variable, but the reset must restore it all the same.
  g_bMPFix5_Second = false;
  ResetConfigVariables();
  EXPECT_STREQ(g_sServerName, "");
  EXPECT_FLOAT_EQ(g_fRadarScale, 1.0f);
  EXPECT_EQ(g_nMaxHC, 90);
  EXPECT_TRUE(g_bLogEvents);
  EXPECT_TRUE(g_bMPFix5_Second);
}

}  // namespace
