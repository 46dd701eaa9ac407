// ContextQLR's textured image composition: images held in textures (one texture, or a grid of
// tiles no larger than the device's largest texture) drawn as textured quadrilaterals and fans.
#include <cmath>
#include <cstring>

#include "graphics/device/ContextQLR.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/TextureHandle.h"

namespace video = platform::video;

namespace {

constexpr int kComposeStride = 52;  // bytes per vertex record of Compose
constexpr int kComposeFloats = kComposeStride / 4;

// One corner: x, y, z = 0, a word not read, white, u, v, then words not read.
struct ComposeRecord {
  // Zeroed at the start, so z and the words that Set leaves alone are 0.
  float f[kComposeFloats] = {};
  void Set(float x, float y, float u, float v) {
    f[0] = x;
    f[1] = y;
    f[4] = f[5] = f[6] = f[7] = 1.0f;
    f[8] = u;
    f[9] = v;
  }
};

// Turns corners about a screen point. With y growing downward a positive angle turns clockwise: at
// 90 degrees a corner 10 to the right of the centre ends 10 below it.
struct Rotation {
  bool on = false;
  float cx = 0, cy = 0, cosine = 1, sine = 0;
  void Apply(ComposeRecord& record) const {
    if (!on) return;
    // Both distances are taken before f[0] is overwritten, because the new y needs the old x as
    // well.
    const float dx = record.f[0] - cx, dy = record.f[1] - cy;
    record.f[0] = cx + cosine * dx - sine * dy;
    record.f[1] = cy + sine * dx + cosine * dy;
  }
};

struct Edges {
  int left, top, right, bottom;
};

// The screen rectangle of the destination, scaled and offset.
Edges ScreenRect(const ContextQLR::ComposeArgs& a) {
  const int* d = a.destRect;
  const float s = a.scale;
  const float l = s * static_cast<float>(d[0] + a.xOffset) + static_cast<float>(a.xOrigin);
  const float t = s * static_cast<float>(d[1] + a.yOffset) + static_cast<float>(a.yOrigin);
  const float r = s * static_cast<float>(d[2] + a.xOffset) + static_cast<float>(a.xOrigin);
  const float b = s * static_cast<float>(d[3] + a.yOffset) + static_cast<float>(a.yOrigin);
  // Enlarged and snapped, the rectangle grows outward to whole pixels and one more at the far
  // edges. With scale 1.5 and no offsets, 1 to 3 becomes 1.5 to 4.5 and then 1 to 6; without snap
  // it is cut to 1 to 4.
  if (a.snap && s > 1.0f) {
    return {static_cast<int>(std::floor(l)), static_cast<int>(std::floor(t)), static_cast<int>(std::ceil(r)) + 1,
            static_cast<int>(std::ceil(b)) + 1};
  }
  const int extra = a.snap ? 1 : 0;
  return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r) + extra, static_cast<int>(b) + extra};
}

int Clamp(int value, int high) { return value < 0 ? 0 : value > high ? high : value; }

// Where tile `index` of a grid lies along one axis: its texture coordinates, and its far edge on
// screen (the near edge is the last tile's far edge). The first and last tiles are cut to the
// source rectangle; `extent` is the tile's own size along the axis.
struct TileSpan {
  float start, end, screenEnd;
};
// Example: tiles of 256, source 100 to 600, screenLow 0, pixelScale 2. Tile 0 starts at 100/256 =
// 0.390625 and ends on screen at 2 * (256 - 100) = 312; tile 1 is used whole and ends at 824; tile
// 2, 88 wide, ends at coordinate (600 - 512) / 88 = 1 and at screenHigh itself, so the image meets
// the rectangle's edge whatever the rounding of pixelScale.
TileSpan SpanOf(int index, int first, int end, int tileSize, int sourceLow, int sourceHigh, float extent, int screenLow,
                int screenHigh, float pixelScale) {
  const bool last = index == end - 1;
  const float offset = static_cast<float>(index * tileSize);
  TileSpan span;
  span.start = index == first ? (static_cast<float>(sourceLow) - offset) / extent : 0.0f;
  span.end = last ? (static_cast<float>(sourceHigh) - offset) / extent : 1.0f;
  span.screenEnd = last ? static_cast<float>(screenHigh)
                        : static_cast<float>(screenLow) + pixelScale * (offset + extent - static_cast<float>(sourceLow));
  return span;
}

}  // namespace

