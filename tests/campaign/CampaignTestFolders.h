#pragma once
// A data folder of a test's own for the campaign files: the save, object and training folders
// under it, the resource manager rooted there and the archive connected to OpenCampFile.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/GlobalSettings.h"
#include "campaign/files/CampArchive.h"
#include "campaign/files/CampaignText.h"
#include "resmgr/CampFile.h"
#include "resmgr/ResMgr.h"

class CampaignFolders {
 public:
  CampaignFolders() {
    gFolders.data = folder_.Path();
    gFolders.campaignSave = folder_ / "save";
    gFolders.object = folder_ / "objects";
    gFolders.training = folder_ / "training";
    for (const char* name : {"save", "objects", "training"}) std::filesystem::create_directories(folder_ / name);
    EXPECT_EQ(ResInit(nullptr), 1);
    RegisterCampArchive();
  }
  ~CampaignFolders() {
    EndReadCampArchive();
    AbandonWriteCampArchive();
    CloseKeptFiles();
    SetCampArchiveHooks({});
    ResExit();
    gFolders = ProgramFolders{};
  }
  CampaignFolders(const CampaignFolders&) = delete;
  CampaignFolders& operator=(const CampaignFolders&) = delete;

  std::string operator/(const std::string& name) const { return folder_ / name; }
  const std::string& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
};

// Writes a text table ("<name>.idx" and "<name>.wch") into the folders' campaign save folder.
inline void WriteCampaignTextTable(const CampaignFolders& folders, const std::string& name,
                                   const std::vector<std::string>& entries, TextTable::Count count) {
  TextTableFiles files;
  ASSERT_TRUE(EncodeTextTable(entries, count, &files));
  std::ofstream(folders / ("save/" + name + ".idx"), std::ios::binary)
      .write(reinterpret_cast<const char*>(files.index.data()), static_cast<std::streamsize>(files.index.size()));
  std::ofstream(folders / ("save/" + name + ".wch"), std::ios::binary)
      .write(reinterpret_cast<const char*>(files.text.data()), static_cast<std::streamsize>(files.text.size()));
}

// The whole file or entry that ReadCampFile gives for a name and kind; "(none)" when none.
inline std::string ReadCampText(const char* name, const char* kind) {
  const CampFileBytes bytes = ReadCampFile(name, kind);
  return bytes ? std::string(bytes.data.get(), bytes.size) : "(none)";
}

// The first `length` bytes that OpenCampFile gives (an archive's stream runs on past its entry);
// "(none)" when it gives nothing.
inline std::string OpenCampText(const char* name, const char* kind, size_t length) {
  FILE* file = OpenCampFile(name, kind, "rb");
  if (file == nullptr) return "(none)";
  std::string text(length, '\0');
  text.resize(std::fread(text.data(), 1, length, file));
  CloseCampFile(file);
  return text;
}

// Writes one entry (or file) through OpenCampFile; false when it could not be opened.
inline bool WriteCampText(const char* name, const char* kind, const std::string& text) {
  FILE* file = OpenCampFile(name, kind, "wb");
  if (file == nullptr) return false;
  std::fwrite(text.data(), 1, text.size(), file);
  CloseCampFile(file);
  return true;
}
