// The resource manager's speed: reading a 50 MB archive through streams (against `unzip -p`
// of the same archive to /dev/null, which inflates with zlib where we use libdeflate, and against
// plain libdeflate inflating the same entries from memory), the same entries stored in a 64 MB
// archive, and bare-name look-ups among 20,000 registered files. BM_ArchivesAgainstUnzip reads
// each archive whole (mounted, every entry read through a stream, unmounted: each entry's first
// opening, whose CRC-32 is checked) in turns with `unzip -p` and prints how many times faster we
// are (the targets: 3x for Deflate, 4x stored); for the Deflate archive it also prints our time
// over plain libdeflate's (x_libdeflate, 1 at best); a third archive holds 3,000 small stored
// entries.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/log/LogFile.h"
#include "resmgr/ResMgr.h"
#include "resmgr/ZipWriter.h"

namespace {

constexpr int kEntries = 40;
constexpr size_t kEntrySize = 1600000;
constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 1000;

// A folder for the generated files, removed at exit.
struct Scratch {
  Scratch() {
    const std::filesystem::path shm = "/dev/shm";
    const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    path = base / ("calix-resmgr-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

const std::filesystem::path& ScratchRoot() {
  static const Scratch scratch;
  return scratch.path;
}

// Data that Deflate packs to about a half, like terrain and object files.
std::string EntryData(int seed, size_t size = kEntrySize) {
  std::string bytes(size, '\0');
  uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    state = state * 1103515245u + 12345u;
    const uint32_t r = (state >> 16) & 0x7fff;
    bytes[i] = static_cast<char>(r % 3 == 0 ? r & 0xff : 'a' + r % 16);
  }
  return bytes;
}

// The archives, each written once into the scratch folder: about 50 MB of Deflate entries, the
// same entries stored (about 64 MB), and 3,000 small stored entries of 500 bytes to 16 KB (about
// 25 MB), as a theater's objects and textures are.
enum class Kind { deflate = 0, stored = 1, storedSmall = 2 };

struct BenchArchive {
  std::string path;
  std::vector<std::string> names;  // bare names, as the program asks for them
  int64_t bytes = 0;               // of all entries
};

BenchArchive WriteArchive(Kind kind) {
  BenchArchive archive;
  ZipWriter writer;
  const int entries = kind == Kind::storedSmall ? 3000 : kEntries;
  for (int i = 0; i < entries; ++i) {
    const std::string name = std::string(kind == Kind::storedSmall ? "small" : "entry").append(std::to_string(i)).append(".bin");
    const std::string data = kind == Kind::storedSmall ? EntryData(i, 500 + (static_cast<size_t>(i) * 7919) % 15884) : EntryData(i);
    if (kind == Kind::deflate) {
      writer.AddDeflated("data/" + name, data, 6);
    } else {
      writer.AddStored("data/" + name, data);
    }
    archive.names.push_back(name);
    archive.bytes += static_cast<int64_t>(data.size());
  }
  const std::vector<uint8_t> bytes = writer.Finish();
  static const char* const kFiles[] = {"bench.zip", "stored.zip", "small.zip"};
  archive.path = (ScratchRoot() / kFiles[static_cast<int>(kind)]).string();
  std::ofstream(archive.path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  return archive;
}

const BenchArchive& ArchiveOf(Kind kind) {
  static const BenchArchive archives[] = {WriteArchive(Kind::deflate), WriteArchive(Kind::stored),
                                          WriteArchive(Kind::storedSmall)};
  return archives[static_cast<int>(kind)];
}

const std::string& Archive() { return ArchiveOf(Kind::deflate).path; }

// Reads every entry of the archive, mounted, through streams; the bytes read, or -1.
int64_t ReadEveryEntry(const BenchArchive& archive, std::vector<char>& buffer) {
  int64_t bytes = 0;
  for (const std::string& name : archive.names) {
    FILE* stream = ResFOpen(name.c_str(), "rb");
    if (stream == nullptr) return -1;
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0) bytes += static_cast<int64_t>(got);
    ResFClose(stream);
  }
  return bytes;
}

void ReadArchiveThroughStreams(benchmark::State& state) {
  TheLogFile.SetEnabled(false);
  const std::string archive = Archive();
  ResInit(nullptr);
  ResCreatePath(ScratchRoot().string().c_str(), false);
  ResAttach(ScratchRoot().string().c_str(), archive.c_str(), false);
  std::vector<char> buffer(65536);
  int64_t bytes = 0;
  for (auto _ : state) {
    const int64_t read = ReadEveryEntry(ArchiveOf(Kind::deflate), buffer);
    if (read < 0) {
      state.SkipWithError("an entry did not open");
      break;
    }
    bytes += read;
  }
  state.SetBytesProcessed(bytes);
  state.counters["archive_MB"] = static_cast<double>(std::filesystem::file_size(archive)) / 1e6;
  ResExit();
}
BENCHMARK(ReadArchiveThroughStreams)->Unit(benchmark::kMillisecond)->UseRealTime();

// Mounted afresh for every pass, so that every entry is opened for the first time. Argument: 1
// the big entries, 2 the small ones.
void ReadStoredArchiveThroughStreams(benchmark::State& state) {
  TheLogFile.SetEnabled(false);
  const BenchArchive& archive = ArchiveOf(static_cast<Kind>(state.range(0)));
  ResInit(nullptr);
  ResCreatePath(ScratchRoot().string().c_str(), false);
  std::vector<char> buffer(65536);
  int64_t bytes = 0;
  for (auto _ : state) {
    const int mounted = ResAttach(ScratchRoot().string().c_str(), archive.path.c_str(), false);
    const int64_t read = ReadEveryEntry(archive, buffer);
    ResDetach(mounted);
    if (read < 0) {
      state.SkipWithError("an entry did not open");
      break;
    }
    bytes += read;
  }
  state.SetBytesProcessed(bytes);
  ResExit();
}
BENCHMARK(ReadStoredArchiveThroughStreams)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void UnzipToDevNull(benchmark::State& state) {
  const std::string command = "unzip -p '" + Archive() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("unzip failed (run scripts/setup)");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ArchiveOf(Kind::deflate).bytes);
}
BENCHMARK(UnzipToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Deflate archive's entries packed by libdeflate at the archive's level, each with its size, in
// memory: what plain libdeflate inflates, the yardstick without archive, files or streams.
struct PackedEntry {
  std::vector<uint8_t> packed;
  size_t size = 0;
};

const std::vector<PackedEntry>& PackedEntries() {
  static const std::vector<PackedEntry> entries = [] {
    std::vector<PackedEntry> out;
    libdeflate_compressor* const compressor = libdeflate_alloc_compressor(6);
    for (int i = 0; i < kEntries; ++i) {
      const std::string data = EntryData(i);
      PackedEntry entry;
      entry.size = data.size();
      entry.packed.resize(libdeflate_deflate_compress_bound(compressor, data.size()));
      entry.packed.resize(libdeflate_deflate_compress(compressor, data.data(), data.size(), entry.packed.data(), entry.packed.size()));
      out.push_back(std::move(entry));
    }
    libdeflate_free_compressor(compressor);
    return out;
  }();
  return entries;
}

// Inflates every packed entry and checks its CRC-32 as our reader does; the bytes inflated, or -1.
int64_t InflateEveryEntry(libdeflate_decompressor* decompressor, std::vector<uint8_t>& buffer) {
  int64_t bytes = 0;
  uint32_t crc = 0;
  for (const PackedEntry& entry : PackedEntries()) {
    if (buffer.size() < entry.size) buffer.resize(entry.size);
    if (libdeflate_deflate_decompress(decompressor, entry.packed.data(), entry.packed.size(), buffer.data(), entry.size, nullptr) !=
        LIBDEFLATE_SUCCESS) {
      return -1;
    }
    crc ^= libdeflate_crc32(0, buffer.data(), entry.size);
    bytes += static_cast<int64_t>(entry.size);
  }
  benchmark::DoNotOptimize(crc);
  return bytes;
}

// Argument: 0 the Deflate archive, 1 the big stored entries, 2 the small ones.
void BM_ArchivesAgainstUnzip(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  TheLogFile.SetEnabled(false);
  const BenchArchive& archive = ArchiveOf(static_cast<Kind>(state.range(0)));
  const std::string command = "unzip -p '" + archive.path + "' > /dev/null";
  ResInit(nullptr);
  ResCreatePath(ScratchRoot().string().c_str(), false);
  const bool deflated = static_cast<Kind>(state.range(0)) == Kind::deflate;
  if (deflated) PackedEntries();
  libdeflate_decompressor* const decompressor = libdeflate_alloc_decompressor();
  std::vector<char> buffer(65536);
  std::vector<uint8_t> whole;
  std::vector<double> ours, unzip, plain;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    const int mounted = ResAttach(ScratchRoot().string().c_str(), archive.path.c_str(), false);
    const int64_t read = ReadEveryEntry(archive, buffer);
    ResDetach(mounted);
    const Clock::time_point t1 = Clock::now();
    const int status = std::system(command.c_str());
    const Clock::time_point t2 = Clock::now();
    const int64_t inflated = deflated ? InflateEveryEntry(decompressor, whole) : archive.bytes;
    const Clock::time_point t3 = Clock::now();
    if (read != archive.bytes || status != 0 || inflated != archive.bytes) {
      state.SkipWithError("an entry did not read, or unzip failed (run scripts/setup)");
      break;
    }
    ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    unzip.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    plain.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
  }
  libdeflate_free_decompressor(decompressor);
  ResExit();
  if (ours.empty()) return;
  const auto median = [](std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
  };
  state.counters["ours_ms"] = median(ours);
  state.counters["unzip_ms"] = median(unzip);
  state.counters["x_faster"] = median(unzip) / median(ours);
  if (deflated) {
    state.counters["libdeflate_ms"] = median(plain);
    state.counters["x_libdeflate"] = median(ours) / median(plain);
  }
}
BENCHMARK(BM_ArchivesAgainstUnzip)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(9);

// 20 folders of 1,000 empty files each, registered once.
void RegisterManyFiles() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::filesystem::path root = ScratchRoot() / "many";
  for (int f = 0; f < kFolders; ++f) {
    const auto folder = root / std::string("folder").append(std::to_string(f));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < kFilesPerFolder; ++i) {
      std::ofstream(folder / std::string("f").append(std::to_string(f)).append("_").append(std::to_string(i)).append(".dat"));
    }
  }
  TheLogFile.SetEnabled(false);
  ResInit(nullptr);
  ResCreatePath(root.string().c_str(), true);
}

// Range 0: a name in the folder asked first; 19: in the folder asked last; -1: no such name.
void BareNameLookup(benchmark::State& state) {
  RegisterManyFiles();
  const int folder = static_cast<int>(state.range(0));
  // Sub-folders are registered in name order, each going to the front: folder9 is asked first.
  const std::string name = folder < 0 ? std::string("missing.dat") : std::string("F").append(std::to_string(folder)).append("_517.DAT");
  const bool expected = folder >= 0;
  for (auto _ : state) {
    if (ResExistFile(name.c_str()) != expected) {
      state.SkipWithError("wrong answer");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BareNameLookup)->Arg(9)->Arg(10)->Arg(-1);

}  // namespace
