/*
 * Keeps reference-counted terrain images and turns them into device textures only when they are
 * drawn. Setup builds the table of sets and tiles, Request counts a tile's slots and reads missing
 * images, Select makes the texture and its set's palette, and Release frees what nobody holds any
 * more. Relight reloads the palettes in use when the light colour changes. The lock guards slots
 * and palettes, while image files are read outside it, so a ticket tells LoadSlot whether its
 * result is still wanted.
 */
#include "graphics/terrain/TextureDB.h"

#include <cstdio>

#include "app/ConfigVars.h"
#include "app/DisplayOptions.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "datafile/ImageFile.h"
#include "datafile/RawFile.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/RenderOptions.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/terrain/TerrainPalette.h"
#include "platform/desktop/MessageBox.h"

namespace {

constexpr const char* kSource = "TerrTex";
constexpr size_t kMaxFolder = 260;  // with the terminator

[[noreturn]] void Fatal(const char* format, const std::string& what) {
  char text[600];
  std::snprintf(text, sizeof text, format, what.c_str());
  ErrorExit(text, __LINE__, kSource, kBuildDate);
}

// Integer arithmetic: 1920 x 1080 gives 1440, because 4320 is less than 5760, while 1280 x 1024
// keeps 1280.
int EffectiveWidthOf(int width, int height) { return height * 4 < width * 3 ? height * 4 / 3 : width; }

// The first character an image name of a resolution takes; 0 keeps the stored name.
char ResolutionLetter(int effectiveWidth, int resolution) {
  if (resolution >= 2) return 0;
  if (effectiveWidth < 1280) return resolution == 0 ? 'L' : 'M';
  if (effectiveWidth < 1600) return 'M';
  return resolution == 0 ? 'M' : 0;
}

// Finds the first record of the type, steps n records on and compares only the record it lands on,
// so records of one type must lie next to each other. With types 3, 5, 5, 7, type 5 and n = 1 give
// index 2; n = 2 lands on the 7 and gives null. Type 0 matches any record and counts from the
// start.
template <class Record>
const Record* NthOfType(const std::vector<Record>& records, int type, int n) {
  if (n < 0) return nullptr;
  size_t at = 0;
  if (type != 0) {
    while (at < records.size() && records[at].type != type) ++at;
  }
  at += static_cast<size_t>(n);
  if (at >= records.size()) return nullptr;
  if (type != 0 && records[at].type != type) return nullptr;
  return &records[at];
}

}  // namespace

TextureDB::TextureDB() = default;

TextureDB::~TextureDB() { Cleanup(); }

int TextureDB::Setup(DXContext* device, const char* folder) {
  Cleanup();
  const std::string given = folder != nullptr ? folder : "";
  // Leaves room for the backslash added below and the terminator: 258 + 1 + 1 = 260.
  if (given.size() + 1 >= kMaxFolder) ErrorExit("Texture path name overflow!", __LINE__, kSource, kBuildDate);
  folder_ = given;
  if (folder_.empty() || folder_.back() != '\\') folder_ += '\\';
  lastLight_[0] = lastLight_[1] = lastLight_[2] = 0.0f;
  device_ = device;
  override_ = nullptr;
  loadedSetCount_ = 0;
  loadedTextureCount_ = 0;
  activeTextureCount_ = 0;
  reportedBadId_ = false;
  setUp_ = true;

  // No sets exist yet, so this only stores the current light, which Select uses for palettes made
  // before the next time update.
  Relight();
  TheTimeManager.RegisterTimeUpdateCB(&TextureDB::TimeUpdateCallback, this);

  const std::string path = folder_ + "Texture.BIN";
  std::vector<uint8_t> bytes;
  // A read that fails but still delivered bytes goes on to the decoder, which judges what is
  // there.
  if (!ReadRawFile(path.c_str(), bytes) && bytes.empty()) ErrorExit("Can't open Texture.BIN", __LINE__, kSource, kBuildDate);
  TextureBinFile file;
  std::string fault;
  // Either failure leaves `file.sets` empty, so the code below builds an empty table and ids are
  // then refused as unknown.
  switch (DecodeTextureBin(bytes.data(), bytes.size(), file, &fault)) {
    case TextureBinResult::noSetCount:
      platform::ShowMessageBox("Proceeding with Empty List", path + ":  Couldn't read texture list.",
                               platform::MessageBoxIcon::kWarning);
      break;
    case TextureBinResult::badRecord:
      platform::ShowMessageBox("Proceeding with Empty List", path + ":  " + fault, platform::MessageBoxIcon::kWarning);
      break;
    case TextureBinResult::ok: break;
  }
  kept_ = file.kept;
  sets_ = std::vector<Set>(file.sets.size());
  for (size_t s = 0; s < sets_.size(); ++s) {
    sets_[s].defaultType = file.sets[s].defaultType;
    sets_[s].tiles.resize(file.sets[s].tiles.size());
    for (size_t t = 0; t < sets_[s].tiles.size(); ++t) {
      TerrainTileRecord& record = file.sets[s].tiles[t];
      Tile& tile = sets_[s].tiles[t];
      tile.name = std::move(record.name);
      tile.areas = std::move(record.areas);
      tile.paths = std::move(record.paths);
    }
  }
  // Taken once per Setup: the image names follow this width until the next Setup, even if the
  // display options change.
  effectiveWidth_ = EffectiveWidthOf(gDisplayOptions.DispWidth, gDisplayOptions.DispHeight);
  return 1;
}

