// Reads: DecodeTargaFile, C_ImageList::LoadFile
// The Targa reader over arbitrary bytes: what it accepts has exactly width x height pixels of 15
// bits, and the image list makes an image of it that draws inside a small surface.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "FuzzScratchFolder.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/TargaFile.h"
#include "ui/resources/UISurface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzScratchFolder scratch("targa");
  std::vector<uint16_t> pixels;
  UIBitmapHeader header;
  if (DecodeTargaFile(data, size, pixels, header) == 0) return 0;
  if (pixels.size() != static_cast<size_t>(header.width) * static_cast<size_t>(header.height)) __builtin_trap();
  for (const uint16_t pixel : pixels) {
    if ((pixel & 0x8000) != 0) __builtin_trap();
  }
  const std::filesystem::path path = scratch.Path() / "image.tga";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  C_ImageList list;
  list.Setup();
  list.SetRedShift(11);
  list.SetGreenShift(6);
  if (list.LoadFile(1, path.c_str(), -1, -1, true) == nullptr) __builtin_trap();
  list.AddImage(2, 1, header.width / 3, header.height / 2, 7, 7, 0, 0);
  std::vector<uint16_t> screen(20 * 20, 0);
  UISurface surface{screen.data(), 20, 20, 20};
  for (const int32_t id : {1, 2}) {
    if (const C_ResEntry* image = list.GetImage(id)) image->Blit(&surface, 0, 0, 100, 100, -5, -5);
  }
  return 0;
}
