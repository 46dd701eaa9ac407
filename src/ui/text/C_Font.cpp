// A font record: its file, its checks and its widths.
#include "ui/text/C_Font.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "platform/files/FileSystem.h"

namespace {

// Offset  Size  Field (one metric entry)
//      0     1  0x40 when the character starts a kerning pair
//      1     1  glyph width
//      2     1  space before (signed)
//      3     1  space after (signed)
template <class Io>
void MetricFields(Io& io, FontCharMetric& metric) {
  io.U8(metric.kerningFlag);
  io.U8(metric.width);
  io.S8(metric.before);
  io.S8(metric.after);
}

// Offset  Size  Field (one kerning pair)
//      0     2  first character
//      2     2  second character
//      4     2  amount (signed)
template <class Io>
void KerningFields(Io& io, FontKerningPair& pair) {
  io.U16(pair.first);
  io.U16(pair.second);
  io.S16(pair.amount);
}

constexpr size_t kMetricSize = 4;
constexpr size_t kKerningSize = 6;

// The header, the metrics, the kerning pairs and the bitmap the counts of a header (of no negative
// count) say the file holds.
uint64_t BytesClaimed(const FontFileHeader& h) {
  return FontFileHeader::kSize + uint64_t{kMetricSize} * static_cast<uint32_t>(h.metricCount) +
         uint64_t{kKerningSize} * static_cast<uint32_t>(h.kerningCount) + static_cast<uint32_t>(h.bitmapSize);
}

// Why the header cannot describe a font of a file of `size` bytes, or null when it can.
const char* MisfitOf(const FontFileHeader& h, size_t size) {
  if (h.height < 0 || h.bytesPerRow < 0 || h.metricCount < 0 || h.kerningCount < 0 || h.bitmapSize < 0) {
    return "a negative size or count";
  }
  if (h.last < h.first || h.metricCount != h.last - h.first + 1) return "its metric count is not last - first + 1";
  // Compared by division: the counts' product can pass 64 bits.
  const uint64_t glyphBytes = uint64_t{static_cast<uint32_t>(h.height)} * static_cast<uint32_t>(h.bytesPerRow);
  if (glyphBytes != 0 && static_cast<uint32_t>(h.metricCount) > static_cast<uint32_t>(h.bitmapSize) / glyphBytes) {
    return "its glyph bitmap is smaller than its characters need";
  }
  return BytesClaimed(h) <= size ? nullptr : "it is shorter than its counts say";
}

// How many bytes of a file the header's counts take, or only the header's when they do not fit
// together: what reading the file may stop at.
size_t BytesToRead(const uint8_t* bytes, size_t size) {
  platform::ByteReader in(bytes, size);
  FontFileHeader header;
  if (!platform::DecodeWhole(header, in) || MisfitOf(header, SIZE_MAX) != nullptr) return FontFileHeader::kSize;
  return static_cast<size_t>(BytesClaimed(header));
}

void Fail(const char* file, const char* why) {
  LogPrint(LogCat::gui, LogLevel::warn, "font %s: %s; it is not used", file != nullptr ? file : "", why);
}

}  // namespace

bool C_Font::Decode(const uint8_t* bytes, size_t size, const char* file) {
  // Whatever happens, nothing of an earlier font stays: a refused file leaves height 0.
  header_ = FontFileHeader{};
  metrics_.clear();
  kerning_.clear();
  bitmap_.clear();
  platform::ByteReader in(bytes, size);
  FontFileHeader header;
  if (!platform::DecodeWhole(header, in)) {
    Fail(file, "it is shorter than a font header");
    return false;
  }
  if (const char* why = MisfitOf(header, size)) {
    Fail(file, why);
    return false;
  }
  std::vector<FontCharMetric> metrics(static_cast<size_t>(header.metricCount));
  for (FontCharMetric& metric : metrics) {
    platform::FieldDecoder decoder(in);
    MetricFields(decoder, metric);
    if (metric.width > int64_t{8} * header.bytesPerRow) {
      Fail(file, "a glyph is wider than its rows");
      return false;
    }
  }
  std::vector<FontKerningPair> kerning(static_cast<size_t>(header.kerningCount));
  for (FontKerningPair& pair : kerning) {
    platform::FieldDecoder decoder(in);
    KerningFields(decoder, pair);
  }
  std::vector<uint8_t> bitmap(static_cast<size_t>(header.bitmapSize));
  in.Bytes(bitmap.data(), bitmap.size());
  if (in.Failed()) {
    Fail(file, "it is shorter than its counts say");
    return false;
  }
  header_ = header;
  metrics_ = std::move(metrics);
  kerning_ = std::move(kerning);
  bitmap_ = std::move(bitmap);
  return true;
}

std::vector<uint8_t> C_Font::Encode() const {
  FontFileHeader header = header_;
  header.metricCount = static_cast<int32_t>(metrics_.size());
  header.kerningCount = static_cast<int32_t>(kerning_.size());
  header.bitmapSize = static_cast<int32_t>(bitmap_.size());
  std::vector<uint8_t> bytes(FontFileHeader::kSize + kMetricSize * metrics_.size() +
                             kKerningSize * kerning_.size() + bitmap_.size());
  platform::ByteWriter out(bytes.data(), bytes.size());
  platform::EncodeWhole(header, out);
  platform::FieldEncoder encoder(out);
  for (FontCharMetric metric : metrics_) MetricFields(encoder, metric);
  for (FontKerningPair pair : kerning_) KerningFields(encoder, pair);
  out.Bytes(bitmap_.data(), bitmap_.size());
  return bytes;
}

