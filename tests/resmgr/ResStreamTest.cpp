// Streams over archive entries and loose files.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "ResTestSupport.h"
#include "platform/files/WriteFaults.h"
#include "resmgr/ZipWriter.h"

namespace {

using restest::ReadAll;
using restest::ScratchFolder;
using restest::WriteFile;

const char* const kLines = "first line\nsecond line\nlast line\n";

// data/ holds an archive mounted at data/ with a stored text entry followed by another entry,
// a Deflate entry, and a loose file.
class ResStreamTest : public restest::ResManagerTest {
 protected:
  void SetUp() override {
    ResManagerTest::SetUp();
    data_ = scratch_ / "data";
    WriteFile(data_ + "/loose.txt", "loose file\n");
    ZipWriter writer;
    writer.AddStored("lines.txt", kLines);
    writer.AddStored("after.txt", "THE NEXT ENTRY");
    deflated_ = restest::SampleBytes(70000, 5);
    ASSERT_TRUE(writer.AddDeflated("deflated.bin", deflated_));
    WriteFile(data_ + "/entries.zip", writer.Finish());
    ASSERT_EQ(ResCreatePath(data_.c_str(), false), 1);
    archive_ = ResAttach(data_.c_str(), (data_ + "/entries.zip").c_str(), false);
    ASSERT_GE(archive_, 0);
  }

  ScratchFolder scratch_;
  std::string data_;
  std::string deflated_;
  int archive_ = -1;
};

TEST_F(ResStreamTest, AStoredTextEntryReadsLineByLineToItsEndAndNoFurther) {
  FILE* stream = ResFOpen("lines.txt", "r");
  ASSERT_NE(stream, nullptr);
  char line[100];
  std::string all;
  while (std::fgets(line, sizeof line, stream) != nullptr) all += line;
  EXPECT_EQ(all, kLines);
  EXPECT_NE(std::feof(stream), 0);
  EXPECT_EQ(std::ferror(stream), 0);
  EXPECT_EQ(std::fgetc(stream), EOF);
  EXPECT_EQ(ResFClose(stream), 0);
}

TEST_F(ResStreamTest, SeekToTheEndTellsTheSizeAndARewindReadsTheWholeEntry) {
  FILE* stream = ResFOpen("deflated.bin", "rb");
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(std::fseek(stream, 0, SEEK_END), 0);
  EXPECT_EQ(std::ftell(stream), static_cast<long>(deflated_.size()));
  ASSERT_EQ(std::fseek(stream, 0, SEEK_SET), 0);
  EXPECT_EQ(ReadAll(stream), deflated_);
  ASSERT_EQ(std::fseek(stream, 100, SEEK_SET), 0);
  char bytes[64];
  ASSERT_EQ(std::fread(bytes, 1, sizeof bytes, stream), sizeof bytes);
  EXPECT_EQ(std::string(bytes, sizeof bytes), deflated_.substr(100, sizeof bytes));
  EXPECT_EQ(std::fclose(stream), 0);  // plain fclose closes it as well
}

// A seek past the end of an entry fails and leaves the stream where it was, whatever stdio had
// buffered: the next read goes on from the old position. A disk file lets the seek pass its end.
TEST_F(ResStreamTest, ASeekPastTheEndOfAnEntryFailsAndLeavesThePosition) {
  const std::string small = restest::SampleBytes(3000, 7), large = restest::SampleBytes(20000, 8);
  ZipWriter writer;
  writer.AddStored("small.bin", small);
  writer.AddStored("large.bin", large);
  ASSERT_TRUE(writer.AddDeflated("large.z", large));
  WriteFile(data_ + "/seek.zip", writer.Finish());
  ASSERT_GE(ResAttach(data_.c_str(), (data_ + "/seek.zip").c_str(), false), 0);

  struct Case {
    const char* name;
    bool rewindFirst;  // a seek before the reads lets stdio know its position, which changes how it seeks
    long readFirst;    // bytes read with fread before the seek
    long offset;       // past the end for SEEK_SET and SEEK_CUR, from the end for SEEK_END
    int origin;
  };
  const Case cases[] = {
      {"from the start, nothing read", false, 0, 5, SEEK_SET},
      {"from the start, after a read", false, 100, 1, SEEK_SET},
      {"far past the end", false, 100, 70000, SEEK_SET},
      {"from the current position", false, 5000, 1, SEEK_CUR},
      {"from the current position, after a seek", true, 5000, 1, SEEK_CUR},
      {"from the end", false, 100, 1, SEEK_END},
      {"before the start", true, 100, -1, SEEK_END},
  };
  for (const char* name : {"small.bin", "large.bin", "large.z"}) {
    const std::string& bytes = std::string(name) == "small.bin" ? small : large;
    const long size = static_cast<long>(bytes.size());
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.name);
      FILE* stream = ResFOpen(name, "rb");
      ASSERT_NE(stream, nullptr);
      const long first = std::min(c.readFirst, size - 10);
      std::vector<char> buffer(static_cast<size_t>(size));
      if (c.rewindFirst) {
        ASSERT_EQ(std::fseek(stream, 0, SEEK_SET), 0);
      }
      ASSERT_EQ(std::fread(buffer.data(), 1, static_cast<size_t>(first), stream), static_cast<size_t>(first));
      const long offset = c.origin == SEEK_END ? (c.offset < 0 ? -size + c.offset : c.offset)
                          : c.origin == SEEK_CUR ? size - first + c.offset
                                                 : size + c.offset;
      EXPECT_EQ(std::fseek(stream, offset, c.origin), -1);
      EXPECT_EQ(std::ftell(stream), first);
      EXPECT_EQ(std::feof(stream), 0);
      const size_t rest = std::fread(buffer.data(), 1, buffer.size(), stream);
      EXPECT_EQ(std::string(buffer.data(), rest), bytes.substr(static_cast<size_t>(first)));
      // To the very end is allowed and reads end of file there.
      EXPECT_EQ(std::fseek(stream, size, SEEK_SET), 0);
      EXPECT_EQ(std::ftell(stream), size);
      EXPECT_EQ(std::fgetc(stream), EOF);
      ResFClose(stream);
    }
  }
  FILE* loose = ResFOpen("loose.txt", "rb");
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(std::fseek(loose, 100, SEEK_SET), 0);
  EXPECT_EQ(std::ftell(loose), 100);
  ResFClose(loose);
}

