// A frame of 50,000 small textured, fogged triangles in 20 state runs at 1024 x 768, drawn by a
// rendering context on the machine's OpenGL (llvmpipe headless), against a minimal hand-written
// GL program that draws the same vertices in the same states into the same target: their frame
// times give the context's overhead. Also the CPU time per triangle of the submission alone.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "HeadlessDisplay.h"
#include "app/PlayerOptions.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/GlContext.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoGpu.h"
#include "platform/video/VideoSurface.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kTriangles = 50000, kRuns = 20, kTexture = 64;
// Four opaque and alpha-tested states of textured, fogged drawing: modulated bilinear,
// modulated keyed, plain bilinear, plain keyed.
constexpr int kStates[4] = {37, 39, 33, 35};
struct RunSetup {
  bool modulate, alphaTest, linear;
};
constexpr RunSetup kRunSetups[4] = {{true, false, true}, {true, true, false}, {false, false, true}, {false, true, false}};

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct World {
  World() : window(OpenHeadlessDisplay(device, kWidth, kHeight)) {
    // Bilinear, as the hand-written program filters: no anisotropy from the player's options.
    gPlayerOptions.TextureOption = 0;
    ImageBuffer::SetupRecord record;
    record.device = &device;
    record.width = kWidth;
    record.height = kHeight;
    record.kind = ImageBuffer::kSystemRender;
    record.format = &platform::video::kFormatX888;
    target.Setup(record);
    MakeTexture();
    MakeTriangles();
  }
  void MakeTexture() {
    platform::video::SurfaceRequest request;
    request.caps = platform::video::Caps::texture;
    request.width = request.height = kTexture;
    request.format = &platform::video::kFormat8888;
    device.Context()->DirectDraw()->CreateSurface(request, texture.surface);
    texture.width = texture.height = kTexture;
    uint8_t* pixels = nullptr;
    texture.surface->Lock(&pixels);
    for (int y = 0; y < kTexture; ++y) {
      for (int x = 0; x < kTexture; ++x) {
        const uint32_t texel = ((x / 8 + y / 8) % 5 == 0 ? 0x00000000u : 0xFF000000u) | static_cast<uint32_t>(x * 4) << 16 |
                               static_cast<uint32_t>(y * 4) << 8 | 0x80;
        std::memcpy(pixels + y * texture.surface->Desc().pitch + 4 * x, &texel, 4);
      }
    }
    texture.surface->Unlock();
  }
  void MakeTriangles() {
    std::mt19937 random(29);
    std::uniform_real_distribution<float> x(0, kWidth - 12), y(0, kHeight - 12), depth(100, 20000), unit(0, 1);
    vertices.resize(static_cast<size_t>(kTriangles) * 3);
    for (int t = 0; t < kTriangles; ++t) {
      const float x0 = x(random), y0 = y(random), d = depth(random);
      const float corner[3][2] = {{0, 0}, {11, 1}, {2, 10}};
      for (int k = 0; k < 3; ++k) {
        ContextQLR::VertexRecord& v = vertices[static_cast<size_t>(t * 3 + k)];
        v = ContextQLR::VertexRecord{x0 + corner[k][0], y0 + corner[k][1], d, 0, unit(random), unit(random), unit(random),
                                     1, corner[k][0] / 11, corner[k][1] / 10, d * 0.001f,
                                     static_cast<uint32_t>(unit(random) * 255) << 24 | 0xFFFFFF};
      }
    }
    for (const auto& v : vertices) pointers.push_back(&v);
  }

  DisplayDevice device;
  std::unique_ptr<platform::Window> window;
  ImageBuffer target;
  TextureHandle texture;
  std::vector<ContextQLR::VertexRecord> vertices;
  std::vector<const ContextQLR::VertexRecord*> pointers;
};

World& TheWorld() {
  static World world;
  return world;
}

void Finish(World& world) {
  platform::video::GlContext::Scope scope(*world.device.Context()->DirectDraw()->Gl());
  glFinish();
}

