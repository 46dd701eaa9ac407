// Textured image composition: images in one texture or a grid of tiles drawn as textured quads,
// scaled, clipped to a source rectangle and rotated; round images as rotated fans.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ContextFixture.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/VideoDeviceStates.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

using namespace platform::video;

namespace {

// Composes images through a context and checks the position and texture coordinates of the corners
// that reach the recording device. A test fills in the arguments, calls Compose and then flushes,
// because the quads wait in the vertex buffer and are not recorded before that. The corner helper
// undoes the half pixel taken off for the device, so the expected values can be written in the
// coordinates the test passed in. Quads that share a state and texture can end up in one draw,
// whereas tiles with different textures give separate draws.
class ContextCompose : public ContextFixture {
 protected:
  std::unique_ptr<TextureHandle> Tile(int width, int height) { return MakeTexture(width, height, kFormat8888); }
  // The whole of a square image of one tile into `dest`.
  static ContextQLR::ComposeArgs OneTile(const int* dest, TextureHandle& tile) {
    // The arguments hold plain pointers to the rectangle and the tile, so the caller has to keep
    // both alive until Compose has run.
    ContextQLR::ComposeArgs args;
    args.destRect = dest;
    args.imageWidth = tile.width;
    args.imageHeight = tile.height;
    args.tiles = {&tile};
    return args;
  }
  // The corners drawn, x and y as given to the context (the device's are half a pixel less).
  struct Corner {
    float x, y, u, v;
  };
  std::vector<Corner> Corners(size_t draw) const {
    std::vector<Corner> corners;
    const auto& d = recorder_.draws.at(draw);
    // A quad's fan as a list: 0 1 2, 0 2 3.
    for (const size_t i : {0, 1, 2, 3}) {
      // Only the first quad of a draw is read. Its vertices run top left, top right, bottom right,
      // bottom left, so entries 0 and 2 are opposite corners and give the whole rectangle.
      const auto& v = d.vertices.at(i);
      corners.push_back(Corner{v.x + 0.5f, v.y + 0.5f, v.u, v.v});
    }
    return corners;
  }
};

TEST_F(ContextCompose, AScaledSnappedRectangleCoversItsPixels) {
  auto& context = MakeContext(recorder_);
  auto tile = Tile(64, 64);
  const int dest[4] = {10, 10, 20, 20};
  ContextQLR::ComposeArgs args = OneTile(dest, *tile);
  args.scale = 2.0f;
  args.snap = true;
  context.Compose(args);
  context.FlushPrimitives();
  EXPECT_EQ(context.CurrentState(), 48);
  const auto c = Corners(0);
  EXPECT_FLOAT_EQ(c[0].x, 20);
  EXPECT_FLOAT_EQ(c[0].y, 20);
  // The far edge is 20 * 2 = 40, plus 1 with the snap, so that the last scaled pixel is covered
  // too. The near edge, 10 * 2 = 20, gets no such addition.
  EXPECT_FLOAT_EQ(c[2].x, 41);
  EXPECT_FLOAT_EQ(c[2].y, 41);
  EXPECT_FLOAT_EQ(c[2].u, 1.0f);
  EXPECT_FLOAT_EQ(recorder_.draws[0].vertices[0].z, 0.0f);

  // Without this, Corners(0) would read the first image again.
  recorder_.draws.clear();
  args.tiles = {tile.get()};
  args.scale = 1.5f;
  args.snap = false;
  args.mode = 1;
  const int odd[4] = {1, 1, 3, 3};
  args.destRect = odd;
  context.Compose(args);
  context.FlushPrimitives();
  EXPECT_EQ(context.CurrentState(), 60) << "a transparent image";
  const auto t = Corners(0);
  EXPECT_FLOAT_EQ(t[0].x, 1);  // 1.5 truncated
  EXPECT_FLOAT_EQ(t[2].x, 4);  // 4.5 truncated, no + 1 without the snap
}

TEST_F(ContextCompose, TheSourceRectangleIsClampedToTheImage) {
  auto& context = MakeContext(recorder_);
  auto tile = Tile(64, 64);
  // Rectangles are left, top, right, bottom. This source sticks out on three sides and is cut to
  // 0, 16, 64, 64, so v starts at 16 / 64 = 0.25 and the other edges lie on the borders of the
  // texture.
  const int dest[4] = {0, 0, 64, 64}, source[4] = {-5, 16, 100, 80};
  ContextQLR::ComposeArgs args = OneTile(dest, *tile);
  args.sourceRect = source;
  context.Compose(args);
  context.FlushPrimitives();
  const auto c = Corners(0);
  EXPECT_FLOAT_EQ(c[0].u, 0.0f);
  EXPECT_FLOAT_EQ(c[0].v, 0.25f);
  EXPECT_FLOAT_EQ(c[2].u, 1.0f);
  EXPECT_FLOAT_EQ(c[2].v, 1.0f);
}

TEST_F(ContextCompose, ALargeImageIsDrawnTileByTile) {
  auto& context = MakeContext(recorder_);
  // With textures limited to 256 texels, a 300 by 200 image needs two tiles side by side: 256
  // columns in the first and the other 44 in the second.
  device_.Context()->m_pD3DHWDeviceDesc->dwMaxTextureWidth = 256;
  device_.Context()->m_pD3DHWDeviceDesc->dwMaxTextureHeight = 256;
  auto left = Tile(256, 256), right = Tile(64, 256);
  const int dest[4] = {0, 0, 300, 200};
  ContextQLR::ComposeArgs args;
  args.destRect = dest;
  args.imageWidth = 300;
  args.imageHeight = 200;
  args.tiles = {left.get(), right.get()};
  context.Compose(args);
  context.FlushPrimitives();
  ASSERT_EQ(recorder_.draws.size(), 2u);
  const auto a = Corners(0), b = Corners(1);
  EXPECT_FLOAT_EQ(a[0].x, 0);
  EXPECT_FLOAT_EQ(a[2].x, 256);
  EXPECT_FLOAT_EQ(a[2].u, 1.0f);
  // The tile is taller than the image: only 200 of its 256 rows are used, and v stops there.
  EXPECT_FLOAT_EQ(a[2].v, 200.0f / 256.0f);
  EXPECT_FLOAT_EQ(b[0].x, 256);
  EXPECT_FLOAT_EQ(b[0].u, 0.0f);
  EXPECT_FLOAT_EQ(b[2].x, 300);
  // The second tile is 64 wide but holds 300 - 256 = 44 image columns; going on to u = 1 would
  // show the unused ones.
  EXPECT_FLOAT_EQ(b[2].u, 44.0f / 64.0f);
  EXPECT_EQ(recorder_.draws[0].texture, left->surface.get());
  EXPECT_EQ(recorder_.draws[1].texture, right->surface.get());
}

TEST_F(ContextCompose, RotationTurnsTheCornersAboutTheCentre) {
  auto& context = MakeContext(recorder_);
  auto tile = Tile(64, 64);
  const int dest[4] = {0, 0, 64, 64};
  ContextQLR::ComposeArgs args = OneTile(dest, *tile);
  // An unturned quad goes first as a reference. It shares state and texture with the turned one,
  // so both land in one draw, as vertices 0 to 3 and 4 to 7.
  context.Compose(args);
  args.tiles = {tile.get()};
  args.angle = static_cast<float>(M_PI / 2);
  args.centreX = args.centreY = 32;
  context.Compose(args);
  context.FlushPrimitives();
  ASSERT_EQ(recorder_.draws.size(), 1u);
  const auto& v = recorder_.draws[0].vertices;
  // Unturned: axis-aligned corners.
  EXPECT_FLOAT_EQ(v[0].x + 0.5f, 0);
  EXPECT_FLOAT_EQ(v[1].x + 0.5f, 64);
  EXPECT_FLOAT_EQ(v[1].y + 0.5f, 0);
  // A quarter turn takes the top left corner to the top right.
  EXPECT_NEAR(v[4].x + 0.5f, 64, 1e-4);
  EXPECT_NEAR(v[4].y + 0.5f, 0, 1e-4);
  EXPECT_NEAR(v[5].x + 0.5f, 64, 1e-4);
  EXPECT_NEAR(v[5].y + 0.5f, 64, 1e-4);
}

TEST_F(ContextCompose, NoTilesDrawNothing) {
  auto& context = MakeContext(recorder_);
  const int dest[4] = {0, 0, 64, 64};
  ContextQLR::ComposeArgs args;
  args.destRect = dest;
  context.Compose(args);
  context.FlushPrimitives();
  EXPECT_TRUE(recorder_.draws.empty());
}

TEST_F(ContextCompose, ARoundImageIsARotatedFanThatPutsTheStateBack) {
  auto& context = MakeContext(recorder_);
  auto tile = Tile(64, 64);
  const int source[4] = {0, 0, 32, 32}, dest[4] = {100, 100, 140, 140};
  std::vector<ContextQLR::VertexRecord> ring;
  // Nine points for eight segments: the last repeats the first after a full turn and closes the
  // ring.
  for (int i = 0; i <= 8; ++i) {
    const float a = static_cast<float>(i) * static_cast<float>(M_PI) / 4;
    ContextQLR::VertexRecord p{};
    // Positions are offsets in pixels from the centre of the destination, 20 being half its width
    // of 40. The texture coordinates below are on a unit circle and get scaled to the source
    // rectangle.
    p.x = 20 * std::cos(a);
    p.y = 20 * std::sin(a);
    p.u = std::cos(a);
    p.v = std::sin(a);
    ring.push_back(p);
  }
  // Forgets the current state, so that the call has none to go back to.
  context.InvalidateState();
  context.ComposeRoundRotated(tile.get(), source, dest, static_cast<float>(M_PI / 2), 9, ring.data());
  EXPECT_EQ(context.CurrentState(), -1) << "no state before: none after";
  context.FlushPrimitives();
  ASSERT_EQ(recorder_.draws.size(), 1u);
  const auto& v = recorder_.draws[0].vertices;
  // The hub comes first, then the nine ring points.
  ASSERT_EQ(v.size(), 10u);
  EXPECT_FLOAT_EQ(v[0].x + 0.5f, 120);
  // The hub takes the middle of the source rectangle, texel 16 of 64.
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);
  EXPECT_NEAR(v[1].x + 0.5f, 120, 1e-4);  // (20, 0) turned a quarter: (0, 20)
  EXPECT_NEAR(v[1].y + 0.5f, 140, 1e-4);
  // Only positions turn. The first ring point keeps the u of angle 0: the centre 0.25 plus half
  // the source width, 16 / 64.
  EXPECT_FLOAT_EQ(v[1].u, 0.25f + 0.25f);
  EXPECT_EQ(recorder_.draws[0].indices.size(), 8u * 3);

  // The other case: a state is selected beforehand, and drawing the round image must leave it
  // selected.
  context.RestoreState(5);
  context.ComposeRoundRotated(tile.get(), source, dest, 0, 9, ring.data());
  EXPECT_EQ(context.CurrentState(), 5);
}

}  // namespace