// The flush comes first, so that primitives queued under the point filter go out before the state
// is invalidated.
void ContextQLR::EndPointSampling() {
  FlushPrimitives();
  InvalidateState();
}

// Draws the source rectangle as one quadrilateral, or as one for each tile it touches, all turned
// about one common centre. The result is 0 on every path, including those that draw nothing.
int ContextQLR::Compose(ComposeArgs args) {
  if (args.tiles.empty() || args.destRect == nullptr) return 0;
  // Only the low byte of the mode counts: 0x101 selects state 60 just as 1 does.
  const int state = (args.mode & 0xFF) == 1 ? 60 : 48;
  const Edges screen = ScreenRect(args);
  Edges source{0, 0, args.imageWidth, args.imageHeight};
  // Clamping to the image keeps the tile rows and columns worked out below from going negative or
  // past the grid.
  if (args.sourceRect != nullptr) {
    source = Edges{Clamp(args.sourceRect[0], args.imageWidth), Clamp(args.sourceRect[1], args.imageHeight),
                   Clamp(args.sourceRect[2], args.imageWidth), Clamp(args.sourceRect[3], args.imageHeight)};
  }
  Rotation rotation;
  if (args.angle != 0.0f || args.centreX != 0 || args.centreY != 0) {
    rotation.on = true;
    // The centre is given in image pixels and carried to the screen like the image itself: centreX
    // 64 with source.left 32, pixelScale 2 and screen.left 100 lands at 164. A centre with angle 0
    // turns nothing.
    rotation.cx = static_cast<float>(args.centreX - source.left) * args.pixelScale + static_cast<float>(screen.left);
    rotation.cy = static_cast<float>(args.centreY - source.top) * args.pixelScale + static_cast<float>(screen.top);
    rotation.cosine = std::cos(args.angle);
    rotation.sine = std::sin(args.angle);
  }
  // The corners run around the rectangle from the top left, the order a fan needs to fill it with
  // two triangles. They are rotated after being placed on screen, so neighbouring tiles still
  // share their edges when turned.
  const auto draw = [&](const TextureHandle* tile, float xL, float yT, float xR, float yB, float uL, float vT, float uR,
                        float vB) {
    ComposeRecord corners[4];
    corners[0].Set(xL, yT, uL, vT);
    corners[1].Set(xR, yT, uR, vT);
    corners[2].Set(xR, yB, uR, vB);
    corners[3].Set(xL, yB, uL, vB);
    for (ComposeRecord& corner : corners) rotation.Apply(corner);
    SelectTexture(tile);
    DrawVertices(video::Primitive::triangleFan, 6, 4, corners, kComposeStride);
  };
  const auto f = [](int value) { return static_cast<float>(value); };

  if (args.tiles.size() == 1) {
    const TextureHandle* tile = args.tiles[0];
    if (tile == nullptr || tile->width <= 0 || tile->height <= 0) return 0;
    // Coordinates are divided by the texture's own size, not the image's: an image 200 wide in a
    // texture 256 wide ends at 0.78125.
    const float w = f(tile->width), h = f(tile->height);
    RestoreState(state);
    if (args.pointSampled) SetFilter(0);
    draw(tile, f(screen.left), f(screen.top), f(screen.right), f(screen.bottom), f(source.left) / w,
         f(source.top) / h, f(source.right) / w, f(source.bottom) / h);
    if (args.pointSampled) EndPointSampling();
    return 0;
  }

  RestoreState(state);
  const DisplayDevice* device = image_ != nullptr ? image_->Device() : nullptr;
  // The grid step is the device's largest texture size, so the tiles must have been cut to that
  // same size. Without an image or device the step is 0 and nothing is drawn.
  const int tileW = device != nullptr ? static_cast<int>(device->GetMaxTextureWidth()) : 0;
  const int tileH = device != nullptr ? static_cast<int>(device->GetMaxTextureHeight()) : 0;
  if (tileW <= 0 || tileH <= 0) return 0;
  if (args.pointSampled) SetFilter(0);
  // The columns are counted over the whole image, not the source rectangle, since they are the
  // stride of the row-by-row tile list: 600 pixels in tiles of 256 make 3.
  const int columns = (args.imageWidth + tileW - 1) / tileW;
  // The first index rounds down and the end index, itself excluded, rounds up. A source from 100
  // to 512 with tiles of 256 covers tiles 0 and 1, and an edge exactly on a boundary adds no empty
  // tile.
  const int firstRow = source.top / tileH, endRow = (source.bottom + tileH - 1) / tileH;
  const int firstColumn = source.left / tileW, endColumn = (source.right + tileW - 1) / tileW;
  const auto tileAt = [&](int row, int column) -> const TextureHandle* {
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    return at < args.tiles.size() ? args.tiles[at] : nullptr;
  };
  float yT = f(screen.top);
  for (int row = firstRow; row < endRow; ++row) {
    // Column 0 sets the height for the whole row, even when the source begins further right. If
    // that tile is absent the remaining rows are dropped too, whereas an absent tile further along
    // ends only its own row.
    const TextureHandle* rowFirst = tileAt(row, 0);
    if (rowFirst == nullptr || rowFirst->height <= 0) break;
    const TileSpan down = SpanOf(row, firstRow, endRow, tileH, source.top, source.bottom, f(rowFirst->height),
                                 screen.top, screen.bottom, args.pixelScale);
    float xL = f(screen.left);
    for (int column = firstColumn; column < endColumn; ++column) {
      const TextureHandle* tile = tileAt(row, column);
      if (tile == nullptr || tile->width <= 0) break;
      const TileSpan across = SpanOf(column, firstColumn, endColumn, tileW, source.left, source.right, f(tile->width),
                                     screen.left, screen.right, args.pixelScale);
      draw(tile, xL, yT, across.screenEnd, down.screenEnd, across.start, down.start, across.end, down.end);
      // The next tile starts at the very value this one ended on, so no gap or overlap can come
      // from rounding.
      xL = across.screenEnd;
    }
    yT = down.screenEnd;
  }
  if (args.pointSampled) EndPointSampling();
  return 0;
}

