/*
 * Loads the sim's mouse cursors from a text list and draws the current one over the screen.
 * CreateSimCursors drops the old set, then reads one line per cursor; each picture becomes a
 * surface in the display's pixel format and, where the device has textures set up, a set of
 * texture tiles as well. All cursors live in gCursors, which is filled completely or left empty.
 * DrawSimCursor picks an entry by gSimCursorNumber, clips it to the screen and draws it from its
 * tiles if it has them and a render context was passed, else from its surface.
 */
#include "sim/input/SimCursors.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/ProgramState.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "datafile/ImageFile.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/Texture.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/device/TextureTiles.h"
#include "platform/Rect.h"
#include "resmgr/ResMgr.h"
#include "sim/input/SimMouse.h"

namespace {

// Red, the key colour of every cursor picture (0xAABBGGRR).
constexpr uint32_t kKeyColour = 0xFF0000FFu;

constexpr uint32_t kTileFlags = TextureFlags::palettised | TextureFlags::alpha | TextureFlags::chromaKey;

// A cursor's picture as a surface, and on a 3D device also as 8-bit pixels in textures.
struct SimCursor {
  uint16_t width = 0, height = 0, hotX = 0, hotY = 0;
  std::unique_ptr<ImageBuffer> surface;
  std::vector<uint8_t> pixels;
  std::unique_ptr<PaletteHandle> palette;
  std::vector<std::unique_ptr<TextureHandle>> tiles;

