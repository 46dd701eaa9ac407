#pragma once
// The sample installation that calix-mkdata writes at build time (CALIX_SAMPLE_DATA, given to the
// targets that have seeds from it): a target that takes one file from its input reads the files
// around it from here.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The bytes of the sample's file at the relative path ("/" between folders); a missing file ends
// the run, since every input would then test something else.
inline std::vector<uint8_t> SampleBytes(const std::string& relative) {
  const std::string path = std::string(CALIX_SAMPLE_DATA) + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "the sample installation has no %s\n", path.c_str());
    std::abort();
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
