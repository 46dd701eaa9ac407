// Scenes drawn by a rendering context on the real 3D device (OpenGL, llvmpipe headless) compared
// with the images a short Python program computes from the same shapes in closed form
// (golden_scene.py): flat and Gouraud triangles, a checkerboard in perspective, vertex fog, a
// keyed texture through the alpha test, blended layers that must come out far to near, lines
// and points. And the runs of a busy scene counted in draw calls.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ContextFixture.h"
#include "ExternalTool.h"
#include "TempFolder.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/VideoDeviceStates.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

using namespace platform::video;

namespace {

// Side of the square target in pixels. The scissor and the 64 x 64 x 4 = 16384 bytes expected from
// the Python program follow it, but the scenes' coordinates are written out for 64.
constexpr int kSize = 64;

struct Rgb {
  int r, g, b;
};

// The added half survives a truncating conversion back: 128 becomes 128.5 / 255, and 255 times
// that truncates to 128 even after a small rounding loss. An input of 255 gives slightly more than
// 1.
float Unit(int value) { return (static_cast<float>(value) + 0.5f) / 255.0f; }
// Red goes into the lowest byte, so {10, 20, 30} becomes 0xFF1E140A. Nothing is masked: a channel
// outside 0 to 255 would spill into its neighbour.
uint32_t Word(Rgb c, int alpha = 255) {
  return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
         static_cast<uint32_t>(alpha) << 24;
}

// DrawVertices is given these floats by address and stride, so the order of the members is a
// memory layout; `unused` keeps red in fifth place.
struct Record {
  float x, y, z, unused, r, g, b, a, u, v;
};

// Draws through a context and writes the same scene for the Python program.
class Scene {
 public:
  Scene(ContextQLR& context, Display& display) : context_(context), display_(display) {
    text_ << "size " << kSize << " " << kSize << "\n";
  }
  std::string Text() const { return text_.str(); }

