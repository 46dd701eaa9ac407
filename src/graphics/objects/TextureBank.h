#pragma once
// The texture bank of the object library: the textures object primitives name by number, read
// from the header file (.HDR) at library set-up, their texels in LZSS blocks of the .TEX file.
//
// A texture is unloaded (no reference), loaded (texels in memory, read at its first reference on
// the loader thread, or later while loading is deferred) or on the device (made by its first
// Select on the drawing thread, which hands the texels over). A texture whose texels have not
// arrived is not drawn, and gets its device texture once they are in. The levels of detail that
// use a texture hold references to it; the last release frees texels and device texture.
//
// Texture record (40 bytes)
//   Offset  Size  Field
//        0     4  offset of the texel block in the .TEX file
//        4     4  size of the block in bytes (packed)
//        8     4  size: width and height in texels
//       12     4  run time: image (none)
//       16     4  run time: palette (none; from the palette number at the first reference)
//       20     4  flags (TextureFlags; bit 0 set from the player's mip-map option)
//       24     4  chroma colour, red in the low byte
//       28     4  run time: device texture (none)
//       32     4  palette number (index into the palette bank)
//       36     4  run time: reference count (0)
//
// A block unpacks to size x size palette indices, or 4 x size x size bytes when
// g_bUse32BitTexture is set and the flags lack 0x80. Records whose block lies outside the .TEX
// file or exceeds the largest packed size, whose size exceeds the device's largest texture, or
// whose palette number names no palette, are refused at set-up (logged by number) and are not
// valid ids.
//
// Cost: a first reference reads and unpacks one block; with the .TEX file mapped
// (g_bUseMappedFiles) straight from the view, else through one shared read buffer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafile/MappedFile.h"
#include "graphics/device/Texture.h"
#include "platform/ByteCursor.h"

struct LoaderRequest;

struct TextureBankRecord {
  int32_t fileOffset = 0, fileSize = 0, size = 0;
  uint32_t flags = 0, chromaColour = 0;
  int32_t palette = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(fileOffset);
    io.S32(fileSize);
    io.S32(size);
    io.Reserved(8);  // run time: image, palette
    io.U32(flags);
    io.U32(chromaColour);
    io.Reserved(4);  // run time: device texture
    io.S32(palette);
    io.Reserved(4);  // run time: reference count
  }
};

class TextureBankClass {
 public:
  static constexpr size_t kRecordSize = 40;

  struct Entry {
    int32_t fileOffset = 0, fileSize = 0;
    Texture tex;
    int32_t palID = 0;
    int refCount = 0;
    bool refused = false;
  };

  // Reads the texture count, the largest packed size and the records, then opens base name +
  // ".TEX" (none for 0 textures). A section the header cannot hold ends the program ("Reading
  // object texture bank:  %s"), as does a .TEX file that cannot be opened.
  static void ReadBank(platform::ByteReader& file, const char* baseName);
  static void OpenTexFile(const char* baseName);
  static void CloseTexFile();
  // Sets or clears the mip-map flag of every texture (also the player options' texture setting).
  static void SetMipMap(bool on);
  static bool IsValidID(int number);
  // A reference from a newly read level of detail (loader thread); the first links the palette
  // and, unless loading is deferred, reads the texels.
  static void Reference(int number);
  // Called with the object-LOD lock held; the last reference frees texels and device texture.
  static void Release(int number);
  // Makes the device texture of a texture whose texels are in, and selects it on the drawing
  // state's context (StateStack.h); false (nothing selected) for an invalid number or a texture
  // still without texels.
  static bool Select(int number);
  // Queues the switch behind the loader's requests; switching off reads the texels of every
  // referenced texture that has neither texels nor device texture.
  static void SetDeferredLoad(bool on);
  static void DeferredLoadCallback(LoaderRequest* request);
  static void ReadImageData(int number);
  static void FreeAll();
  static void Cleanup();

  static int TextureCount() { return nTextures; }
  static int LoadedCount() { return loadedCount_; }
  static bool DeferredLoad() { return deferredLoad_; }
  static const Entry* Get(int number);

  // Writes the section (counts and records) as the header holds it.
  static std::vector<uint8_t> EncodeBank(const std::vector<TextureBankRecord>& records, int32_t largestPackedSize);

 private:
  static void RefuseBadRecords();
  static size_t UnpackedSize(const Entry& entry);

  static int nTextures;
  static int32_t largestPackedSize_;
  static std::unique_ptr<Entry[]> TexturePool;
  static std::vector<uint8_t> readBuffer_;
  static bool deferredLoad_;
  static int loadedCount_;
  static MappedFile texFile_;
  static std::string texFileName_;
};
