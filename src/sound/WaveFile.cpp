/*
 * Reads and writes RIFF WAVE data. Whole files and images in memory go through one chunk walk that
 * leaves pointers into the image, while streams have their header read piece by piece from an open
 * file and stop at the first sound byte. Both ways stop at the first data chunk, so a format or
 * fact chunk counts only when it comes before it. Sizes are compared with the bytes really held
 * before they are used. The encoder builds a file in memory and fills in its RIFF size last.
 */
#include "sound/WaveFile.h"

#include <algorithm>
#include <cstring>

#include "app/log/LogFile.h"
#include "platform/ByteOrder.h"
#include "platform/files/FileSystem.h"
#include "sound/SoundMgr.h"

using platform::audio::WaveFormat;

namespace {

// Compares four bytes without a length check, so the caller must already know that they are there.
bool IdIs(const uint8_t* bytes, const char* id) { return std::memcmp(bytes, id, 4) == 0; }

// The player loses the sound: named on the terminal too.
void RefuseFile(const char* name, const char* reason) {
  LogDataFileProblem(LogCat::general, name[0] != '\0', "%s: not read as a WAVE file: %s",
                     name[0] != '\0' ? platform::fs::NativePath(name).c_str() : "(memory)", reason);
}

void NoteCutData(const char* name, uint32_t chunkSize, uint32_t kept) {
  LogPrint(LogCat::general, LogLevel::warn, "%s: data chunk of %u bytes cut short by the end of the file: %u played",
           name[0] != '\0' ? name : "(memory)", chunkSize, kept);
}

// The sound bytes of a data chunk that a cut file holds: PCM in whole sample frames; compressed
// data as far as it goes (its decoder stops at the last byte).
uint32_t HeldDataSize(const WaveFormat* format, uint32_t available) {
  // For PCM with a block align of 4, 1003 held bytes give 1000. Without a known format there is no
  // frame size to round to, so the whole amount is kept.
  if (format == nullptr || format->formatTag != 1 || format->blockAlign == 0) return available;
  return available - available % format->blockAlign;
}

// Where the chunk after one whose body ends at `end` begins: past a zero pad byte after an odd size.
uint32_t NextChunk(const uint8_t* image, uint32_t size, uint32_t end, uint32_t chunkSize) {
  // An odd chunk followed by a nonzero byte had no padding, and that byte already begins the next
  // id.
  if ((chunkSize & 1) != 0 && end < size && image[end] == 0) return end + 1;
  return end;
}

// Walks the chunks after "WAVE" up to the first "data" chunk. `image` starts at "WAVE".
bool WalkChunks(const uint8_t* image, uint32_t size, WaveInfo& info, const char* name) {
  char reason[128];
  uint32_t offset = 4;
  // Testing size >= 8 first keeps size - 8 from wrapping. The condition guarantees a full id and
  // size field, so size - body below cannot wrap either.
  while (size >= 8 && offset <= size - 8) {
    const uint8_t* id = image + offset;
    const uint32_t chunkSize = platform::LoadU32LE(image + offset + 4);
    const uint32_t body = offset + 8;
    // This test must precede the general one: an overlong data chunk is shortened and played,
    // while any other overlong chunk refuses the file.
    if (IdIs(id, "data") && chunkSize > size - body) {
      info.data = image + body;
      info.dataSize = HeldDataSize(info.hasFormat ? &info.format : nullptr, size - body);
      NoteCutData(name, chunkSize, info.dataSize);
      return true;
    }
    if (chunkSize > size - body) {
      std::snprintf(reason, sizeof reason, "chunk \"%.4s\" of %u bytes at offset %u runs past the end",
                    reinterpret_cast<const char*>(id), chunkSize, offset + 8);
      RefuseFile(name, reason);
      return false;
    }
    if (IdIs(id, "fmt ")) {
      if (chunkSize < 16) {
        std::snprintf(reason, sizeof reason, "format chunk of %u bytes (16 at least)", chunkSize);
        RefuseFile(name, reason);
        return false;
      }
      // Capped at 18 bytes, so a longer format chunk is decoded by its fixed fields alone; the
      // walk still steps over its full size.
      info.format = DecodeWaveFormat(image + body, std::min(chunkSize, kWaveFormatSize));
      info.hasFormat = true;
    } else if (IdIs(id, "fact") && chunkSize >= 4) {
      info.fact = platform::LoadU32LE(image + body);
    } else if (IdIs(id, "data")) {
      info.data = image + body;
      info.dataSize = chunkSize;
      return true;
    }
    offset = NextChunk(image, size, body + chunkSize, chunkSize);
  }
  return false;
}

}  // namespace