  void Clear(Rgb c) {
    context_.SetClearColor(Word(c));
    context_.Clear(1);
    text_ << "clear " << c.r << " " << c.g << " " << c.b << "\n";
  }
  struct Corner {
    float x, y;
    Rgb c;
  };
  // The state picks the shading, 0 for flat and 1 for Gouraud, while the text carries all three
  // colours either way.
  void Triangle(bool flat, const Corner (&v)[3]) {
    context_.RestoreState(flat ? 0 : 1);
    Record records[3];
    text_ << "tri " << (flat ? "flat" : "gouraud");
    for (int k = 0; k < 3; ++k) {
      records[k] = Record{v[k].x, v[k].y, 0, 0, Unit(v[k].c.r), Unit(v[k].c.g), Unit(v[k].c.b), 1, 0, 0};
      text_ << "  " << v[k].x << " " << v[k].y << " " << v[k].c.r << " " << v[k].c.g << " " << v[k].c.b;
    }
    text_ << "\n";
    context_.DrawVertices(Primitive::triangleList, 2, 3, records, sizeof(Record));
  }
  // A texture of n x n texels given as 8-bit red, green, blue, alpha, stored in `format`.
  TextureHandle& Texture(int n, const PixelFormat& format, const std::function<uint32_t(int, int)>& rgba) {
    auto handle = std::make_unique<TextureHandle>();
    SurfaceRequest request;
    request.caps = Caps::texture;
    request.width = request.height = n;
    request.format = &format;
    EXPECT_EQ(display_.CreateSurface(request, handle->surface), Result::ok);
    handle->width = handle->height = n;
    uint8_t* pixels = nullptr;
    EXPECT_EQ(handle->surface->Lock(&pixels), Result::ok);
    text_ << "texture " << n << "\n";
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        const uint32_t c = rgba(x, y);
        // The callback's words have red lowest: 0xFF2040E0 is red 224, green 64, blue 32, alpha
        // 255. The text gets these full 8-bit values for a 16-bit surface too.
        const uint32_t r = c & 0xff, g = (c >> 8) & 0xff, b = (c >> 16) & 0xff, a = c >> 24;
        text_ << r << " " << g << " " << b << " " << a << "\n";
        const int32_t pitch = handle->surface->Desc().pitch;
        if (format.bitCount == 32) {
          const uint32_t pixel = a << 24 | r << 16 | g << 8 | b;
          std::memcpy(pixels + y * pitch + 4 * x, &pixel, 4);
        } else {  // 1-5-5-5
          // Five bits are kept of each colour, so 224 is stored as 28, and any alpha but 0 sets
          // the top bit. A colour of 255 becomes 31, the full value of five bits.
          const uint16_t pixel = static_cast<uint16_t>((a != 0 ? 0x8000 : 0) | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
          std::memcpy(pixels + y * pitch + 2 * x, &pixel, 2);
        }
      }
    }
    handle->surface->Unlock();
    // The handles live on the heap, so the reference returned stays good when the vector grows for
    // a later texture.
    textures_.push_back(std::move(handle));
    return *textures_.back();
  }
  struct TexCorner {
    float x, y, w, u, v;
  };
  // The state is restored before the texture is selected, since turning texturing off takes the
  // texture off stage 0. The text gets w alone; the depth given to the context is 1000 times it.
  void TexturedQuad(int state, TextureHandle& texture, const TexCorner (&v)[4]) {
    context_.RestoreState(state);
    context_.SelectTexture(&texture);
    ContextQLR::VertexRecord records[4];
    const ContextQLR::VertexRecord* list[4];
    text_ << "texquad";
    for (int k = 0; k < 4; ++k) {
      // White at full alpha leaves the texel's colour unchanged under modulation, and 255 in the
      // last word's top byte means no fog.
      records[k] = ContextQLR::VertexRecord{v[k].x, v[k].y, 1000 * v[k].w, 0, 1, 1, 1, 1, v[k].u, v[k].v, v[k].w,
                                            0xFFFFFFFFu};
      list[k] = &records[k];
      text_ << "  " << v[k].x << " " << v[k].y << " " << v[k].w << " " << v[k].u << " " << v[k].v;
    }
    text_ << "\n";
    context_.DrawVertexList(Primitive::triangleFan, 6, 4, list);
  }
  struct FogCorner {
    float x, y;
    int fog;  // 255 none to 0 all fog
  };
  void FogQuad(Rgb colour, Rgb fog, const FogCorner (&v)[4]) {
    context_.RestoreState(32);
    context_.SetState(14, Word(fog));
    text_ << "fogcolour " << fog.r << " " << fog.g << " " << fog.b << "\nfogquad " << colour.r << " " << colour.g
          << " " << colour.b;
    ContextQLR::VertexRecord records[4];
    const ContextQLR::VertexRecord* list[4];
    for (int k = 0; k < 4; ++k) {
      // The fog value goes into the top byte, so 0 gives 0x00FFFFFF. The same w of 0.001 at all
      // four corners makes the fog run linearly over the screen.
      records[k] = ContextQLR::VertexRecord{v[k].x, v[k].y, 1000, 0, Unit(colour.r), Unit(colour.g), Unit(colour.b),
                                            1, 0, 0, 0.001f, static_cast<uint32_t>(v[k].fog) << 24 | 0xFFFFFF};
      list[k] = &records[k];
      text_ << "  " << v[k].x << " " << v[k].y << " " << v[k].fog / 255.0;
    }
    text_ << "\n";
    context_.DrawVertexList(Primitive::triangleFan, 6, 4, list);
  }
  // Drawn inside an alpha batch, the rectangles are expected far to near whatever the order of the
  // calls. The text keeps the order of the calls and gives each depth, from which the drawing
  // order can be worked out.
  void BlendedRect(float depth, Rgb c, int alpha, float x0, float y0, float x1, float y1) {
    context_.RestoreState(14);
    const float a = Unit(alpha);
    const Record records[4] = {{x0, y0, depth, 0, Unit(c.r), Unit(c.g), Unit(c.b), a, 0, 0},
                               {x1, y0, depth, 0, Unit(c.r), Unit(c.g), Unit(c.b), a, 0, 0},
                               {x1, y1, depth, 0, Unit(c.r), Unit(c.g), Unit(c.b), a, 0, 0},
                               {x0, y1, depth, 0, Unit(c.r), Unit(c.g), Unit(c.b), a, 0, 0}};
    context_.DrawVertices(Primitive::triangleFan, 2, 4, records, sizeof(Record));
    text_ << "blend " << depth << " " << c.r << " " << c.g << " " << c.b << " " << alpha << " " << x0 << " " << y0
          << " " << x1 << " " << y1 << "\n";
  }
  void Line(float x0, float y0, float x1, float y1, Rgb c) {
    context_.RestoreState(0);
    context_.SetColor(Word(c));
    context_.Draw2DLine(x0, y0, x1, y1);
    text_ << "line " << x0 << " " << y0 << " " << x1 << " " << y1 << " " << c.r << " " << c.g << " " << c.b << "\n";
  }
  void Point(float x, float y, Rgb c) {
    context_.RestoreState(0);
    context_.SetColor(Word(c));
    context_.Draw2DPoint(x, y);
    text_ << "point " << x << " " << y << " " << c.r << " " << c.g << " " << c.b << "\n";
  }