void C_Font::Load(int32_t id, const char* path) {
  id_ = id;
  FILE* in = path != nullptr ? platform::fs::OpenFile(path, "rb") : nullptr;
  if (in == nullptr) {
    MonoPrint("FONT error: %s not opened\n", path != nullptr ? path : "");
    LogPrint(LogCat::gui, LogLevel::warn, "font %s: it cannot be opened", path != nullptr ? path : "");
    return;
  }
  // No more than the header says the font takes is read: a file that never ends (a device named
  // by a script) cannot take the memory, and what lies beyond the font is not used anyway.
  std::vector<uint8_t> bytes;
  size_t wanted = FontFileHeader::kSize;
  bool sized = false;
  uint8_t chunk[65536];
  while (bytes.size() < wanted) {
    const size_t got = std::fread(chunk, 1, std::min(sizeof chunk, wanted - bytes.size()), in);
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (!sized && bytes.size() >= FontFileHeader::kSize) {
      sized = true;
      wanted = BytesToRead(bytes.data(), bytes.size());
    }
  }
  std::fclose(in);
  Decode(bytes.data(), bytes.size(), path);
}

int C_Font::Save(const char* path) const {
  FILE* out = path != nullptr ? platform::fs::OpenFile(path, "wb") : nullptr;
  if (out == nullptr) {
    MonoPrint("FONT error: can't create %s\n", path != nullptr ? path : "");
    LogPrint(LogCat::gui, LogLevel::warn, "font %s: it cannot be created", path != nullptr ? path : "");
    return 0;
  }
  const std::vector<uint8_t> bytes = Encode();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written) {
    LogPrint(LogCat::gui, LogLevel::warn, "font %s: it could not be written whole", path);
    return 0;
  }
  return 1;
}

bool C_Font::Set(const char* name, int32_t height, uint16_t first, uint16_t last, int32_t bytesPerRow,
                 std::vector<FontCharMetric> metrics, std::vector<FontKerningPair> kerning,
                 std::vector<uint8_t> bitmap) {
  FontFileHeader header;
  std::snprintf(header.name, sizeof header.name, "%s", name != nullptr ? name : "");
  header.height = height;
  header.first = first;
  header.last = last;
  header.bytesPerRow = bytesPerRow;
  header.metricCount = static_cast<int32_t>(metrics.size());
  header.kerningCount = static_cast<int32_t>(kerning.size());
  header.bitmapSize = static_cast<int32_t>(bitmap.size());
  if (MisfitOf(header, SIZE_MAX) != nullptr) return false;
  for (const FontCharMetric& metric : metrics) {
    if (metric.width > int64_t{8} * bytesPerRow) return false;
  }
  header_ = header;
  metrics_ = std::move(metrics);
  kerning_ = std::move(kerning);
  bitmap_ = std::move(bitmap);
  return true;
}

void C_Font::Cleanup() {
  if (metrics_.empty() && kerning_.empty() && bitmap_.empty()) return;
  metrics_.clear();
  kerning_.clear();
  bitmap_.clear();
  id_ = 0;
  header_.metricCount = header_.kerningCount = header_.bitmapSize = 0;
  header_.first = header_.last = 0;
  header_.bytesPerRow = 0;
}

const FontCharMetric* C_Font::GetChar(uint8_t code) const {
  if (metrics_.empty() || code < header_.first || code > header_.last) return nullptr;
  return &metrics_[static_cast<size_t>(code - header_.first)];
}

FontCharMetric* C_Font::GetChar(uint8_t code) {
  return const_cast<FontCharMetric*>(static_cast<const C_Font&>(*this).GetChar(code));
}

const uint8_t* C_Font::GlyphOf(uint8_t code) const {
  if (GetChar(code) == nullptr || bitmap_.empty()) return nullptr;
  return bitmap_.data() + static_cast<size_t>(code - header_.first) * static_cast<size_t>(header_.height) *
                              static_cast<size_t>(header_.bytesPerRow);
}

int32_t C_Font::StrWidth(const char* text) const {
  if (text == nullptr) return 0;
  int32_t width = 1;
  for (const char* c = text; *c != '\0'; ++c) {
    if (const FontCharMetric* metric = GetChar(static_cast<uint8_t>(*c))) width += metric->Advance();
  }
  return width;
}

int32_t C_Font::StrNWidth(const char* text, int32_t n) const {
  if (text == nullptr) return 0;
  int32_t width = 1;
  for (int32_t i = 0; i < n && text[i] != '\0'; ++i) {
    if (const FontCharMetric* metric = GetChar(static_cast<uint8_t>(text[i]))) width += metric->Advance();
  }
  return width;
}

int32_t C_Font::SkipToFit(const char* text, const platform::Rect& rect) const {
  if (text == nullptr) return 0;
  const int32_t room = rect.right - rect.left - 1;
  int32_t sum = 0;
  for (auto i = static_cast<int32_t>(std::strlen(text)) - 1; i >= 0; --i) {
    if (const FontCharMetric* metric = GetChar(static_cast<uint8_t>(text[i]))) sum += metric->Advance();
    if (sum > room) return i + 1;
  }
  return 0;
}