void DrawWithContext(World& world, ContextQLR& context) {
  context.StartFrame();
  context.Clear(1);
  constexpr int perRun = kTriangles / kRuns;
  for (int run = 0; run < kRuns; ++run) {
    context.RestoreState(kStates[run % 4]);
    context.SelectTexture(&world.texture);
    for (int t = run * perRun; t < (run + 1) * perRun; ++t) {
      context.DrawVertexList(platform::video::Primitive::triangleList, 6, 3, &world.pointers[static_cast<size_t>(t) * 3]);
    }
  }
  context.FinishFrame();
}

void BM_ContextFrame(benchmark::State& state) {
  World& world = TheWorld();
  ContextQLR context;
  context.Setup(&world.target, world.device.Context());
  context.SetScissorRect(0, 0, kWidth, kHeight);
  context.SetState(14, 0xFF806040);
  double cpu = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    DrawWithContext(world, context);
    cpu += ThreadSeconds() - start;
    Finish(world);
  }
  state.counters["cpu_ns_per_triangle"] = cpu * 1e9 / static_cast<double>(state.iterations()) / kTriangles;
  state.counters["draws"] = static_cast<double>(context.DrawCalls()) / static_cast<double>(state.iterations() + 1);
  context.Cleanup();
}
BENCHMARK(BM_ContextFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// A device that takes the calls and draws nothing: what the context itself costs.
class NullDevice final : public platform::video::RenderDevice {
 public:
  using Result = platform::video::Result;
  Result SetRenderState(uint32_t, uint32_t) override { return Result::ok; }
  uint32_t GetRenderState(uint32_t) const override { return 0; }
  Result SetTextureStageState(int, uint32_t, uint32_t) override { return Result::ok; }
  uint32_t GetTextureStageState(int, uint32_t) const override { return 0; }
  Result SetTexture(int, std::shared_ptr<platform::video::Surface>) override { return Result::ok; }
  platform::video::Surface* GetTexture(int) const override { return nullptr; }
  Result BeginStateBlock() override { return Result::ok; }
  Result EndStateBlock(uint32_t* handle) override {
    *handle = ++blocks_;
    return Result::ok;
  }
  Result ApplyStateBlock(uint32_t) override { return Result::ok; }
  Result DeleteStateBlock(uint32_t) override { return Result::ok; }
  Result ValidateDevice(uint32_t* passes) override {
    *passes = 1;
    return Result::ok;
  }
  Result BeginScene() override { return Result::ok; }
  Result EndScene() override { return Result::ok; }
  Result Clear(const platform::Rect*, uint32_t, uint32_t, float) override { return Result::ok; }
  Result GetViewport(platform::video::Viewport* viewport) const override {
    *viewport = platform::video::Viewport{0, 0, kWidth, kHeight, 0, 1};
    return Result::ok;
  }
  Result SetViewport(const platform::video::Viewport&) override { return Result::ok; }
  Result CreateVertexBuffer(const platform::video::VertexBufferDesc& desc,
                            std::unique_ptr<platform::video::VertexBuffer>* made) override {
    *made = std::make_unique<platform::video::VertexBuffer>(desc);
    return Result::ok;
  }
  Result DrawPrimitiveVB(uint32_t, const platform::video::VertexBuffer&, uint32_t, uint32_t) override {
    return Result::ok;
  }
  Result DrawIndexedPrimitiveVB(uint32_t, const platform::video::VertexBuffer&, uint32_t, uint32_t, const uint16_t*,
                                uint32_t) override {
    return Result::ok;
  }

 private:
  uint32_t blocks_ = 0;
};

void BM_SubmitOnly(benchmark::State& state) {
  World& world = TheWorld();
  NullDevice device;
  ContextQLR context;
  context.SetDevice(&device);
  context.Setup(&world.target, world.device.Context());
  context.SetScissorRect(0, 0, kWidth, kHeight);
  for (auto _ : state) DrawWithContext(world, context);
  state.counters["ns_per_triangle"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTriangles,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  context.Cleanup();
}
BENCHMARK(BM_SubmitOnly)->Unit(benchmark::kMillisecond);

// The same vertices converted once into the device's format, uploaded each frame and drawn in
// twenty calls by a program written for exactly these states.
class HandWritten {
 public:
  explicit HandWritten(World& world) : world_(world) {
    const char* vertex = R"(#version 330 core
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 diffuse;
layout(location = 2) in vec4 specular;
layout(location = 3) in vec2 uv;
uniform vec2 size;
out vec4 colour;
out float fog;
out vec2 coordinate;
void main() {
  float w = 1.0 / position.w;
  gl_Position = vec4(((position.xy + 0.5) / size * 2.0 - 1.0) * w, (position.z * 2.0 - 1.0) * w, w);
  colour = diffuse;
  fog = specular.a;
  coordinate = uv;
}
)";
    const char* fragment = R"(#version 330 core
uniform sampler2D image;
uniform int modulate;
uniform int alphaTest;
uniform vec3 fogColour;
in vec4 colour;
in float fog;
in vec2 coordinate;
out vec4 result;
void main() {
  vec4 texel = texture(image, coordinate);
  vec3 rgb = modulate != 0 ? texel.rgb * colour.rgb : texel.rgb;
  if (alphaTest != 0 && texel.a * 255.0 < 0.5) discard;
  result = vec4(mix(fogColour, rgb, fog), texel.a);
}
)";
    platform::video::GlContext::Scope scope(*Gl());
    program_ = platform::video::gpu::CompileProgram(vertex, fragment, nullptr);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 32, reinterpret_cast<void*>(16));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 32, reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    glGenSamplers(2, samplers_);
    for (int i = 0; i < 2; ++i) {
      const GLint filter = i == 0 ? GL_NEAREST : GL_LINEAR;
      glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
    }
    Convert();
  }
  ~HandWritten() {
    platform::video::GlContext::Scope scope(*Gl());
    glDeleteSamplers(2, samplers_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
  }
  void Frame() {
    platform::video::Surface& target = *world_.target.BackSurface();
    platform::video::GlContext::Scope scope(*Gl());
    target.SyncToGpu();
    const auto* texture = world_.texture.surface->SyncToGpu();
    const uint32_t framebuffer = platform::video::gpu::Framebuffer(target.GpuImage(), true);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "size"), kWidth, kHeight);
    glUniform3f(glGetUniformLocation(program_, "fogColour"), 0.25f, 0.375f, 0.5f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->texture);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(converted_.size() * 32), converted_.data(), GL_STREAM_DRAW);
    constexpr int perRun = kTriangles / kRuns;
    const GLint modulate = glGetUniformLocation(program_, "modulate"), alphaTest = glGetUniformLocation(program_, "alphaTest");
    for (int run = 0; run < kRuns; ++run) {
      const RunSetup& setup = kRunSetups[run % 4];
      glUniform1i(modulate, setup.modulate ? 1 : 0);
      glUniform1i(alphaTest, setup.alphaTest ? 1 : 0);
      if (setup.alphaTest) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
      glBindSampler(0, samplers_[setup.linear ? 1 : 0]);
      glDrawArrays(GL_TRIANGLES, run * perRun * 3, perRun * 3);
    }
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.MarkGpuWritten();
    glFinish();
  }

 private:
  platform::video::GlContext* Gl() const { return world_.device.Context()->DirectDraw()->Gl(); }
  // The device's vertices: what the context writes for each of the renderers' vertices.
  void Convert() {
    const float far = 5000.0f;
    for (const auto& v : world_.vertices) {
      ContextQLR::TLVertex t{};
      t.x = v.x - 0.5f;
      t.y = v.y - 0.5f;
      t.z = v.z < far ? (v.z - 1) / (2 * far - 2) : 1 - far / (2 * v.z);
      t.rhw = 0.001f / v.w;
      t.diffuse = 0xFF000000u | static_cast<uint32_t>(v.r * 255) << 16 | static_cast<uint32_t>(v.g * 255) << 8 |
                  static_cast<uint32_t>(v.b * 255);
      t.specular = v.specular;
      t.u = v.u;
      t.v = v.v;
      converted_.push_back(t);
    }
  }

  World& world_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0, samplers_[2] = {};
  std::vector<ContextQLR::TLVertex> converted_;
};

void BM_HandWrittenFrame(benchmark::State& state) {
  HandWritten program(TheWorld());
  for (auto _ : state) program.Frame();
}
BENCHMARK(BM_HandWrittenFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
