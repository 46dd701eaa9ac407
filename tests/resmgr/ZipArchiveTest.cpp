// Archives made by Info-ZIP's zip, read back through the resource manager and compared with
// unzip; damaged and unusual archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "ResTestSupport.h"
#include "platform/ByteOrder.h"
#include "resmgr/ZipFormat.h"
#include "resmgr/ZipWriter.h"

namespace {

using restest::Output;
using restest::Quoted;
using restest::ReadAll;
using restest::ReadFile;
using restest::Shell;
using restest::ScratchFolder;
using restest::WriteFile;

// What a fixed mix of stdio calls sees on a stream: every result, every byte, every position.
std::string Trace(FILE* stream, long size, bool archived) {
  // The same calls run on an archive entry and on a disk copy, and the two texts are compared, so
  // a differing return value, position or byte shows up as a difference.
  std::ostringstream trace;
  char buffer[10000];
  const char* line = std::fgets(buffer, 64, stream);
  trace << "fgets " << (line != nullptr) << ' ' << (line != nullptr ? buffer : "") << '\n';
  trace << "fgetc " << std::fgetc(stream) << '\n';
  // Zeroed and limited to 31 characters, which leaves room for the terminator. An empty file makes
  // fscanf return EOF, and the word is then left out of the trace.
  char word[32] = {};
  const int fields = std::fscanf(stream, "%31s", word);
  trace << "fscanf " << fields << ' ' << (fields == 1 ? word : "") << '\n';
  size_t got = std::fread(buffer, 1, 777, stream);
  trace << "fread " << got << ' ' << std::string(buffer, got) << '\n';
  trace << "ftell " << std::ftell(stream) << '\n';
  // Positions within the file: past its end the two kinds part (below).
  const long middle = std::min(100L, size);
  // Operands of << are evaluated from left to right since C++17, so ftell here reports the
  // position after the fseek in the same statement. The later lines of this form rely on it too.
  trace << "seek100 " << std::fseek(stream, middle, SEEK_SET) << " ftell " << std::ftell(stream) << '\n';
  got = std::fread(buffer, 1, 50, stream);
  trace << "fread " << got << ' ' << std::string(buffer, got) << '\n';
  // The stream stands at middle + got, so the step back is capped to stay within the file. A large
  // file goes from 150 back to 130; a file of one byte goes from 1 back to 0.
  const long back = std::min(20L, middle + static_cast<long>(got));
  trace << "seekcur " << std::fseek(stream, -back, SEEK_CUR) << " ftell " << std::ftell(stream) << '\n';
  trace << "fgetc " << std::fgetc(stream) << '\n';
  // For a file shorter than 10 bytes this seek would land before the start. Both kinds must then
  // fail and keep their position.
  trace << "seekend-10 " << std::fseek(stream, -10, SEEK_END) << " ftell " << std::ftell(stream) << '\n';
  got = std::fread(buffer, 1, 100, stream);
  trace << "fread " << got << ' ' << std::string(buffer, got) << " feof " << (std::feof(stream) != 0) << '\n';
  trace << "seekend " << std::fseek(stream, 0, SEEK_END) << " ftell " << std::ftell(stream) << " size " << size << '\n';
  // An archive entry refuses a seek past its end and stays at the end; a disk file moves there.
  const int past = std::fseek(stream, size + 5, SEEK_SET);
  const long at = std::ftell(stream);
  // The seek before this one went to the end, so an entry that refuses the move must still report
  // its size as the position.
  const bool asItsKind = archived ? past == -1 && at == size : past == 0 && at == size + 5;
  // Both kinds write the same words when they behave as they should, so this intended difference
  // does not upset the comparison of the traces.
  trace << "seekpast " << (asItsKind ? "as its kind" : "wrong") << " fgetc " << std::fgetc(stream) << " feof "
        << (std::feof(stream) != 0) << '\n';
  trace << "seekneg " << std::fseek(stream, -1, SEEK_SET) << '\n';
  // A successful seek clears the end-of-file flag that the fgetc above raised, and puts the stream
  // at the start for the full read below.
  trace << "rewind " << std::fseek(stream, 0, SEEK_SET) << " feof " << (std::feof(stream) != 0) << '\n';
  // The whole file in uneven pieces.
  std::string all;
  // The sizes mix requests far smaller than a typical stdio buffer with larger ones, so reads
  // begin and end at shifting offsets. The largest equals the size of buffer and must not exceed
  // it.
  const size_t pieces[] = {1, 7, 4096, 10000, 3};
  for (int i = 0;; ++i) {
    got = std::fread(buffer, 1, pieces[i % 5], stream);
    all.append(buffer, got);
    // A short count means the end. If the file ends exactly with a piece, the next pass reads 0
    // bytes and stops there.
    if (got < pieces[i % 5]) break;
  }
  trace << "all " << all.size() << " feof " << (std::feof(stream) != 0) << " ferror " << (std::ferror(stream) != 0) << '\n';
  // The raw content goes in unaltered, which lets the caller search the trace for the expected
  // bytes.
  trace << all;
  return trace.str();
}

// A tree of files with mixed-case names, nested folders, empty and large files.
void WriteSourceTree(const std::string& root) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
  WriteFile(root + "/Readme.TXT", text);
  WriteFile(root + "/maps/Korea/A.dat", restest::SampleBytes(100000, 1));
  // Sizes 0 and 1 are the edge cases for the seeks in Trace.
  WriteFile(root + "/maps/Korea/empty.dat", "");
  WriteFile(root + "/maps/Korea/one.bin", "x");
  WriteFile(root + "/Mixed/Case/Name.Bin", restest::SampleBytes(5000, 2));
  WriteFile(root + "/Mixed/with space.txt", "a name with a space\n");
  WriteFile(root + "/big.txt", restest::SampleBytes(300000, 3));
  // It holds no file, so the folder's own entry is the sole trace of it in an archive.
  std::filesystem::create_directories(root + "/empty folder");
}

