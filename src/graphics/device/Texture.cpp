/*
 * Reads square, palette-indexed image files into memory and makes device textures from them.
 * SetupForDevice must come first: it fills the module state with the folder, device, capabilities
 * and formats that loading and creation draw on. LoadImage then gives an object its texels and
 * palette, and CreateTexture turns them into a TextureHandle. The texels and the handle can be
 * freed separately, and the palette reference is given up once neither is left.
 */
#include "graphics/device/Texture.h"

#include <memory>

#include "app/ConfigVars.h"
#include "app/crash/DebugPointers.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "datafile/ImageFile.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DeviceRecords.h"
#include "graphics/device/Palette.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/RenderOptions.h"
#include "graphics/device/TextureFormats.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/VideoDevice3D.h"

namespace {

constexpr const char* kSource = "Tex";
constexpr size_t kMaxPath = 255;  // with the terminator

// One set for all textures. The capabilities are a copy, so they do not depend on the context's
// record staying alive.
struct TextureModule {
  std::string path;
  DXContext* device = nullptr;
  DXContext* paletteDevice = nullptr;
  std::unique_ptr<D3DDeviceDesc> caps;
  TextureFormatSet formats;
};

// Built on first call, so it is ready even when used during the start-up of another source file's
// globals.
TextureModule& Module() {
  static TextureModule module;
  return module;
}

// The palette of an indexed image that came without one: a grey ramp.
std::vector<uint32_t> GreyRamp() {
  // Entry 128 is 0xFF808080; with equal channels the red-blue order makes no difference.
  std::vector<uint32_t> entries(256);
  for (uint32_t i = 0; i < 256; ++i) entries[i] = 0xFF000000u | i << 16 | i << 8 | i;
  return entries;
}

}  // namespace

void Texture::SetupForDevice(DXContext* context, const char* path) {
  TextureModule& module = Module();
  const std::string folder = path != nullptr ? path : "";
  // Counts the terminator, so 254 characters is the longest folder accepted; the backslash added
  // below is not part of the check.
  if (folder.size() + 1 > kMaxPath) ErrorExit("Texture path name overflow!", __LINE__, kSource, kBuildDate);
  module.path = folder;
  // LoadImage appends file names directly, so the folder must end in a backslash. A null or empty
  // path becomes a single backslash.
  if (module.path.empty() || module.path.back() != '\\') module.path += '\\';
  module.device = context;
  module.paletteDevice = context;
  // Cleared before the early return, so a setup without a usable context does not keep the
  // previous device's capabilities or formats.
  module.caps.reset();
  module.formats = TextureFormatSet{};
  if (context == nullptr || context->m_pD3DHWDeviceDesc == nullptr) return;
  module.caps = std::make_unique<D3DDeviceDesc>(*context->m_pD3DHWDeviceDesc);
  if (const platform::video::Device3D* device = context->Device()) {
    module.formats = ChooseTextureFormats(device->EnumTextureFormats(), PlayerTextureDepth());
  }
}

// The folder and the chosen formats stay. With no palette device, Palette::Activate does nothing
// from here on.
void Texture::CleanupForDevice() {
  TextureModule& module = Module();
  module.paletteDevice = nullptr;
  module.device = nullptr;
  module.caps.reset();
}

bool Texture::IsSetup() { return Module().device != nullptr; }
const std::string& Texture::TexturePath() { return Module().path; }
DXContext* Texture::CurrentDevice() { return Module().device; }
DXContext* Texture::PaletteDevice() { return Module().paletteDevice; }
const D3DDeviceDesc* Texture::DeviceCaps() { return Module().caps.get(); }
const TextureFormatSet& Texture::Formats() { return Module().formats; }

Texture::Texture() = default;

Texture::~Texture() {
  // The handle goes before the palette, which it may be attached to.
  handle.reset();
  image.clear();
  FreePalette();
}