void TextureDB::Cleanup() {
  if (!setUp_) return;
  // The callback holds a pointer to this object, so it goes before the table is torn down.
  TheTimeManager.ReleaseTimeUpdateCB(&TextureDB::TimeUpdateCallback, this, false);
  {
    // Declared before the guard on purpose: locals are destroyed in reverse order, so the lock is
    // let go first and the textures and palettes are destroyed after it. Release relies on the
    // same order.
    Freed freed;
    std::lock_guard guard(lock_);
    for (Set& set : sets_) {
      for (Tile& tile : set.tiles) {
        for (int r = kResolutions - 1; r >= 0; --r) {
          Slot& slot = tile.slots[static_cast<size_t>(r)];
          // Slots are freed here whatever their reference count. One still loading has neither
          // texture nor image and is simply reset.
          if (slot.handle != nullptr || !slot.image.empty()) FreeSlot(set, slot, freed);
          slot = Slot{};
        }
      }
    }
    sets_.clear();
  }
  device_ = nullptr;
  override_ = nullptr;
  if (activeTextureCount_ != 0 || loadedTextureCount_ != 0 || loadedSetCount_ != 0) {
    LogPrint(LogCat::graphics, LogLevel::trace,
             "TextureDB::Cleanup - ActiveTextureCount = %d, LoadedTextureCount = %d, LoadedSetCount = %d",
             activeTextureCount_.load(), loadedTextureCount_.load(), loadedSetCount_.load());
  }
  setUp_ = false;
}

const TextureDB::Tile* TextureDB::TileOf(int id) const {
  const Id at = Split(id);
  // The sign is tested on the id itself, because the masks in Split would turn a negative id into
  // fields that look valid. For example, 0x2135 splits into tile 5, set 19 and resolution 2. The
  // resolution is left for the caller to check.
  if (id < 0 || at.set >= SetCount()) return nullptr;
  const Set& set = sets_[static_cast<size_t>(at.set)];
  if (at.tile >= static_cast<int>(set.tiles.size())) return nullptr;
  return &set.tiles[static_cast<size_t>(at.tile)];
}

bool TextureDB::ValidId(int id, const char* who) const {
  if (TileOf(id) != nullptr && Split(id).resolution < kResolutions && id <= 0xFFFF) return true;
  // The exchange lets only the first bad id since Setup reach the log, even when several threads
  // meet one at once.
  if (!reportedBadId_.exchange(true)) {
    LogPrint(LogCat::graphics, LogLevel::warn, "TextureDB::%s - texture id 0x%X is not in the database", who,
             static_cast<unsigned>(id));
  }
  return false;
}

std::string TextureDB::ImagePath(int set, int tile, int resolution) const {
  if (set < 0 || set >= SetCount() || tile < 0 || tile >= TileCount(set)) return {};
  std::string name = sets_[static_cast<size_t>(set)].tiles[static_cast<size_t>(tile)].name;
  // Below an effective width of 1280, a tile named HTILE.PCX is read from LTILE.PCX at resolution
  // 0, MTILE.PCX at 1 and HTILE.PCX at 2.
  if (const char letter = ResolutionLetter(effectiveWidth_, resolution); letter != 0 && !name.empty()) name[0] = letter;
  return folder_ + name;
}