// The caller provides at least 16 readable bytes. The extra size is read only when `size` covers
// it, and is otherwise 0.
WaveFormat DecodeWaveFormat(const uint8_t* bytes, uint32_t size) {
  WaveFormat format;
  format.formatTag = platform::LoadU16LE(bytes + 0);
  format.channels = platform::LoadU16LE(bytes + 2);
  format.samplesPerSec = platform::LoadU32LE(bytes + 4);
  format.avgBytesPerSec = platform::LoadU32LE(bytes + 8);
  format.blockAlign = platform::LoadU16LE(bytes + 12);
  format.bitsPerSample = platform::LoadU16LE(bytes + 14);
  format.extraSize = size >= 18 ? platform::LoadU16LE(bytes + 16) : 0;
  return format;
}

void EncodeWaveFormat(const WaveFormat& format, std::vector<uint8_t>& out) {
  platform::AppendU16LE(out, format.formatTag);
  platform::AppendU16LE(out, format.channels);
  platform::AppendU32LE(out, format.samplesPerSec);
  platform::AppendU32LE(out, format.avgBytesPerSec);
  platform::AppendU16LE(out, format.blockAlign);
  platform::AppendU16LE(out, format.bitsPerSample);
  platform::AppendU16LE(out, format.extraSize);
}

// Passing no extra bytes also makes the written extra size 0, whatever the given format says.
std::vector<uint8_t> EncodeWaveFile(const WaveFormat& format, const std::vector<uint8_t>& data, uint32_t fact) {
  return EncodeWaveFile(format, data, fact, {});
}

std::vector<uint8_t> EncodeWaveFile(const WaveFormat& format, const std::vector<uint8_t>& data, uint32_t fact,
                                    const std::vector<uint8_t>& formatExtra) {
  std::vector<uint8_t> out;
  out.reserve(64 + data.size());
  const auto chunk = [&out](const char* id, uint32_t size) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(id[i]));
    platform::AppendU32LE(out, size);
  };
  // The RIFF size is not known yet, so a 0 holds its place until the end.
  chunk("RIFF", 0);
  for (const char c : {'W', 'A', 'V', 'E'}) out.push_back(static_cast<uint8_t>(c));
  chunk("fmt ", kWaveFormatSize + static_cast<uint32_t>(formatExtra.size()));
  WaveFormat withExtra = format;
  // Taken from the bytes really appended, so the field and the chunk's contents cannot disagree.
  withExtra.extraSize = static_cast<uint16_t>(formatExtra.size());
  EncodeWaveFormat(withExtra, out);
  out.insert(out.end(), formatExtra.begin(), formatExtra.end());
  // The pad byte is not counted in the chunk's own size, but it is part of the RIFF size stored at
  // the end.
  if ((formatExtra.size() & 1) != 0) out.push_back(0);
  if (fact != 0) {
    chunk("fact", 4);
    platform::AppendU32LE(out, fact);
  }
  chunk("data", static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  if ((data.size() & 1) != 0) out.push_back(0);
  // The size leaves out the id and the size field itself. With 100 data bytes and neither fact nor
  // extra bytes the file has 12 + 26 + 108 = 146 bytes, and 138 is stored.
  platform::StoreU32LE(out.data() + 4, static_cast<uint32_t>(out.size() - 8));
  return out;
}

