/*
 * Keeps a list of animations by ID, each held as its whole file with the pixels already changed to
 * the screen's 16-bit layout. A script keyword leads to LoadAnim, which reads the file, has
 * ConvertAnim check and convert it in place, and adds it to the list only if that succeeds.
 * EncodeAnimFile goes the other way and builds a file of the same format from plain pixels.
 */
#include "ui/resources/C_AnimList.h"

#include <array>
#include <cstdio>

#include "app/log/LogFile.h"
#include "resmgr/ResMgr.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/Keywords.h"

C_AnimList* gAnimList = nullptr;

namespace {

// ApplyKeyword tests for index 1, so the order of these entries matters.
constexpr std::array<const char*, 2> kKeywords = {"[NOTHING]", "[LOADANIM]"};

// Run-length frame control words: bit 15 ends the frame, bits 12-14 the code, bits 0-11 a count.
constexpr uint16_t kEnd = 0x8000, kCodeMask = 0x7000, kCountMask = 0x0FFF;
// The codes are already in their bit positions and compare directly with the masked word: 0x1005
// repeats the one pixel that follows 5 times, and 0x0003 is followed by 3 pixels.
constexpr uint16_t kLiteral = 0x0000, kRepeat = 0x1000, kSkip = 0x2000, kNextRows = 0x4000;

// Going byte by byte reads low byte first on any processor and allows odd offsets, which frames of
// odd length can cause.
uint16_t WordAt(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void PutWord(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value & 0xff);
  p[1] = static_cast<uint8_t>(value >> 8);
}
void Convert(uint8_t* p) { PutWord(p, UI_555To16(WordAt(p))); }

// Walks a run-length frame; with `convert` the pixel values become screen pixels. False when a
// count or a code leaves the frame's bytes.
bool WalkFrame(uint8_t* frame, size_t size, bool convert) {
  // `at` never passes `size`, because each advance is checked first, so `size - at` cannot wrap.
  size_t at = 0;
  while (size - at >= 2) {
    const uint16_t control = WordAt(frame + at);
    at += 2;
    // Bytes after the end word are ignored.
    if ((control & kEnd) != 0) return true;
    const size_t count = control & kCountMask;
    switch (control & kCodeMask) {
      case kLiteral:
        if (size - at < count * 2) return false;
        if (convert) {
          for (size_t i = 0; i < count; ++i) Convert(frame + at + i * 2);
        }
        at += count * 2;
        break;
      case kRepeat:
        if (size - at < 2) return false;
        // A repeat stores its pixel once whatever its count, so one conversion covers the whole
        // run.
        if (convert) Convert(frame + at);
        at += 2;
        break;
      case kSkip:
      // These words have no data after them, so there is nothing to check or convert.
      case kNextRows: break;
      default: return false;
    }
  }
  // A frame without an end word passes only if its words use up the bytes exactly; a single odd
  // byte left over fails it.
  return at == size;
}

// Appends one row of run-length words: runs of 2 or more equal pixels as repeats, literals
// between them, at most kCountMask pixels a word.
void EncodeRow(std::vector<uint8_t>& out, const uint16_t* row, uint32_t width) {
  const auto word = [&](uint16_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>(value >> 8));
  };
  uint32_t x = 0;
  while (x < width) {
    // The row 5 5 5 7 8 8 becomes 0x1003 5, 0x0001 7, 0x1002 8. The cap on the count keeps it from
    // spilling into the code bits.
    uint32_t run = 1;
    while (x + run < width && run < kCountMask && row[x + run] == row[x]) ++run;
    if (run >= 2) {
      word(static_cast<uint16_t>(kRepeat | run));
      word(row[x]);
      x += run;
      continue;
    }
    uint32_t literal = 1;
    // A literal stops just before two equal pixels, so that they start a repeat on the next round.
    while (x + literal < width && literal < kCountMask &&
           !(x + literal + 1 < width && row[x + literal] == row[x + literal + 1])) {
      ++literal;
    }
    word(static_cast<uint16_t>(kLiteral | literal));
    for (uint32_t i = 0; i < literal; ++i) word(row[x + i]);
    x += literal;
  }
}

}  // namespace

C_AnimList::C_AnimList() = default;

C_AnimList::~C_AnimList() = default;

