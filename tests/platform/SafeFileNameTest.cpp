/*
 * Checks that any name, hostile or empty, becomes a single usable path component.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files/FileSystem.h"

namespace {

struct NameCase {
  std::string name;
  std::string safe;
};

TEST(SafeFileNameComponentTest, NamesStayInsideTheirFolder) {
  // The second dot of a pair and each separator become "_", so "../" turns into ".__". Strings
  // with an explicit length keep the zero byte that a plain literal would end at.
  const NameCase cases[] = {
      {"Viper", "Viper"},
      {"Joe Pilot", "Joe Pilot"},
      {"a.b", "a.b"},
      {"..", "._"},
      {"...", "._."},
      {"../../etc/passwd", ".__.__etc_passwd"},
      {"..\\..\\boot.ini", ".__.__boot.ini"},
      {"C:autoexec", "C_autoexec"},
      {std::string("tab\there\nnew", 12), "tab_here_new"},
      {std::string("nul\0x", 5), "nul_x"},
      {"del\x7f", "del_"},
      {"", "_"},
      {".", "_"},
      {"P\xe9ter", "P\xe9ter"},
  };
  for (const NameCase& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string safe = platform::fs::SafeFileNameComponent(test.name);
    EXPECT_EQ(safe, test.safe);
    EXPECT_EQ(safe.find_first_of("/\\:"), std::string::npos);
    EXPECT_EQ(safe.find(".."), std::string::npos);
  }
}

}  // namespace
