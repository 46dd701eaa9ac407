// The menus' image blits on a 1024 x 768 image into a 1024 x 768 surface (plain 16-bit, keyed
// 16-bit, palette, translucent), the zoomed blit of an output at scale 250 and a 1024 x 768
// run-length animation frame, in Mpixel/s beside a memcpy of the surface's bytes in the same run.
// Read the ratios to the memcpy: the machine is shared.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ui/resources/C_AnimList.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/ColorTables.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UISurface.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr size_t kPixels = size_t{kWidth} * kHeight;
constexpr uint16_t kKey = 0xF81F;

// Call this after the loop, when iterations() holds the final count. kIsRate divides by the
// measured time: 1000 passes in 0.5 s are 786.432 million pixels, shown as about 1573.
void Pixels(benchmark::State& state) {
  state.counters["Mpixel/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPixels / 1e6, benchmark::Counter::kIsRate);
}

// A surface of the menus' size; `extra` pixels at each row's end make its pitch wider than it.
struct Surface {
  explicit Surface(int extra = 0) : pixels(static_cast<size_t>(kWidth + extra) * kHeight, 0x4321) {
    // The surface points into `pixels`, so the vector must not be resized nor the object copied
    // while the surface is in use. With extra = 16 the pitch is 1040 pixels for a width of 1024.
    surface = {pixels.data(), kWidth + extra, kWidth, kHeight};
  }
  std::vector<uint16_t> pixels;
  UISurface surface;
};

// An image entry of its own holder file.
struct Image {
  Image(bool palette, bool transparent) {
    UI_SetScreenMasks(0xF800, 0x07E0, 0x001F);
    UI_BuildColorTables();
    file.SetColorShifts(11, 6, 0);
    file.SetTransparentColor(kKey);
    ResRecord record = ResRecord::Image(ResFlag::kPixels16, kWidth, kHeight);
    std::vector<uint16_t> block;
    if (palette) {
      // Two 8-bit indices share a word, so 393,216 words of indices come first and the 256 colours
      // follow. The palette offset below counts bytes, hence kPixels and not half of it.
      block.assign(kPixels / 2 + 256, 0);
      auto* indices = reinterpret_cast<uint8_t*>(block.data());
      // 1024 is a multiple of 256, so without the row term all rows would be alike; with it row 0
      // starts 0, 7, 14 and row 1 starts 1, 8, 15.
      for (size_t i = 0; i < kPixels; ++i) indices[i] = static_cast<uint8_t>((i * 7 + i / kWidth) % 256);
      for (int c = 0; c < 256; ++c) block[kPixels / 2 + static_cast<size_t>(c)] = static_cast<uint16_t>(c * 257);
      // Plain assignment drops kPixels16, so it has to come before the transparent bit is or-ed
      // in.
      record.flags = ResFlag::kPalette;
      record.paletteCount = 256;
      record.paletteOffset = static_cast<uint32_t>(kPixels);
    } else {
      // Keyed pixels at 0, 13, 26 and so on cut the image into spans of at most 12 opaque ones.
      // The product wraps at 16 bits and also meets the key by itself, first at i = 2049.
      for (size_t i = 0; i < kPixels; ++i) block.push_back(i % 13 == 0 ? kKey : static_cast<uint16_t>(i * 31));
    }
    if (transparent) record.flags |= ResFlag::kTransparent;
    entry = file.HoldImage(1, record, std::move(block), true);
  }
  C_ResFile file;
  C_ResEntry* entry = nullptr;
};

void BM_Memcpy(benchmark::State& state) {
  std::vector<uint16_t> from(kPixels, 1);
  Surface to;
  for (auto _ : state) {
    std::memcpy(to.pixels.data(), from.data(), kPixels * sizeof(uint16_t));
    // Makes the compiler treat the written pixels as observed, so that it cannot drop the copies.
    benchmark::ClobberMemory();
  }
  Pixels(state);
}
BENCHMARK(BM_Memcpy);

template <bool kPalette, bool kTransparent, int kExtra>
void BM_Blit(benchmark::State& state) {
  Image image(kPalette, kTransparent);
  Surface surface(kExtra);
  for (auto _ : state) {
    image.entry->Blit(&surface.surface, 0, 0, kWidth, kHeight, 0, 0);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}
BENCHMARK(BM_Blit<false, false, 0>)->Name("BM_BlitOpaque16");
// The 16 spare pixels leave gaps between the target's rows, so the image cannot go over as one
// block of memory.
BENCHMARK(BM_Blit<false, false, 16>)->Name("BM_BlitOpaque16RowByRow");
BENCHMARK(BM_Blit<false, true, 0>)->Name("BM_BlitKeyed16");
BENCHMARK(BM_Blit<true, false, 0>)->Name("BM_BlitPalette");
BENCHMARK(BM_Blit<true, true, 0>)->Name("BM_BlitPaletteKeyed");

template <bool kPalette, bool kTransparent>
void BM_Translucent(benchmark::State& state) {
  Image image(kPalette, kTransparent);
  Surface surface;
  for (auto _ : state) {
    // The surface is not refilled between passes: from the second pass on, each blit lands on the
    // result of the one before.
    image.entry->BlitTranslucent(&surface.surface, 0, 0, kWidth, kHeight, 0, 0, 60, 40);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}
BENCHMARK(BM_Translucent<false, false>)->Name("BM_Translucent16");
BENCHMARK(BM_Translucent<false, true>)->Name("BM_Translucent16Keyed");
BENCHMARK(BM_Translucent<true, false>)->Name("BM_TranslucentPalette");

// An output in a window that fills the surface.
struct OutputInWindow {
  OutputInWindow() {
    window.Setup(1, 0, kWidth, kHeight);
    window.SetFlagBitOff(C_BIT_REMOVE);
    owner.SetParentWindow(&window);
    output.SetOwner(&owner);
  }
  // Each member is handed by address to the next, so the order matters: destruction runs
  // backwards, and the output goes before its owner and the window.
  C_Window window;
  C_Base owner;
  O_Output output;
};

void BM_ZoomedAtScale250(benchmark::State& state) {
  Image image(true, false);
  Surface surface;
  OutputInWindow in;
  in.output.SetScaledImage(image.entry);
  // The rectangle runs from 100, 100 to 356, 292, which is 256 x 192; the reported rate still
  // counts the full 1024 x 768 for each draw.
  in.output.SetViewRect({100, 100, 100 + kWidth / 4, 100 + kHeight / 4});
  in.output.SetScale(250);
  const platform::Rect clip{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    in.output.Draw(&surface.surface, &clip);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}
BENCHMARK(BM_ZoomedAtScale250);

// Each row: 64 literal pixels, a run of 512, 64 skipped, 384 literal; then the next row.
ANIM_RES RunLengthAnimation() {
  std::vector<uint16_t> words;
  for (int y = 0; y < kHeight; ++y) {
    words.push_back(64);
    for (int i = 0; i < 64; ++i) words.push_back(static_cast<uint16_t>(y * 64 + i));
    // The count sits in the low twelve bits, below the operation's bits, so it must stay under
    // 4096. The four counts of a row must add up to kWidth: 64 + 512 + 64 + 384 = 1024.
    words.push_back(0x1000 | 512);
    words.push_back(static_cast<uint16_t>(y));
    words.push_back(0x2000 | 64);
    words.push_back(384);
    for (int i = 0; i < 384; ++i) words.push_back(static_cast<uint16_t>(i * 3 + y));
    words.push_back(0x4001);
  }
  words.push_back(0x8000);
  ANIM_RES anim;
  const auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) anim.data.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // The header takes 32 bytes: these 8, three 32-bit values, 8 more bytes and the stream's size.
  // All values go in low byte first, whatever the host's byte order.
  anim.data.assign(8, 0);
  put32(kWidth);
  put32(kHeight);
  put32(1);
  anim.data.insert(anim.data.end(), {1, 0, 2, 0, 0, 0, 0, 0});
  // The size covers the stream alone, in bytes: 454 words a row for 768 rows and the closing word
  // make 348,673 words, or 697,346 bytes.
  put32(static_cast<uint32_t>(words.size() * 2));
  for (const uint16_t w : words) {
    anim.data.push_back(static_cast<uint8_t>(w));
    anim.data.push_back(static_cast<uint8_t>(w >> 8));
  }
  return anim;
}

void BM_RunLengthFrame(benchmark::State& state) {
  ANIM_RES anim = RunLengthAnimation();
  Surface surface;
  OutputInWindow in;
  // The output is given the address of `anim`, which is declared before `in` and therefore
  // outlives it.
  in.output.SetAnim(&anim);
  const platform::Rect clip{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    in.output.Draw(&surface.surface, &clip);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}
BENCHMARK(BM_RunLengthFrame);

}  // namespace