  SimCursor() = default;
  SimCursor(SimCursor&&) = default;
  SimCursor& operator=(SimCursor&&) = default;
  // The tiles are released while their palette still exists, since the members are destroyed only
  // after this body. A cursor that never got textures passes a null palette and an empty list.
  ~SimCursor() { FreeTextureTiles(palette.get(), tiles); }
};

std::vector<SimCursor> gCursors;

// Closes the list through the resource manager that opened it, on each way out of
// CreateSimCursors.
struct FileCloser {
  void operator()(FILE* file) const { ResFClose(file); }
};
using CursorFile = std::unique_ptr<FILE, FileCloser>;

// Always answers false, so a caller can log and fail in one return statement.
bool Refused(const char* why, const char* name) {
  LogPrint(LogCat::input, LogLevel::warn, "cursor.dat: %s (%s)", why, name);
  return false;
}

// A picture name stays inside the cursor folder.
bool PlainName(const char* name) {
  // The colon keeps out drive names such as "c:x". Two dots in a row are refused anywhere, even
  // inside a name such as "a..b".
  return std::strpbrk(name, "\\/:") == nullptr && std::strstr(name, "..") == nullptr;
}

bool FillSurface(ImageBuffer& surface, const ImageFile& image, int width, int height) {
  uint32_t table[256];
  const std::vector<uint32_t>& palette = image.Palette();
  // All 256 entries are filled, with colour 0 past the end of a short palette, so no pixel byte
  // can index an unset entry.
  for (size_t i = 0; i < 256; ++i) table[i] = surface.Pixel32toPixel(i < palette.size() ? palette[i] : 0u);
  uint8_t* memory = surface.Lock();
  if (memory == nullptr) return false;
  const size_t bytes = surface.BackDesc().format.BytesPerPixel();
  const std::vector<uint8_t>& pixels = image.Pixels();
  for (int row = 0; row < height; ++row) {
    // The two sides step differently: the surface by its pitch in bytes, the picture by its own
    // width. For a cursor 32 wide cut from a picture 40 wide, row 1 is read from byte 40, so the
    // cursor is the picture's top left corner.
    uint8_t* out = memory + static_cast<ptrdiff_t>(row) * surface.Pitch();
    const uint8_t* in = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(image.Width());
    for (int column = 0; column < width; ++column) std::memcpy(out + column * bytes, &table[in[column]], bytes);
  }
  surface.Unlock();
  return true;
}

// A 3D device whose textures are set up (the sim's display is by the time its input starts).
bool DrawsTextures(const DisplayDevice& device) {
  // Having a context is not enough: the texture code must currently be set up on this same device.
  return device.Context() != nullptr && Texture::CurrentDevice() == device.Context();
}

// The picture's tiles on the device: 0, or the error code after the log line (no tiles kept).
uint32_t MakeCursorTiles(SimCursor& cursor, const ImageFile& image, DisplayDevice& device) {
  uint32_t code = 0;
  try {
    // MakeTextureTiles is given a width and height but no pitch, so the rows are packed here
    // without the picture's surplus columns.
    cursor.pixels.resize(static_cast<size_t>(cursor.width) * cursor.height);
    for (int row = 0; row < cursor.height; ++row) {
      const uint8_t* in = image.Pixels().data() + static_cast<size_t>(row) * static_cast<size_t>(image.Width());
      std::memcpy(cursor.pixels.data() + static_cast<size_t>(row) * cursor.width, in, cursor.width);
    }
    std::vector<uint32_t> entries(image.Palette());
    // Load is told to take 256 entries, so a shorter palette is padded first; otherwise it would
    // be read past its end.
    entries.resize(256, 0u);
    cursor.palette = std::make_unique<PaletteHandle>(device.Context()->DirectDraw().get(), 256);
    cursor.palette->Load(0, 256, entries.data());
    TileLoad load;
    load.single = "Cursor";
    load.tiled = "Cursor - Tile";
    load.flags = kTileFlags;
    load.keyColour = kKeyColour;
    code = MakeTextureTiles(*cursor.palette, cursor.pixels.data(), cursor.width, cursor.height,
                            static_cast<int>(device.GetMaxTextureWidth()), static_cast<int>(device.GetMaxTextureHeight()),
                            load, cursor.tiles);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an error code too, so it shares the log line and clean-up
    // below with a failed tile.
    code = kTileOutOfMemory;
  }
  if (code != 0) {
    LogPrint(LogCat::input, LogLevel::warn, "CreateSimCursors - Error 0x%X (%s)\n", code, TileErrorText(code));
    FreeTextureTiles(cursor.palette.get(), cursor.tiles);
  }
  return code;
}

bool LoadPicture(SimCursor& cursor, const char* name, DisplayDevice& device) {
  if (!PlainName(name)) return Refused("a picture outside the cursor folder", name);
  const std::string path = std::string(kSimCursorFolder) + name;
  ImageFile image;
  image.SetType(ImageFileTypeFromName(name));
  // The steps run in this order and stop at the first failure. An unreadable picture goes to
  // ErrorExit, whereas an unsuitable one is only logged and fails the load.
  if (image.Open(path.c_str()) != 1 || image.ReadAll() != 1 || image.Decode() != ImageResult::ok) {
    ErrorExit("Failed to read bitmap.  CD Error?", 111, "sicursor", kBuildDate);
  }
  // Both pixel copies rely on this check: they read width by height bytes from the picture, one
  // byte per pixel, without testing bounds again.
  if (image.BytesPerPixel() != 1 || image.Width() < cursor.width || image.Height() < cursor.height) {
    return Refused("a picture smaller than its cursor or not of 8 bits", name);
  }
  ImageBuffer::SetupRecord record;
  record.device = &device;
  record.width = cursor.width;
  record.height = cursor.height;
  record.kind = ImageBuffer::kSystemRender;
  record.format = &device.Image().Format();
  cursor.surface = std::make_unique<ImageBuffer>();
  if (!cursor.surface->Setup(record) || !FillSurface(*cursor.surface, image, cursor.width, cursor.height)) {
    return Refused("no surface for the cursor", name);
  }
  cursor.surface->SetChromaKey(kKeyColour);
  // Without textures the surface is enough. With them, a failed tile fails the cursor, and with it
  // the whole set.
  return !DrawsTextures(device) || MakeCursorTiles(cursor, image, device) == 0;
}

bool ReadCursors(FILE* file, DisplayDevice& device) {
  int count = 0;
  if (std::fscanf(file, "%d", &count) != 1) return false;
  // Checked before the resize, where a negative count cast to size_t would ask for an enormous
  // vector.
  if (count < 0 || count > kMaxSimCursors) return Refused("too many cursors", std::to_string(count).c_str());
  gCursors.resize(static_cast<size_t>(count));
  for (SimCursor& cursor : gCursors) {
    char name[64] = {};
    // %63s leaves room for the terminator in name[64] and stops at white space, so a picture name
    // cannot contain a blank. The leading space skips the line break and tab before each line.
    if (std::fscanf(file, " %hu %hu %hu %hu %63s", &cursor.width, &cursor.height, &cursor.hotX, &cursor.hotY, name) != 5) {
      return false;
    }
    if (cursor.width == 0 || cursor.height == 0) return Refused("an empty cursor", name);
    if (!LoadPicture(cursor, name, device)) return false;
  }
  return true;
}

}  // namespace