// Draws a fan about the centre of destRect, whose size plays no part. Each point's x and y are
// screen offsets from that centre, and its u and v run from -1 to 1 across the source rectangle.
// The fan does not close itself: for a full disc the caller repeats the first point at the end.
void ContextQLR::ComposeRoundRotated(const TextureHandle* handle, const int* sourceRect, const int* destRect,
                                     float angle, int count, const VertexRecord* points) {
  if (handle == nullptr || sourceRect == nullptr || destRect == nullptr || count < 0 || (count > 0 && points == nullptr))
    return;
  if (handle->width <= 0 || handle->height <= 0) return;
  const auto f = [](int value) { return static_cast<float>(value); };
  const float cx = f(destRect[0]) + f(destRect[2] - destRect[0]) / 2.0f;
  const float cy = f(destRect[1]) + f(destRect[3] - destRect[1]) / 2.0f;
  const float sx = f(sourceRect[0]) + f(sourceRect[2] - sourceRect[0]) / 2.0f;
  const float sy = f(sourceRect[1]) + f(sourceRect[3] - sourceRect[1]) / 2.0f;
  const float hw = f(sourceRect[2] - sourceRect[0]) / 2.0f, hh = f(sourceRect[3] - sourceRect[1]) / 2.0f;
  const float w = f(handle->width), h = f(handle->height);
  // For a source 0 to 128 wide in a texture of 256, the scale and the centre are both 0.25, so u =
  // -1 gives 0 and u = 1 gives 0.5.
  const float uScale = hw / w, vScale = hh / h;
  const float cosine = std::cos(angle), sine = std::sin(angle);
  std::vector<VertexRecord> fan(static_cast<size_t>(count) + 1, VertexRecord{});
  const auto white = [](VertexRecord& v) { v.r = v.g = v.b = v.a = 1.0f; };
  fan[0].x = cx;
  fan[0].y = cy;
  fan[0].u = sx / w;
  fan[0].v = sy / h;
  white(fan[0]);
  for (int i = 1; i <= count; ++i) {
    const VertexRecord& p = points[i - 1];
    VertexRecord& v = fan[static_cast<size_t>(i)];
    // Only the position is rotated; the texture coordinates stay with their point, so the picture
    // turns with the shape.
    v.x = cx + cosine * p.x - sine * p.y;
    v.y = cy + sine * p.x + cosine * p.y;
    v.u = uScale * p.u + sx / w;
    v.v = vScale * p.v + sy / h;
    white(v);
  }
  const int remembered = currentState_;
  RestoreState(60);
  SelectTexture(handle);
  DrawVertices(video::Primitive::triangleFan, 6, count + 1, fan.data(), static_cast<int>(sizeof(VertexRecord)));
  // A negative remembered state is no state to go back to, so the current one is invalidated
  // instead.
  if (remembered < 0) {
    InvalidateState();
  } else {
    RestoreState(remembered);
  }
}
