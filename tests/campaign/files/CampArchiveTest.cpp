// The compressed campaign archive and the campaign files it serves: its byte layout, entries of
// every kind in and out, look-up by extension, the folders behind it, damaged archives and saves
// that fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CampaignTestFolders.h"
#include "LogCapture.h"
#include "campaign/files/CampArchive.h"
#include "resmgr/CampFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
// The lowest byte goes first, so 15 becomes 15, 0, 0, 0. Shifting the value instead of copying its
// memory gives the same bytes on any machine.
void AppendU32(Bytes& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// A directory entry is one length byte, the name without a terminator, then the offset and the
// size. For "save1.cmp" that is 1 + 9 + 4 + 4 = 18 bytes. The length must fit into one byte, so a
// name may have at most 255 characters here.
void AppendEntry(Bytes& bytes, const std::string& name, uint32_t offset, uint32_t size) {
  bytes.push_back(static_cast<uint8_t>(name.size()));
  Append(bytes, name);
  AppendU32(bytes, offset);
  AppendU32(bytes, size);
}

// "save1.cmp" = "STATE" at 4, "save1.uni" = "UNITS!" at 9, the directory at 15.
Bytes TwoEntryArchive() {
  Bytes bytes;
  // The first four bytes say where the directory starts: 4 bytes of header + 5 + 6 bytes of data =
  // 15. The whole archive has 15 + 4 + 2 * 18 = 55 bytes, and the damage cases below rely on these
  // positions.
  AppendU32(bytes, 15);
  Append(bytes, "STATE");
  Append(bytes, "UNITS!");
  AppendU32(bytes, 2);
  AppendEntry(bytes, "save1.cmp", 4, 5);
  AppendEntry(bytes, "save1.uni", 9, 6);
  return bytes;
}

Bytes ReadBytes(const std::string& path) {
  const std::string text = ReadFile(path);
  return Bytes(text.begin(), text.end());
}

void WriteBytes(const std::string& path, const Bytes& bytes) { WriteFile(path, std::string(bytes.begin(), bytes.end())); }

// Saves an archive whose entries are (kind, text) under the name.
bool SaveArchive(int kind, const char* name, const std::vector<std::pair<std::string, std::string>>& entries) {
  // When the start is refused there is nothing to finish, so the end call is skipped. The results
  // of the single writes are not looked at, because EndWriteCampArchive reports whether the save
  // as a whole succeeded.
  if (!StartWriteCampArchive(kind, name)) return false;
  for (const auto& [entryKind, text] : entries) WriteCampText(name, entryKind.c_str(), text);
  return EndWriteCampArchive();
}

class CampArchiveTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so each one works with its own
  // CampaignFolders object.
  CampaignFolders folders_;
};