// Four bits per sample become 16. For stereo at 22050 samples per second that gives a block align
// of 4 and 88200 bytes per second; other formats are returned unchanged.
WaveFormat PlayableFormatOf(const WaveFormat& fileFormat) {
  if (fileFormat.formatTag != 17) return fileFormat;
  WaveFormat pcm = fileFormat;
  pcm.formatTag = 1;
  pcm.bitsPerSample = static_cast<uint16_t>(fileFormat.bitsPerSample * 4);
  pcm.blockAlign = static_cast<uint16_t>(pcm.channels * pcm.bitsPerSample / 8);
  pcm.avgBytesPerSec = pcm.blockAlign * pcm.samplesPerSec;
  pcm.extraSize = 0;
  return pcm;
}

std::unique_ptr<WaveInfo> LoadWaveFile(const char* fileName) {
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(fileName, "rb");
  if (!file) return nullptr;
  uint8_t head[8];
  if (std::fread(head, 1, 8, file.get()) != 8 || !IdIs(head, "RIFF")) {
    RefuseFile(fileName, "no RIFF header");
    return nullptr;
  }
  // A RIFF size past the end of a cut file leaves what the file holds: its chunks are checked.
  const uint32_t riffSize = platform::LoadU32LE(head + 4);
  std::fseek(file.get(), 0, SEEK_END);
  const long fileSize = std::ftell(file.get());
  // The smaller of the stated and the real size, so a wrong RIFF size can neither enlarge the
  // buffer nor cause a read past the end. A failed ftell gives -1 and so an empty image, which is
  // refused below.
  const uint32_t imageSize = fileSize < 8 ? 0 : std::min<uint32_t>(riffSize, static_cast<uint32_t>(fileSize - 8));
  std::fseek(file.get(), 8, SEEK_SET);
  auto info = std::make_unique<WaveInfo>();
  info->owned.resize(imageSize);
  if (imageSize < 4 || std::fread(info->owned.data(), 1, imageSize, file.get()) != imageSize ||
      !IdIs(info->owned.data(), "WAVE")) {
    RefuseFile(fileName, "no WAVE form");
    return nullptr;
  }
  // image and data point into `owned`, so they are valid only while that buffer lives and is not
  // resized.
  info->image = info->owned.data();
  info->imageSize = imageSize;
  if (!WalkChunks(info->image, imageSize, *info, fileName)) return nullptr;
  return info;
}

// Nothing is copied: the caller's image must outlive `info`. The result is the number of sound
// bytes, so 0 stands for a refused image and for an empty data chunk alike.
uint32_t CSoundMgr::ParseWaveImage(const uint8_t* image, uint32_t size, WaveInfo& info, const char* name) {
  if (image == nullptr || size < 12 || !IdIs(image, "RIFF") || !IdIs(image + 8, "WAVE")) return 0;
  const uint32_t bound = std::min(platform::LoadU32LE(image + 4), size - 8);
  // Clears what an earlier parse left, so a missing format or fact chunk cannot be mistaken for a
  // present one.
  info = WaveInfo{};
  info.image = image + 8;
  info.imageSize = bound;
  if (!WalkChunks(info.image, bound, info, name)) return 0;
  return info.dataSize;
}

namespace {

// Reads exactly n bytes; false at the end of the file.
bool ReadExactly(std::FILE* file, void* out, size_t n) { return std::fread(out, 1, n, file) == n; }

// Skips n bytes by reading them in pieces of 256; false when the file ends first.
bool SkipBytes(std::FILE* file, uint32_t n) {
  // Reading rather than seeking notices the end of the file, since fseek may move past it without
  // an error.
  uint8_t piece[256];
  while (n > 0) {
    const uint32_t part = std::min<uint32_t>(n, sizeof piece);
    if (!ReadExactly(file, piece, part)) return false;
    n -= part;
  }
  return true;
}

// Puts the position back where it was, so the caller goes on reading from the same byte; -1 when
// the position or the end cannot be found.
long BytesLeftIn(std::FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(file);
  std::fseek(file, here, SEEK_SET);
  return end - here;
}

}  // namespace

