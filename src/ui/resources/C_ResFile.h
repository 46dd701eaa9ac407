#pragma once
// A resource file: a pair of files with one base name, the index ("<name>.idx") that lists named
// records (ResRecord.h) and the data file ("<name>.rsc") that holds their bytes. The file gives
// every record the number of its name in an ID table (the parser's names of the menus), loads the
// data block when asked and converts its colours once to the screen's 16-bit layout. A file can
// also hold images loaded one by one from their own files (state 1).
//
// Index file:                               Data file:
//   Offset  Size  Field                       Offset  Size  Field
//        0     4  size of the records block        0     4  size of the data block
//        4     4  second word (kept)               4     4  second word (kept)
//        8  size  records                          8  size  data block (record offsets count from
//                                                           its first byte)
//
// Checks: a size beyond the file's bytes fails the load; the walk of the index stops at a record
// that does not fit the block; once the data are loaded, every record whose pixels, palette or
// sound lie outside the data block is dropped. Each failure goes to the debug output (the
// messages of the menus' diagnostics) and to the log (gui, warn) naming the file.
//
// Cost: the index is read and walked once; LoadData reads the data file whole, checks each
// record once (a palette image's pixels are scanned once for their largest index) and converts
// the colours in place. 16-bit values are read as uint16_t: pixels or a palette that the file puts
// at an odd offset get an aligned copy at the block's end, found through WordOffset.
//
// Not locked: the menus load resource files on the main thread while the screens are built.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/resources/C_Hash.h"
#include "ui/resources/ResRecord.h"

class C_ResEntry;

class C_ResFile {
 public:
  enum State : int16_t { kEmpty = 0, kLoaded = 1, kIndexed = 2 };
  static constexpr uint32_t kIndexBuckets = 10;

  C_ResFile();
  ~C_ResFile();
  C_ResFile(const C_ResFile&) = delete;
  C_ResFile& operator=(const C_ResFile&) = delete;

  // Keeps the ID, the base name (relative to the art folders) and the ID table; with a table,
  // reads the index. 1 when an index was read (or no table was given), else 0.
  int Open(int32_t id, const char* name, C_Hash* idTable);
  // 1 when the index was read (a size of 0 reads nothing and leaves no record table).
  int LoadIndex();
  // Reads the data file whole (freeing any earlier block), drops the records that do not fit it
  // (without a block, when the file is missing, empty or unreadable: every record that needs
  // bytes) and converts the colours. Nothing without an index.
  void LoadData();
  // Rewrites the 5-5-5 colours of every image (palette or pixels) in the screen's layout; only
  // the first call converts, and nothing happens for a 5-5-5 screen.
  void ConvertColors();
  // 3 with a data block, else 1 with a record table, else 0.
  int GetState() const;

  // A holder of separately loaded images: ID, state 1.
  void InitLoaded(int32_t id);
  // Adds an entry made for this file under the ID (the file takes it): refused (0) in state 2 or
  // for a null entry.
  int AddData(int32_t id, std::unique_ptr<C_ResEntry> entry);
  // A record the file keeps for an entry of its own; stays where it is until Cleanup.
  ResRecord* NewRecord();
  // The data block of a holder: 16-bit values, the records' offsets counting bytes from its start.
  // Pixels already in the screen's layout are never converted.
  void SetLoadedData(std::vector<uint16_t> block, bool screenLayout);

  // A holder of one image under the ID: the record (copied), the data block and the entry, which
  // is returned (null when the ID cannot be a key).
  C_ResEntry* HoldImage(int32_t id, const ResRecord& record, std::vector<uint16_t> block, bool screenLayout);

  // Opens "<folder>\<name>.<extension>" in the art folders' order; null when none opens.
  static FILE* OpenFile(const char* name, const char* extension, const char* mode, std::string* opened = nullptr);

  // Forgets the ID table, frees the record table, the records and the data block.
  void Cleanup();

  // The entry of a record ID, or null.
  C_ResEntry* Find(int32_t id);
  // The record table (entries by ID), null without an index.
  C_Hash* GetIndex() { return index_.get(); }

  int32_t GetID() const { return id_; }
  State GetFileState() const { return state_; }
  const std::string& GetName() const { return name_; }
  // Where the data file was found (for streaming from it); empty before LoadData or when it was not.
  const std::string& DataPath() const { return dataPath_; }
  uint32_t IndexSecondWord() const { return indexWord_; }
  uint32_t DataSecondWord() const { return dataWord_; }

  // The data block, null when none is loaded; its size in bytes.
  uint8_t* GetData() { return block_.empty() ? nullptr : reinterpret_cast<uint8_t*>(block_.data()); }
  const uint8_t* GetData() const { return block_.empty() ? nullptr : reinterpret_cast<const uint8_t*>(block_.data()); }
  size_t GetDataSize() const { return blockBytes_; }
  // Where the 16-bit values a record places at `offset` are read from in the block (an aligned
  // copy for an odd offset).
  uint32_t WordOffset(uint32_t offset) const {
    const auto moved = moved_.find(offset);
    return moved != moved_.end() ? moved->second : offset;
  }

  // The screen's layout and transparent colour, set by the owner before LoadData.
  void SetColorShifts(int16_t red, int16_t green, int16_t blue) {
    redShift_ = red;
    greenShift_ = green;
    blueShift_ = blue;
  }
  int16_t RedShift() const { return redShift_; }
  int16_t GreenShift() const { return greenShift_; }
  int16_t BlueShift() const { return blueShift_; }
  void SetTransparentColor(uint16_t colour) { transparent_ = colour; }
  uint16_t GetTransparentColor() const { return transparent_; }

 private:
  bool ReadIndexRecords(const std::vector<uint8_t>& records, const std::string& file);
  void AddIndexEntry(const ResRecord& record, const std::string& file);
  bool ReadDataBlock(FILE* in, const std::string& file);
  void DropRecordsOutsideData();
  void AlignWords();
  bool IsScreen555() const { return redShift_ == 10 && greenShift_ == 5 && blueShift_ == 0; }

  int32_t id_ = 0;
  State state_ = kEmpty;
  uint32_t indexWord_ = 0, dataWord_ = 0;
  int16_t redShift_ = 10, greenShift_ = 5, blueShift_ = 0;
  uint16_t transparent_ = 0;
  C_Hash* idTable_ = nullptr;
  std::unique_ptr<C_Hash> index_;
  std::deque<ResRecord> records_;
  std::vector<uint16_t> block_;
  size_t blockBytes_ = 0;
  std::map<uint32_t, uint32_t> moved_;  // odd offsets of 16-bit values to their aligned copies
  bool converted_ = false;
  std::string name_;
  std::string dataPath_;
};

// Cleans up and deletes a resource file (the free function of the owners' tables).
void FreeResFile(void* file);