TEST_F(ResStreamTest, FormattedReadsWorkOnEntries) {
  ZipWriter writer;
  ASSERT_TRUE(writer.AddDeflated("numbers.txt", "3 4.5 word\n17\n"));
  WriteFile(data_ + "/numbers.zip", writer.Finish());
  ASSERT_GE(ResAttach(data_.c_str(), (data_ + "/numbers.zip").c_str(), false), 0);
  FILE* stream = ResFOpen("numbers.txt", "rt");
  ASSERT_NE(stream, nullptr);
  int count = 0, last = 0;
  float value = 0;
  char word[16];
  ASSERT_EQ(std::fscanf(stream, "%d %f %15s %d", &count, &value, word, &last), 4);
  EXPECT_EQ(count, 3);
  EXPECT_FLOAT_EQ(value, 4.5f);
  EXPECT_STREQ(word, "word");
  EXPECT_EQ(last, 17);
  ResFClose(stream);
}

TEST_F(ResStreamTest, UnregisteredFoldersAreReadFromTheDisk) {
  WriteFile(scratch_ / "elsewhere/outside.txt", "outside");
  FILE* stream = ResFOpen((scratch_ / "elsewhere/outside.txt").c_str(), "r");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadAll(stream), "outside");
  EXPECT_EQ(ResFClose(stream), 0);
  // A registered folder is never looked at on disk.
  WriteFile(data_ + "/new.txt", "new");
  EXPECT_EQ(ResFOpen((data_ + "/new.txt").c_str(), "r"), nullptr);
  EXPECT_EQ(ResGetLastError(), ResErr::fileNotFound);
  EXPECT_EQ(ResFOpen((scratch_ / "elsewhere/none.txt").c_str(), "r"), nullptr);
  EXPECT_EQ(ResGetLastError(), ResErr::problemReading);
}

