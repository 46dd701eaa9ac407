// The sample installation's theater archive, mounted the way start-up mounts it.
#include "resmgr/TheaterArchives.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ResTestSupport.h"
#include "app/GlobalSettings.h"

namespace {

TEST(TheaterArchives, TheSampleTheaterArchiveMountsOverTheSearchPaths) {
  const std::string data = CALIX_SAMPLE_DATA;
  // The sample data is generated by a separate tool, so its absence is reported here and not as a
  // puzzling mount failure below.
  ASSERT_TRUE(std::filesystem::exists(data + "/ziplist.fil")) << "calix-mkdata has not written " << data;
  // The data folder is a global that has to be set before the archives are loaded.
  gFolders.data = data;

  ASSERT_EQ(ResInit(nullptr), 1);
  ASSERT_EQ(ResCreatePath(data.c_str(), false), 1);
  for (const char* folder : {"\\Zips", "\\Config"}) ASSERT_EQ(ResAddPath((data + folder).c_str(), false), 1);
  for (const char* folder : {"\\Art", "\\Pictures", "\\sim"}) ASSERT_EQ(ResAddPath((data + folder).c_str(), true), 1);
  ASSERT_EQ(ResSetDirectory(data.c_str()), 1);
  LoadTheaterArchives("");
  EXPECT_EQ(TheaterArchiveCount(), 1);

  // A name that cannot be opened reads as "-", which contains none of the expected phrases, so the
  // check fails without using a null stream.
  const auto read = [](const std::string& name) {
    FILE* stream = ResFOpen(name.c_str(), "r");
    std::string text = stream != nullptr ? restest::ReadAll(stream) : "-";
    if (stream != nullptr) ResFClose(stream);
    return text;
  };
  EXPECT_NE(read("readme.txt").find("stored without compression"), std::string::npos);
  EXPECT_NE(read(data + "\\terrdata\\korea\\campaign\\notes.txt").find("Deflate"), std::string::npos);
  // The same entry must also be reachable by its bare name, without the folder.
  EXPECT_NE(read("notes.txt").find("Deflate"), std::string::npos);
  // The loose copy on disk is hidden by the archive's.
  EXPECT_NE(restest::ReadFile(data + "/terrdata/objects/sample.txt").find("loose copy"), std::string::npos);
  EXPECT_NE(read(data + "/terrdata/objects/sample.txt").find("archived copy"), std::string::npos);
  // ... also once the folder is registered later, as the graphics set-up does.
  ASSERT_EQ(ResAddPath((data + "\\terrdata\\objects").c_str(), false), 1);
  // Registering the folder brings in the loose file of the same name, and the archive's entry must
  // keep its place.
  EXPECT_NE(read("sample.txt").find("archived copy"), std::string::npos);

  LoadTheaterArchives("ziplist.fil");  // a theater switch: detached and mounted again
  // Still one: loading again replaces the earlier mounts and does not add to them.
  EXPECT_EQ(TheaterArchiveCount(), 1);
  EXPECT_TRUE(ResExistFile("notes.txt"));
  UnloadTheaterArchives();
  EXPECT_EQ(TheaterArchiveCount(), 0);
  // Unloading takes the archive's names out of the directory together with the archive.
  EXPECT_FALSE(ResExistFile("notes.txt"));
  ResExit();
}

TEST(TheaterArchives, ListedNamesLeadingOutsideTheDataFolderAreLeftOut) {
  restest::ScratchFolder scratch;
  const std::string data = scratch / "data";
  // The first line is the count, then comes one name per line. Two names lead outside the data
  // folder; the third stays inside but has no file, so nothing is mounted.
  restest::WriteFile(data + "/ziplist.fil", "3\n..\\outside.zip\n/abs/x.zip\nmissing.zip\n");
  gFolders.data = data;
  ASSERT_EQ(ResInit(nullptr), 1);
  ASSERT_EQ(ResCreatePath(data.c_str(), false), 1);
  LoadTheaterArchives("");
  EXPECT_EQ(TheaterArchiveCount(), 0);
  UnloadTheaterArchives();
  ResExit();
}

// A list that is empty or cut short, and an archive that cannot be mounted, are named with their
// files.
TEST(TheaterArchives, DamagedListsAndArchivesAreNamed) {
  const struct {
    const char* list;
    // The message expected in the log, beginning with the damaged file's path.
    const char* told;
  } cases[] = {
      {"", "data/ziplist.fil: no archive count on its first line"},
      {"2\nfirst.zip", "data/ziplist.fil: names 1 of its 2 archives (the file is cut short)"},
      {"1\nbroken.zip\n", "data/broken.zip: the theater archive that ziplist.fil names cannot be mounted"},
  };
  for (const auto& c : cases) {
    restest::ScratchFolder scratch;
    const std::string data = scratch / "data";
    restest::WriteFile(data + "/ziplist.fil", c.list);
    // An empty file is no archive either, so the one name the short list does hold cannot raise
    // the count.
    restest::WriteFile(data + "/first.zip", "");
    // It begins with the letters of a zip signature but has no end record.
    restest::WriteFile(data + "/broken.zip", "PK not really");
    gFolders.data = data;
    ASSERT_EQ(ResInit(nullptr), 1);
    ASSERT_EQ(ResCreatePath(data.c_str(), false), 1);
    // The capture has to exist before loading starts, and a new one for each case keeps earlier
    // messages out of the count.
    const LogCapture log;
    LoadTheaterArchives("");
    // Exactly one match: the problem is told, and not repeated.
    EXPECT_EQ(log.Count(c.told), 1) << log.Text();
    EXPECT_EQ(TheaterArchiveCount(), 0);
    UnloadTheaterArchives();
    ResExit();
  }
}

}  // namespace