// Works in two steps: under the lock it counts the references and marks the slots that were not
// held, then it reads their images without the lock, so drawing need not wait for the disk.
void TextureDB::Request(int id) {
  std::array<uint32_t, kResolutions> tickets{};
  std::array<bool, kResolutions> wanted{};
  TextureHandle* override = nullptr;
  const Id at = Split(id);
  {
    std::lock_guard guard(lock_);
    if (!ValidId(id, "Request")) return;
    Tile& tile = sets_[static_cast<size_t>(at.set)].tiles[static_cast<size_t>(at.tile)];
    for (int r = at.resolution; r >= 0; --r) {
      Slot& slot = tile.slots[static_cast<size_t>(r)];
      // Only the step from 0 to 1 starts a load; a further request for a held or loading slot just
      // adds a reference.
      if (slot.refCount++ != 0) continue;
      wanted[static_cast<size_t>(r)] = true;
      // An overridden slot counts as loaded at once but has no image, and it is left out of the
      // set and texture counts; FreeSlot treats it apart for that reason.
      if (override_ != nullptr) {
        slot.handle = override_;
        slot.overridden = true;
        slot.state = State::loaded;
      } else {
        slot.state = State::loading;
        // A slot released and requested again while its image is being read gets a new ticket, so
        // the earlier read is recognised as stale.
        tickets[static_cast<size_t>(r)] = ++slot.ticket;
      }
    }
    override = override_;
  }
  if (override != nullptr) return;
  for (int r = at.resolution; r >= 0; --r) {
    if (wanted[static_cast<size_t>(r)]) LoadSlot(Id{at.set, at.tile, r}, tickets[static_cast<size_t>(r)]);
  }
}

// Reads and decodes the image outside the lock; it is taken only when the slot still waits for
// this load.
void TextureDB::LoadSlot(const Id& at, uint32_t ticket) {
  const std::string path = ImagePath(at.set, at.tile, at.resolution);
  ImageFile file;
  file.SetType(ImageFileTypeFromName(path.c_str()));
  if (file.Open(path.c_str()) != 1) Fatal("Failed to open %s", path);
  // Pixels must be single bytes, since they index the set's 256-entry palette. An image that
  // cannot be read ends the program instead of leaving a gap.
  if (file.ReadAll() != 1 || file.Decode() != ImageResult::ok || file.BytesPerPixel() != 1) {
    Fatal("Failed to read terrain %s", path);
  }
  std::vector<uint32_t> palette = file.TakePalette();
  // A shorter palette is filled up with zeros, so that the copy of 256 entries below stays in
  // range.
  palette.resize(256);
  const int width = file.Width(), height = file.Height();
  std::vector<uint8_t> image = file.TakePixels();

  std::lock_guard guard(lock_);
  if (at.set >= SetCount() || at.tile >= TileCount(at.set)) return;  // cleaned up meanwhile
  Set& set = sets_[static_cast<size_t>(at.set)];
  Slot& slot = set.tiles[static_cast<size_t>(at.tile)].slots[static_cast<size_t>(at.resolution)];
  // The result is dropped when the slot was requested anew, released, or is no longer loading; the
  // counts below then stay untouched.
  if (slot.ticket != ticket || slot.refCount <= 0 || slot.state != State::loading) return;
  slot.image = std::move(image);
  slot.width = width;
  slot.height = height;
  slot.state = State::loaded;
  // The first image to arrive gives the set its palette. Palettes of later images are ignored, so
  // the images of a set must be drawn for the same one.
  if (!set.hasPalette) {
    std::copy(palette.begin(), palette.begin() + 256, set.palette.begin());
    set.hasPalette = true;
    ++loadedSetCount_;
  }
  // Counts loaded images of the set, not requests, and is matched by the decrement in FreeSlot.
  ++set.refCount;
  ++loadedTextureCount_;
}

