/*
 * Checks ReadProfileInt on small ini files written to a temporary folder. The plain form reads
 * leading digits and lets large numbers wrap, while the form with a lowest and highest value gives
 * the fallback for numbers outside them.
 */
#include "app/ProfileFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

struct ProfileCase {
  const char* text;
  const char* section;
  const char* key;
  int expected;
};

// The fallback -7 appears as a value in none of the files, so getting it back means the key was
// not found. Section and key match in any letter case, and a leading zero does not make a number
// octal.
TEST(ProfileFileTest, ReadsIntegersOfASection) {
  const std::vector<ProfileCase> cases = {
      {"[ATC]\nPlayerBumpTime=12\n", "ATC", "PlayerBumpTime", 12},
      {"[atc]\r\n  playerbumptime = 13 \r\n", "ATC", "PlayerBumpTime", 13},
      {"[Other]\nPlayerBumpTime=1\n[ATC]\nAIPatience=5\n", "ATC", "PlayerBumpTime", -7},
      {"[ATC]\n;PlayerBumpTime=1\n", "ATC", "PlayerBumpTime", -7},
      {"[ATC]\nPlayerBumpTime=12min\n", "ATC", "PlayerBumpTime", 12},
      {"[ATC]\nPlayerBumpTime=x\n", "ATC", "PlayerBumpTime", 0},
      {"[ATC]\nPlayerBumpTime=-3\n", "ATC", "PlayerBumpTime", -3},
      {"[ATC]\nPlayerBumpTime=010\n", "ATC", "PlayerBumpTime", 10},
      {"[ATC]\nPlayerBumpTime=0x1f\n", "ATC", "PlayerBumpTime", 31},
      {"PlayerBumpTime=4\n", "ATC", "PlayerBumpTime", -7},
  };
  TempFolder folder;
  for (const ProfileCase& c : cases) {
    WriteFile(folder / "atc.ini", c.text);
    EXPECT_EQ(ReadProfileInt(folder / "atc.ini", c.section, c.key, -7), c.expected) << c.text;
  }
  EXPECT_EQ(ReadProfileInt(folder / "missing.ini", "ATC", "PlayerBumpTime", 10), 10);
  // 4294967308 is 2^32 + 12, so keeping the low 32 bits gives 12.
  WriteFile(folder / "atc.ini", "[ATC]\nPlayerBumpTime=4294967308\n");
  EXPECT_EQ(ReadProfileInt(folder / "atc.ini", "ATC", "PlayerBumpTime", -7), 12) << "longer numbers wrap";
}

// Both limits are allowed: 100 passes and 101 gives the fallback. Here 2^32 + 12 must not slip
// through as 12, so the range has to be checked before the number is narrowed. Text without digits
// still reads as 0, while an empty value gives the fallback.
TEST(ProfileFileTest, ARangedNumberIsReadWholeAndRefusedOutsideItsRange) {
  const std::vector<ProfileCase> cases = {
      {"[ATC]\nPlayerBumpTime=12\n", "ATC", "PlayerBumpTime", 12},
      {"[ATC]\nPlayerBumpTime=100\n", "ATC", "PlayerBumpTime", 100},
      {"[ATC]\nPlayerBumpTime=101\n", "ATC", "PlayerBumpTime", -7},
      {"[ATC]\nPlayerBumpTime=-1\n", "ATC", "PlayerBumpTime", -7},
      {"[ATC]\nPlayerBumpTime=4294967308\n", "ATC", "PlayerBumpTime", -7},
      {"[ATC]\nPlayerBumpTime=0x10000000000000000000\n", "ATC", "PlayerBumpTime", -7},
      {"[ATC]\nPlayerBumpTime=x\n", "ATC", "PlayerBumpTime", 0},
      {"[ATC]\nPlayerBumpTime=\n", "ATC", "PlayerBumpTime", -7},
  };
  TempFolder folder;
  for (const ProfileCase& c : cases) {
    WriteFile(folder / "atc.ini", c.text);
    EXPECT_EQ(ReadProfileInt(folder / "atc.ini", c.section, c.key, -7, 0, 100), c.expected) << c.text;
  }
}

}  // namespace