 private:
  ContextQLR& context_;
  Display& display_;
  std::ostringstream text_;
  // Owns the textures until the scene ends. The context is given bare pointers to them and gathers
  // primitives before drawing, so the scene must outlive FinishFrame.
  std::vector<std::unique_ptr<TextureHandle>> textures_;
};

struct Golden {
  const char* name;
  std::function<void(Scene&)> draw;
};

const Golden kScenes[] = {
    {"flat and Gouraud triangles",
     [](Scene& s) {
       s.Clear({10, 20, 30});
       s.Triangle(true, {{4, 4, {200, 40, 40}}, {60, 10, {0, 255, 0}}, {12, 58, {0, 0, 255}}});
       s.Triangle(false, {{30, 20, {255, 0, 0}}, {62, 40, {0, 255, 0}}, {20, 62, {0, 0, 255}}});
     }},
    {"a checkerboard in perspective",
     [](Scene& s) {
       s.Clear({0, 0, 0});
       TextureHandle& checks = s.Texture(8, kFormat8888, [](int x, int y) {
         return (x + y) % 2 == 0 ? 0xFF2040E0u : 0xFFE0C020u;
       });
       // A floor square from view depth 1 (near edge) to 2 (far edge).
       s.TexturedQuad(3, checks, {{18, 28, 2, 0, 0}, {46, 28, 2, 1, 0}, {60, 56, 1, 1, 1}, {4, 56, 1, 0, 1}});
     }},
    {"vertex fog across a quad",
     [](Scene& s) {
       s.Clear({0, 0, 0});
       // Fog runs from none at the left to full at the right: in the middle, at x = 32, the colour
       // is (150, 140, 100), halfway between the two.
       s.FogQuad({240, 200, 40}, {60, 80, 160}, {{4, 8, 255}, {60, 8, 0}, {60, 56, 0}, {4, 56, 255}});
     }},
    {"a keyed texture through the alpha test",
     [](Scene& s) {
       s.Clear({30, 90, 30});
       // Texels where x + y divides by 3 are fully transparent and must show the green ground; the
       // others are red in even columns and magenta in odd ones.
       TextureHandle& keyed = s.Texture(8, kFormat1555, [](int x, int y) {
         if ((x + y) % 3 == 0) return 0x00000000u;
         return x % 2 == 0 ? 0xFF0000FFu : 0xFFFF00FFu;
       });
       s.TexturedQuad(5, keyed, {{16, 16, 1, 0, 0}, {48, 16, 1, 1, 0}, {48, 48, 1, 1, 1}, {16, 48, 1, 0, 1}});
     }},
    {"blended layers drawn far to near",
     [](Scene& s) {
       s.Clear({0, 0, 0});
       // Where all three overlap, far to near gives about (128, 48, 50), with red on top. In the
       // order of these calls it would be about (30, 96, 100), so a missing sort cannot pass.
       s.BlendedRect(500, {255, 0, 0}, 128, 8.5f, 8.5f, 40.5f, 40.5f);     // near, given first
       s.BlendedRect(4000, {0, 0, 255}, 160, 24.5f, 24.5f, 56.5f, 56.5f);  // far
       s.BlendedRect(2000, {0, 255, 0}, 96, 16.5f, 4.5f, 48.5f, 60.5f);    // between
     }},
    {"lines and points",
     [](Scene& s) {
       s.Clear({0, 0, 0});
       s.Line(4, 10, 60, 10, {255, 255, 0});
       s.Line(20, 4, 20, 60, {0, 255, 255});
       s.Point(40, 40, {255, 0, 255});
       s.Point(50, 30, {255, 255, 255});
     }},
};

class ContextGolden : public ContextFixture, public testing::WithParamInterface<int> {};