// Everything is checked before the first pixel changes, so a refused file keeps its bytes.
// `reason` may be null and is set only on refusal. Call it once per file: a second call would
// convert the converted pixels again.
bool C_AnimList::ConvertAnim(std::vector<uint8_t>& data, const char** reason) {
  const auto refuse = [&](const char* why) {
    if (reason != nullptr) *reason = why;
    return false;
  };
  AnimFileHeader header;
  platform::ByteReader in(data.data(), data.size());
  if (!platform::DecodeWhole(header, in)) return refuse("shorter than its header");
  if (header.bytesPerPixel != 2) return true;  // kept as it is; only 2-byte frames are drawn
  // Every frame's byte count and bytes lie inside the file before anything is converted.
  const size_t size = data.size();
  std::vector<std::pair<size_t, size_t>> frames;
  size_t at = AnimFileHeader::kSize;
  // Each frame needs at least its 4-byte size, which bounds the count from the header before the
  // loop relies on it.
  if (header.frames > (size - at) / 4) return refuse("frame count beyond the file");
  for (uint32_t i = 0; i < header.frames; ++i) {
    if (size - at < 4) return refuse("frame size beyond the file");
    const size_t bytes = static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8 |
                         static_cast<size_t>(data[at + 2]) << 16 | static_cast<size_t>(data[at + 3]) << 24;
    at += 4;
    // Comparing with the bytes left, not adding to `at`, avoids an overflow from a huge size.
    if (bytes > size - at) return refuse("frame bytes beyond the file");
    frames.emplace_back(at, bytes);
    at += bytes;
  }
  if (header.coding == 0) {
    const uint64_t pixels = uint64_t{header.width} * header.height;
    for (const auto& [offset, bytes] : frames) {
      // A 10 x 4 frame needs 80 bytes: with 79, 79 / 2 = 39 is less than 40 and the file is
      // refused. Surplus bytes are allowed and stay unconverted.
      if (pixels > bytes / 2) return refuse("raw frame smaller than width x height");
    }
    for (const auto& [offset, bytes] : frames) {
      for (uint64_t p = 0; p < pixels; ++p) Convert(data.data() + offset + p * 2);
    }
  } else if (header.coding <= 4) {
    for (const auto& [offset, bytes] : frames) {
      if (!WalkFrame(data.data() + offset, bytes, false)) return refuse("damaged run-length frame");
    }
    // The result can be ignored: the same walk has just succeeded, and converting changes pixel
    // words but no control words.
    for (const auto& [offset, bytes] : frames) WalkFrame(data.data() + offset, bytes, true);
  }
  return true;
}

// Pixels are written as given, without conversion. For any coding but 0, each frame must hold at
// least width x height pixels, because the rows are read without a check.
std::vector<uint8_t> C_AnimList::EncodeAnimFile(uint32_t width, uint32_t height,
                                                const std::vector<std::vector<uint16_t>>& frames, uint16_t coding) {
  AnimFileHeader header;
  header.width = width;
  header.height = height;
  header.frames = static_cast<uint32_t>(frames.size());
  header.coding = coding;
  header.bytesPerPixel = 2;
  std::vector<uint8_t> out;
  platform::AppendFields(header, out);
  for (const std::vector<uint16_t>& pixels : frames) {
    std::vector<uint8_t> frame;
    if (coding == 0) {
      for (const uint16_t pixel : pixels) {
        frame.push_back(static_cast<uint8_t>(pixel & 0xff));
        frame.push_back(static_cast<uint8_t>(pixel >> 8));
      }
    } else {
      for (uint32_t y = 0; y < height; ++y) {
        if (y > 0) {
          // With the high byte that follows, this makes the word 0x4001: go down one row.
          frame.push_back(1);
          frame.push_back(static_cast<uint8_t>(kNextRows >> 8));
        }
        EncodeRow(frame, pixels.data() + static_cast<size_t>(y) * width, width);
      }
      frame.push_back(0);
      frame.push_back(static_cast<uint8_t>(kEnd >> 8));
    }
    // The size covers the control words too. One row of three equal pixels takes a repeat word, a
    // pixel and the end word, so 6 bytes, stored as 06 00 00 00.
    const auto bytes = static_cast<uint32_t>(frame.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bytes >> shift));
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

// The list owns the result, and the pointer holds until Cleanup or the list's destruction; later
// loads do not move it. An ID already in use gives null, not the existing entry, and the file is
// not opened.
ANIM_RES* C_AnimList::LoadAnim(int32_t id, const char* path) {
  const char* name = path != nullptr ? path : "(no name)";
  if (Find(id) != nullptr) {
    LogPrint(LogCat::gui, LogLevel::warn, "C_AnimList::LoadAnim: [ID %1ld] already used (%s)\n", static_cast<long>(id),
             name);
    return nullptr;
  }
  FILE* in = path != nullptr ? ResFOpen(path, "rb") : nullptr;
  if (in == nullptr) {
    LogPrint(LogCat::gui, LogLevel::warn, "C_AnimList::LoadAnim: can't open %s\n", name);
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  // fread returns 0 both at the end and on an error, so the error flag must be read while the
  // stream is still open.
  const bool failed = std::ferror(in) != 0;
  ResFClose(in);
  if (failed) {
    LogPrint(LogCat::gui, LogLevel::warn, "C_AnimList::LoadAnim: can't read %s\n", name);
    return nullptr;
  }
  const char* reason = nullptr;
  if (!ConvertAnim(bytes, &reason)) {
    LogPrint(LogCat::gui, LogLevel::warn, "C_AnimList::LoadAnim: bad animation file %s: %s\n", name, reason);
    return nullptr;
  }
  auto anim = std::make_unique<ANIM_RES>();
  anim->ID = id;
  anim->data = std::move(bytes);
  // Added after the conversion so that the checks see only the file's own bytes; data.size() is
  // therefore one more than the file's length.
  anim->data.push_back(0);  // one byte beyond the file, as the reader always left
  anims_.push_back(std::move(anim));
  return anims_.back().get();
}

ANIM_RES* C_AnimList::Find(int32_t id) {
  for (const auto& anim : anims_) {
    if (anim->ID == id) return anim.get();
  }
  return nullptr;
}

void C_AnimList::Cleanup() { anims_.clear(); }

int16_t C_AnimList::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

// v[0] is the ID and the text is the path. Other keywords do nothing, and a failed load shows only
// in the log because the result is dropped.
void C_AnimList::ApplyKeyword(int16_t index, const int32_t* v, const char* text, C_Handler*) {
  if (index == 1 && v != nullptr) LoadAnim(v[0], text);
}
