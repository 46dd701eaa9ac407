// Copies of a 1024 x 768 16-bit image buffer (keyed and stretched) against a plain memcpy of the
// same bytes, and presents of a 1024 x 768 display (upload and draw) on the machine's OpenGL.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "HeadlessDisplay.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Display {
  Display() : window(OpenHeadlessDisplay(device, kWidth, kHeight)) {}
  std::unique_ptr<ImageBuffer> Buffer(int width, int height) {
    auto buffer = std::make_unique<ImageBuffer>();
    buffer->Setup(&device, width, height, ImageBuffer::kOffscreen);
    uint8_t* pixels = buffer->Lock();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint16_t value = static_cast<uint16_t>((x * 31 + y * 17) % 7 == 0 ? 0xF81F : x ^ y);
        std::memcpy(pixels + y * buffer->Pitch() + 2 * x, &value, 2);
      }
    }
    buffer->Unlock();
    buffer->SetChromaKey(0x00FF00FF);
    return buffer;
  }
  DisplayDevice device;
  HeadlessWindow window;
};

Display& TheDisplay() {
  static Display display;
  return display;
}

void Pixels(benchmark::State& state) {
  state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                                                  benchmark::Counter::kIsRate);
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> from(size_t{kWidth} * kHeight * 2, 1), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  Pixels(state);
}
BENCHMARK(BM_Memcpy);

void BM_ComposePlain(benchmark::State& state) {
  auto source = TheDisplay().Buffer(kWidth, kHeight), dest = TheDisplay().Buffer(kWidth, kHeight);
  for (auto _ : state) dest->Compose(source.get(), {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight});
  Pixels(state);
}
BENCHMARK(BM_ComposePlain);

void BM_ComposeKeyed(benchmark::State& state) {
  auto source = TheDisplay().Buffer(kWidth, kHeight), dest = TheDisplay().Buffer(kWidth, kHeight);
  for (auto _ : state) dest->ComposeTransparent(source.get(), {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight});
  Pixels(state);
}
BENCHMARK(BM_ComposeKeyed);

void BM_ComposeStretched(benchmark::State& state) {
  // 640 x 480 stretched to fill 1024 x 768: the figure counts destination pixels.
  auto source = TheDisplay().Buffer(640, 480), dest = TheDisplay().Buffer(kWidth, kHeight);
  for (auto _ : state) dest->Compose(source.get(), {0, 0, 640, 480}, {0, 0, kWidth, kHeight});
  Pixels(state);
}
BENCHMARK(BM_ComposeStretched);

void BM_Present(benchmark::State& state) {
  ImageBuffer& screen = TheDisplay().device.Image();
  for (auto _ : state) {
    // The whole back buffer changes every frame, so every present uploads all of it.
    uint8_t* pixels = screen.Lock();
    pixels[0] ^= 1;
    screen.Unlock();
    screen.SwapBuffers(false);
  }
  state.counters["presents/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Present)->UseRealTime();

}  // namespace
