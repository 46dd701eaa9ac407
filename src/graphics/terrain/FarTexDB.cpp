/*
 * Serves the far terrain tiles as textures, reading each image from FarTiles.RAW while someone
 * holds a reference to it. Request counts a reference and loads the image on the first one, Select
 * makes a texture handle from the pool when the tile is first drawn, and Release drops both with
 * the last reference. All handles are attached to one palette, so Relight changes the light of
 * every tile by reloading that palette alone. The lock guards the tile records and is not held
 * during file reads, so each load carries a ticket that shows whether its result is still wanted.
 */
#include "graphics/terrain/FarTexDB.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/crash/DebugPointers.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "datafile/RawFile.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/PaletteHandle.h"
#include "graphics/device/RenderOptions.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/terrain/FarTilesFile.h"
#include "graphics/terrain/TerrainErrors.h"
#include "graphics/terrain/TerrainPalette.h"
#include "platform/desktop/MessageBox.h"

namespace {
constexpr const char* kSource = "fartex";
constexpr int kPoolStart = 16;
}  // namespace

FarTexDB::FarTexDB() = default;

FarTexDB::~FarTexDB() { Cleanup(); }

int FarTexDB::Setup(DXContext* device, const char* folder) {
  Cleanup();
  // With the last light at zero, the Relight at the end of Setup sees any light but black as a
  // change and fills the new palette handle.
  lastLight_[0] = lastLight_[1] = lastLight_[2] = 0.0f;
  device_ = device;
  loadedCount_ = 0;
  activeCount_ = 0;
  reportedBadId_ = false;
  folder_ = folder != nullptr ? folder : "";

  const std::string palettePath = folder_ + "FarTiles.PAL";
  std::vector<uint8_t> bytes;
  const bool read = ReadRawFile(palettePath.c_str(), bytes);
  // Saved at once, since the decoding and string building that follow may overwrite errno.
  const int error = errno;
  int32_t tileCount = 0;
  std::string fault;
  const FarTilesResult decoded = DecodeFarTilesPalette(bytes.data(), bytes.size(), palette_, tileCount, &fault);
  if (!read) {
    TerrainFatal(kSource, __LINE__,
                 TerrainFileMessage(palettePath, "Couldn't read far texture palette.",
                                    std::strerror(error != 0 ? error : EIO)));
  }
  if (decoded == FarTilesResult::noPalette) {
    TerrainFatal(kSource, __LINE__,
                 TerrainFileMessage(palettePath, "Couldn't read far texture palette.",
                                    "the file holds " + std::to_string(bytes.size()) + " bytes; the palette needs " +
                                        std::to_string(kFarPaletteBytes) + ": the file is cut short"));
  }

  // Must exist before the pool is created, because MakeHandle attaches each handle to it.
  paletteHandle_ = std::make_unique<PaletteHandle>(device_ != nullptr ? device_->DirectDraw().get() : nullptr, 256);
  pool_.Create(kPoolStart, &FarTexDB::MakeHandle, this);

  const std::string rawPath = folder_ + "FarTiles.RAW";
  const bool opened = tileFile_.Open(rawPath.c_str(), 0, g_bUseMappedFiles ? 0 : 1) == 1;
  // Counts whole tiles only, as the division drops a partial one at the end. A file that did not
  // open counts as 0 tiles, so any positive tile count then becomes a fault.
  const uint64_t held = opened ? tileFile_.Size() / kFarTileBytes : 0;
  if (decoded == FarTilesResult::ok && static_cast<uint64_t>(tileCount) > held) {
    fault = "its " + std::to_string(tileCount) + " tiles are more than the " + std::to_string(held) + " of " + rawPath;
  }
  if (!fault.empty()) {
    platform::ShowMessageBox("Proceeding with Empty List", palettePath + ":  " + fault,
                             platform::MessageBoxIcon::kWarning);
    tileCount = 0;
  }
  // After a fault the list is empty and Setup still returns 1; each later id then fails ValidId
  // and nothing is drawn from here.
  tiles_ = std::vector<Tile>(static_cast<size_t>(tileCount));
  setUp_ = true;

  Relight();
  TheTimeManager.RegisterTimeUpdateCB(&FarTexDB::TimeUpdateCallback, this);
  return 1;
}