// Size, texels, palette and chroma colour are set only after every check has passed, so a failed
// load leaves them as they were; the flags may already have gained bits.
bool Texture::LoadImage(const char* fileName, uint32_t extraFlags, bool prefixWithPath) {
  flags |= extraFlags;
  const std::string name = prefixWithPath ? TexturePath() + fileName : std::string(fileName);
  // Each failure names the file: "Failed texture open (sun5.apl)".
  const auto fail = [&name](const char* message, const std::string& why = "") {
    const std::string text = std::string(message) + " (" + name + (why.empty() ? "" : ": " + why) + ")";
    LogError(text.c_str(), __LINE__, kSource, kBuildDate);
    return false;
  };
  ImageFile file;
  const int type = ImageFileTypeFromName(name.c_str());
  if (type == ImageType::none) return fail("Unrecognized image type");
  if (type == ImageType::apl) flags |= TextureFlags::alpha;
  file.SetType(type);
  if (file.Open(name.c_str()) != 1) return fail("Failed texture open", "missing or empty");
  if (file.ReadAll() != 1) return fail("Failed texture read", "the file cannot be read whole");
  if (const int decoded = file.Decode(); decoded != ImageResult::ok) {
    return fail("Failed texture read", "the image cannot be decoded, error " + std::to_string(decoded));
  }
  if (file.Width() != file.Height()) return fail("Texture isn't square");
  // Texels are palette indices: a picture of colours has none to give.
  if (file.BytesPerPixel() != 1) return fail("Texture isn't palettised");
  size = file.Width();
  const bool hasPalette = file.HasPalette();
  std::vector<uint32_t> entries = hasPalette ? file.TakePalette() : GreyRamp();
  // Palette::Setup reads 256 entries, so a shorter palette is filled up with zeros and a longer
  // one is cut. This also makes entries[0] valid on the next line.
  entries.resize(256);
  chromaColour = hasPalette ? entries[0] : 0xFFFF0000u;
  image = file.TakePixels();
  // A palette set before loading is shared: it gains a reference and the file's own colours are
  // dropped, except that the chroma colour still comes from the file.
  if (palette != nullptr) {
    palette->AddRef();
  } else {
    palette = new Palette();
    palette->Setup(entries.data());
  }
  return true;
}

// Takes one of two routes: 8-bit texels through the palette's handle when the texture is flagged
// palettised and has a readable palette, otherwise a 32-bit texture created with no flags. Any
// earlier handle is dropped first, even if creation then fails.
bool Texture::CreateTexture(const char* name) {
  handle.reset();
  if (palette != nullptr && !DebugIsBadReadPtr(palette, sizeof(Palette)) && (flags & TextureFlags::palettised) != 0) {
    if (palette->Handle() == nullptr) palette->Activate(palette->Entries());
    // Activate makes no handle without a palette device, so this is where creation fails before
    // SetupForDevice or after CleanupForDevice.
    if (palette->Handle() == nullptr) return false;
    handle = std::make_unique<TextureHandle>();
    // Attached before Create and Load, so that the texture already knows its palette when the
    // texels arrive.
    palette->Handle()->AttachToTexture(handle.get());
    if (!handle->Create(name, flags, 8, size, size, 0, g_nMipMapCount)) return false;
    // Without an image in memory the texture is created but left unfilled, and that counts as
    // success.
    if (HasImage()) return handle->Load(chromaColour, image.data(), false, false, size);
    return true;
  }
  handle = std::make_unique<TextureHandle>();
  if (!handle->Create(name, 0, 32, size, size, 0, 0)) return false;
  return handle->Load(chromaColour, HasImage() ? image.data() : nullptr);
}

bool Texture::LoadAndCreate(const char* fileName, uint32_t extraFlags) {
  if (!LoadImage(fileName, extraFlags, true)) return false;
  CreateTexture(fileName);
  return true;
}

// Works only while the texels are still in memory; after FreeImage it returns false.
bool Texture::ReloadTexels() {
  if (handle == nullptr || !HasImage()) return false;
  return handle->Load(chromaColour, image.data(), false, false, size);
}

void Texture::FreeImage() {
  image.clear();
  // clear() keeps the allocation; this asks for the memory itself to be given back.
  image.shrink_to_fit();
  // A live handle still draws through the palette, so the reference is kept until FreeTexture,
  // which makes the mirrored check on the image.
  if (handle == nullptr) FreePalette();
}

void Texture::FreeTexture() {
  handle.reset();
  if (!HasImage()) FreePalette();
}

void Texture::FreePalette() {
  if (palette == nullptr) return;
  // Release only counts and drops the device palette; whoever brings the count to 0 deletes the
  // object. The pointer is cleared in either case, so a second call does nothing.
  if (palette->Release() == 0) delete palette;
  palette = nullptr;
}
