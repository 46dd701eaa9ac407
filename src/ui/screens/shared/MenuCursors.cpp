/*
 * Draws the menu cursors in code and registers them with the platform. An ID picks a shape from a
 * table, Draw paints its body pixels on a Canvas, and Outlined adds the dark rim and the hot spot.
 * LoadMenuCursors does this for each ID in the table. Shapes are given in fixed pixel coordinates,
 * so they do not scale with the image size.
 */
#include "ui/screens/shared/MenuCursors.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/desktop/InputState.h"

namespace {

constexpr uint32_t kClear = 0x00000000, kInk = 0xFF000000, kBody = 0xFFFFFFFF;
constexpr int kSize = MenuCursorImage::kSize;

enum class Shape { arrow, wait, cross, beam, move, sizeWE, sizeNS, sizeNWSE, sizeNESW, no, hand, arrowPlus, arrowBox };

// What each cursor ID looks like (index = ID - 1).
constexpr std::array<Shape, 25> kShapes = {
    Shape::arrow,    Shape::hand,     Shape::cross,     Shape::beam,     Shape::move,
    Shape::sizeWE,   Shape::sizeNS,   Shape::sizeNWSE,  Shape::sizeNESW, Shape::no,
    Shape::arrowBox, Shape::arrowPlus, Shape::hand,     Shape::cross,    Shape::move,
    Shape::sizeWE,   Shape::sizeNS,   Shape::arrowBox,  Shape::wait,     Shape::arrowPlus,
    Shape::beam,     Shape::no,       Shape::sizeNWSE,  Shape::sizeNESW, Shape::arrow,
};

// A square image stored row by row. Writes outside it are dropped and reads outside it give clear,
// so the drawing and outline code can run over the edge without checks of its own.
class Canvas {
 public:
  Canvas() : image_{std::vector<uint32_t>(kSize * kSize, kClear)} {}
  void Set(int x, int y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) image_.pixels[static_cast<size_t>(y * kSize + x)] = colour;
  }
  uint32_t Get(int x, int y) const {
    return x >= 0 && y >= 0 && x < kSize && y < kSize ? image_.pixels[static_cast<size_t>(y * kSize + x)] : kClear;
  }
  void Fill(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) Set(x, y, kBody);
    }
  }
  // A thick line of body pixels.
  void Line(int x0, int y0, int x1, int y1, int half = 1) {
    // One stamp per pixel along the longer axis leaves no gaps. A line whose ends coincide has 0
    // steps, still gets one stamp, and must skip the division. Each stamp is 2 x half + 1 pixels
    // wide, so half 0 draws a thin line and 1 a line of three.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      const int x = x0 + (steps == 0 ? 0 : (x1 - x0) * i / steps);
      const int y = y0 + (steps == 0 ? 0 : (y1 - y0) * i / steps);
      Fill(x - half, y - half, x + half, y + half);
    }
  }
  // The classic pointer with its tip at (x, y), `height` rows tall.
  void Arrow(int x, int y, int height) {
    for (int row = 0; row < height; ++row) {
      // For height 18 the rows 0 to 11 widen from 1 to 8 pixels, then rows 12 to 17 narrow from 7
      // to 2.
      const int width = row < height * 2 / 3 ? row / 1 * 2 / 3 + 1 : (height - row) + 1;
      for (int col = 0; col < width; ++col) Set(x + col, y + row, kBody);
    }
    // The tail, which runs below the given height: for height 18 it goes from (x + 4, y + 9) to (x
    // + 9, y + 20).
    Line(x + height / 4, y + height / 2, x + height / 2, y + height + 2, 1);
  }
  // Rings every body pixel with ink so the cursor shows on light and dark screens alike.
  MenuCursorImage Outlined(int hotX, int hotY) {
    // The rim goes into a copy while the tests read the canvas. A pixel that is not body turns to
    // ink if one of its eight neighbours is body, so a shape needs a free pixel at the image's
    // edge to get its full rim.
    MenuCursorImage out = image_;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (Get(x, y) == kBody) continue;
        bool touches = false;
        for (int dy = -1; dy <= 1 && !touches; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) touches |= Get(x + dx, y + dy) == kBody;
        }
        if (touches) out.pixels[static_cast<size_t>(y * kSize + x)] = kInk;
      }
    }
    out.hotX = hotX;
    out.hotY = hotY;
    return out;
  }

 private:
  MenuCursorImage image_;
};

// An arrow head at (x, y) pointing by (dx, dy).
void Head(Canvas& c, int x, int y, int dx, int dy) {
  for (int i = 0; i < 5; ++i) {
    // Bars across the direction, growing away from the tip: an upward head at (16, 3) is one pixel
    // on row 3 and spans x 12 to 20 on row 7.
    if (dx != 0 && dy == 0) c.Line(x - dx * i, y - i, x - dx * i, y + i, 0);
    if (dy != 0 && dx == 0) c.Line(x - i, y - dy * i, x + i, y - dy * i, 0);
    if (dx != 0 && dy != 0) {
      // For a diagonal the slanted lines fill a triangle with its right angle at the tip: at (5,
      // 5) pointing up left, the last one runs from (9, 5) to (5, 9).
      c.Line(x - dx * i, y, x, y - dy * i, 0);
    }
  }
}

