// Reads: ImageFile::Decode
// Every image reader over arbitrary bytes. The first byte chooses the reader (its value modulo 7,
// 0 being no reader); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "datafile/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ImageFile image;
  image.SetType(data[0] % 7 == 0 ? ImageType::none : data[0] % 7);
  image.OpenBuffer(std::vector<uint8_t>(data + 1, data + size), "fuzz");
  if (image.Decode() == ImageResult::ok) {
    const size_t expected = static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()) *
                            static_cast<size_t>(image.BytesPerPixel());
    if (image.Pixels().size() != expected) __builtin_trap();
    if (image.HasPalette() && image.Palette().size() != 256) __builtin_trap();
  }
  return 0;
}