class InfoZipTest : public restest::ResManagerTest {
 protected:
  void SetUp() override {
    ResManagerTest::SetUp();
    restest::RequireTool("zip");
    restest::RequireTool("unzip");
    tree_ = scratch_ / "tree";
    WriteSourceTree(tree_);
    // Registered after the tree is written. Archives are created later, straight in this folder,
    // and are opened by full path.
    ASSERT_EQ(ResCreatePath(scratch_.Path().c_str(), false), 1);
  }

  // Runs zip inside the tree so that entry names are relative to it, and puts the archive outside
  // the tree so that it cannot pack itself. The options are passed to the shell unquoted, which
  // lets a caller add a redirection.
  std::string Zip(const std::string& name, const std::string& options) {
    const std::string archive = scratch_ / name;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(Shell("cd " + Quoted(tree_) + " && zip -q -r " + options + " " + Quoted(archive) + " . >/dev/null"), 0);
    return archive;
  }

  std::vector<std::string> FileEntries(const std::string& archive) {
    std::istringstream list(Output("unzip -Z1 " + Quoted(archive)));
    std::vector<std::string> names;
    for (std::string name; std::getline(list, name);) {
      // A trailing slash marks a folder entry, which has no content to compare.
      if (!name.empty() && name.back() != '/') names.push_back(name);
    }
    return names;
  }

  // Mounts the archive at a folder of its own and compares every entry with unzip.
  void CheckEveryEntry(const std::string& archive) {
    // A folder named after the archive, such as at-stored.zip, keeps its entries apart from the
    // loose files of the tree.
    const std::string mount = scratch_ / ("at-" + std::filesystem::path(archive).filename().string());
    const int descriptor = ResAttach(mount.c_str(), archive.c_str(), false);
    ASSERT_GE(descriptor, 0) << archive;
    const std::vector<std::string> names = FileEntries(archive);
    // WriteSourceTree makes seven files. Without this check an empty listing would let the loop
    // pass with nothing compared.
    ASSERT_GE(names.size(), 7u);
    for (const std::string& name : names) {
      SCOPED_TRACE(archive + ": " + name);
      const std::string expected = Output("unzip -p " + Quoted(archive) + " " + Quoted(name));
      // The copy is overwritten for each entry; it gives stdio an ordinary disk file with the same
      // bytes.
      const std::string diskCopy = scratch_ / "copy";
      WriteFile(diskCopy, expected);

      const std::string full = mount + "/" + name;
      EXPECT_TRUE(ResExistFile(full.c_str()));
      FILE* archived = ResFOpen(full.c_str(), "rb");
      ASSERT_NE(archived, nullptr);
      FILE* loose = std::fopen(diskCopy.c_str(), "rb");
      ASSERT_NE(loose, nullptr);
      const long size = static_cast<long>(expected.size());
      const std::string traced = Trace(archived, size, true);
      EXPECT_EQ(traced, Trace(loose, size, false));
      // Equal traces could both have stopped early, so the full content must appear as well.
      EXPECT_NE(traced.find(expected), std::string::npos);
      EXPECT_EQ(ResFClose(archived), 0);
      std::fclose(loose);

      const int handle = ResOpenFile(full.c_str(), 0);
      ASSERT_GE(handle, 0);
      EXPECT_EQ(ResSizeFile(handle), size);
      // Ten bytes more than the entry holds: the read must stop at the entry's end and return its
      // size, and not run on into the next header.
      std::string read(expected.size() + 10, '\0');
      EXPECT_EQ(ResReadFile(handle, read.data(), read.size()), size);
      read.resize(expected.size());
      EXPECT_EQ(read, expected);
      EXPECT_EQ(ResCloseFile(handle), 1);
    }
    // Detaching needs the descriptor from ResAttach and comes after the streams and handles above
    // are closed.
    ResDetach(descriptor);
  }

