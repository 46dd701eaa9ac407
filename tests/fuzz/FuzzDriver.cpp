// Drives a fuzz target in the ordinary test build: every file of the seed corpus, then a fixed
// number of seeded random mutations of them (bit flips, byte changes, truncations, insertions and
// removals of bytes, tokens of the text formats, pieces of other inputs), so a run is short and
// repeatable. Built with clang and -DCALIX_FUZZ=ON, the target links libFuzzer instead and this
// file is not used.
//
//   fuzz_<name> CORPUS_DIR [RUNS] [SEED]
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

std::vector<std::vector<uint8_t>> ReadCorpus(const std::filesystem::path& folder) {
  std::vector<std::vector<uint8_t>> corpus;
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(folder)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  // In name order, so a seed gives the same run on every machine.
  std::sort(files.begin(), files.end());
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
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR [RUNS] [SEED]\n", argv[0]);
    return 2;
  }
  const auto corpus = ReadCorpus(argv[1]);
  const long runs = argc > 2 ? std::atol(argv[2]) : 10000;
  const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1;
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