MenuCursorImage Draw(Shape shape) {
  Canvas c;
  switch (shape) {
    // The tip is at (1, 1) and not (0, 0), which leaves room for the rim around it; the hot spot
    // is that same pixel.
    case Shape::arrow: c.Arrow(1, 1, 18); return c.Outlined(1, 1);
    case Shape::arrowPlus:
      c.Arrow(1, 1, 18);
      c.Line(20, 24, 28, 24, 0);
      c.Line(24, 20, 24, 28, 0);
      return c.Outlined(1, 1);
    case Shape::arrowBox:
      c.Arrow(1, 1, 18);
      c.Fill(18, 20, 28, 28);
      return c.Outlined(1, 1);
    case Shape::wait:
      // An hourglass: two frames and the glass narrowing to its waist.
      c.Fill(7, 3, 24, 5);
      c.Fill(7, 26, 24, 28);
      for (int y = 6; y < 26; ++y) {
        // The half width falls from 8 at row 6 to 2 at row 15, is 1 at row 16 and grows to 7 at
        // row 25. Row 6 thus covers x 7 to 24, the width of the frames.
        const int half = y < 16 ? 8 - (y - 6) * 7 / 10 : 1 + (y - 16) * 7 / 10;
        c.Fill(15 - half, y, 16 + half, y);
      }
      return c.Outlined(16, 16);
    case Shape::cross:
      c.Line(16, 4, 16, 28, 0);
      c.Line(4, 16, 28, 16, 0);
      return c.Outlined(16, 16);
    case Shape::beam:
      c.Line(16, 6, 16, 26, 0);
      c.Line(12, 5, 20, 5, 0);
      c.Line(12, 27, 20, 27, 0);
      return c.Outlined(16, 16);
    case Shape::move:
      c.Line(16, 5, 16, 27, 0);
      // The bars stop at 5 and 27, inside the heads whose tips lie at 3 and 29.
      c.Line(5, 16, 27, 16, 0);
      Head(c, 16, 3, 0, -1);
      Head(c, 16, 29, 0, 1);
      Head(c, 3, 16, -1, 0);
      Head(c, 29, 16, 1, 0);
      return c.Outlined(16, 16);
    case Shape::sizeWE:
      c.Line(5, 16, 27, 16, 0);
      Head(c, 3, 16, -1, 0);
      Head(c, 29, 16, 1, 0);
      return c.Outlined(16, 16);
    case Shape::sizeNS:
      c.Line(16, 5, 16, 27, 0);
      Head(c, 16, 3, 0, -1);
      Head(c, 16, 29, 0, 1);
      return c.Outlined(16, 16);
    case Shape::sizeNWSE:
      c.Line(7, 7, 25, 25, 0);
      Head(c, 5, 5, -1, -1);
      Head(c, 27, 27, 1, 1);
      return c.Outlined(16, 16);
    case Shape::sizeNESW:
      c.Line(25, 7, 7, 25, 0);
      Head(c, 27, 5, 1, -1);
      Head(c, 5, 27, -1, 1);
      return c.Outlined(16, 16);
    case Shape::no:
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
          // Squared distances avoid a square root. Straight above the centre, rows 5 to 8 pass
          // (121 down to 64) and row 9 with 49 does not, so the ring is four pixels thick.
          if (d <= 11 * 11 && d >= 8 * 8) c.Set(x, y, kBody);
        }
      }
      c.Line(9, 9, 23, 23, 1);
      return c.Outlined(16, 16);
    case Shape::hand:
      c.Fill(11, 3, 14, 16);   // the pointing finger
      c.Fill(15, 10, 24, 26);  // the fist
      c.Fill(7, 15, 14, 26);
      // The hot spot lies on the top row of the finger.
      return c.Outlined(12, 3);
  }
  // Reached only by a value that matches none of the cases; it gives an empty image.
  return c.Outlined(0, 0);
}

}  // namespace

MenuCursorImage DrawMenuCursor(int32_t id) {
  // An ID outside the table gets the arrow, which also keeps the index below within bounds.
  if (id < 1 || id > static_cast<int32_t>(kShapes.size())) return Draw(Shape::arrow);
  return Draw(kShapes[static_cast<size_t>(id - 1)]);
}

void LoadMenuCursors() {
  for (int32_t id = 1; id <= static_cast<int32_t>(kShapes.size()); ++id) {
    const MenuCursorImage image = DrawMenuCursor(id);
    // The size and hot spot must go along with the pixels, since the pixel vector itself carries
    // no row length.
    platform::SetMenuCursor(id, image.pixels, kSize, kSize, image.hotX, image.hotY);
  }
}
