// Registering folders, mounting archives over them, and finding names.
#include <sys/stat.h>

#include <optional>

#include "ResTestSupport.h"
#include "resmgr/ZipWriter.h"

namespace {

using restest::ReadFile;
using restest::ScratchFolder;
using restest::WriteFile;

// The content of a name read through a handle, or empty when it cannot be opened.
std::optional<std::string> ReadByHandle(const std::string& name, ResNameSource source = ResNameSource::program) {
  const int handle = ResOpenFile(name.c_str(), ResOpenFlag::binary, source);
  // Nothing is returned for a name that does not open, which differs from an empty string for a
  // file without bytes.
  if (handle < 0) return std::nullopt;
  std::string content(static_cast<size_t>(ResSizeFile(handle)), '\0');
  const int got = ResReadFile(handle, content.data(), content.size() + 100);
  EXPECT_EQ(got, static_cast<int>(content.size())) << name;
  char more;
  // Once the content is used up, a further read gives 0, the end of the file, rather than the -1
  // of an error.
  EXPECT_EQ(ResReadFile(handle, &more, 1), 0) << name;
  EXPECT_EQ(ResCloseFile(handle), 1);
  return content;
}

// Builds a zip in memory from name and content pairs. Entries are deflated unless asked otherwise,
// so tests can mount both compressed and stored ones.
std::vector<uint8_t> Archive(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate = true) {
  ZipWriter writer;
  for (const auto& [name, data] : entries) {
    if (deflate) {
      writer.AddDeflated(name, data);
    } else {
      writer.AddStored(name, data);
    }
  }
  return writer.Finish();
}

// Two folders and an archive mounted over the first:
//   data/one/   shared.txt "one", File.TXT "file", only1.txt
//   data/two/   shared.txt "two", sub/deep.txt "deep"
//   one.zip at data/one: shared.txt "archived", zonly.txt, nested/inner.txt, File.txt
class ResDirectoryTest : public restest::ResManagerTest {
 protected:
  // The order matters. Files are written before their folders are registered, because later
  // arrivals on disk are not noticed; the system path comes before the added folders, which are
  // refused without it; and the archive is attached last, so that the loose files already hold
  // their names.
  void SetUp() override {
    ResManagerTest::SetUp();
    data_ = scratch_ / "data";
    WriteFile(data_ + "/one/shared.txt", "one");
    WriteFile(data_ + "/one/File.TXT", "file");
    WriteFile(data_ + "/one/only1.txt", "only one");
    WriteFile(data_ + "/two/shared.txt", "two");
    WriteFile(data_ + "/two/sub/deep.txt", "deep");
    WriteFile(data_ + "/one.zip", Archive({{"shared.txt", "archived"},
                                           {"zonly.txt", "from the archive"},
                                           {"nested/inner.txt", "inner"},
                                           {"File.txt", "archived file"}}));
    ASSERT_EQ(ResCreatePath(data_.c_str(), false), 1);
    ASSERT_EQ(ResAddPath((data_ + "/one").c_str(), false), 1);
    // Registered together with its sub-folders, which is how sub/deep.txt becomes known; data/one
    // was added without them.
    ASSERT_EQ(ResAddPath((data_ + "/two").c_str(), true), 1);
    // Without replacing, the archive only adds names the folder lacks: shared.txt and File.txt
    // stay loose, while zonly.txt and nested/inner.txt come in.
    archive_ = ResAttach((data_ + "/one").c_str(), (data_ + "/one.zip").c_str(), false);
    ASSERT_GE(archive_, 0);
  }

