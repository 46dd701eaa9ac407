#pragma once
// The far texture database (one global instance, TerrainTextures.h): the 32 x 32 textures of the
// terrain posts of the coarse levels, all drawn through one palette relit by the time of day.
//
// A tile is read from FarTiles.RAW when a terrain block first asks for it (Request, on the
// loader or viewpoint threads), becomes a device texture when the terrain renderer first draws
// it (Select, on the drawing thread; handles come from a pool and are reused), and is dropped
// when no block holds it (Release). A tile whose image is still being read is not drawn. Tile
// ids are indices of the tile array; -1 is no tile and is ignored, any other id outside the
// array is ignored with one log line.
//
// Cost: a request of an unreferenced tile reads 1 KB (or points into the mapped file); a first
// select converts 1024 texels; a relight converts every tile in use.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "datafile/MappedFile.h"
#include "graphics/terrain/TextureHandlePool.h"

class ContextQLR;
class DXContext;
class PaletteHandle;
class TextureHandle;

class FarTexDB {
 public:
  FarTexDB();
  ~FarTexDB();
  FarTexDB(const FarTexDB&) = delete;
  FarTexDB& operator=(const FarTexDB&) = delete;

  // Reads FarTiles.PAL from the folder (ending in a backslash), opens FarTiles.RAW, makes the
  // palette and the handle pool, relights and registers for the time of day. An unreadable
  // palette ends the program; counts FarTiles.RAW cannot hold leave the database empty, with a
  // message that names the file. Returns 1.
  int Setup(DXContext* device, const char* folder);
  void Cleanup();

  void Request(int id);
  void Release(int id);
  // Gives the tile a texture when it has none and selects it on the context; false (nothing
  // selected) for a tile not loaded.
  bool Select(ContextQLR* context, int id);
  void RestoreAll();
  // Builds the palette for the time of day's light and refills every tile in use; nothing when
  // the light has not changed.
  void Relight();
  static void TimeUpdateCallback(void* self);

  int TileCount() const { return static_cast<int>(tiles_.size()); }
  int LoadedTextureCount() const { return loadedCount_; }
  int ActiveTextureCount() const { return activeCount_; }
  int ReferenceCount(int id) const;
  bool HasImage(int id) const;
  TextureHandle* HandleOf(int id) const;
  const TextureHandlePool& Pool() const { return pool_; }
  PaletteHandle* Palette() const { return paletteHandle_.get(); }

 private:
  enum class State : uint8_t { unloaded, loading, loaded };
  struct Tile {
    int refCount = 0;
    State state = State::unloaded;
    uint32_t ticket = 0;                 // which load the tile waits for
    const uint8_t* image = nullptr;      // 1024 indices
    std::unique_ptr<uint8_t[]> owned;    // the image when it is not in the mapped file
    TextureHandle* handle = nullptr;
  };

  bool ValidId(int id, const char* who);
  void Load(int id, uint32_t ticket);
  void Unload(Tile& tile);
  static void MakeHandle(TextureHandle* handle, void* self);

  MappedFile tileFile_;
  std::vector<Tile> tiles_;
  std::array<uint32_t, 256> palette_{};
  std::unique_ptr<PaletteHandle> paletteHandle_;
  DXContext* device_ = nullptr;
  mutable std::mutex lock_;
  // Read without the lock (logs and tests on other threads).
  std::atomic<int> loadedCount_{0}, activeCount_{0};
  float lastLight_[3] = {0, 0, 0};
  std::string folder_;
  TextureHandlePool pool_;
  bool setUp_ = false;
  bool reportedBadId_ = false;
};