// Undoes a Request of the same id, resolution by resolution. An id of resolution 2 gives back
// three references, so releasing with another resolution than was requested unbalances the lower
// slots.
void TextureDB::Release(int id) {
  Freed freed;
  std::lock_guard guard(lock_);
  if (!ValidId(id, "Release")) return;
  const Id at = Split(id);
  Set& set = sets_[static_cast<size_t>(at.set)];
  Tile& tile = set.tiles[static_cast<size_t>(at.tile)];
  for (int r = at.resolution; r >= 0; --r) {
    Slot& slot = tile.slots[static_cast<size_t>(r)];
    if (slot.refCount <= 0) continue;
    if (--slot.refCount == 0) FreeSlot(set, slot, freed);
  }
}

void TextureDB::FreeSlot(Set& set, Slot& slot, Freed& freed) {
  // The override texture belongs to someone else, so it is only forgotten, never put in `freed`. A
  // slot still loading skips both branches: its state is reset and LoadSlot discards the image
  // when it comes.
  if (slot.overridden) {
    slot.handle = nullptr;
    slot.overridden = false;
  } else if (slot.state == State::loaded) {
    if (slot.handle != nullptr) {
      // Its set's palette lets go of it here, under the lock (the palette may go on another thread).
      if (slot.handle->palette != nullptr) slot.handle->palette->DetachFromTexture(slot.handle);
      freed.textures.emplace_back(slot.handle);
      slot.handle = nullptr;
      --activeTextureCount_;
    }
    slot.image.clear();
    slot.image.shrink_to_fit();
    --loadedTextureCount_;
    if (--set.refCount == 0) {
      // The move leaves the handle null and the flag is cleared, so the next image loaded supplies
      // the palette and the next Select makes a new handle.
      freed.palettes.push_back(std::move(set.paletteHandle));
      set.hasPalette = false;
      --loadedSetCount_;
    }
  }
  slot.state = State::unloaded;
}

std::array<uint32_t, 256> TextureDB::RelitPalette(const Set& set) const {
  // Lights a copy: the set keeps its unlit colours, so repeated relights do not build on each
  // other. The night lights go in afterwards so that they are not dimmed.
  std::array<uint32_t, 256> lit = RelitTerrainPalette(set.palette, lightColour_);
  if (g_bTerrainNightLighting && lightLevel_ < 0.5f) AddNightLights(lit, nightVision_);
  return lit;
}

bool TextureDB::Select(ContextQLR* context, int id) {
  std::lock_guard guard(lock_);
  if (!ValidId(id, "Select")) return false;
  const Id at = Split(id);
  Set& set = sets_[static_cast<size_t>(at.set)];
  Slot& slot = set.tiles[static_cast<size_t>(at.tile)].slots[static_cast<size_t>(at.resolution)];
  if (slot.state != State::loaded) return false;
  if (slot.handle == nullptr) {
    // The palette is lit, loaded and attached before the handle gets its 8-bit pixels, so their
    // colours are known by then. Later tiles of the set attach to the same palette.
    if (set.paletteHandle == nullptr) {
      set.paletteHandle =
          std::make_unique<PaletteHandle>(device_ != nullptr ? device_->DirectDraw().get() : nullptr, 256);
      const std::array<uint32_t, 256> lit = RelitPalette(set);
      set.paletteHandle->Load(0, 256, lit.data());
    }
    auto* handle = new TextureHandle();
    set.paletteHandle->AttachToTexture(handle);
    handle->Create("TextureDB", PlayerMipMappedTerrain() ? 0x81 : 0x80, 8, slot.width, slot.height,
                   g_bEnableStaticTerrainTextures ? 2 : 0, g_nMipMapCountTerrain);
    handle->Load(0, slot.image.data(), false, true, slot.width);
    slot.handle = handle;
    ++activeTextureCount_;
  }
  if (context != nullptr) context->SelectTexture(slot.handle);
  return true;
}

void TextureDB::RestoreAll() {
  std::lock_guard guard(lock_);
  for (Set& set : sets_) {
    for (Tile& tile : set.tiles) {
      for (Slot& slot : tile.slots) {
        if (slot.handle != nullptr) slot.handle->RestoreLost();
      }
    }
  }
}

