/*
 * Checks the file-backed registry by writing typed values under a key and reading them back.
 * XDG_CONFIG_HOME decides where the file lives, so the fixture points it at a temporary folder
 * before any call. Each test gets a new fixture and folder, and so starts without a registry file.
 */
#include "platform/files/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"

namespace {
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1); }
  TempFolder folder_;
};
constexpr const char* kKey = "Software\\Meridane\\Tessaro\\Vortan";
}  // namespace

TEST_F(RegistryTest, MissingFileKeyAndValueAreNotFound) {
  EXPECT_FALSE(platform::registry::ReadString(kKey, "baseDir"));
  EXPECT_FALSE(platform::registry::KeyExists(kKey));
}

TEST_F(RegistryTest, TypedValuesRoundTripAndTheFileIsCreatedOnFirstWrite) {
  ASSERT_TRUE(platform::registry::WriteString(kKey, "baseDir", "/home/pilot/calix"));
  ASSERT_TRUE(platform::registry::WriteBinary(kKey, "PilotName", {0x41, 0x42, 0x00, 0xff}));
  ASSERT_TRUE(platform::registry::WriteDword(kKey, "HostIDX", 3));
  // The same value name under another key is a separate value, so the replacing write below must
  // leave it alone.
  ASSERT_TRUE(platform::registry::WriteString("Other\\Key", "baseDir", "elsewhere"));
  ASSERT_TRUE(platform::registry::WriteString(kKey, "baseDir", "/data"));  // replaces

  // Value names ignore case: "BASEDIR" finds what was written as "baseDir".
  EXPECT_EQ(platform::registry::ReadString(kKey, "BASEDIR").value_or(""), "/data");
  // The zero byte in the middle and the 0xff must survive, so binary data cannot be stored as
  // plain terminated text.
  EXPECT_EQ(platform::registry::ReadBinary(kKey, "PilotName").value(), (std::vector<uint8_t>{0x41, 0x42, 0x00, 0xff}));
  EXPECT_EQ(platform::registry::ReadDword(kKey, "HostIDX").value(), 3u);
  EXPECT_EQ(platform::registry::ReadString("Other\\Key", "baseDir").value_or(""), "elsewhere");
  // A value of another type is not found as this type.
  EXPECT_FALSE(platform::registry::ReadDword(kKey, "baseDir"));
  EXPECT_EQ(platform::registry::FilePath(), folder_ / "calix/registry.ini");
}
