// Drives a fuzz target in the ordinary test build: every file of the seed corpus, then a fixed
// number of seeded random mutations of them (bit flips, byte changes, truncations, insertions),
// so a run is short and repeatable. Built with clang and -DCALIX_FUZZ=ON, the target links
// libFuzzer instead and this file is not used.
//
//   fuzz_<name> CORPUS_DIR [RUNS] [SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::vector<uint8_t>> ReadCorpus(const std::filesystem::path& folder) {
  std::vector<std::vector<uint8_t>> corpus;
  if (std::filesystem::is_directory(folder)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  if (corpus.empty()) corpus.emplace_back();
  return corpus;
}

void Mutate(std::vector<uint8_t>& input, std::mt19937& random) {
  const int edits = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < edits; ++i) {
    switch (random() % 5) {
      case 0:
        if (!input.empty()) input[random() % input.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 1:
        if (!input.empty()) input[random() % input.size()] = static_cast<uint8_t>(random());
        break;
      case 2:
        if (!input.empty()) input.resize(random() % input.size());
        break;
      case 3:
        input.insert(input.begin() + static_cast<long>(input.empty() ? 0 : random() % input.size()),
                     static_cast<uint8_t>(random()));
        break;
      default: {
        // Interesting values at a random position: lengths and counts are where decoders break.
        static const uint8_t kValues[] = {0x00, 0xff, 0x7f, 0x80, 0x01, 0xfe};
        if (!input.empty()) input[random() % input.size()] = kValues[random() % sizeof kValues];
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
    Mutate(input, random);
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("%zu corpus inputs and %ld mutations ran\n", corpus.size(), runs);
  return 0;
}