// A device is no data file: a loader that reads what it opens to its end would never stop.
TEST_F(ResStreamTest, DevicesAreNotOpenedForReading) {
  for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null"}) {
    EXPECT_EQ(ResFOpen(device, "rb"), nullptr) << device;
    EXPECT_EQ(ResGetLastError(), ResErr::problemReading) << device;
  }
}

// An archive with entries in a folder nobody registered brings that folder into the directory
// with its own names only: the files on the disk there are still read from the disk, as before
// the archive came. Registering the folder later enters them, the archive's names first.
TEST_F(ResStreamTest, AnArchiveDoesNotHideTheLooseFilesOfAFolderOnlyItBrought) {
  WriteFile(data_ + "/objects/table.sfx", "loose table");
  const std::string loose = data_ + "/objects/TABLE.SFX";
  auto read = [](const std::string& name) -> std::string {
    FILE* stream = ResFOpen(name.c_str(), "rb");
    if (stream == nullptr) return "-";
    std::string all = ReadAll(stream);
    ResFClose(stream);
    return all;
  };
  EXPECT_EQ(read(loose), "loose table");

  ZipWriter writer;
  writer.AddStored("objects/model.dat", "archived model");
  writer.AddStored("objects/shared.dat", "archived shared");
  WriteFile(scratch_ / "objects.zip", writer.Finish());
  WriteFile(data_ + "/objects/shared.dat", "loose shared");
  ASSERT_GE(ResAttach(data_.c_str(), (scratch_ / "objects.zip").c_str(), false), 0);
  EXPECT_EQ(read(loose), "loose table");
  EXPECT_EQ(read(data_ + "/objects/model.dat"), "archived model");
  EXPECT_EQ(read(data_ + "/objects/shared.dat"), "archived shared");
  EXPECT_EQ(read(data_ + "/objects/none.dat"), "-");
  EXPECT_FALSE(ResExistFile(loose.c_str()));  // the directory holds only what was registered

  ASSERT_EQ(ResAddPath((data_ + "/objects").c_str(), false), 1);
  EXPECT_TRUE(ResExistFile(loose.c_str()));
  EXPECT_EQ(read(loose), "loose table");
  EXPECT_EQ(read(data_ + "/objects/shared.dat"), "archived shared");
  WriteFile(data_ + "/objects/later.dat", "later");
  EXPECT_EQ(read(data_ + "/objects/later.dat"), "-");
  EXPECT_EQ(ResGetLastError(), ResErr::fileNotFound);
}

TEST_F(ResStreamTest, LooseFilesAreOrdinaryStreamsForReadingAndAppending) {
  FILE* stream = ResFOpen("LOOSE.TXT", "a");
  ASSERT_NE(stream, nullptr);
  std::fputs("appended\n", stream);
  EXPECT_EQ(ResFClose(stream), 0);
  stream = ResFOpen("loose.txt", "r");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadAll(stream), "loose file\nappended\n");
  EXPECT_EQ(ResFClose(stream), 0);
}