// On success the file stands at the first sound byte. `format` and `fact` are written only when
// their chunks come before the data, so the caller sets their starting values.
uint32_t CSoundMgr::ReadWaveHeader(std::FILE* file, WaveFormat* format, uint32_t* dataStart, uint32_t* fact,
                                   const char* name) {
  if (file == nullptr) return 0;
  uint8_t head[12];
  if (!ReadExactly(file, head, 12)) {
    RefuseFile(name, "the file is empty or shorter than a RIFF header");
    return 0;
  }
  if (!IdIs(head, "RIFF") || !IdIs(head + 8, "WAVE")) {
    RefuseFile(name, "no RIFF WAVE header");
    return 0;
  }
  // The RIFF size counts what follows its own field: the form ends 8 bytes further.
  const uint64_t formEnd = uint64_t{platform::LoadU32LE(head + 4)} + 8;
  // Bytes passed since the start of the header, 12 so far; it becomes dataStart. With 64 bits,
  // adding chunk sizes near the 32-bit limit does not wrap.
  uint64_t counted = 12;
  char reason[128];
  for (;;) {
    uint8_t chunk[8];
    if (!ReadExactly(file, chunk, 8)) {
      RefuseFile(name, "the file ends before its data chunk");
      return 0;
    }
    counted += 8;
    const uint32_t size = platform::LoadU32LE(chunk + 4);
    if (counted > formEnd) return 0;
    if (IdIs(chunk, "data")) {
      const long left = BytesLeftIn(file);
      if (left < 0) return 0;
      // The least of the chunk's size, the rest of the RIFF form and the rest of the file. If they
      // are 1000, 1000 and 601, PCM with a block align of 2 plays 600.
      const uint64_t held = std::min<uint64_t>({size, formEnd - counted, static_cast<uint64_t>(left)});
      uint32_t played = size;
      if (held < size) {
        played = HeldDataSize(format, static_cast<uint32_t>(held));
        NoteCutData(name, size, played);
      }
      *dataStart = static_cast<uint32_t>(counted);
      return played;
    }
    // Counts the body bytes already read, so that only the remainder is skipped below.
    uint32_t used = 0;
    if (IdIs(chunk, "fmt ")) {
      if (size < 16) {
        std::snprintf(reason, sizeof reason, "format chunk of %u bytes (16 at least)", size);
        RefuseFile(name, reason);
        return 0;
      }
      uint8_t bytes[kWaveFormatSize] = {};
      used = std::min(size, kWaveFormatSize);
      if (!ReadExactly(file, bytes, used)) break;
      *format = DecodeWaveFormat(bytes, used);
    } else if (IdIs(chunk, "fact") && size >= 4) {
      uint8_t bytes[4];
      used = 4;
      if (!ReadExactly(file, bytes, 4)) break;
      *fact = platform::LoadU32LE(bytes);
    }
    if (!SkipBytes(file, size - used)) break;
    counted += size;
    if ((size & 1) != 0) {
      // A nonzero byte is the first of the next id and is pushed back, uncounted, so the next
      // header is read whole.
      const int pad = std::fgetc(file);
      if (pad == 0) {
        ++counted;
      } else if (pad != EOF) {
        std::ungetc(pad, file);
      }
    }
  }
  std::snprintf(reason, sizeof reason, "the file ends inside a chunk");
  RefuseFile(name, reason);
  return 0;
}

// The file is closed on return, so the caller opens it again and uses dataStart to find the sound.
uint32_t CSoundMgr::ReadWaveFileHeader(const char* fileName, WaveFormat* format, uint32_t* dataStart, uint32_t* fact) {
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(fileName, "rb");
  if (!file) return 0;
  return ReadWaveHeader(file.get(), format, dataStart, fact, fileName);
}