void FarTexDB::MakeHandle(TextureHandle* handle, void* self) {
  auto* db = static_cast<FarTexDB*>(self);
  db->paletteHandle_->AttachToTexture(handle);
  const uint32_t flags = g_bMipMapFarTex && PlayerMipMappedTerrain() ? 0x81 : 0x80;
  handle->Create("FarTexDB", flags, 8, kFarTileSide, kFarTileSide, g_bEnableStaticTerrainTextures ? 2 : 0,
                 g_nMipMapCountFarTex);
}

void FarTexDB::Cleanup() {
  if (!setUp_) return;
  // The callback goes first, so that no time update is registered for this object while its
  // palette and tiles are taken down.
  TheTimeManager.ReleaseTimeUpdateCB(&FarTexDB::TimeUpdateCallback, this, false);
  {
    std::lock_guard guard(lock_);
    // Tiles are unloaded before the file is closed, because with a mapped file their images point
    // straight into the mapping.
    for (Tile& tile : tiles_) Unload(tile);
    tiles_.clear();
  }
  paletteHandle_.reset();
  device_ = nullptr;
  tileFile_.Close();
  if (activeCount_ != 0 || loadedCount_ != 0) {
    LogPrint(LogCat::graphics, LogLevel::trace, "FarTexDB::Cleanup - ActiveTextureCount = %d, LoadedTextureCount = %d",
             activeCount_.load(), loadedCount_.load());
  }
  pool_.DeleteAll();
  setUp_ = false;
}

bool FarTexDB::ValidId(int id, const char* who) {
  // -1 is refused silently as the id for no tile. Any other bad id is logged, but only the first
  // one after each Setup, so a bad map cannot flood the log. The callers hold the lock, which also
  // covers the flag.
  if (id == -1) return false;
  if (id >= 0 && id < TileCount()) return true;
  if (!reportedBadId_) {
    reportedBadId_ = true;
    LogPrint(LogCat::graphics, LogLevel::warn, "FarTexDB::%s - texture id %d is not one of the %d tiles", who, id,
             TileCount());
  }
  return false;
}

void FarTexDB::Request(int id) {
  uint32_t ticket = 0;
  {
    std::lock_guard guard(lock_);
    if (!ValidId(id, "Request")) return;
    Tile& tile = tiles_[static_cast<size_t>(id)];
    // Only the step from 0 to 1 starts a load; later requests just add to the count, even while
    // the image is still being read.
    if (tile.refCount++ != 0) return;
    tile.state = State::loading;
    // Tells apart loads of the same tile. If a tile is requested (ticket 1), released and
    // requested again (ticket 2) while the first read still runs, the first result is dropped and
    // the second is kept.
    ticket = ++tile.ticket;
  }
  Load(id, ticket);
}

// Reads the image outside the lock; it is taken only when the tile still waits for this load.
void FarTexDB::Load(int id, uint32_t ticket) {
  // Widened before multiplying, so the offset is not limited to the range of int.
  const auto offset = static_cast<int64_t>(id) * static_cast<int64_t>(kFarTileBytes);
  const uint8_t* mapped = nullptr;
  std::unique_ptr<uint8_t[]> owned;
  if (g_bUseMappedFiles && tileFile_.IsMapped()) {
    mapped = tileFile_.Data(offset, kFarTileBytes);
  } else {
    owned = std::make_unique<uint8_t[]>(kFarTileBytes);
    if (!tileFile_.ReadAt(offset, owned.get(), kFarTileBytes)) owned.reset();
  }
  if (mapped == nullptr && owned == nullptr) {
    char text[512];
    std::snprintf(text, sizeof text, "%s:  Couldn't read far texture image %0d (%s).",
                  platform::fs::NativePath(folder_ + "FarTiles.RAW").c_str(), id, std::strerror(errno != 0 ? errno : EIO));
    ErrorExit(text, __LINE__, kSource, kBuildDate);
  }
  std::lock_guard guard(lock_);
  // Cleanup may have emptied the list while the image was being read.
  if (static_cast<size_t>(id) >= tiles_.size()) return;
  Tile& tile = tiles_[static_cast<size_t>(id)];
  // The tile was released, or requested anew, during the read. Returning frees the buffer just
  // read, and the counters stay as they were.
  if (tile.ticket != ticket || tile.refCount <= 0 || tile.state != State::loading) return;
  tile.owned = std::move(owned);
  // The image points either into the tile's own buffer or into the mapped file; the owned pointer
  // is null in the second case.
  tile.image = tile.owned != nullptr ? tile.owned.get() : mapped;
  tile.state = State::loaded;
  ++loadedCount_;
}

