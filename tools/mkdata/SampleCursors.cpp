/*
 * Draws four cursor pictures in code and writes them as GIFs beside cursor.dat, the text file that
 * lists them. WriteSampleCursors takes size, hot spot and file name from kSampleCursors, and
 * SampleCursorPixels picks the shape by the same index. Each shape function fills a clear picture
 * with white and passes it to Outline, which blackens the rim. Pixels are palette indices, so
 * kClear, kBlack and kWhite tie the shapes to SampleCursorPalette.
 */
#include "SampleCursors.h"

#include <cmath>
#include <string>

#include "Installation.h"
#include "datafile/ImageFile.h"

namespace {

constexpr uint8_t kClear = 0, kBlack = 1, kWhite = 2;

using Picture = std::vector<uint8_t>;

// No bounds check: an x equal to width would land in the next row.
void Put(Picture& p, int width, int x, int y, uint8_t colour) { p[static_cast<size_t>(y * width + x)] = colour; }

// A white shape outlined in black: every shape pixel next to a clear one (or the edge) is black.
Picture Outline(const Picture& shape, int width, int height) {
  Picture out(shape.size(), kClear);
  const auto in = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && shape[static_cast<size_t>(y * width + x)] != kClear;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!in(x, y)) continue;
      // Diagonal neighbours don't count. In rows 1 to 7 of Hand the finger spans columns 5 to 8,
      // so 5 and 8 turn black and 6 and 7 stay white.
      const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
      Put(out, width, x, y, edge ? kBlack : kWhite);
    }
  }
  return out;
}

Picture Arrow(int width, int height) {
  Picture p(static_cast<size_t>(width * height), kClear);
  for (int y = 0; y < 17; ++y) {
    // Row 16 reaches x = 11, so the head needs a picture at least 12 wide and 17 high.
    for (int x = 0; x <= y * 11 / 16; ++x) Put(p, width, x, y, kWhite);
  }
  for (int y = 12; y < height; ++y) {
    const int left = 4 + (y - 12) / 3;
    for (int x = left; x < left + 4 && x < width; ++x) Put(p, width, x, y, kWhite);
  }
  return Outline(p, width, height);
}

Picture Hand(int width, int height) {
  Picture p(static_cast<size_t>(width * height), kClear);
  for (int y = 0; y < 10; ++y) {
    for (int x = 5; x < 9; ++x) Put(p, width, x, y, kWhite);  // the pointing finger
  }
  for (int y = 8; y < height; ++y) {
    for (int x = 2; x < 15; ++x) Put(p, width, x, y, kWhite);  // the fist
  }
  return Outline(p, width, height);
}

// Three quarters of a ring and an arrow head at its end, turning left or right.
Picture Knob(int width, int height, bool left) {
  Picture p(static_cast<size_t>(width * height), kClear);
  const double c = 7.5;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double dx = x - c, dy = y - c;
      const double r = std::sqrt(dx * dx + dy * dy);
      // Rows grow downwards, so dy < 0 is the upper half: a left turn leaves the upper right
      // quarter open, a right turn the upper left.
      const bool gap = (left ? dx > 0 : dx < 0) && dy < 0;
      if (r >= 4.0 && r <= 7.5 && !gap) Put(p, width, x, y, kWhite);
    }
  }
  for (int y = 0; y < 5; ++y) {
    // The head widens upwards: for a left turn it is column 8 alone in row 4 and columns 8 to 12
    // in row 0.
    for (int x = 0; x <= y; ++x) Put(p, width, left ? 8 + x : 7 - x, 4 - y + 0, kWhite);
  }
  return Outline(p, width, height);
}

}  // namespace

std::vector<uint32_t> SampleCursorPalette() {
  std::vector<uint32_t> palette(256, 0u);
  palette[kClear] = 0x0000FFu;
  palette[kBlack] = 0x000000u;
  palette[kWhite] = 0xFFFFFFu;
  return palette;
}

std::vector<uint8_t> SampleCursorPixels(int cursor) {
  // The index isn't checked here and has to be 0 to 3.
  const SampleCursor& c = kSampleCursors[cursor];
  switch (cursor) {
    case 0: return Arrow(c.width, c.height);
    case 1: return Hand(c.width, c.height);
    default: return Knob(c.width, c.height, cursor == 2);
  }
}

void WriteSampleCursors(const Installation& data) {
  const std::string folder = "Art\\ckptart\\Common\\cursors\\";
  std::string list = std::to_string(std::size(kSampleCursors)) + "\n";
  for (int i = 0; i < static_cast<int>(std::size(kSampleCursors)); ++i) {
    const SampleCursor& c = kSampleCursors[i];
    list += "\t" + std::to_string(c.width) + " " + std::to_string(c.height) + " " + std::to_string(c.hotX) + " " +
            std::to_string(c.hotY) + " " + c.file + "\n";
    data.WriteBytes(folder + c.file, EncodeGifImage(c.width, c.height, SampleCursorPalette(), SampleCursorPixels(i)));
  }
  data.WriteText(folder + "cursor.dat", list);
}
