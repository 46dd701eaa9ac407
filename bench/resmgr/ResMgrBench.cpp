// The resource manager's speed: reading a 50 MB archive through streams (against `unzip -p`
// of the same archive to /dev/null: both are zlib inflate), and bare-name look-ups among
// 20,000 registered files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/LogFile.h"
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
std::string EntryData(int seed) {
  std::string bytes(kEntrySize, '\0');
  uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    state = state * 1103515245u + 12345u;
    const uint32_t r = (state >> 16) & 0x7fff;
    bytes[i] = static_cast<char>(r % 3 == 0 ? r & 0xff : 'a' + r % 16);
  }
  return bytes;
}

// The archive, written once: about 50 MB of Deflate entries.
const std::string& Archive() {
  static const std::string path = [] {
    ZipWriter writer;
    for (int i = 0; i < kEntries; ++i) writer.AddDeflated(std::string("data/entry").append(std::to_string(i)).append(".bin"), EntryData(i), 6);
    const std::vector<uint8_t> bytes = writer.Finish();
    const std::string file = (ScratchRoot() / "bench.zip").string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
  }();
  return path;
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
    for (int i = 0; i < kEntries; ++i) {
      FILE* stream = ResFOpen(std::string("entry").append(std::to_string(i)).append(".bin").c_str(), "rb");
      if (stream == nullptr) {
        state.SkipWithError("an entry did not open");
        break;
      }
      size_t got;
      while ((got = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0) bytes += static_cast<int64_t>(got);
      ResFClose(stream);
    }
  }
  state.SetBytesProcessed(bytes);
  state.counters["archive_MB"] = static_cast<double>(std::filesystem::file_size(archive)) / 1e6;
  ResExit();
}
BENCHMARK(ReadArchiveThroughStreams)->Unit(benchmark::kMillisecond)->UseRealTime();

void UnzipToDevNull(benchmark::State& state) {
  const std::string command = "unzip -p '" + Archive() + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("unzip failed (run scripts/setup)");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kEntries * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(UnzipToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();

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