void FarTexDB::Release(int id) {
  std::lock_guard guard(lock_);
  if (!ValidId(id, "Release")) return;
  Tile& tile = tiles_[static_cast<size_t>(id)];
  // With this option set, a surplus release leaves the count at 0 instead of taking it below.
  if (tile.refCount == 0 && g_bFixHostReaggregation) {
    LogPrint(LogCat::graphics, LogLevel::trace, "FarTexDB::Release - not releasing texID %d", id);
    return;
  }
  // If the tile is still loading, Unload resets its state, which makes the pending Load discard
  // its image.
  if (--tile.refCount == 0) Unload(tile);
}

// Callers must hold the lock. The handle and the image are tested separately, because a tile that
// was loaded but never selected has no handle, and each counter must drop only for what the tile
// really had.
void FarTexDB::Unload(Tile& tile) {
  if (tile.handle != nullptr) {
    // Cleared so that a handle going back to the pool keeps no pointer to this tile's texels.
    tile.handle->texels = nullptr;
    if (!DebugIsBadReadPtr(tile.handle, sizeof(TextureHandle))) pool_.GiveBack(tile.handle);
    tile.handle = nullptr;
    --activeCount_;
  }
  if (tile.image != nullptr) {
    tile.owned.reset();
    tile.image = nullptr;
    --loadedCount_;
  }
  tile.state = State::unloaded;
}

bool FarTexDB::Select(ContextQLR* context, int id) {
  std::lock_guard guard(lock_);
  if (!ValidId(id, "Select")) return false;
  Tile& tile = tiles_[static_cast<size_t>(id)];
  // A tile still being read is refused rather than waited for, so the caller has to cope with
  // false and can try again later.
  if (tile.state != State::loaded) return false;
  if (tile.handle == nullptr) {
    tile.handle = pool_.Take();
    // When the pool gives no handle the image stays loaded, and the next Select tries again.
    if (tile.handle == nullptr) return false;
    tile.handle->Load(0, tile.image, false, true, kFarTileSide);
    ++activeCount_;
  }
  // Without a context the call only makes the handle ready.
  if (context != nullptr) context->SelectTexture(tile.handle);
  return true;
}

void FarTexDB::RestoreAll() {
  std::lock_guard guard(lock_);
  for (Tile& tile : tiles_) {
    if (tile.handle != nullptr) tile.handle->RestoreLost();
  }
}

void FarTexDB::Relight() {
  const TimeOfDayLight light = CurrentTimeOfDayLight();
  // Night vision replaces the light with a fixed green, so changes of daylight cause no reload
  // while it stays on.
  const float colour[3] = {light.nightVision ? 0.0f : light.red, light.nightVision ? kNightVisionGreen : light.green,
                           light.nightVision ? 0.0f : light.blue};
  if (colour[0] == lastLight_[0] && colour[1] == lastLight_[1] && colour[2] == lastLight_[2]) return;
  LogPrint(LogCat::graphics, LogLevel::notice, "Relight far textures  %g %g %g != %g %g %g", colour[0], colour[1],
           colour[2], lastLight_[0], lastLight_[1], lastLight_[2]);
  std::copy(colour, colour + 3, lastLight_);
  // Always starts from the unlit palette_, so successive relights do not darken each other's
  // result.
  std::array<uint32_t, 256> lit = RelitTerrainPalette(palette_, colour);
  if (light.Level() < 0.5f) AddNightLights(lit, light.nightVision);
  // Taken only for the upload; the new colours are worked out before it, which keeps Select and
  // the loads from waiting.
  std::lock_guard guard(lock_);
  if (paletteHandle_ != nullptr) paletteHandle_->Load(0, 256, lit.data());
}

void FarTexDB::TimeUpdateCallback(void* self) { static_cast<FarTexDB*>(self)->Relight(); }

int FarTexDB::ReferenceCount(int id) const {
  std::lock_guard guard(lock_);
  return id >= 0 && id < TileCount() ? tiles_[static_cast<size_t>(id)].refCount : 0;
}

bool FarTexDB::HasImage(int id) const {
  std::lock_guard guard(lock_);
  return id >= 0 && id < TileCount() && tiles_[static_cast<size_t>(id)].image != nullptr;
}

// The handle belongs to the pool and goes back to it when the tile's last reference is released,
// so the pointer should not be kept beyond that. It is null until the first successful Select.
TextureHandle* FarTexDB::HandleOf(int id) const {
  std::lock_guard guard(lock_);
  return id >= 0 && id < TileCount() ? tiles_[static_cast<size_t>(id)].handle : nullptr;
}