TEST_P(ContextGolden, MatchesTheImageComputedFromTheShapes) {
  const Golden& golden = kScenes[GetParam()];
  auto target = RenderBuffer(kSize, kSize, kFormatX888);
  ASSERT_TRUE(target->IsReady());
  ContextQLR context;
  ASSERT_TRUE(context.Setup(target.get(), device_.Context()));
  context.SetScissorRect(0, 0, kSize, kSize);
  context.StartFrame();
  ASSERT_TRUE(context.ZAttached()) << "the display's Z buffer moves to the target";
  context.StartAlphaBatch();
  Scene scene(context, *device_.Context()->DirectDraw());
  golden.draw(scene);
  context.FinishFrame();

  TempFolder folder;
  testsupport::WriteText(folder / "scene.txt", scene.Text());
  const std::string expected =
      testsupport::RunTool("python3 '" + std::string(GOLDEN_SCENE_SCRIPT) + "' '" + (folder / "scene.txt") + "'");
  // The exact length also catches a program that printed nothing or an error, and it keeps the
  // indexing below inside the string.
  ASSERT_EQ(expected.size(), static_cast<size_t>(kSize * kSize * 4)) << golden.name;

  const uint8_t* pixels = target->Lock();
  ASSERT_NE(pixels, nullptr);
  int wrong = 0, certain = 0;
  std::ostringstream report;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const size_t at = static_cast<size_t>((y * kSize + x) * 4);
      // The first three bytes are red, green and blue. The fourth is 0 where the program does not
      // vouch for the pixel, which is then not compared.
      if (expected[at + 3] == 0) continue;
      ++certain;
      uint32_t pixel = 0;
      std::memcpy(&pixel, pixels + y * target->Pitch() + 4 * x, 4);
      const int got[3] = {static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
                          static_cast<int>(pixel & 0xff)};
      for (int c = 0; c < 3; ++c) {
        // char may be signed, and 200 would then read as -56, hence the cast. A channel may be off
        // by 3: 128 against 131 passes, against 132 it does not.
        if (std::abs(got[c] - static_cast<uint8_t>(expected[at + static_cast<size_t>(c)])) > 3) {
          // The break makes a pixel count once however many channels differ; the first eight are
          // printed and the rest only counted.
          if (++wrong <= 8) {
            report << " (" << x << "," << y << ") drawn " << got[0] << " " << got[1] << " " << got[2] << ", expected "
                   << int(static_cast<uint8_t>(expected[at])) << " " << int(static_cast<uint8_t>(expected[at + 1]))
                   << " " << int(static_cast<uint8_t>(expected[at + 2])) << ";";
          }
          break;
        }
      }
    }
  }
  target->Unlock();
  context.Cleanup();
  // More than 2048 of the 4096 pixels must have been compared; otherwise a program that marked
  // nearly all of them uncertain would let a wrong picture pass.
  EXPECT_GT(certain, kSize * kSize / 2) << golden.name << ": most pixels are certain";
  EXPECT_EQ(wrong, 0) << golden.name << ":" << report.str();
}

INSTANTIATE_TEST_SUITE_P(Scenes, ContextGolden, testing::Range(0, static_cast<int>(std::size(kScenes))));

using ContextRuns = ContextFixture;

// A run ends at a change of state and where the vertex buffer is full: 30,000 vertices fill the
// buffer once, so one run is cut where it restarts.
TEST_F(ContextRuns, ManySmallTrianglesInEightStatesTakeOneDrawPerRun) {
  // The buffer holds 16383 vertices, or 5461 triangles. Four runs put 5000 in it; the fifth fits
  // 461 more and is cut, and its other 789 go with the last three runs into the restarted buffer,
  // 4539 in all. Eight runs and one cut make nine draws.
  auto target = RenderBuffer(256, 256, kFormatX888);
  ContextQLR context;
  ASSERT_TRUE(context.Setup(target.get(), device_.Context()));
  context.SetScissorRect(0, 0, 256, 256);
  context.StartFrame();
  const int states[8] = {0, 1, 2, 3, 6, 7, 10, 12};
  const uint64_t before = context.DrawCalls();
  const uint32_t discards = context.VertexBuffer()->DiscardCount();
  for (int run = 0; run < 8; ++run) {
    context.RestoreState(states[run]);
    for (int i = 0; i < 1250; ++i) {
      const float x = static_cast<float>((i * 37) % 250), y = static_cast<float>((i * 91) % 250);
      const Record tri[3] = {{x, y, 100, 0, 1, 0, 0, 1, 0, 0},
                             {x + 4, y, 100, 0, 0, 1, 0, 1, 1, 0},
                             {x, y + 4, 100, 0, 0, 0, 1, 1, 0, 1}};
      context.DrawVertices(Primitive::triangleList, 6, 3, tri, sizeof(Record));
    }
  }
  context.FinishFrame();
  // The first lock at the buffer's start discards too.
  const uint32_t restarts = context.VertexBuffer()->DiscardCount() - discards - 1;
  EXPECT_EQ(restarts, 1u);
  EXPECT_EQ(context.DrawCalls() - before, 8u + restarts);
  context.Cleanup();
}

}  // namespace
