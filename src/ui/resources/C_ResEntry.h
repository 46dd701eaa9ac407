#pragma once
// The handle of one entry of a resource file: its ID, the file and the entry's record. Images are
// drawn into the locked 16-bit back surface only through these blits; sounds are played through
// the sound manager's streams.
//
// Pixel rule: an 8-bit image gives palette[index], a 16-bit image its pixel (both already in the
// screen's layout). With the image's transparent bit, index 0 or the file's transparent colour
// leaves the surface as it was; without it every pixel is written.
//
// Every blit writes only inside the surface, whatever its destination, rectangle or maps say:
// a destination partly off the surface is cut (the source with it), a rectangle is cut to the
// image, and the scaled blits skip map entries that lie outside the image.
//
// Cost: each inner loop tests only the transparency its case needs (8- or 16-bit source, keyed or
// not); a 16-bit image without transparency is copied with block moves, in one move when it is as
// wide as the surface's pitch. The translucent blend reads per-component tables built once per
// call. The zoomed blit builds a repeated row once and copies it.
#include <cstdint>
#include <span>

#include "ui/resources/ResRecord.h"

class C_ResFile;
struct UISurface;

class C_ResEntry {
 public:
  C_ResEntry() = default;
  C_ResEntry(int32_t id, C_ResFile* file, ResRecord* record) : id_(id), file_(file), record_(record) {}

  int32_t GetID() const { return id_; }
  C_ResFile* GetFile() const { return file_; }
  ResRecord* GetRecord() const { return record_; }
  uint32_t GetKind() const { return record_ != nullptr ? record_->kind : 0; }
  uint32_t GetFlags() const { return record_ != nullptr ? record_->flags : 0; }
  int32_t GetW() const { return record_ != nullptr ? record_->width : 0; }
  int32_t GetH() const { return record_ != nullptr ? record_->height : 0; }
  int32_t GetCenterX() const { return record_ != nullptr ? record_->centerX : 0; }
  int32_t GetCenterY() const { return record_ != nullptr ? record_->centerY : 0; }

  // The loaded data at the entry's offset, for any kind; null when the file or its data is missing.
  uint8_t* GetData() const;
  // An image's pixels (bytes of a palette image, else 16-bit values); null for other kinds.
  uint8_t* GetPixels() const;
  // A palette image's colours; null otherwise.
  uint16_t* GetPalette() const;
  // How many of them (up to 256) lie inside the loaded data: the blits read no others.
  size_t GetReadablePaletteCount() const;

  // Copies the rectangle (source x, y, w, h) of the image to (destination x, y) of the surface.
  void Blit(UISurface* surface, int32_t sourceX, int32_t sourceY, int32_t w, int32_t h, int32_t destX,
            int32_t destY) const;
  // The same, blending: each 5-bit component becomes min(31, image x imageWeight / 100 + surface
  // x surfaceWeight / 100), each product cut down and to 31 first.
  void BlitTranslucent(UISurface* surface, int32_t sourceX, int32_t sourceY, int32_t w, int32_t h, int32_t destX,
                       int32_t destY, int32_t imageWeight, int32_t surfaceWeight) const;

  // Palette images only. Destination pixel (destX + c, destY + r) shows the source pixel at
  // (column map[firstColumn + c], row map[firstRow + r]); no transparency.
  void BlitScaled(UISurface* surface, std::span<const int32_t> rowMap, std::span<const int32_t> columnMap,
                  int32_t destX, int32_t destY, int32_t w, int32_t h, int32_t firstColumn, int32_t firstRow) const;
  // The same with maps that start at their first entry; a source row repeated by the next
  // destination row is built once and copied.
  void BlitZoomed(UISurface* surface, std::span<const int32_t> rowMap, std::span<const int32_t> columnMap,
                  int32_t destX, int32_t destY, int32_t w, int32_t h) const;
  // As above, through an overlay (one byte per image pixel) whose low 4 bits choose one of 16
  // shade tables (palette index to screen pixel); a missing table draws as table 0.
  void BlitScaledShaded(UISurface* surface, std::span<const int32_t> rowMap, std::span<const int32_t> columnMap,
                        int32_t destX, int32_t destY, int32_t w, int32_t h, int32_t firstColumn, int32_t firstRow,
                        const uint8_t* overlay, const uint16_t* const* shades) const;
  void BlitZoomedShaded(UISurface* surface, std::span<const int32_t> rowMap, std::span<const int32_t> columnMap,
                        int32_t destX, int32_t destY, int32_t w, int32_t h, const uint8_t* overlay,
                        const uint16_t* const* shades) const;

  // A sound entry of loaded data played on a sound-manager stream, looping when its loop bit is
  // set (LoopSound: always); the entry streamed from the data file on disk. The manager's answer,
  // 0 when there is no manager, no data or the bytes are not a WAVE image.
  int StreamSound(int streamID) const;
  int LoopSound(int streamID) const;
  int StreamSoundFile(int streamID) const;

 private:
  int PlayFromMemory(int streamID, bool loop) const;

  int32_t id_ = 0;
  C_ResFile* file_ = nullptr;
  ResRecord* record_ = nullptr;
};