TEST_F(CampArchiveTest, AWrittenArchiveHasTheLayoutByteForByte) {
  ASSERT_TRUE(SaveArchive(4, "save1", {{"cmp", "STATE"}, {"uni", "UNITS!"}}));
  EXPECT_EQ(ReadBytes(folders_ / "save/save1.cam"), TwoEntryArchive());
  // No temporary file may remain beside the archive once the save has succeeded.
  EXPECT_FALSE(std::filesystem::exists(folders_ / "save/save1.cam.tmp"));

  ASSERT_TRUE(SaveArchive(4, "empty", {}));
  // With no data the directory follows the header directly, so its offset is 4 and its count is 0.
  // These eight bytes are the smallest valid archive.
  EXPECT_EQ(ReadBytes(folders_ / "save/empty.cam"), (Bytes{4, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(StartReadCampArchive(4, "empty"));
  // "(none)" is what the helper returns when neither the archive nor the folder has the file.
  EXPECT_EQ(ReadCampText("empty", "cmp"), "(none)");
}

// The folder holds a "save1.cmp" with other contents than the archive's, so the text that comes
// back shows which of the two was used.
TEST_F(CampArchiveTest, EntriesAreFoundByExtensionAndMissingKindsComeFromTheirFolders) {
  WriteBytes(folders_ / "save/save1.cam", TwoEntryArchive());
  WriteFile(folders_ / "save/save1.cmp", "folder state");
  WriteFile(folders_ / "save/save1.tea", "folder teams");
  WriteFile(folders_ / "save/strings.wch", "folder strings");
  ASSERT_TRUE(StartReadCampArchive(4, "save1"));

  EXPECT_EQ(ReadCampText("save1", "cmp"), "STATE");
  EXPECT_EQ(OpenCampText("save1", "CMP", 5), "STATE");
  // Another name with the same extension finds the same entry.
  EXPECT_EQ(ReadCampText("save2", "uni"), "UNITS!");
  EXPECT_EQ(OpenCampText("anything", "uni", 6), "UNITS!");
  EXPECT_EQ(ReadCampText("save1", "tea"), "folder teams");
  // The request allows 64 characters and gets the 12 that exist.
  EXPECT_EQ(OpenCampText("save1", "tea", 64), "folder teams");
  EXPECT_EQ(ReadCampText("strings", "wch"), "folder strings");
  // A write request while only reading goes to the folder.
  EXPECT_TRUE(WriteCampText("save1", "obj", "written"));
  EXPECT_EQ(ReadFile(folders_ / "save/save1.obj"), "written");

  // Once the archive is closed, the same request reaches the file in the folder that the archive
  // entry had hidden.
  EndReadCampArchive();
  EXPECT_EQ(ReadCampText("save1", "cmp"), "folder state");
}

TEST_F(CampArchiveTest, EveryKindOfArchiveAndEntryRoundTrips) {
  // The list has both "te" and "tea", so an extension must match as a whole and not by its
  // beginning. Its 20 entries stay under the archive's limit of 32.
  const std::vector<std::string> kinds = {"cmp", "obj", "obd", "uni", "tea", "wth", "plt", "mil", "tri", "evl",
                                          "smd", "sqd", "pol", "bin", "ver", "pst", "te",  "pri", "evt", "his"};
  const struct {
    int kind;
    const char* file;
  } games[] = {{1, "save/game.cam"}, {2, "save/game.cam"}, {3, "save/game.tac"}, {4, "save/game.cam"}};
  for (const auto& game : games) {
    std::vector<std::pair<std::string, std::string>> entries;
    // The text names both the entry and the game kind, so an entry that is mixed up with another
    // cannot pass.
    for (const std::string& kind : kinds) entries.emplace_back(kind, kind + " of kind " + std::to_string(game.kind));
    ASSERT_TRUE(SaveArchive(game.kind, "game", entries)) << game.kind;
    EXPECT_TRUE(std::filesystem::exists(folders_ / game.file)) << game.kind;
    EXPECT_TRUE(CampArchiveExists(game.kind, "game"));
    ASSERT_TRUE(StartReadCampArchive(game.kind, "game")) << game.kind;
    for (const auto& [kind, text] : entries) {
      EXPECT_EQ(ReadCampText("game", kind.c_str()), text) << game.kind << " " << kind;
      EXPECT_EQ(OpenCampText("game", kind.c_str(), text.size()), text) << game.kind << " " << kind;
    }
    EndReadCampArchive();
    // Kinds 1, 2 and 4 share the file name "game.cam". Without the removal, a file left by one
    // kind could satisfy the existence checks of the next.
    std::filesystem::remove(folders_ / game.file);
  }
}

// The files are added from the lowest priority to the highest, and the path must move to the new
// one each time: training ".trn", saved ".trn", saved ".tac".
TEST_F(CampArchiveTest, EngagementsAreLookedForAsSavedThenAsTrainingMissions) {
  WriteBytes(folders_ / "training/lesson.trn", TwoEntryArchive());
  EXPECT_EQ(GetCampArchivePath(3, "lesson"), folders_ / "training" + "\\lesson.trn");
  ASSERT_TRUE(StartReadCampArchive(3, "lesson"));
  EXPECT_EQ(ReadCampText("lesson", "cmp"), "STATE");
  EndReadCampArchive();
  WriteBytes(folders_ / "save/lesson.trn", TwoEntryArchive());
  EXPECT_EQ(GetCampArchivePath(3, "lesson"), folders_ / "save" + "\\lesson.trn");
  WriteBytes(folders_ / "save/lesson.tac", TwoEntryArchive());
  EXPECT_EQ(GetCampArchivePath(3, "lesson"), folders_ / "save" + "\\lesson.tac");
  // Kind 4 ignores the engagement files and gets its ".cam" path although no such file exists.
  EXPECT_EQ(GetCampArchivePath(4, "lesson"), folders_ / "save" + "\\lesson.cam");
  EXPECT_EQ(GetCampArchiveWritePath(3, "lesson"), folders_ / "save" + "\\lesson.tac");
}

TEST_F(CampArchiveTest, ARequestForAnotherSavedGameSwitchesArchives) {
  ASSERT_TRUE(SaveArchive(4, "first", {{"uni", "first units"}}));
  ASSERT_TRUE(SaveArchive(4, "second", {{"uni", "second units"}}));
  ASSERT_TRUE(StartReadCampArchive(4, "first"));
  // "second" has an archive of its own, so the request switches to it. Matching the extension in
  // "first" would return the wrong game's units.
  EXPECT_EQ(ReadCampText("second", "uni"), "second units");
  // The archive read now is "second": a name without an archive keeps it.
  EXPECT_EQ(ReadCampText("Vortan4", "uni"), "second units");
}

TEST_F(CampArchiveTest, WritingAppendsEntriesWhileReadsGoToTheFolders) {
  WriteFile(folders_ / "save/save1.cmp", "folder state");
  ASSERT_TRUE(StartWriteCampArchive(4, "save1"));
  // An archive that is being written does not serve reads, so with no archive open for reading the
  // folder answers.
  EXPECT_EQ(ReadCampText("save1", "cmp"), "folder state");
  EXPECT_TRUE(WriteCampText("save1", "cmp", "new state"));
  // An entry not closed yet is completed by the next one.
  FILE* open = OpenCampFile("save1", "uni", "wb");
  ASSERT_NE(open, nullptr);
  std::fputs("units", open);
  EXPECT_TRUE(WriteCampText("save1", "obj", "objectives"));
  ASSERT_TRUE(EndWriteCampArchive());
  // The entry written under the same name went into the archive, so the file in the folder keeps
  // its old text.
  EXPECT_EQ(ReadFile(folders_ / "save/save1.cmp"), "folder state");
  ASSERT_TRUE(StartReadCampArchive(4, "save1"));
  EXPECT_EQ(ReadCampText("save1", "cmp"), "new state");
  EXPECT_EQ(ReadCampText("save1", "uni"), "units");
  EXPECT_EQ(ReadCampText("save1", "obj"), "objectives");
}

TEST_F(CampArchiveTest, WhileSavingOneGameReadsComeFromTheGameBeingRead) {
  ASSERT_TRUE(SaveArchive(4, "old", {{"cmp", "old state"}}));
  ASSERT_TRUE(StartReadCampArchive(4, "old"));
  ASSERT_TRUE(StartWriteCampArchive(4, "new"));
  // The reading and the writing archive are open together. "new" has no finished archive yet, so
  // its extension is looked up in "old".
  EXPECT_EQ(ReadCampText("new", "cmp"), "old state");
  EXPECT_TRUE(WriteCampText("new", "cmp", "new state"));
  ASSERT_TRUE(EndWriteCampArchive());
  EndReadCampArchive();
  ASSERT_TRUE(StartReadCampArchive(4, "new"));
  EXPECT_EQ(ReadCampText("new", "cmp"), "new state");
}

TEST_F(CampArchiveTest, StringFilesStayOpenAndNeverComeFromAnArchive) {
  for (const char* name : {"a", "b", "c", "d", "e"}) WriteFile(folders_ / "save/" + name + ".wch", name);
  FILE* a = OpenCampFile("a", "wch", "rb");
  ASSERT_NE(a, nullptr);
  // Reading one character moves the position, so getting 'a' again below proves that the stream
  // was rewound.
  std::fgetc(a);
  CloseCampFile(a);
  // The same stream again, rewound, under any case of the name.
  EXPECT_EQ(OpenCampFile("A", "WCH", "rb"), a);
  EXPECT_EQ(std::fgetc(a), 'a');
  // Together with "a" these make four kept string files, which fills the places for them.
  for (const char* name : {"b", "c", "d"}) CloseCampFile(OpenCampFile(name, "wch", "rb"));
  // A fifth is an ordinary file.
  FILE* e = OpenCampFile("e", "wch", "rb");
  // The first stream of "e" is still open here, so a different pointer really means a second
  // stream and not a reused address.
  FILE* again = OpenCampFile("e", "wch", "rb");
  ASSERT_NE(e, nullptr);
  EXPECT_NE(again, e);
  CloseCampFile(e);
  CloseCampFile(again);
  // This ends the kept streams, so the pointer in a is not used afterwards. The next request has
  // to open the file again.
  CloseKeptFiles();
  EXPECT_EQ(OpenCampText("a", "wch", 8), "a");
}

TEST_F(CampArchiveTest, ASaveThatCannotFinishLeavesThePreviousArchive) {
  ASSERT_TRUE(SaveArchive(4, "save1", {{"cmp", "STATE"}, {"uni", "UNITS!"}}));
  const LogCapture log("campaign");
  ASSERT_TRUE(StartWriteCampArchive(4, "save1"));
  // The names run from "e0.dat" to "e32.dat", which makes 33 entries. The first 32 fit and the
  // last one is refused, and that one refusal must fail the whole save.
  for (int i = 0; i < 33; ++i) WriteCampText(std::string(1, 'e').append(std::to_string(i)).c_str(), "dat", "x");
  EXPECT_FALSE(EndWriteCampArchive());
  EXPECT_EQ(ReadBytes(folders_ / "save/save1.cam"), TwoEntryArchive());
  EXPECT_FALSE(std::filesystem::exists(folders_ / "save/save1.cam.tmp"));
  EXPECT_EQ(log.Count("e32.dat is not written: the archive holds 32 entries"), 1) << log.Text();
  EXPECT_EQ(log.Count("could not be written; the previous one is kept"), 1) << log.Text();
}

TEST_F(CampArchiveTest, NamesThatLeaveTheSaveFolderAreRefused) {
  // The file outside is a valid archive, so a refusal can only come from the name. Both kinds of
  // slash are tried.
  WriteBytes(folders_ / "outside.cam", TwoEntryArchive());
  EXPECT_FALSE(CampArchiveExists(4, "..\\outside"));
  EXPECT_FALSE(StartReadCampArchive(4, "..\\outside"));
  // Ending a read that never started must do no harm, and ending such a write below must report
  // failure.
  EndReadCampArchive();
  EXPECT_FALSE(StartWriteCampArchive(4, "../outside"));
  EXPECT_FALSE(EndWriteCampArchive());
  EXPECT_EQ(ReadBytes(folders_ / "outside.cam"), TwoEntryArchive());
}

TEST_F(CampArchiveTest, DamagedArchivesAreRefusedWithTheirName) {
  const Bytes good = TwoEntryArchive();
  // Returns a copy of the good archive with some bytes replaced from the given position on. The
  // replacement must lie within the 55 bytes, since the copy does not grow.
  const auto with = [&good](size_t at, std::initializer_list<uint8_t> bytes) {
    Bytes changed = good;
    std::copy(bytes.begin(), bytes.end(), changed.begin() + static_cast<long>(at));
    return changed;
  };
  Bytes longName = good;
  // The first 19 bytes are the header, the data and the entry count. The name added after them is
  // complete with its 255 characters, so its length is the one thing wrong with this entry.
  longName.resize(19);
  longName.push_back(255);
  Append(longName, std::string(255, 'n'));
  AppendU32(longName, 4);
  AppendU32(longName, 5);
  const struct {
    const char* name;
    Bytes bytes;
    const char* problem;
  } cases[] = {
      {"three bytes", Bytes{15, 0, 0}, "shorter than an empty archive"},
      {"directory past the end", with(0, {200}), "directory offset 200 lies outside"},
      {"directory inside the header", with(0, {2}), "directory offset 2 lies outside"},
      {"33 entries", with(15, {33}), "33 entries, more than the 32"},
      {"count larger than the entries", with(15, {3}), "entry 2 of 3 is cut off"},
      {"directory cut off", Bytes(good.begin(), good.end() - 3), "entry 1 of 2 is cut off"},
      {"name longer than 254", longName, "the name is longer than 254"},
            // Entry 0 lies at 19: its offset at 29, its size at 33; entry 1's size is at 51.
      {"entry past the data", with(33, {12}), "entry 0 (save1.cmp): 12 bytes at 4 lie outside"},
      {"entry inside the header", with(29, {2}), "entry 0 (save1.cmp): 5 bytes at 2 lie outside"},
      {"huge size", with(51, {0xff, 0xff, 0xff, 0xff}), "entry 1 (save1.uni): 4294967295 bytes"},
  };
  WriteFile(folders_ / "save/broken.cmp", "folder state");
  // The limits are checked against the directory's start at 15: 12 bytes at 4 would end at 16. For
  // the huge size, 9 + 4294967295 wraps to 8 in 32 bits and would seem to fit, so the check must
  // not overflow.
  for (const auto& c : cases) {
    const LogCapture log("campaign");
    WriteBytes(folders_ / "save/broken.cam", c.bytes);
    // The damage is found when the archive is opened, before any entry is asked for.
    EXPECT_FALSE(StartReadCampArchive(4, "broken")) << c.name;
    EXPECT_EQ(log.Count("Campaign archive " + folders_ / "save" + "\\broken.cam is damaged: "), 1)
        << c.name << "\n" << log.Text();
    EXPECT_EQ(log.Count(c.problem), 1) << c.name << "\n" << log.Text();
    // Nothing comes from a damaged archive: the folders serve the requests.
    EXPECT_EQ(ReadCampText("broken", "cmp"), "folder state") << c.name;
    EndReadCampArchive();
  }
}

// The result works like that of strcmp: zero for equal, otherwise the sign gives the order. Thus
// "obd" comes before "obj", and "uni" comes after its own beginning "un". A name without an
// extension equals another such name but not one that has an extension.
TEST(CompareFileExtensionsTest, ComparesTheLastExtensionIgnoringCase) {
  EXPECT_EQ(CompareFileExtensions("save1.uni", "other.UNI"), 0);
  EXPECT_EQ(CompareFileExtensions("a.b.cmp", "x.cmp"), 0);
  EXPECT_EQ(CompareFileExtensions("noext", "NOEXT"), 0);
  EXPECT_LT(CompareFileExtensions("a.obd", "a.obj"), 0);
  EXPECT_GT(CompareFileExtensions("a.uni", "a.un"), 0);
  EXPECT_NE(CompareFileExtensions("save1", "save1.cmp"), 0);
}

}  // namespace
