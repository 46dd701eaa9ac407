#pragma once
// Writes an object database: the header (.HDR), level-of-detail (.LOD) and texture (.TEX) files
// of one base name, through the encoders of each section's reader (ObjectRecords.h and the
// banks). Texel blocks are packed with LZSS; the largest tag count and the largest packed size are
// taken from what is written.
#include <cstdint>
#include <vector>

#include "graphics/objects/ColorBank.h"
#include "graphics/objects/ObjectParent.h"

struct ObjectLibraryImage {
  struct TextureImage {
    int32_t size = 0;  // texels on a side
    uint32_t flags = 0x80;
    uint32_t chromaColour = 0;
    int32_t palette = 0;
    std::vector<uint8_t> texels;  // size x size palette indices (or 4 bytes each, unpalettised)
  };
  struct Lod {
    uint16_t flags = 0;
    std::vector<uint8_t> block;  // LodBlockWriter::Finish
  };
  std::vector<BankColor> colours;
  int litColours = 0;
  std::vector<std::vector<uint32_t>> palettes;
  std::vector<TextureImage> textures;
  std::vector<Lod> lods;
  std::vector<ObjectParent::Description> objects;
};

struct ObjectLibraryFiles {
  std::vector<uint8_t> header, lod, tex;
};

ObjectLibraryFiles WriteObjectLibrary(const ObjectLibraryImage& image);