  ScratchFolder scratch_;
  std::string data_;
  int archive_ = -1;
};

TEST_F(ResDirectoryTest, NamesResolveByFormSearchOrderCaseAndShadowing) {
  struct Case {
    std::string name;
    const char* expected;  // null: not found
  };
  const std::string d = data_;
  std::string backslashed = d + "\\one\\shared.txt";
  // A bare name is looked for in folder after folder, a full path in that one folder only, and a
  // name starting with * in folders whose path ends in the given text. So "deep.txt" is found in
  // two/sub, but the full path two/deep.txt is not. Letter case and the kind of slash make no
  // difference.
  const Case cases[] = {
      {"shared.txt", "two"},  // two was registered after one: it is asked first
      {"SHARED.TXT", "two"},
      {d + "/one/shared.txt", "one"},  // the loose file came first: the archive's copy is skipped
      {backslashed, "one"},
      {d + "/ONE/file.txt", "file"},
      {d + "\\one\\FILE.txt", "file"},
      {"zonly.txt", "from the archive"},
      {"inner.txt", "inner"},
      {d + "/one/nested/inner.txt", "inner"},
      {d + "/one/NESTED/Inner.TXT", "inner"},
      {"*one\\shared.txt", "one"},
      {"*two\\shared.txt", "two"},
      {"*TWO/shared.txt", "two"},
      {"*nested\\inner.txt", "inner"},
      {"*sub\\deep.txt", "deep"},
      {"*ne\\only1.txt", "only one"},  // the suffix is a plain ending of the folder path
      {"*two\\only1.txt", nullptr},
      {"deep.txt", "deep"},
      {d + "/two/sub/deep.txt", "deep"},
      {d + "/two/deep.txt", nullptr},
      {"missing.txt", nullptr},
      {d + "/one/nested/", nullptr},
  };
  for (const Case& c : cases) {
    // Existence and opening are checked for every name, as the two must agree.
    EXPECT_EQ(ResExistFile(c.name.c_str()), c.expected != nullptr) << c.name;
    const std::optional<std::string> content = ReadByHandle(c.name);
    if (c.expected == nullptr) {
      EXPECT_FALSE(content) << c.name;
    } else {
      // Stops here when nothing was read, because the next line looks inside the optional.
      ASSERT_TRUE(content) << c.name;
      EXPECT_EQ(*content, c.expected) << c.name;
    }
  }
}

TEST_F(ResDirectoryTest, RelativeNamesFollowTheFolderFirstInTheSearchOrder) {
  // The archive brought data/one/nested, which went to the front.
  EXPECT_EQ(ReadByHandle(".\\inner.txt").value_or("-"), "inner");
  // One step up from data/one/nested is data/one, which holds only1.txt.
  EXPECT_EQ(ReadByHandle("..\\only1.txt").value_or("-"), "only one");
  // The front folder has no sub below it, and a relative name is not tried against the other
  // folders, although data/two/sub exists.
  EXPECT_FALSE(ResExistFile("sub\\deep.txt"));
  // With data/two in front, the same relative name now resolves, and ..\one leads to its
  // neighbour.
  ASSERT_EQ(ResSetDirectory((data_ + "/two").c_str()), 1);
  EXPECT_EQ(ReadByHandle("sub\\deep.txt").value_or("-"), "deep");
  EXPECT_EQ(ReadByHandle("sub/deep.txt").value_or("-"), "deep");
  EXPECT_EQ(ReadByHandle("..\\one\\shared.txt").value_or("-"), "one");
}

TEST_F(ResDirectoryTest, SetDirectoryBringsAFolderToTheFront) {
  EXPECT_EQ(ReadByHandle("shared.txt").value_or("-"), "two");
  // The folder is matched without regard to case: ONE finds data/one.
  ASSERT_EQ(ResSetDirectory((data_ + "/ONE").c_str()), 1);
  EXPECT_EQ(ReadByHandle("shared.txt").value_or("-"), "one");
  EXPECT_EQ(ResSetDirectory((data_ + "/nowhere").c_str()), 0);
  EXPECT_EQ(ResGetLastError(), ResErr::pathNotFound);
  // An empty name is a bad parameter, unlike a well-formed path that was never registered.
  EXPECT_EQ(ResSetDirectory(""), 0);
  EXPECT_EQ(ResGetLastError(), ResErr::badParameter);
}

TEST_F(ResDirectoryTest, NamesFromDataMayNotClimbOutOfTheDataFolder) {
  ASSERT_EQ(ResSetDirectory((data_ + "/two").c_str()), 1);
  const std::string rooted = data_ + "/one/shared.txt";
  // The last name would end up inside the folder again, yet it is refused as well: for names from
  // data, a .. is rejected wherever the path finally leads.
  for (const std::string& name : {std::string("..\\one\\shared.txt"), rooted, std::string("sub/../sub/deep.txt")}) {
    EXPECT_FALSE(ResExistFile(name.c_str(), ResNameSource::data)) << name;
    EXPECT_EQ(ResGetLastError(), ResErr::cannotInterpretPath) << name;
    EXPECT_FALSE(ReadByHandle(name, ResNameSource::data)) << name;
    EXPECT_EQ(ResFOpen(name.c_str(), "r", ResNameSource::data), nullptr) << name;
  }
  // The same names work with the default source, so it was the source and not the files that
  // caused the refusals.
  EXPECT_TRUE(ResExistFile("..\\one\\shared.txt"));
  EXPECT_TRUE(ResExistFile(rooted.c_str()));
  EXPECT_EQ(ReadByHandle("sub\\deep.txt", ResNameSource::data).value_or("-"), "deep");
  // Plain sub-folder names and the * form remain open to data, since they only reach registered
  // folders.
  EXPECT_EQ(ReadByHandle("*one\\shared.txt", ResNameSource::data).value_or("-"), "one");
}

TEST_F(ResDirectoryTest, ReplaceLetsALaterArchiveWinAndDetachRemovesItsEntries) {
  WriteFile(data_ + "/two.zip", Archive({{"shared.txt", "replaced"}, {"zonly.txt", "second"}}, false));
  // Both of its names are already taken in data/one, so this mount changes no lookup.
  const int second = ResAttach((data_ + "/one").c_str(), (data_ + "/two.zip").c_str(), false);
  ASSERT_GE(second, 0);
  EXPECT_EQ(ReadByHandle(data_ + "/one/zonly.txt").value_or("-"), "from the archive");  // first archive wins
  // The same zip is mounted a second time, now replacing: it takes shared.txt from the loose file
  // and zonly.txt from the first archive.
  const int replacing = ResAttach((data_ + "/one").c_str(), (data_ + "/two.zip").c_str(), true);
  ASSERT_GE(replacing, 0);
  EXPECT_EQ(ReadByHandle(data_ + "/one/shared.txt").value_or("-"), "replaced");
  EXPECT_EQ(ReadByHandle(data_ + "/one/zonly.txt").value_or("-"), "second");

  ResDetach(replacing);
  // What the replacing archive had overridden is not restored.
  EXPECT_FALSE(ResExistFile((data_ + "/one/shared.txt").c_str()));
  // The two earlier archives also contain zonly.txt and are still attached, but a detach only
  // removes entries and does not look for another source.
  EXPECT_FALSE(ResExistFile((data_ + "/one/zonly.txt").c_str()));
  EXPECT_TRUE(ResExistFile("inner.txt"));
  ResDetach(archive_);
  EXPECT_FALSE(ResExistFile("inner.txt"));
  EXPECT_TRUE(ResExistFile("only1.txt"));
  // An archive can be detached once; its number is unknown afterwards.
  ResDetach(archive_);
  EXPECT_EQ(ResGetLastError(), ResErr::unknownArchive);
  // This mount has its own number and needs its own detach, though it came from the same zip as
  // the replacing one.
  ResDetach(second);
}

TEST_F(ResDirectoryTest, AFolderRegisteredAfterAnArchiveKeepsTheArchivedNames) {
  WriteFile(data_ + "/three/a.txt", "loose a");
  WriteFile(data_ + "/three/b.txt", "loose b");
  WriteFile(data_ + "/three.zip", Archive({{"a.txt", "archived a"}}));
  // The folder is not registered yet; attaching creates it with the archive's entries alone.
  ASSERT_GE(ResAttach((data_ + "/three").c_str(), (data_ + "/three.zip").c_str(), false), 0);
  EXPECT_EQ(ReadByHandle(data_ + "/three/a.txt").value_or("-"), "archived a");
  // b.txt is on disk, but attaching does not scan the folder for loose files.
  EXPECT_FALSE(ResExistFile((data_ + "/three/b.txt").c_str()));
  // Registering now adds the loose names that are still free. a.txt is held by the archive and
  // stays archived; b.txt becomes visible.
  ASSERT_EQ(ResAddPath((data_ + "/three").c_str(), false), 1);
  EXPECT_EQ(ReadByHandle(data_ + "/three/a.txt").value_or("-"), "archived a");
  EXPECT_EQ(ReadByHandle(data_ + "/three/b.txt").value_or("-"), "loose b");
}

TEST_F(ResDirectoryTest, TheDirectoryIsASnapshotAndRegisteringChangesNothingOnDisk) {
  const std::string readOnly = data_ + "/four/ro.txt";
  WriteFile(readOnly, "keep me");
  // A read-only file shows whether registering touches permissions; mode and modification time are
  // compared before and after.
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  struct stat before {};
  ASSERT_EQ(::stat(readOnly.c_str(), &before), 0);
  ASSERT_EQ(ResAddPath((data_ + "/four").c_str(), false), 1);
  struct stat after {};
  ASSERT_EQ(::stat(readOnly.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_mtime, before.st_mtime);
  EXPECT_EQ(ReadByHandle("ro.txt").value_or("-"), "keep me");

  // The file is on disk but arrived after the scan, so neither the existence check nor an open
  // finds it.
  WriteFile(data_ + "/four/later.txt", "too late");
  EXPECT_FALSE(ResExistFile("later.txt"));
  EXPECT_FALSE(ReadByHandle("later.txt"));
  EXPECT_EQ(ResGetLastError(), ResErr::fileNotFound);
}

TEST_F(ResDirectoryTest, TheTwoHundredAndFiftySeventhHandleFails) {
  std::vector<int> handles;
  for (int i = 0; i < kResMaxHandles; ++i) {
    // Alternates a loose file with an archived one, so both kinds are seen to use up the same
    // supply of handles.
    const int handle = ResOpenFile(i % 2 == 0 ? "shared.txt" : "inner.txt", 0);
    ASSERT_GE(handle, 0) << i;
    handles.push_back(handle);
  }
  EXPECT_EQ(ResOpenFile("shared.txt", 0), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::tooManyOpenFiles);
  // Streams are held to the limit too, not just numbered handles.
  EXPECT_EQ(ResFOpen("inner.txt", "rb"), nullptr);
  EXPECT_EQ(ResCloseFile(handles.back()), 1);
  // A second close of the same handle is refused with 0 and does not disturb the others.
  EXPECT_EQ(ResCloseFile(handles.back()), 0);
  EXPECT_EQ(ResGetLastError(), ResErr::illegalHandle);
  // The closed handle leaves the list before a new one is opened. The new one may get the same
  // number, and the loop at the end would then close it twice.
  handles.pop_back();
  const int again = ResOpenFile("shared.txt", 0);
  EXPECT_GE(again, 0);
  handles.push_back(again);
  for (const int handle : handles) EXPECT_EQ(ResCloseFile(handle), 1);
}

TEST_F(ResDirectoryTest, BadHandlesAndParametersAreRefused) {
  char byte;
  EXPECT_EQ(ResReadFile(-1, &byte, 1), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::badParameter);
  EXPECT_EQ(ResReadFile(256, &byte, 1), -1);
  // 3 is a possible handle that nobody opened, hence illegal; -1 can never be a handle and counts
  // as a bad parameter.
  EXPECT_EQ(ResReadFile(3, &byte, 1), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::illegalHandle);
  EXPECT_EQ(ResSizeFile(3), -1);
  EXPECT_EQ(ResOpenFile(nullptr, 0), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::badParameter);
  EXPECT_FALSE(ResExistFile(nullptr));
  EXPECT_EQ(ResFClose(nullptr), -1);
}

TEST_F(ResDirectoryTest, ArchiveEntriesCannotBeOpenedForWriting) {
  // Each flag is enough by itself for a refusal, even create, because the name already belongs to
  // an archive.
  for (const int flags : {ResOpenFlag::writeOnly, ResOpenFlag::readWrite, ResOpenFlag::append, ResOpenFlag::create}) {
    EXPECT_EQ(ResOpenFile("zonly.txt", flags), -1) << flags;
    EXPECT_EQ(ResGetLastError(), ResErr::cannotWriteArchive);
  }
  EXPECT_EQ(ResFOpen("zonly.txt", "w"), nullptr);
  EXPECT_EQ(ResGetLastError(), ResErr::cannotWriteArchive);
  EXPECT_EQ(ResFOpen("inner.txt", "a"), nullptr);
}

TEST_F(ResDirectoryTest, CreateEntersANewLooseFileInItsRegisteredFolder) {
  // A new bare name goes into the folder at the front, so data/two is put there first.
  ASSERT_EQ(ResSetDirectory((data_ + "/two").c_str()), 1);
  const int handle = ResOpenFile("made.txt", ResOpenFlag::create | ResOpenFlag::readWrite);
  ASSERT_GE(handle, 0);
  EXPECT_EQ(ResCloseFile(handle), 1);
  EXPECT_TRUE(std::filesystem::exists(data_ + "/two/made.txt"));
  EXPECT_TRUE(ResExistFile("made.txt"));
  EXPECT_TRUE(ResExistFile((data_ + "/two/made.txt").c_str()));

  // Creating needs a registered folder. The call fails without making the missing folder on disk.
  EXPECT_EQ(ResOpenFile((data_ + "/nowhere/x.txt").c_str(), ResOpenFlag::create), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::destinationUnknown);
  EXPECT_FALSE(std::filesystem::exists(data_ + "/nowhere"));

  FILE* stream = ResFOpen("written.txt", "w");
  ASSERT_NE(stream, nullptr);
  std::fputs("line\n", stream);
  // Closing writes out the buffered text, so the content is checked only after it.
  EXPECT_EQ(ResFClose(stream), 0);
  EXPECT_EQ(ReadFile(data_ + "/two/written.txt"), "line\n");
  EXPECT_EQ(ReadByHandle("written.txt").value_or("-"), "line\n");  // its size is what the disk says now
  EXPECT_EQ(ResFOpen((data_ + "/nowhere/x.txt").c_str(), "w"), nullptr);
  EXPECT_EQ(ResGetLastError(), ResErr::destinationUnknown);

  // A file that cannot be made leaves no name behind.
  std::filesystem::create_directories(data_ + "/gone");
  // The folder is registered while it exists and then removed, so the name passes the folder
  // lookup and the failure comes from the disk itself.
  ASSERT_EQ(ResAddPath((data_ + "/gone").c_str(), false), 1);
  std::filesystem::remove(data_ + "/gone");
  EXPECT_EQ(ResFOpen((data_ + "/gone/x.txt").c_str(), "w"), nullptr);
  EXPECT_FALSE(ResExistFile((data_ + "/gone/x.txt").c_str()));
  // The same holds for handles: a failed create must take back its entry.
  EXPECT_EQ(ResOpenFile((data_ + "/gone/y.txt").c_str(), ResOpenFlag::create | ResOpenFlag::writeOnly), -1);
  EXPECT_FALSE(ResExistFile((data_ + "/gone/y.txt").c_str()));
}

TEST_F(ResDirectoryTest, PurgeRemovesByNameOrFolder) {
  // Each argument narrows the purge, and nullopt or null leaves that one out. By name alone,
  // shared.txt goes from both data/one and data/two.
  ResPurge(std::nullopt, std::nullopt, std::nullopt, "shared.txt");
  EXPECT_FALSE(ResExistFile("shared.txt"));
  EXPECT_TRUE(ResExistFile("File.TXT"));
  ResPurge(std::nullopt, std::nullopt, std::nullopt, "file.txt");  // names match exactly here
  EXPECT_TRUE(ResExistFile("File.TXT"));
  // By drive alone, everything under the file tree goes, archived names such as inner.txt
  // included.
  ResPurge(std::nullopt, kResFileTreeDrive, std::nullopt, nullptr);
  EXPECT_FALSE(ResExistFile("File.TXT"));
  EXPECT_FALSE(ResExistFile("inner.txt"));
  // With nothing to select by, the call is refused instead of emptying the directory.
  ResPurge(std::nullopt, std::nullopt, std::nullopt, nullptr);
  EXPECT_EQ(ResGetLastError(), ResErr::badParameter);
}

TEST_F(ResDirectoryTest, ListingsCountTheDotFoldersAndFreeOnClose) {
  ResDirectoryRecord* records = nullptr;
  // The call hands back an array of records that has to be returned through ResCloseDirectory.
  const int count = ResCountDirectory((data_ + "/two").c_str(), &records);
  ASSERT_EQ(count, 4);  // ".", "..", shared.txt, sub
  ASSERT_NE(records, nullptr);
  EXPECT_STREQ(records[0].name, ".");
  EXPECT_STREQ(records[1].name, "..");
  EXPECT_STREQ(records[2].name, "shared.txt");
  EXPECT_EQ(records[2].size, 3u);
  // 0x10 is the Windows attribute bit for a folder; this record is sub.
  EXPECT_EQ(records[3].attributes, 0x10u);
  ResCloseDirectory(records);
  EXPECT_EQ(ResCountDirectory((data_ + "/nowhere").c_str(), &records), -1);
}

TEST_F(ResDirectoryTest, TheMediaCheckKnowsOnlyTheFileTreeDrive) {
  EXPECT_EQ(ResCheckMedia(kResFileTreeDrive), 1);
  EXPECT_EQ(ResCheckMedia(0), -1);
  EXPECT_EQ(ResCheckMedia(26), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::badParameter);
}

TEST(ResManager, RegisteringNeedsTheSystemPathAndStopsAtTwoHundredAndNinetyNineFolders) {
  ScratchFolder scratch;
  ASSERT_EQ(ResInit(nullptr), 1);
  // ResInit alone is not enough: folders can be added only after ResCreatePath has set the system
  // path.
  EXPECT_EQ(ResAddPath(scratch.Path().c_str(), false), 0);
  EXPECT_EQ(ResGetLastError(), ResErr::systemPathNotCreated);
  // Makes f1000 to f1299. Starting at 1000 gives all names the same width, so their text order is
  // also their number order.
  for (int i = 0; i < 300; ++i) std::filesystem::create_directories(scratch.Path() / std::string("f").append(std::to_string(1000 + i)));
  // The limit of 299 counts the system path itself. The call reports failure but keeps what
  // fitted: the path and f1000 to f1297.
  EXPECT_EQ(ResCreatePath(scratch.Path().c_str(), true), 0);
  EXPECT_EQ(ResGetLastError(), ResErr::tooManyDirectories);
  // The system path and 298 sub-folders fit.
  EXPECT_EQ(ResSetDirectory((scratch / "f1297").c_str()), 1);
  EXPECT_EQ(ResSetDirectory((scratch / "f1298").c_str()), 0);
  ResDirectoryRecord* unused = nullptr;
  // The listing comes from the disk, so the limit does not apply: 300 folders and the two dot
  // entries.
  EXPECT_EQ(ResCountDirectory(scratch.Path().c_str(), &unused), 302);
  // A new system path starts from scratch: the same folder registers again.
  EXPECT_EQ(ResCreatePath((scratch / "f1000").c_str(), false), 1);
  EXPECT_EQ(ResSetDirectory((scratch / "f1000").c_str()), 1);
  // It was registered under the former system path, and that registration is gone.
  EXPECT_EQ(ResSetDirectory((scratch / "f1001").c_str()), 0);
  ResExit();
}

TEST(ResManager, ExitRestoresTheCurrentFolderAndInitStartsAfresh) {
  ScratchFolder scratch;
  WriteFile(scratch / "a.txt", "a");
  // Noted before ResInit, since that is the folder ResExit has to return to.
  const auto start = std::filesystem::current_path();
  ASSERT_EQ(ResInit(nullptr), 1);
  ASSERT_EQ(ResCreatePath(scratch.Path().c_str(), false), 1);
  std::filesystem::current_path(scratch.Path());
  ResExit();
  EXPECT_EQ(std::filesystem::current_path(), start);
  ASSERT_EQ(ResInit(nullptr), 1);
  // Nothing carries over from the first session; the name is unknown until the path is created
  // again.
  EXPECT_FALSE(ResExistFile("a.txt"));
  ASSERT_EQ(ResCreatePath(scratch.Path().c_str(), false), 1);
  EXPECT_TRUE(ResExistFile("a.txt"));
  ResExit();
}

}  // namespace