TEST_F(ResStreamTest, ReplacingAFileWritesItWholeAsideOrLeavesItAsItWas) {
  struct Case {
    const char* name;
    const char* text;
    bool failWrite;
    bool replaced;
    const char* readBack;  // through the manager afterwards (null: not there)
  };
  const Case cases[] = {
      {"LOOSE.TXT", "replaced\n", false, true, "replaced\n"},       // a loose file, by any case
      {"loose.txt", "lost\n", true, false, "replaced\n"},           // the disk full: the old file stays
      {"made.txt", "made\n", false, true, "made\n"},                // a new name in a registered folder
      {"never.txt", "never\n", true, false, nullptr},               // a failed new one is not entered
      {"lines.txt", "over an entry\n", false, false, kLines},       // archive entries are read-only
  };
  for (const Case& c : cases) {
    platform::fs::FailNthWrite(c.failWrite ? 1 : 0);
    EXPECT_EQ(ResReplaceFile(c.name, c.text, std::strlen(c.text)), c.replaced) << c.name;
    platform::fs::FailNthWrite(0);
    EXPECT_EQ(ResExistFile(c.name), c.readBack != nullptr) << c.name;
    if (FILE* stream = ResFOpen(c.name, "rb")) {
      EXPECT_EQ(ReadAll(stream), c.readBack != nullptr ? c.readBack : "") << c.name;
      ResFClose(stream);
    } else {
      EXPECT_EQ(c.readBack, nullptr) << c.name;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(data_)) {
    EXPECT_NE(entry.path().extension(), ".new") << "left behind: " << entry.path();
  }
}

TEST_F(ResStreamTest, AStreamOutlivingItsArchiveOrTheManagerFailsCleanly) {
  FILE* stored = ResFOpen("lines.txt", "rb");
  FILE* inflated = ResFOpen("deflated.bin", "rb");
  ASSERT_NE(stored, nullptr);
  ASSERT_NE(inflated, nullptr);
  ResDetach(archive_);
  // An inflated entry is in memory and reads on; a stored one read the archive in place.
  char bytes[16];
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, inflated), sizeof bytes);
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, stored), 0u);
  EXPECT_NE(std::ferror(stored), 0);
  ResFClose(stored);

  ResExit();
  ASSERT_EQ(ResInit(nullptr), 1);
  ASSERT_EQ(ResCreatePath(data_.c_str(), false), 1);
  FILE* reused = ResFOpen("loose.txt", "r");  // may take the freed slot's number
  ASSERT_NE(reused, nullptr);
  // Its slot is gone: seeks fail, and reads end with an error once stdio's buffer is used up.
  EXPECT_EQ(std::fseek(inflated, 20000, SEEK_SET), -1);
  EXPECT_LT(ReadAll(inflated).size(), deflated_.size() - sizeof bytes);
  EXPECT_NE(std::ferror(inflated), 0);
  EXPECT_EQ(std::fclose(inflated), 0);
  EXPECT_EQ(ReadAll(reused), "loose file\n");
  ResFClose(reused);
}

TEST_F(ResStreamTest, ThreadsReadEntriesOfOneArchiveAtOnce) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 40; ++i) {
        const bool text = (i + t) % 2 == 0;
        FILE* stream = ResFOpen(text ? "lines.txt" : "deflated.bin", "rb");
        if (stream == nullptr || ReadAll(stream) != (text ? std::string(kLines) : deflated_)) ++wrong;
        if (stream != nullptr) ResFClose(stream);
        const int handle = ResOpenFile("after.txt", 0);
        char bytes[32] = {};
        if (handle < 0 || ResReadFile(handle, bytes, sizeof bytes) != 14 || std::string(bytes) != "THE NEXT ENTRY") ++wrong;
        ResCloseFile(handle);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

std::vector<int> gOpened;
int gErrors = 0;

TEST_F(ResStreamTest, HooksSeeOpensAndErrors) {
  gOpened.clear();
  gErrors = 0;
  ResHooks hooks;
  hooks.afterOpen = [](int handle) { gOpened.push_back(handle); };
  hooks.onError = [](int) { return ++gErrors, 1; };  // 1: no message box
  SetResHooks(hooks);
  FILE* entry = ResFOpen("lines.txt", "r");
  FILE* loose = ResFOpen("loose.txt", "r");
  EXPECT_EQ(ResFOpen("missing.txt", "r"), nullptr);
  SetResHooks(ResHooks{});
  ASSERT_EQ(gOpened.size(), 2u);
  EXPECT_GE(gOpened[0], 0);
  EXPECT_EQ(gOpened[1], -1);
  EXPECT_EQ(gErrors, 1);
  ResFClose(entry);
  ResFClose(loose);
}

}  // namespace