  ScratchFolder scratch_;
  std::string tree_;
};

TEST_F(InfoZipTest, StoredEntriesReadLikeTheFilesUnzipGives) { CheckEveryEntry(Zip("stored.zip", "-0")); }

TEST_F(InfoZipTest, DeflatedEntriesReadLikeTheFilesUnzipGives) { CheckEveryEntry(Zip("default.zip", "")); }

TEST_F(InfoZipTest, BestCompressionWithFolderEntriesAndACommentReads) {
  const std::string comment = scratch_ / "comment";
  // Close to the 65535 bytes that a zip comment can have, so the end record lies far from the end
  // of the file.
  WriteFile(comment, std::string(65000, 'c') + "\n");
  // With -z, zip reads the comment from standard input, hence the redirection among the options.
  const std::string archive = Zip("best.zip", "-9 -z < " + Quoted(comment));
  // Proves that the comment really went into the archive, since the test would otherwise pass
  // without one.
  ASSERT_GT(std::filesystem::file_size(archive), 65000u);
  CheckEveryEntry(archive);
}

TEST_F(InfoZipTest, StreamedArchivesWithDataDescriptorsRead) {
  // Written to a pipe, zip puts sizes and CRC behind the data of each file (flag bit 3); a folder
  // has no data and no descriptor, so a file is named first for the first header to be a file's
  // (the folder order otherwise follows the file system's).
  const std::string archive = scratch_ / "streamed.zip";
  ASSERT_EQ(Shell("cd " + Quoted(tree_) + " && zip -q -r - Readme.TXT . | cat > " + Quoted(archive)), 0);
  const std::string bytes = ReadFile(archive);
  ASSERT_GT(bytes.size(), 8u);
  // The flags follow the 4-byte signature and the 2-byte version in a local header, so they start
  // at offset 6.
  ASSERT_NE(platform::LoadU16LE(reinterpret_cast<const uint8_t*>(bytes.data()) + 6) & ZipFlag::dataDescriptor, 0);
  CheckEveryEntry(archive);
}

TEST_F(InfoZipTest, NestedEntriesAreFoundByPathBareNameAndSuffix) {
  const std::string archive = Zip("nested.zip", "");
  const std::string mount = scratch_ / "mnt";
  ASSERT_GE(ResAttach(mount.c_str(), archive.c_str(), false), 0);
  const std::string expected = ReadFile(tree_ + "/maps/Korea/A.dat");
  // The names try the full path, the same with backslashes and other case, the bare name, and a
  // leading star that matches the end of a path with either separator.
  for (const std::string& name : {mount + "/maps/Korea/A.dat", mount + "\\MAPS\\korea\\a.DAT", std::string("a.dat"),
                                  std::string("*maps\\korea\\A.dat"), std::string("*Korea/a.dat")}) {
    FILE* stream = ResFOpen(name.c_str(), "rb");
    ASSERT_NE(stream, nullptr) << name;
    EXPECT_EQ(ReadAll(stream), expected) << name;
    ResFClose(stream);
  }
  // Folder entries make folders, not files.
  EXPECT_FALSE(ResExistFile((mount + "/empty folder/").c_str()));
  // The folder is empty, so it can be known only through its own entry.
  EXPECT_EQ(ResSetDirectory((mount + "/empty folder").c_str()), 1);
}

