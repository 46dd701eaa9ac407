/*
 * Builds the index file and the data file of a resource pair in memory. The adding methods append
 * bytes to data_ and a record holding their offset to records_; IndexFile and DataFile then put a
 * header before each block. Offsets count from the start of the data block, not of the file, as
 * the loader expects.
 */
#include "ui/resources/ResFileEncoder.h"

#include <cstdio>

#include "platform/ByteCursor.h"
#include "platform/ByteFields.h"

namespace {

// The size field counts the body without the 8 header bytes: a 5-byte body gives a 13-byte file
// whose size field says 5.
std::vector<uint8_t> WithHeader(uint32_t size, uint32_t word, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> file(8 + body.size());
  platform::ByteWriter out(file.data(), file.size());
  out.U32(size);
  out.U32(word);
  out.Bytes(body.data(), body.size());
  return file;
}

}  // namespace

void ResFileEncoder::Name(ResRecord& record, const std::string& name) {
  // A name too long for the field is cut to fit and still ends in a zero byte.
  std::snprintf(record.name, sizeof record.name, "%s", name.c_str());
}

uint32_t ResFileEncoder::Append(const void* bytes, size_t size, bool aligned) {
  // Padding goes in before the offset is taken, so the returned offset is the even one: with 5
  // bytes held, aligned data starts at 6. The source must not point into data_, which may move as
  // it grows.
  if (aligned && (data_.size() & 1) != 0) data_.push_back(0);
  const auto offset = static_cast<uint32_t>(data_.size());
  const auto* from = static_cast<const uint8_t*>(bytes);
  data_.insert(data_.end(), from, from + size);
  return offset;
}

uint32_t ResFileEncoder::AppendWords(const std::vector<uint16_t>& words) {
  std::vector<uint8_t> bytes(words.size() * 2);
  platform::ByteWriter out(bytes.data(), bytes.size());
  for (const uint16_t word : words) out.U16(word);
  // Aligned, so the loader's AlignWords need not copy these values to an even offset.
  return Append(bytes.data(), bytes.size(), true);
}

void ResFileEncoder::AddImage16(const std::string& name, int width, int height, const std::vector<uint16_t>& pixels,
                                bool transparent, int16_t centerX, int16_t centerY) {
  ResRecord record = ResRecord::Image(ResFlag::kPixels16 | (transparent ? ResFlag::kTransparent : 0), width, height,
                                      centerX, centerY, name.c_str());
  record.offset = AppendWords(pixels);
  records_.push_back(record);
}

void ResFileEncoder::AddPaletteImage(const std::string& name, int width, int height,
                                     const std::vector<uint8_t>& indices, const std::vector<uint16_t>& palette,
                                     bool transparent, int16_t centerX, int16_t centerY) {
  ResRecord record = ResRecord::Image(ResFlag::kPalette | (transparent ? ResFlag::kTransparent : 0), width, height,
                                      centerX, centerY, name.c_str());
  // Indices are single bytes and may start anywhere; the palette behind them is padded to an even
  // offset. Nine indices at offset 0 put the palette at 10.
  record.offset = Append(indices.data(), indices.size(), false);
  record.paletteCount = static_cast<uint32_t>(palette.size());
  record.paletteOffset = AppendWords(palette);
  records_.push_back(record);
}

void ResFileEncoder::AddSound(const std::string& name, const std::vector<uint8_t>& wave, uint32_t channels,
                              bool loop) {
  ResRecord record;
  record.kind = ResKind::kSound;
  Name(record, name);
  record.flags = loop ? ResFlag::kLoop : 0;
  record.channels = channels;
  // The loader keeps a sound only if its offset is below the block's size, so an empty wave added
  // last would be left out on loading.
  record.offset = Append(wave.data(), wave.size(), false);
  record.spare = static_cast<uint32_t>(wave.size());
  records_.push_back(record);
}

void ResFileEncoder::AddRecord(ResRecord record, const std::vector<uint8_t>& bytes) {
  // With no bytes the record keeps the offset its caller set, so it can refer to data added
  // earlier.
  if (!bytes.empty()) record.offset = Append(bytes.data(), bytes.size(), false);
  records_.push_back(record);
}

std::vector<uint8_t> ResFileEncoder::IndexFile() const {
  std::vector<uint8_t> records;
  for (const ResRecord& record : records_) platform::AppendFields(record, records);
  return WithHeader(static_cast<uint32_t>(records.size()), indexWord_, records);
}

std::vector<uint8_t> ResFileEncoder::DataFile() const {
  return WithHeader(static_cast<uint32_t>(data_.size()), dataWord_, data_);
}
