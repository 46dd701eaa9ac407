/*
 * Decodes a picture of one-byte palette indices, keeps the indices and the palette in memory, and
 * shows them letterboxed on the back buffer. A picture comes in through Read or Take, Prepare then
 * builds either textures or an image buffer, and DrawFrame or DrawOnce clears, draws and presents.
 * Draw picks its way by what Prepare left behind, so without a Prepare only the black screen and
 * any text appear. The indices stay the same from frame to frame, and only the palette applied to
 * them changes. Release undoes all of it and also runs before each new picture is taken.
 */
#include "sim/cockpit/SplashScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/Version.h"
#include "app/log/LogFile.h"
#include "datafile/ImageFile.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/render/Display2D.h"
#include "graphics/render/FontTable.h"
#include "graphics/render/Render2D.h"
#include "sim/cockpit/Letterbox.h"
#include "sim/cockpit/instruments/CPLitImage.h"

SplashScreen gSplashScreen;

namespace {

constexpr const char* kArtFolder = "art\\ckptart\\";
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kTextColour = 0xFF00FFFFu;
constexpr float kTextY = -0.85f;
constexpr int kPaletteEntries = 256;
constexpr int kProgressEntries = kSplashFrames * kSplashGroupSize;  // 160

// The type comes from the file name alone, so a name with no known image type is turned down
// before any open is tried.
bool OpensAsImage(const std::string& path, ImageFile& image) {
  image.SetType(ImageFileTypeFromName(path.c_str()));
  return image.Type() != ImageType::none && image.Open(path.c_str()) == 1;
}

}  // namespace

// Both arrays must hold 256 entries. Frame 2 keeps entries 64 to 95 as painted, so entry 70 is
// copied and entry 40 is dimmed.
void SplashFramePalette(const uint32_t* palette, int frame, uint32_t* out) {
  const int first = frame * kSplashGroupSize, end = first + kSplashGroupSize;
  for (int i = 0; i < kPaletteEntries; ++i) {
    const bool kept = i >= kProgressEntries || (i >= first && i < end);
    // One shift halves all the channels at once, and the mask drops the bits that slid in from the
    // neighbouring byte: 0xFFC08040 shifts to 0x7FE04020 and becomes 0x00604020. The top byte of a
    // dimmed entry ends as 0.
    out[i] = kept ? palette[i] : (palette[i] >> 1) & 0x7E7E7Eu;
  }
}

// Read counts on the common path being the last entry: it jumps to that entry by position and
// spares it the height rule.
std::vector<std::string> SplashCandidates(const char* name, int backWidth, const std::string& cockpit,
                                          const std::string& variant) {
  char path[3][512];
  std::snprintf(path[0], sizeof path[0], "%sRes_%d\\%s\\%s\\Common\\%s", kArtFolder, backWidth, cockpit.c_str(),
                variant.c_str(), name);
  // snprintf cuts a path that would pass 511 characters instead of writing beyond the array.
  std::snprintf(path[1], sizeof path[1], "%sRes_%d\\Common\\%s", kArtFolder, backWidth, name);
  std::snprintf(path[2], sizeof path[2], "%sCommon\\%s", kArtFolder, name);
  return {path[0], path[1], path[2]};
}

SplashScreen::SplashScreen() = default;
SplashScreen::~SplashScreen() { Release(); }

bool SplashScreen::Read(const char* name, bool loading, int backWidth, int backHeight, const std::string& cockpit,
                        const std::string& variant) {
  // Dropping the old picture first means that a failed read leaves nothing loaded, not the
  // previous picture.
  Release();
  const std::vector<std::string> candidates = SplashCandidates(name, backWidth, cockpit, variant);
  for (size_t i = 0; i < candidates.size(); ++i) {
    ImageFile image;
    // Only a candidate that does not open passes the search on to the next one. One that opens but
    // cannot be decoded to one-byte pixels with a palette ends the search as a failure.
    if (!OpensAsImage(candidates[i], image)) continue;
    if (image.ReadAll() != 1 || image.Decode() != ImageResult::ok || image.BytesPerPixel() != 1 ||
        !image.HasPalette()) {
      break;
    }
    // A resolution folder's loading picture must fit the screen; the common one is taken as is.
    if (loading && i + 1 < candidates.size() && image.Height() > backHeight) {
      // With three candidates this sets i to 1, and the loop's increment makes it 2, the common
      // picture. The second resolution folder is therefore skipped when the first one's picture is
      // too tall.
      i = candidates.size() - 2;
      continue;
    }
    const int width = image.Width(), height = image.Height();
    Take(width, height, image.TakePixels(), image.TakePalette());
    // Take clears source_, so the path can only be stored after it.
    source_ = candidates[i];
    return true;
  }
  LogError(kSplashReadFailure, __LINE__, "splash", kBuildDate);
  return false;
}

