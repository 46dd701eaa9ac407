// Relighting 64 tiles of 256 x 256 texels attached to one palette handle (PaletteHandle::Load
// converts every tile's palette indices into its 32-bit surface again), against a plain
// 8-to-32-bit table loop over the same texels: the texels per second of both give the
// conversion's overhead. The upload of the converted tiles to the GPU is timed apart.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "HeadlessDisplay.h"
#include "app/PlayerOptions.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/Texture.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/GlContext.h"
#include "platform/video/VideoDevice3D.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

namespace {

constexpr int kTiles = 64, kSide = 256;
constexpr int64_t kTexels = int64_t{kTiles} * kSide * kSide;

struct World {
  World() : window(OpenHeadlessDisplay(device, 640, 480)) {
    // 32-bit tiles: the device offers x888 only, which the base format takes.
    device.Context()->Device()->SetTextureFormats({platform::video::kFormatX888});
    gPlayerOptions.MapValue = 1;
    Texture::SetupForDevice(device.Context(), "textures");
    palette = std::make_unique<PaletteHandle>(device.Context()->DirectDraw().get(), 256);
    std::mt19937 random(5);
    for (int p = 0; p < 2; ++p) {
      for (uint32_t& entry : entries[p]) entry = static_cast<uint32_t>(random()) | 0xFF000000u;
    }
    palette->Load(0, 256, entries[0].data());
    texels.resize(kTiles);
    for (int t = 0; t < kTiles; ++t) {
      texels[t].resize(static_cast<size_t>(kSide * kSide));
      for (uint8_t& texel : texels[t]) texel = static_cast<uint8_t>(random());
      auto handle = std::make_unique<TextureHandle>();
      palette->AttachToTexture(handle.get());
      handle->Create("bench", 0x80, 8, kSide, kSide, 0, 0);
      handle->Load(0, texels[t].data(), false, true, kSide);
      tiles.push_back(std::move(handle));
    }
    plain.assign(kTiles, std::vector<uint32_t>(static_cast<size_t>(kSide * kSide), 0));
  }

  DisplayDevice device;
  HeadlessWindow window;
  std::unique_ptr<PaletteHandle> palette;
  std::array<std::array<uint32_t, 256>, 2> entries{};
  std::vector<std::vector<uint8_t>> texels;
  std::vector<std::unique_ptr<TextureHandle>> tiles;
  std::vector<std::vector<uint32_t>> plain;  // as many 32-bit tiles, written by the plain loop
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_RelightAttachedTiles(benchmark::State& state) {
  World& world = TheWorld();
  int flip = 0;
  for (auto _ : state) {
    world.palette->Load(0, 256, world.entries[static_cast<size_t>(flip ^= 1)].data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTexels);
  state.SetLabel("texels");
}
BENCHMARK(BM_RelightAttachedTiles)->Unit(benchmark::kMillisecond);

void BM_PlainTableLoop(benchmark::State& state) {
  World& world = TheWorld();
  int flip = 0;
  for (auto _ : state) {
    uint32_t table[256];
    std::memcpy(table, world.entries[static_cast<size_t>(flip ^= 1)].data(), sizeof table);
    for (int t = 0; t < kTiles; ++t) {
      const std::vector<uint8_t>& tile = world.texels[static_cast<size_t>(t)];
      uint32_t* out = world.plain[static_cast<size_t>(t)].data();
      for (size_t i = 0; i < tile.size(); ++i) out[i] = table[tile[i]];
      benchmark::DoNotOptimize(out);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTexels);
  state.SetLabel("texels");
}
BENCHMARK(BM_PlainTableLoop)->Unit(benchmark::kMillisecond);

// What reaches the GPU after a relight: every tile's surface, changed on the CPU, uploaded.
void BM_UploadRelitTiles(benchmark::State& state) {
  World& world = TheWorld();
  platform::video::GlContext& gl = *world.device.Context()->DirectDraw()->Gl();
  platform::video::GlContext::Scope scope(gl);
  for (const auto& tile : world.tiles) tile->surface->SyncToGpu();
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& tile : world.tiles) {
      uint8_t* pixels = nullptr;
      tile->surface->Lock(&pixels);
      tile->surface->Unlock();
    }
    state.ResumeTiming();
    for (const auto& tile : world.tiles) tile->surface->SyncToGpu();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * kTexels);
  state.SetLabel("texels");
}
BENCHMARK(BM_UploadRelitTiles)->Unit(benchmark::kMillisecond);

}  // namespace
