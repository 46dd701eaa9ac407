// Drives a fuzz target in the ordinary test build: every file of the seed folders, then a fixed
// number of seeded random mutations of them (bit flips, byte changes, truncations, insertions and
// removals of bytes, tokens of the text formats, pieces of other inputs), so a run is short and
// repeatable. Built with clang and -DCALIX_FUZZ=ON, the target links libFuzzer instead and this
// file is not used; the command line is libFuzzer's, so the same one replays a folder of finds
// with either build.
//
//   fuzz_<name> [-runs=N] [-seed=N] FOLDER|FILE...    N mutations (10000) from seed N (1)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The files of the folders, each folder's in name order, and the files given themselves.
std::vector<std::vector<uint8_t>> ReadCorpus(const std::vector<std::filesystem::path>& paths) {
  std::vector<std::vector<uint8_t>> corpus;
  std::vector<std::filesystem::path> files;
  for (const auto& folder : paths) {
    if (std::filesystem::is_regular_file(folder)) files.push_back(folder);
    if (!std::filesystem::is_directory(folder)) continue;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) found.push_back(entry.path());
    }
    // In name order, so a seed gives the same run on every machine.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (corpus.empty()) corpus.emplace_back();
  return corpus;
}

size_t Below(size_t bound, std::mt19937& random) { return bound == 0 ? 0 : random() % bound; }

// Separators and tokens of the text formats: short names, blank runs and line breaks are where
// line parsers break, as lengths and counts are where decoders do.
const std::string_view kTokens[] = {" ", "  ", "\t", "\n", "\r\n", "\"", "0x", "-", "g_", "set ", "log ", "//",
                                    "#", ";", "=", "\\", "1", "0"};

void InsertBytes(std::vector<uint8_t>& input, size_t at, std::string_view bytes) {
  input.insert(input.begin() + static_cast<long>(at), bytes.begin(), bytes.end());
}

void Mutate(std::vector<uint8_t>& input, const std::vector<std::vector<uint8_t>>& corpus, std::mt19937& random) {
  const int edits = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < edits; ++i) {
    switch (random() % 9) {
      case 0:
        if (!input.empty()) input[Below(input.size(), random)] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 1:
        if (!input.empty()) input[Below(input.size(), random)] = static_cast<uint8_t>(random());
        break;
      case 2:
        if (!input.empty()) input.resize(Below(input.size(), random));
        break;
      case 3:
        input.insert(input.begin() + static_cast<long>(Below(input.size(), random)), static_cast<uint8_t>(random()));
        break;
      case 4: {
        // A run of up to 16 bytes taken out: names and fields become short or vanish.
        if (input.empty()) break;
        const size_t at = Below(input.size(), random);
        const size_t length = 1 + Below(std::min<size_t>(16, input.size() - at), random);
        input.erase(input.begin() + static_cast<long>(at), input.begin() + static_cast<long>(at + length));
        break;
      }
      case 5:
        InsertBytes(input, Below(input.size() + 1, random), kTokens[Below(std::size(kTokens), random)]);
        break;
      case 6: {
        // A piece of this or another input copied in: fields and lines repeated or out of place.
        const std::vector<uint8_t>& from = corpus[Below(corpus.size(), random)];
        if (from.empty()) break;
        const size_t at = Below(from.size(), random);
        const size_t length = 1 + Below(std::min<size_t>(32, from.size() - at), random);
        input.insert(input.begin() + static_cast<long>(Below(input.size() + 1, random)), from.begin() + static_cast<long>(at),
                     from.begin() + static_cast<long>(at + length));
        break;
      }
      case 7: {
        // The tail of another input after a part of this one.
        const std::vector<uint8_t>& from = corpus[Below(corpus.size(), random)];
        input.resize(Below(input.size() + 1, random));
        input.insert(input.end(), from.begin() + static_cast<long>(Below(from.size() + 1, random)), from.end());
        break;
      }
      default: {
        // Interesting values at a random position: lengths and counts are where decoders break.
        static const uint8_t kValues[] = {0x00, 0xff, 0x7f, 0x80, 0x01, 0xfe};
        if (!input.empty()) input[Below(input.size(), random)] = kValues[random() % sizeof kValues];
        break;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 10000;
  unsigned seed = 1;
  std::vector<std::filesystem::path> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("-runs=")) {
      runs = std::atol(argv[i] + 6);
    } else if (argument.starts_with("-seed=")) {
      seed = static_cast<unsigned>(std::atol(argv[i] + 6));
    } else if (argument.starts_with("-")) {
      std::fprintf(stderr, "%s: unknown option %s\n", argv[0], argv[i]);
      return 2;
    } else {
      paths.emplace_back(argument);
    }
  }
  if (paths.empty()) {
    std::fprintf(stderr, "usage: %s [-runs=N] [-seed=N] FOLDER|FILE...\n", argv[0]);
    return 2;
  }
  const auto corpus = ReadCorpus(paths);
  for (const auto& input : corpus) LLVMFuzzerTestOneInput(input.data(), input.size());
  std::mt19937 random(seed);
  for (long run = 0; run < runs; ++run) {
    std::vector<uint8_t> input = corpus[random() % corpus.size()];
    Mutate(input, corpus, random);
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("%zu corpus inputs and %ld mutations ran\n", corpus.size(), runs);
  return 0;
}