// The vectors arrive by value, so the Release here cannot touch them. Rows are expected width
// bytes apart without padding, and a picture with too few pixels or a size below 1 leaves nothing
// loaded.
void SplashScreen::Take(int width, int height, std::vector<uint8_t> pixels, std::vector<uint32_t> palette) {
  Release();
  if (width < 1 || height < 1 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  palette_ = std::move(palette);
  // A longer table is cut to 256 as well, so every possible pixel byte is a valid index into the
  // palette.
  palette_.resize(kPaletteEntries, 0u);  // a GIF's colour table may hold fewer entries
  source_.clear();
}

void SplashScreen::Prepare(ImageBuffer* back, bool throughDevice) {
  if (!Loaded() || back == nullptr) return;
  if (throughDevice) {
    CreateSplashTextures(back);
    return;
  }
  ImageBuffer::SetupRecord record;
  record.device = back->Device();
  record.width = width_;
  record.height = height_;
  record.kind = ImageBuffer::kSystemRender;
  // Sharing the back buffer's format is what lets StretchInto copy pixels as raw bytes without
  // converting them.
  record.format = &back->Format();
  auto buffer = std::make_unique<ImageBuffer>();
  // A buffer that fails its setup is dropped here and buffer_ stays null, which makes Draw return
  // without drawing.
  if (!buffer->Setup(record)) return;
  buffer_ = std::move(buffer);
  FillBuffer(palette_.data());
  buffer_->SetChromaKey(palette_[0]);
}

// A return of 0 does not prove that textures exist, since it is also the answer when no picture is
// loaded or the back buffer has no device or context.
uint32_t SplashScreen::CreateSplashTextures(ImageBuffer* back) {
  DisplayDevice* device = back != nullptr ? back->Device() : nullptr;
  if (!Loaded() || device == nullptr || device->Context() == nullptr) return 0;
  const int maxW = static_cast<int>(device->GetMaxTextureWidth()), maxH = static_cast<int>(device->GetMaxTextureHeight());
  uint32_t code = 0;
  try {
    devicePalette_ = std::make_unique<PaletteHandle>(device->Context()->DirectDraw().get(), kPaletteEntries);
    TileLoad load;
    load.single = "Splash";
    load.tiled = "Splash - Tile";
    load.flags = kLitFlagsOpaque;
    load.deferUpload = load.keepCallersBuffer = true;
    code = MakeTextureTiles(*devicePalette_, pixels_.data(), width_, height_, maxW, maxH, load, textures_);
  } catch (const std::bad_alloc&) {
    code = kTileOutOfMemory;
  }
  if (code != 0) {
    LogPrint(LogCat::general, LogLevel::warn, "Create Splash screen - Error 0x%X (%s)\n", code, TileErrorText(code));
    return code;
  }
  devicePalette_->Load(0, kPaletteEntries, palette_.data());
  return 0;
}

void SplashScreen::ClearScreen(Render2D* renderer) {
  if (renderer == nullptr) return;
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  renderer->StartFrame();
  renderer->SetBackground(kBlack);
  renderer->ClearFrame(1);
  renderer->FinishFrame();
}

void SplashScreen::FillBuffer(const uint32_t* palette) {
  if (buffer_ == nullptr) return;
  uint32_t table[kPaletteEntries];
  // Converting the 256 entries once spares a conversion per pixel; the loops below only look
  // colours up.
  for (int i = 0; i < kPaletteEntries; ++i) table[i] = buffer_->Pixel32toPixel(palette[i]);
  uint8_t* memory = buffer_->Lock();
  if (memory == nullptr) return;
  const size_t bytes = buffer_->BackDesc().format.BytesPerPixel();
  for (int row = 0; row < height_; ++row) {
    // Rows are stepped by the buffer's pitch, which can be larger than the width times the pixel
    // size.
    uint8_t* out = memory + static_cast<ptrdiff_t>(row) * buffer_->Pitch();
    const uint8_t* in = pixels_.data() + static_cast<size_t>(row) * static_cast<size_t>(width_);
    for (int column = 0; column < width_; ++column) std::memcpy(out + column * bytes, &table[in[column]], bytes);
  }
  buffer_->Unlock();
}

void SplashScreen::ComposeTextures(Render2D* renderer, ImageBuffer* back) {
  platform::Rect source, dest;
  if (textures_.empty() || renderer == nullptr || !ComputeLetterbox(width_, height_, back->Width(), back->Height(), &source, &dest)) {
    return;
  }
  const int rect[4] = {dest.left, dest.top, dest.right, dest.bottom};
  ContextQLR::ComposeArgs args;
  args.destRect = rect;
  args.imageWidth = width_;
  args.imageHeight = height_;
  for (const std::unique_ptr<TextureHandle>& texture : textures_) args.tiles.push_back(texture.get());
  args.scale = 1.0f;
  // Screen pixels per picture pixel: a source 800 wide shown 1600 wide gives 2.0.
  args.pixelScale = static_cast<float>(dest.Width()) / static_cast<float>(source.Width());
  renderer->Context().Compose(std::move(args));
}

void SplashScreen::Draw(Render2D* renderer, ImageBuffer* back, const uint32_t* palette) {
  // Textures win over the image buffer. Their palette is reloaded even without a renderer, though
  // nothing is composed then.
  if (!textures_.empty()) {
    devicePalette_->Load(0, kPaletteEntries, palette);
    if (renderer == nullptr) return;
    renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
    renderer->StartFrame();
    ComposeTextures(renderer, back);
    renderer->FinishFrame();
    return;
  }
  if (buffer_ == nullptr) return;
  platform::Rect source, dest;
  if (!ComputeLetterbox(width_, height_, back->Width(), back->Height(), &source, &dest)) return;
  FillBuffer(palette);
  StretchInto(back, source, dest);
}

// The image buffer stretched onto the back buffer, nearest pixel (both are in the back buffer's
// format). Done here rather than by the device's stretching blit, which left the display's later
// 3D frames drawn into a corner of the screen.
void SplashScreen::StretchInto(ImageBuffer* back, const platform::Rect& source, const platform::Rect& dest) {
  const uint8_t* in = buffer_->Lock(nullptr, false);
  if (in == nullptr) return;
  uint8_t* out = back->Lock();
  // The first lock is already held here and has to be given back when the second one fails.
  if (out == nullptr) return buffer_->Unlock();
  const size_t bytes = back->BackDesc().format.BytesPerPixel();
  const int64_t dw = dest.Width(), dh = dest.Height();
  for (int64_t y = 0; y < dh; ++y) {
    // Multiplying before dividing keeps the result inside the source: for 600 rows shown on 1200,
    // y = 1199 gives row 599. An empty destination never reaches the division, as the loop does
    // not run.
    const int64_t sy = source.top + y * source.Height() / dh;
    const uint8_t* row = in + sy * buffer_->Pitch();
    uint8_t* to = out + (dest.top + y) * back->Pitch() + static_cast<int64_t>(dest.left) * static_cast<int64_t>(bytes);
    for (int64_t x = 0; x < dw; ++x) {
      const int64_t sx = source.left + x * source.Width() / dw;
      std::memcpy(to + x * static_cast<int64_t>(bytes), row + sx * static_cast<int64_t>(bytes), bytes);
    }
  }
  back->Unlock();
  buffer_->Unlock();
}

void SplashScreen::DrawFrame(Render2D* renderer, ImageBuffer* back, int frame) {
  if (frame < 0 || frame >= kSplashFrames) {
    LogError("Bad frame requested for the splash screen", __LINE__, "splash", kBuildDate);
    return;
  }
  if (back == nullptr) return;
  ClearScreen(renderer);
  LogPrint(LogCat::graphics, LogLevel::notice, "SplashScreenUpdate(%d)", frame);
  if (Loaded()) {
    // Each frame palette is made afresh from the untouched palette_, so the dimming does not build
    // up over the frames.
    uint32_t framePalette[kPaletteEntries];
    SplashFramePalette(palette_.data(), frame, framePalette);
    Draw(renderer, back, framePalette);
  }
  // The screen is presented even with no picture loaded, and is then plain black if there was a
  // renderer to clear it.
  Present(back);
}

void SplashScreen::DrawOnce(Render2D* renderer, ImageBuffer* back, const char* text, int font) {
  if (back == nullptr) return;
  ClearScreen(renderer);
  if (Loaded()) Draw(renderer, back, palette_.data());
  if (renderer != nullptr && text != nullptr && text[0] != '\0') {
    // The font and the colour are shared with other drawing, so both are noted here and put back
    // after the text. A negative font number keeps the current font.
    const int previous = gFontTable.currentFont;
    const uint32_t colour = renderer->GetColor();
    renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
    renderer->StartFrame();
    if (font >= 0) Display2D::SetFont(font);
    renderer->SetColor(kTextColour);
    renderer->TextTopCentre(0.0f, kTextY, text);
    renderer->SetColor(colour);
    renderer->FinishFrame();
    Display2D::SetFont(previous);
  }
  Present(back);
}

void SplashScreen::Present(ImageBuffer* back) { back->SwapBuffers(false); }

// Works on an empty object and may be called repeatedly. The textures are detached while both they
// and the palette still exist, then destroyed before the palette they used.
void SplashScreen::Release() {
  if (devicePalette_ != nullptr) {
    for (const std::unique_ptr<TextureHandle>& texture : textures_) devicePalette_->DetachFromTexture(texture.get());
  }
  textures_.clear();
  devicePalette_.reset();
  if (buffer_ != nullptr) buffer_->Cleanup();
  buffer_.reset();
  pixels_.clear();
  // Clearing alone keeps the vector's memory; this asks for it to be given back.
  pixels_.shrink_to_fit();
  palette_.clear();
  width_ = height_ = 0;
  source_.clear();
}

void ReleaseSplashScreen() { gSplashScreen.Release(); }
