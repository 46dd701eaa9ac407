/*
 * Gives options tests a private data folder: SetUp points the global folder paths at it and
 * collects debug output in a string, and TearDown undoes both. The free functions pick single
 * values out of raw record bytes, so a test can check a file's layout without the code that wrote
 * it.
 */
#pragma once
// A data folder of the test's own with its config folder, the debug output captured.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "platform/DebugOutput.h"

class OptionsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(data / "config");
    oldData_ = gFolders.data;
    oldSave_ = gFolders.campaignSave;
    gFolders.data = data.Path();
    gFolders.campaignSave = data / "Campaign/Save";
    platform::SetDebugOutputSink([this](std::string_view text) { debug += text; });
  }
  void TearDown() override {
    // The sink captured this fixture, so it has to go before the fixture and its debug string are
    // destroyed.
    platform::SetDebugOutputSink({});
    gFolders.data = oldData_;
    gFolders.campaignSave = oldSave_;
  }
  void WriteConfig(const std::string& name, const std::vector<uint8_t>& bytes) const {
    WriteFile(data / ("config/" + name), std::string(bytes.begin(), bytes.end()));
  }
  std::vector<uint8_t> ReadConfig(const std::string& name) const {
    const std::string text = ReadFile(data / ("config/" + name));
    return {text.begin(), text.end()};
  }

  TempFolder data;
  std::string debug;

 private:
  std::string oldData_, oldSave_;
};

// Copies with memcpy because an offset inside a byte record need not be aligned; offset + 4 must
// lie within bytes.
inline int32_t I32At(const std::vector<uint8_t>& bytes, size_t offset) {
  int32_t value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}
inline float F32At(const std::vector<uint8_t>& bytes, size_t offset) {
  float value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}
// Reads up to the first zero byte, so one must follow between offset and the end of the vector.
inline std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
}