void TextureDB::Relight() {
  const TimeOfDayLight light = CurrentTimeOfDayLight();
  std::lock_guard guard(lock_);
  nightVision_ = light.nightVision;
  if (light.nightVision) {
    lightLevel_ = kNightVisionGreen;
    lightColour_[0] = 0.0f;
    lightColour_[1] = kNightVisionGreen;
    lightColour_[2] = 0.0f;
  } else {
    lightLevel_ = light.Level();
    lightColour_[0] = light.red;
    lightColour_[1] = light.green;
    lightColour_[2] = light.blue;
  }
  // An unchanged colour ends here, since reloading palettes converts every texture attached to
  // them. The level and the night-vision flag are already stored by then.
  if (lightColour_[0] == lastLight_[0] && lightColour_[1] == lastLight_[1] && lightColour_[2] == lastLight_[2]) return;
  LogPrint(LogCat::graphics, LogLevel::notice, "Relight near %d sets textures %g %g %g != %g %g %g", SetCount(),
           lightColour_[0], lightColour_[1], lightColour_[2], lastLight_[0], lastLight_[1], lastLight_[2]);
  std::copy(lightColour_, lightColour_ + 3, lastLight_);
  for (Set& set : sets_) {
    // A set without a handle has not been drawn yet; Select will light its palette with the colour
    // stored above.
    if (set.paletteHandle == nullptr) continue;
    const std::array<uint32_t, 256> lit = RelitPalette(set);
    set.paletteHandle->Load(0, 256, lit.data());
  }
}

void TextureDB::TimeUpdateCallback(void* self) { static_cast<TextureDB*>(self)->Relight(); }

// The resolution bits of the id play no part. The pointer leads into the tile's own list, so it
// must not be kept past Cleanup or another Setup.
const TerrainPath* TextureDB::GetPath(int id, int type, int n) const {
  const Tile* tile = TileOf(id);
  return tile != nullptr ? NthOfType(tile->paths, type, n) : nullptr;
}

const TerrainArea* TextureDB::GetArea(int id, int type, int n) const {
  const Tile* tile = TileOf(id);
  return tile != nullptr ? NthOfType(tile->areas, type, n) : nullptr;
}

uint8_t TextureDB::GetDefaultType(int id) const {
  // Only the set is checked, so a tile index the set does not have still gets the set's type.
  const int set = Split(id).set;
  if (id < 0 || set >= SetCount()) return 0;
  return static_cast<uint8_t>(sets_[static_cast<size_t>(set)].defaultType & 0xFF);
}

void TextureDB::SetOverrideTexture(TextureHandle* handle) {
  std::lock_guard guard(lock_);
  // Affects slots requested for the first time from now on. Slots already held keep their image or
  // the earlier override until their last release, so an override texture must outlive the slots
  // that use it.
  override_ = handle;
}

int TextureDB::TileCount(int set) const {
  return set >= 0 && set < SetCount() ? static_cast<int>(sets_[static_cast<size_t>(set)].tiles.size()) : 0;
}

int TextureDB::ReferenceCount(int id) const {
  std::lock_guard guard(lock_);
  const Tile* tile = TileOf(id);
  const int r = Split(id).resolution;
  // TileOf does not check the resolution, which can be up to 15, so it is tested here before it
  // indexes the three slots.
  return tile != nullptr && r < kResolutions ? tile->slots[static_cast<size_t>(r)].refCount : 0;
}

bool TextureDB::HasImage(int id) const {
  std::lock_guard guard(lock_);
  const Tile* tile = TileOf(id);
  const int r = Split(id).resolution;
  // False for an overridden slot even though it counts as loaded, because no image is read for it.
  return tile != nullptr && r < kResolutions && !tile->slots[static_cast<size_t>(r)].image.empty();
}

TextureHandle* TextureDB::HandleOf(int id) const {
  std::lock_guard guard(lock_);
  const Tile* tile = TileOf(id);
  const int r = Split(id).resolution;
  return tile != nullptr && r < kResolutions ? tile->slots[static_cast<size_t>(r)].handle : nullptr;
}

PaletteHandle* TextureDB::SetPalette(int set) const {
  std::lock_guard guard(lock_);
  // Null until a tile of the set is first selected, and again once the set's last image is freed.
  return set >= 0 && set < SetCount() ? sets_[static_cast<size_t>(set)].paletteHandle.get() : nullptr;
}
