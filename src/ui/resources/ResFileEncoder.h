#pragma once
// Writes a resource file pair (C_ResFile.h has the layout): records are added in order, their
// bytes appended to the data block, 16-bit values at even offsets. Colours are given 5-5-5.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/resources/ResRecord.h"

class ResFileEncoder {
 public:
  // A 16-bit image, pixels top row first.
  void AddImage16(const std::string& name, int width, int height, const std::vector<uint16_t>& pixels,
                  bool transparent, int16_t centerX = 0, int16_t centerY = 0);
  // A palette image: one index a pixel, top row first, and its colours.
  void AddPaletteImage(const std::string& name, int width, int height, const std::vector<uint8_t>& indices,
                       const std::vector<uint16_t>& palette, bool transparent, int16_t centerX = 0,
                       int16_t centerY = 0);
  // A sound: a RIFF WAVE image.
  void AddSound(const std::string& name, const std::vector<uint8_t>& wave, uint32_t channels, bool loop);
  // A record as it is, with bytes it points at (the record's offset is set to them when any).
  void AddRecord(ResRecord record, const std::vector<uint8_t>& bytes = {});
  void SetSecondWords(uint32_t index, uint32_t data) {
    indexWord_ = index;
    dataWord_ = data;
  }

  // The ".idx" and ".rsc" files.
  std::vector<uint8_t> IndexFile() const;
  std::vector<uint8_t> DataFile() const;

 private:
  // Appends bytes (at an even offset when aligned); their offset.
  uint32_t Append(const void* bytes, size_t size, bool aligned);
  uint32_t AppendWords(const std::vector<uint16_t>& words);
  static void Name(ResRecord& record, const std::string& name);

  std::vector<ResRecord> records_;
  std::vector<uint8_t> data_;
  uint32_t indexWord_ = 0, dataWord_ = 0;
};
