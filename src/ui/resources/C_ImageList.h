#pragma once
// The menus' one registry of images. Every image a control shows is reached by an image ID that
// names an image handle (C_ResEntry) of a resource file (C_ResFile). Images come from whole
// resource files (an index and a data file), from single Targa files read at run time (pilot
// pictures, patches) and from rectangles cut out of an image already loaded. The image list
// scripts fill it through its keywords:
//
//   [LOADIMAGE]       ID, centre x, centre y; path    a Targa file, transparent
//   [LOADFILE]        ID, centre x, centre y; path    a Targa file, opaque
//   [ADDIMAGE]        ID, x, y, w, h, centre x, centre y   a piece of the last image loaded from a file
//   [LOADRES]         ID; name                        a resource file pair and its images
//   [LOADPRIVATERES]  ID; name                        a resource file pair, its images reached through the file
//
// e.g.   [LOADIMAGE] MAIN_BG -1 -1 art\main\background.tga
//
// The file table owns the resource files (512 buckets); the image table (512 buckets) only points
// at their handles. Every failure of LoadFile and AddImage is logged (gui, warn) and changes
// nothing. Not locked: the screens are loaded on the main thread.
#include <cstdint>
#include <memory>

#include "ui/resources/C_Hash.h"

class C_Handler;
class C_ResEntry;
class C_ResFile;

class C_ImageList {
 public:
  static constexpr uint32_t kBuckets = 512;
  static constexpr uint16_t kDefaultTransparent = 0x7C1F;  // magenta in 5-5-5

  C_ImageList();
  ~C_ImageList();
  C_ImageList(const C_ImageList&) = delete;
  C_ImageList& operator=(const C_ImageList&) = delete;

  void Setup();
  void Cleanup();

  // The screen's transparent pixel and the bit positions of its 5-bit components, given to every
  // resource file the list makes.
  void SetColorKey(uint16_t colour) { transparent_ = colour; }
  uint16_t GetColorKey() const { return transparent_; }
  void SetRedShift(int16_t shift) { redShift_ = shift; }
  void SetGreenShift(int16_t shift) { greenShift_ = shift; }
  void SetBlueShift(int16_t shift) { blueShift_ = shift; }
  // The names of the records of resource files become IDs through this table (the parser's).
  void SetIDTable(C_Hash* table) { idTable_ = table; }

  // Screens load their pictures transparent.
  C_ResFile* LoadFile(int32_t id, const char* path, int32_t centerX, int32_t centerY, bool transparent = true);
  C_ResFile* AddImage(int32_t id, int32_t sourceID, int32_t x, int32_t y, int32_t w, int32_t h, int32_t centerX,
                      int32_t centerY);
  C_ResFile* LoadPrivateRes(int32_t id, const char* name);
  C_ResFile* LoadRes(int32_t id, const char* name);

  // The handle of an image ID, only when it is an image; null otherwise.
  C_ResEntry* GetImage(int32_t id);
  // The resource file loaded under a file ID, or null.
  C_ResFile* GetImageRes(int32_t id);
  // 1 when a single-file or cut-out image was removed with its file; 0 otherwise.
  int RemoveImage(int32_t id);

  static int16_t FindKeyword(const char* text);
  // The file the keyword made, or null.
  C_ResFile* ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler);

  int32_t GetLastLoadedID() const { return lastLoaded_; }

 private:
  bool Taken(int32_t id);
  std::unique_ptr<C_ResFile> NewFile() const;
  // Files the single image, registers its handle under the ID in both tables.
  C_ResFile* Register(std::unique_ptr<C_ResFile> file, int32_t id);

  int32_t lastLoaded_ = 0;
  std::unique_ptr<C_Hash> files_;
  std::unique_ptr<C_Hash> images_;
  uint16_t transparent_ = kDefaultTransparent;
  int16_t redShift_ = 0, greenShift_ = 0, blueShift_ = 0;
  C_Hash* idTable_ = nullptr;
};

// The menus' image list, made by the menu start-up; null while there is none.
extern C_ImageList* gImageList;
