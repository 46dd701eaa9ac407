#pragma once
// The terrain texture database (one global instance, TerrainTextures.h): the near terrain
// textures, in sets of up to 16 tiles that share one palette, each tile in three resolutions
// read from their own image files when first needed, with the tile's ground-type areas and paths
// and the set's default ground type. Set palettes are relit by the time of day.
//
// Texture ids are 16 bits: tile in bits 0-3, set in bits 4-11, resolution (0 lowest, 2 highest)
// in bits 12-15. A request of resolution r holds resolutions r down to 0 of its tile and reads
// the images that were not held (on the loader or viewpoint threads); Select gives a held tile a
// device texture at its first draw (drawing thread); a tile whose image is still being read is
// not drawn. An id outside the database is ignored, with one log line.
//
// Image names: the folder plus the tile's name, its first character replaced by the resolution
// and the display's effective width (its width, or 4/3 of its height when that is less):
//   effective width   resolution 0   resolution 1   resolution 2
//   below 1280        "L"            "M"            the name
//   1280 to 1599      "M"            "M"            the name
//   1600 and above    "M"            the name       the name
//
// Cost: a request reads and decodes up to three images; a first select converts one image; a
// relight converts every texture of every set that is drawn.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "graphics/terrain/TextureBinFile.h"

class ContextQLR;
class DXContext;
class PaletteHandle;
class TextureHandle;

class TextureDB {
 public:
  static constexpr int kResolutions = 3;

  TextureDB();
  ~TextureDB();
  TextureDB(const TextureDB&) = delete;
  TextureDB& operator=(const TextureDB&) = delete;

  // Reads Texture.BIN from the folder (at most 258 characters; a backslash is added when
  // missing). A missing file ends the program; one whose set count cannot be read, or whose
  // records the file cannot hold, leaves the database empty after a message. Returns 1.
  int Setup(DXContext* device, const char* folder);
  void Cleanup();

  void Request(int id);
  void Release(int id);
  // Gives the tile a texture at the id's resolution when it has none and selects it on the
  // context; false (nothing selected) for an id outside the database or a tile not loaded.
  bool Select(ContextQLR* context, int id);
  void RestoreAll();
  void Relight();
  static void TimeUpdateCallback(void* self);

  // The tile's paths: with type 0 the n-th; with a type, the n-th counted from the first path
  // of that type, when it has that type. Null past the end or for an id outside the database.
  const TerrainPath* GetPath(int id, int type, int n) const;
  const TerrainArea* GetArea(int id, int type, int n) const;
  // The set's default ground type; 0 for a set outside the database.
  uint8_t GetDefaultType(int id) const;

  // While set, requested tiles use this texture instead of their own images (the flight
  // recording's wire-frame view); cleared with null.
  void SetOverrideTexture(TextureHandle* handle);

  // The image file a tile's resolution is read from.
  std::string ImagePath(int set, int tile, int resolution) const;

  int SetCount() const { return static_cast<int>(sets_.size()); }
  // The device the textures are made on (null before Setup and after Cleanup).
  DXContext* Device() const { return device_; }
  int TileCount(int set) const;
  int LoadedSetCount() const { return loadedSetCount_; }
  int LoadedTextureCount() const { return loadedTextureCount_; }
  int ActiveTextureCount() const { return activeTextureCount_; }
  int KeptValue() const { return kept_; }
  int EffectiveWidth() const { return effectiveWidth_; }
  int ReferenceCount(int id) const;
  bool HasImage(int id) const;
  TextureHandle* HandleOf(int id) const;
  PaletteHandle* SetPalette(int set) const;
  const float* LastLight() const { return lastLight_; }
  float LightLevel() const { return lightLevel_; }

 private:
  enum class State : uint8_t { unloaded, loading, loaded };
  struct Slot {
    int refCount = 0;
    State state = State::unloaded;
    uint32_t ticket = 0;
    std::vector<uint8_t> image;
    int width = 0, height = 0;
    TextureHandle* handle = nullptr;  // owned unless `overridden`
    bool overridden = false;
  };
  struct Tile {
    std::string name;
    std::vector<TerrainArea> areas;
    std::vector<TerrainPath> paths;
    std::array<Slot, kResolutions> slots;
  };
  struct Set {
    int refCount = 0;
    std::array<uint32_t, 256> palette{};
    bool hasPalette = false;
    std::unique_ptr<PaletteHandle> paletteHandle;
    int32_t defaultType = 0;
    std::vector<Tile> tiles;
  };
  struct Id {
    int set, tile, resolution;
  };

  static Id Split(int id) { return Id{(id >> 4) & 0xFF, id & 0xF, (id >> 12) & 0xF}; }
  const Tile* TileOf(int id) const;
  bool ValidId(int id, const char* who) const;
  void LoadSlot(const Id& id, uint32_t ticket);
  // What a release takes out of the table, destroyed once the lock is let go: a texture's surface
  // takes the display's lock, which a scene holds while it selects textures here.
  struct Freed {
    std::vector<std::unique_ptr<TextureHandle>> textures;
    std::vector<std::unique_ptr<PaletteHandle>> palettes;
  };
  // The last reference went: the slot's texture and image, and with the set's last image its
  // palette.
  void FreeSlot(Set& set, Slot& slot, Freed& freed);
  std::array<uint32_t, 256> RelitPalette(const Set& set) const;

  std::string folder_;
  int kept_ = 0;
  std::vector<Set> sets_;
  TextureHandle* override_ = nullptr;
  float lightLevel_ = 1.0f;
  float lightColour_[3] = {1, 1, 1};
  bool nightVision_ = false;
  DXContext* device_ = nullptr;
  mutable std::mutex lock_;
  int effectiveWidth_ = 0;
  // Read without the lock (logs and tests on other threads).
  std::atomic<int> loadedSetCount_{0}, loadedTextureCount_{0}, activeTextureCount_{0};
  float lastLight_[3] = {0, 0, 0};
  bool setUp_ = false;
  mutable std::atomic<bool> reportedBadId_{false};
};