TEST_F(InfoZipTest, AnUnsupportedMethodIsRefusedAndTheRestStaysUsable) {
  const std::string archive = scratch_ / "bzip2.zip";
  ASSERT_EQ(Shell("cd " + Quoted(tree_) + " && zip -q -Z bzip2 " + Quoted(archive) + " big.txt Readme.TXT"), 0);
  // zip adds to an existing archive, so this one ends up with two bzip2 entries and a stored one.
  ASSERT_EQ(Shell("cd " + Quoted(tree_) + " && zip -q -0 " + Quoted(archive) + " maps/Korea/one.bin"), 0);
  ASSERT_GE(ResAttach(scratch_.Path().c_str(), archive.c_str(), false), 0);
  // The scratch folder has no loose big.txt: the name is the archive's.
  EXPECT_TRUE(ResExistFile("big.txt"));
  // The name is in the directory, but opening fails, through streams and through handles alike,
  // with an error of its own.
  EXPECT_EQ(ResFOpen("big.txt", "rb"), nullptr);
  EXPECT_EQ(ResGetLastError(), ResErr::unsupportedCompression);
  EXPECT_EQ(ResOpenFile("Readme.TXT", 0), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::unsupportedCompression);
  // A refused entry must not spoil the others in the same archive.
  FILE* stream = ResFOpen("one.bin", "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadAll(stream), "x");
  ResFClose(stream);
}

TEST_F(InfoZipTest, EncryptedEntriesAreRefused) {
  const std::string archive = scratch_ / "secret.zip";
  ASSERT_EQ(Shell("cd " + Quoted(tree_) + " && zip -q -P secret " + Quoted(archive) + " Readme.TXT"), 0);
  ASSERT_GE(ResAttach(scratch_.Path().c_str(), archive.c_str(), false), 0);
  // Encryption is noticed on opening and not on mounting, and shares its error code with
  // unsupported methods.
  EXPECT_TRUE(ResExistFile("Readme.TXT"));
  EXPECT_EQ(ResFOpen("Readme.TXT", "rb"), nullptr);
  EXPECT_EQ(ResGetLastError(), ResErr::unsupportedCompression);
}

TEST_F(InfoZipTest, OurArchivesPassUnzipsTest) {
  ZipWriter writer;
  writer.AddStored("stored.txt", "stored bytes\n");
  writer.AddFolder("folder");
  ASSERT_TRUE(writer.AddDeflated("folder/deflated.bin", restest::SampleBytes(50000, 9), 9));
  ASSERT_TRUE(writer.AddDeflated("empty.txt", ""));
  writer.SetComment("a comment");
  const std::string archive = scratch_ / "ours.zip";
  WriteFile(archive, writer.Finish());
  // An outside tool judges the writer here, so a mistake shared by the writer and the manager's
  // own reader would not go unnoticed.
  EXPECT_EQ(Shell("unzip -tqq " + Quoted(archive)), 0);
  // SampleBytes depends only on size and seed, so the expected content can be generated again.
  EXPECT_EQ(Output("unzip -p " + Quoted(archive) + " folder/deflated.bin"), restest::SampleBytes(50000, 9));
  EXPECT_EQ(Output("unzip -p " + Quoted(archive) + " stored.txt"), "stored bytes\n");
  // Entries are listed in the order they were added, and the folder's name has gained its slash.
  EXPECT_EQ(Output("unzip -Z1 " + Quoted(archive)), "stored.txt\nfolder/\nfolder/deflated.bin\nempty.txt\n");
}

// Archives made here, then damaged on purpose.
class DamagedArchiveTest : public restest::ResManagerTest {
 protected:
  void SetUp() override {
    ResManagerTest::SetUp();
    WriteFile(scratch_ / "data/loose.txt", "loose");
    ASSERT_EQ(ResCreatePath((scratch_ / "data").c_str(), false), 1);
    ZipWriter writer;
    writer.AddStored("first.txt", "the first entry, stored");
    ASSERT_TRUE(writer.AddDeflated("second.txt", restest::SampleBytes(20000, 4)));
    writer.AddStored("third.txt", "the third entry, stored");
    archive_ = writer.Finish();
    // The sum is 102. It holds as long as the writer puts no extra field into local headers.
    secondData_ = 30 + 9 + 23 + 30 + 10;  // the first entry's header, name and data, the second's header and name
  }

  // Mounts the bytes as an archive: its descriptor, or -1.
  int Mount(const std::vector<uint8_t>& bytes) {
    const std::string path = scratch_ / "damaged.zip";
    WriteFile(path, bytes);
    return ResAttach((scratch_ / "data").c_str(), path.c_str(), false);
  }

  // An empty optional means that the open failed, which keeps it distinct from an entry without
  // content.
  std::optional<std::string> Open(const char* name) {
    FILE* stream = ResFOpen(name, "rb");
    if (stream == nullptr) return std::nullopt;
    std::string all = ReadAll(stream);
    ResFClose(stream);
    return all;
  }

  // With no comment the end record is the last 22 bytes, and the directory's offset stands 16
  // bytes into it.
  size_t CentralOffset() const { return platform::LoadU32LE(&archive_[archive_.size() - 22 + 16]); }

  ScratchFolder scratch_;
  std::vector<uint8_t> archive_;
  size_t secondData_ = 0;
};

// The baseline for the tests below: their failures then come from the damage and not from the
// archive.
TEST_F(DamagedArchiveTest, TheUndamagedArchiveReads) {
  ASSERT_GE(Mount(archive_), 0);
  EXPECT_EQ(Open("first.txt").value_or("-"), "the first entry, stored");
  EXPECT_EQ(Open("second.txt").value_or("-"), restest::SampleBytes(20000, 4));
  EXPECT_EQ(Open("third.txt").value_or("-"), "the third entry, stored");
}

TEST_F(DamagedArchiveTest, AFlippedByteInCompressedDataFailsThatEntryOnly) {
  std::vector<uint8_t> bytes = archive_;
  // Byte 602 of the archive, well inside the Deflate data of the second entry.
  bytes[secondData_ + 500] ^= 0x10;
  ASSERT_GE(Mount(bytes), 0);
  // The damage is reported by the open itself, before a caller has seen any byte.
  EXPECT_FALSE(Open("second.txt"));
  EXPECT_EQ(ResGetLastError(), ResErr::corruptArchive);
  EXPECT_EQ(ResOpenFile("second.txt", 0), -1);
  EXPECT_EQ(Open("first.txt").value_or("-"), "the first entry, stored");
  EXPECT_EQ(Open("loose.txt").value_or("-"), "loose");
}

TEST_F(DamagedArchiveTest, AFlippedByteInAStoredEntryFailsItsCrcCheck) {
  std::vector<uint8_t> bytes = archive_;
  // Skips the header and the name to the fourth data byte, turning the space after "the" into "!".
  // Nothing but the CRC can reveal this.
  bytes[30 + 9 + 3] ^= 0x01;
  ASSERT_GE(Mount(bytes), 0);
  EXPECT_FALSE(Open("first.txt"));
  EXPECT_EQ(ResGetLastError(), ResErr::corruptArchive);
  EXPECT_EQ(Open("third.txt").value_or("-"), "the third entry, stored");
}

TEST_F(DamagedArchiveTest, ATruncatedArchiveIsRefusedAndNothingElseIsLost) {
  // Half the archive has no end record, one byte less cuts the record short, 21 bytes is one below
  // the record's fixed size, and 0 is an empty file.
  for (const size_t keep : {archive_.size() / 2, archive_.size() - 1, size_t{21}, size_t{0}}) {
    std::vector<uint8_t> bytes(archive_.begin(), archive_.begin() + static_cast<long>(keep));
    EXPECT_EQ(Mount(bytes), -1) << keep;
    EXPECT_EQ(ResGetLastError(), ResErr::cannotOpenArchive);
    // A refused mount must leave no names behind.
    EXPECT_FALSE(ResExistFile("first.txt"));
    EXPECT_EQ(Open("loose.txt").value_or("-"), "loose");
  }
}

TEST_F(DamagedArchiveTest, ABadDirectoryOffsetMountsNothingAndSaysSo) {
  std::vector<uint8_t> bytes = archive_;
  const size_t end = bytes.size() - 22;
  // 7 points into the first local header, the second value far past the file, and the last at the
  // end record itself. None of them leads to a central header.
  for (const uint32_t offset : {uint32_t{7}, uint32_t{0xFFFFFF00u}, static_cast<uint32_t>(end)}) {
    // Zip fields are little-endian, so 7 is written as 07 00 00 00.
    bytes[end + 16] = static_cast<uint8_t>(offset);
    bytes[end + 17] = static_cast<uint8_t>(offset >> 8);
    bytes[end + 18] = static_cast<uint8_t>(offset >> 16);
    bytes[end + 19] = static_cast<uint8_t>(offset >> 24);
    const int archive = Mount(bytes);
    // The archive is attached although it yields no entries, so a valid descriptor alone does not
    // mean that all went well; the last error tells.
    EXPECT_GE(archive, 0) << offset;
    EXPECT_EQ(ResGetLastError(), ResErr::corruptArchive) << offset;
    EXPECT_FALSE(ResExistFile("first.txt"));
    EXPECT_EQ(Open("loose.txt").value_or("-"), "loose");
    // Each round overwrites the same file, so the archive is released first.
    ResDetach(archive);
  }
}

TEST_F(DamagedArchiveTest, AHeaderCutShortKeepsTheEntriesBeforeIt) {
  std::vector<uint8_t> bytes = archive_;
  // The third central header loses its signature.
  const size_t central = CentralOffset();
  // Skips two headers of 46 fixed bytes and their names of 9 and 10 characters, 111 bytes in all.
  const size_t third = central + 2 * 46 + 9 + 10;
  // Confirms the arithmetic above before the byte is changed.
  ASSERT_EQ(platform::LoadU32LE(&bytes[third]), ZipSignature::central);
  bytes[third] = 0;
  ASSERT_GE(Mount(bytes), 0);
  // The mount succeeds with the entries read so far, and the error still reports that the
  // directory was damaged.
  EXPECT_EQ(ResGetLastError(), ResErr::corruptArchive);
  EXPECT_EQ(Open("first.txt").value_or("-"), "the first entry, stored");
  EXPECT_TRUE(ResExistFile("second.txt"));
  EXPECT_FALSE(ResExistFile("third.txt"));
}

// Central-directory fields of the second entry, changed one at a time.
TEST_F(DamagedArchiveTest, ALocalHeaderThatDisagreesOrSizesThatLieAreErrors) {
  const size_t central = CentralOffset();
  // The first central header takes 46 bytes plus its 9-character name.
  const size_t second = central + 46 + 9;
  struct Case {
    const char* what;
    size_t offset;  // in the archive
    uint32_t value;
    // A local header, size or CRC that disagrees is found when the entry is opened; values that
    // cannot fit the file or the method keep the entry out at mounting. Opening fails either way.
    bool mounted;   // the entry is still entered in the directory
  } const cases[] = {
      {"local method", 30 + 9 + 23 + 8, 0, true},
      {"local size", 30 + 9 + 23 + 22, 19999, true},
      {"local signature", 30 + 9 + 23, 0x11, true},
      {"central size one short", second + 24, 19999, true},
      {"central size one long", second + 24, 20001, true},
      {"central CRC", second + 16, 0x12345678, true},
      {"compressed size past the end", second + 20, 0x7FFFFFF0, false},
      {"header offset past the end", second + 42, 0x7FFFFFF0, false},
      {"size beyond what Deflate can hold", second + 24, 0xFFFFFFF0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new manager for each case, so that names and errors of the previous mount cannot affect
    // this one.
    ResExit();
    ASSERT_EQ(ResInit(nullptr), 1);
    ASSERT_EQ(ResCreatePath((scratch_ / "data").c_str(), false), 1);
    std::vector<uint8_t> bytes = archive_;
    // The method field is 2 bytes wide and the others are 4. Writing four bytes there would also
    // change the field behind it. As an example, 19999 is 0x4E1F and is stored as 1F 4E 00 00.
    const bool wide = c.what != std::string("local method");
    bytes[c.offset] = static_cast<uint8_t>(c.value);
    bytes[c.offset + 1] = static_cast<uint8_t>(c.value >> 8);
    if (wide) {
      bytes[c.offset + 2] = static_cast<uint8_t>(c.value >> 16);
      bytes[c.offset + 3] = static_cast<uint8_t>(c.value >> 24);
    }
    ASSERT_GE(Mount(bytes), 0);
    EXPECT_EQ(ResExistFile("second.txt"), c.mounted);
    EXPECT_FALSE(Open("second.txt"));
    EXPECT_EQ(Open("first.txt").value_or("-"), "the first entry, stored");
    EXPECT_EQ(Open("third.txt").value_or("-"), "the third entry, stored");
  }
}

TEST_F(DamagedArchiveTest, NotAnArchiveOrNotAFileIsRefused) {
  // A readable file without an end record, as opposed to the folder and the missing file below.
  EXPECT_EQ(Mount(std::vector<uint8_t>(5000, 'x')), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::cannotOpenArchive);
  EXPECT_EQ(ResAttach(nullptr, (scratch_ / "data").c_str(), false), -1);
  EXPECT_EQ(ResAttach(nullptr, (scratch_ / "missing.zip").c_str(), false), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::cannotOpenArchive);
  EXPECT_EQ(ResAttach(nullptr, nullptr, false), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::badParameter);
  // A path of 257 characters is rejected as a bad argument, with a different error from a file
  // that cannot be opened.
  EXPECT_EQ(ResAttach(nullptr, std::string(257, 'a').c_str(), false), -1);
  EXPECT_EQ(ResGetLastError(), ResErr::badParameter);
}

TEST_F(DamagedArchiveTest, EntriesNamingPlacesOutsideTheirFolderAreNotMounted) {
  ZipWriter writer;
  writer.AddStored("../escaped.txt", "no");
  writer.AddStored("/rooted.txt", "no");
  // It begins inside the folder and leaves it at the second "..", so a check of the start alone
  // would miss it.
  writer.AddStored("a/../../b.txt", "no");
  writer.AddStored("kept.txt", "yes");
  ASSERT_GE(Mount(writer.Finish()), 0);
  EXPECT_FALSE(ResExistFile("escaped.txt"));
  // One level above the mount folder, where the first name would have landed.
  EXPECT_FALSE(ResExistFile((scratch_.Path().string() + "/escaped.txt").c_str()));
  EXPECT_FALSE(ResExistFile("rooted.txt"));
  EXPECT_FALSE(ResExistFile("b.txt"));
  EXPECT_EQ(Open("kept.txt").value_or("-"), "yes");
}

TEST_F(DamagedArchiveTest, TheEndRecordIsFoundAfterAnyCommentAndAcrossBlocks) {
  // The end record takes 22 bytes, so a comment of 2026 makes 2048 together, and the lengths
  // around it move the record across that boundary. 65535 is the most that the 16-bit length field
  // can hold.
  for (const size_t length : {size_t{0}, size_t{1}, size_t{20}, size_t{2026}, size_t{2027}, size_t{2028}, size_t{2047},
                              size_t{2048}, size_t{4070}, size_t{65000}, size_t{65535}}) {
    ZipWriter writer;
    writer.AddStored("commented.txt", "c");
    writer.SetComment(std::string(length, 'k'));
    const int archive = Mount(writer.Finish());
    ASSERT_GE(archive, 0) << length;
    EXPECT_EQ(Open("commented.txt").value_or("-"), "c") << length;
    ResDetach(archive);
  }
}

TEST_F(DamagedArchiveTest, LongNamesAreMountedUnderTheirFirst260Characters) {
  // 300 characters in all, 40 more than are kept.
  const std::string name = "deep/" + std::string(295, 'n');
  ZipWriter writer;
  writer.AddStored(name, "long");
  ASSERT_GE(Mount(writer.Finish()), 0);
  // The 260 characters count the name inside the archive, without the mount folder in front:
  // "deep/" and 255 times n.
  const std::string kept = (scratch_ / "data/") + name.substr(0, 260);
  EXPECT_TRUE(ResExistFile(kept.c_str()));
  EXPECT_EQ(Open(kept.c_str()).value_or("-"), "long");
}

TEST_F(DamagedArchiveTest, ARootEntryAfterNestedOnesLiesInTheMountFolder) {
  ZipWriter writer;
  writer.AddStored("x/y/one.txt", "1");
  writer.AddStored("x/two.txt", "2");
  // The folder of the entries before it must not carry over to a name that has none.
  writer.AddStored("root.txt", "r");
  ASSERT_GE(Mount(writer.Finish()), 0);
  EXPECT_EQ(Open((scratch_ / "data/root.txt").c_str()).value_or("-"), "r");
  EXPECT_EQ(Open((scratch_ / "data/x/y/one.txt").c_str()).value_or("-"), "1");
  EXPECT_EQ(Open((scratch_ / "data/x/two.txt").c_str()).value_or("-"), "2");
}

}  // namespace