int CreateSimCursors() { return CreateSimCursors(gDisplayConfig.Device()); }

int CreateSimCursors(DisplayDevice* device) {
  // Done before anything can fail, so an early return never leaves cursors of a previous load
  // behind.
  FreeSimCursors();
  if (device == nullptr) return 1;
  const std::string path = std::string(kSimCursorFolder) + kSimCursorFile;
  const CursorFile file(ResFOpen(path.c_str(), "r"));
  if (file == nullptr) return 0;
  if (!ReadCursors(file.get(), *device)) {
    // Drops the cursors loaded before the failing line too: if the third of five is refused, the
    // first two go as well.
    FreeSimCursors();
    return 0;
  }
  LogPrint(LogCat::input, LogLevel::trace, "CreateSimCursors: %d cursors, drawn from %s", SimCursorCount(),
           DrawsTextures(*device) ? "textures" : "their surfaces");
  return 1;
}

void FreeSimCursors() { gCursors.clear(); }

int SimCursorCount() { return static_cast<int>(gCursors.size()); }

namespace {

void ComposeTiles(ContextQLR& context, const SimCursor& cursor, const platform::Rect& source,
                  const platform::Rect& dest) {
  const int destRect[4] = {dest.left, dest.top, dest.right, dest.bottom};
  const int sourceRect[4] = {source.left, source.top, source.right, source.bottom};
  ContextQLR::ComposeArgs args;
  args.mode = 1;  // keyed
  args.pointSampled = true;
  args.destRect = destRect;
  args.sourceRect = sourceRect;
  args.imageWidth = cursor.width;
  args.imageHeight = cursor.height;
  // The tiles are lent as raw pointers; the cursor still owns them.
  for (const std::unique_ptr<TextureHandle>& tile : cursor.tiles) args.tiles.push_back(tile.get());
  context.StartFrame();
  context.Compose(std::move(args));
  context.FinishFrame();
}

}  // namespace

void DrawSimCursor(ImageBuffer& screen, int screenWidth, int screenHeight, ContextQLR* context) {
  // Read once into a local, so the number checked is the number used as the index.
  const int number = gSimCursorNumber;
  if (number < 0 || number >= SimCursorCount()) return;
  const int x = Program().simMouseX.load(), y = Program().simMouseY.load();
  if (!g_bMouseExclusive && (x == -1 || y == -1)) return;
  const SimCursor& cursor = gCursors[static_cast<size_t>(number)];
  platform::Rect dest{x - cursor.hotX, y - cursor.hotY, x - cursor.hotX + cursor.width, y - cursor.hotY + cursor.height};
  platform::Rect source{0, 0, cursor.width, cursor.height};
  // The source edge moves first because it needs the overhang that the second assignment wipes
  // out. With x 3, hot spot 8 and width 32, dest runs from -5 to 27; source.left becomes 5 and
  // dest.left 0, leaving both 27 wide.
  if (dest.left < 0) source.left -= dest.left, dest.left = 0;
  if (dest.top < 0) source.top -= dest.top, dest.top = 0;
  // On this side the overhang is taken off the source's end: a dest.right of 650 on a screen 640
  // wide shortens the source by 10.
  if (dest.right > screenWidth) source.right -= dest.right - screenWidth, dest.right = screenWidth;
  if (dest.bottom > screenHeight) source.bottom -= dest.bottom - screenHeight, dest.bottom = screenHeight;
  if (dest.Empty() || source.Empty()) return;
  if (context != nullptr && !cursor.tiles.empty()) {
    ComposeTiles(*context, cursor, source, dest);
  } else {
    screen.ComposeTransparent(cursor.surface.get(), source, dest);
  }
}
