#pragma once
// What the tests of the toolkit's resources share: an art folder of the test's own that the menus
// search (it stands for the theater's and the main art folder), an ID table for record names,
// and resource file pairs written by the encoder or by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "JoinBytes.h"
#include "TempFolder.h"
#include "ToolkitFixture.h"
#include "app/GlobalSettings.h"
#include "platform/ByteCursor.h"
#include "ui/resources/C_Hash.h"
#include "ui/resources/ResFileEncoder.h"

class ArtFolder {
 public:
  ArtFolder() {
    gFolders.data = root_.Path();
    gFolders.uiArt = root_.Path();
    gFolders.uiArtSpecial.clear();
    std::snprintf(gGlobalSettings.uiArtDir, sizeof gGlobalSettings.uiArtDir, "%s", root_.Path().c_str());
    ids.Setup(1024);
  }
  ~ArtFolder() {
    gFolders = ProgramFolders{};
    gGlobalSettings.uiArtDir[0] = '\0';
  }
  ArtFolder(const ArtFolder&) = delete;
  ArtFolder& operator=(const ArtFolder&) = delete;

  // A name of the data ("\\" between folders) as a path of the file system.
  std::string Path(std::string name) const {
    std::replace(name.begin(), name.end(), '\\', '/');
    return root_ / name;
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
    testsupport::WriteBytes(Path(name), bytes);
  }
  // The pair <name>.idx and <name>.rsc of the encoder.
  void WritePair(const std::string& name, const ResFileEncoder& encoder) const {
    Write(name + ".idx", encoder.IndexFile());
    Write(name + ".rsc", encoder.DataFile());
  }

  C_Hash ids;  // the record names' IDs

 private:
  TempFolder root_;
};

// Little-endian bytes of numbers, for files written by hand.
inline std::vector<uint8_t> U32s(std::initializer_list<uint32_t> values) {
  std::vector<uint8_t> bytes;
  for (const uint32_t v : values) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  return bytes;
}

inline std::vector<uint8_t> U16s(std::initializer_list<uint16_t> values) {
  std::vector<uint8_t> bytes;
  for (const uint16_t v : values) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  return bytes;
}

// A record name field: the text and zeros to 32 bytes.
inline std::vector<uint8_t> Name32(const std::string& name) {
  std::vector<uint8_t> bytes(32, 0);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), bytes.size()), bytes.begin());
  return bytes;
}

// A file of a size field, a second word and the body.
inline std::vector<uint8_t> Block(uint32_t size, const std::vector<uint8_t>& body, uint32_t word = 0) {
  return JoinBytes({U32s({size, word}), body});
}
