/*
 * Turns the near terrain texture list into bytes and back. The head structs and the area and path
 * records each describe their fields once, and both directions run through those descriptions, so
 * a field changed there changes reading and writing together. Decoding walks one reader forward
 * through file, set and tile heads, and tests each count against the bytes left before it sizes a
 * vector. The first fault stops the walk and leaves no sets.
 */
#include "graphics/terrain/TextureBinFile.h"

#include <cstring>

#include "platform/ByteFields.h"

namespace {

// The fixed parts of the file, described once for both directions.
struct FileHead {
  int32_t setCount = 0, kept = 0;
  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(setCount);
    io.S32(kept);
  }
};

struct SetHead {
  int32_t tileCount = 0, defaultType = 0;
  template <class Io>
  constexpr void Fields(Io& io) {
    io.S32(tileCount);
    io.S32(defaultType);
  }
};

struct TileHead {
  char name[kTerrainTileNameSize] = {};
  int32_t areaCount = 0, pathCount = 0;
  template <class Io>
  constexpr void Fields(Io& io) {
    io.Bytes(name, sizeof name);
    io.S32(areaCount);
    io.S32(pathCount);
  }
};

// Record sizes come from the same field lists that read and write them; the assertion stops the
// build when a changed field would break the file layout.
constexpr size_t kSetHeadSize = platform::FieldsSize(SetHead{});
constexpr size_t kTileHeadSize = platform::FieldsSize(TileHead{});
constexpr size_t kAreaSize = platform::FieldsSize(TerrainArea{});
constexpr size_t kPathSize = platform::FieldsSize(TerrainPath{});
static_assert(kAreaSize == 16 && kPathSize == 24 && kTileHeadSize == 28);

// Whether `count` records of at least `each` bytes can follow.
bool Holds(const platform::ByteReader& in, int32_t count, size_t each) {
  // The negative test comes first, because the cast would turn a negative count into a huge one.
  // The product is taken in 64 bits so that it cannot wrap: with 40 bytes left and 16 a record, a
  // count of 2 passes (32) and 3 fails (48).
  return count >= 0 && static_cast<uint64_t>(count) * each <= in.Left();
}

// Returns false so that a caller can record the text and fail in one statement; a null `fault`
// drops the text.
bool Fail(std::string* fault, const std::string& text) {
  if (fault != nullptr) *fault = text;
  return false;
}

std::string Where(size_t set, size_t tile) {
  return "set " + std::to_string(set) + ", tile " + std::to_string(tile) + ": ";
}

bool DecodeTile(platform::ByteReader& in, size_t set, size_t tile, TerrainTileRecord& out, std::string* fault) {
  TileHead head;
  if (!platform::DecodeFields(head, in)) return Fail(fault, Where(set, tile) + "the file ends in the tile header");
  // The search stays within the 20 bytes, so a name without a terminator is refused before its
  // length is taken.
  const void* end = std::memchr(head.name, '\0', sizeof head.name);
  if (end == nullptr) return Fail(fault, Where(set, tile) + "the name has no terminator within its 20 bytes");
  out.name.assign(head.name, static_cast<size_t>(static_cast<const char*>(end) - head.name));
  if (!TerrainTileNameIsSafe(out.name)) return Fail(fault, Where(set, tile) + "the name \"" + out.name + "\" is refused");
  if (!Holds(in, head.areaCount, kAreaSize)) {
    return Fail(fault, Where(set, tile) + "area count " + std::to_string(head.areaCount) + " exceeds the file");
  }
  out.areas.resize(static_cast<size_t>(head.areaCount));
  // The results can be ignored: Holds has just shown that the bytes for every area are there. The
  // same goes for the paths below.
  for (TerrainArea& area : out.areas) platform::DecodeFields(area, in);
  if (!Holds(in, head.pathCount, kPathSize)) {
    return Fail(fault, Where(set, tile) + "path count " + std::to_string(head.pathCount) + " exceeds the file");
  }
  out.paths.resize(static_cast<size_t>(head.pathCount));
  for (TerrainPath& path : out.paths) platform::DecodeFields(path, in);
  return !in.Failed();
}

}  // namespace

bool TerrainTileNameIsSafe(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

std::vector<uint8_t> EncodeTextureBin(const TextureBinFile& file) {
  std::vector<uint8_t> out;
  platform::AppendFields(FileHead{static_cast<int32_t>(file.sets.size()), file.kept}, out);
  for (const TerrainSetRecord& set : file.sets) {
    platform::AppendFields(SetHead{static_cast<int32_t>(set.tiles.size()), set.defaultType}, out);
    for (const TerrainTileRecord& tile : set.tiles) {
      // At most 19 characters fit. The zero-filled head supplies the terminator and the padding,
      // and a longer name gives up the whole file, including what was already appended.
      if (tile.name.size() >= kTerrainTileNameSize) return {};
      TileHead head;
      std::memcpy(head.name, tile.name.data(), tile.name.size());
      head.areaCount = static_cast<int32_t>(tile.areas.size());
      head.pathCount = static_cast<int32_t>(tile.paths.size());
      platform::AppendFields(head, out);
      for (const TerrainArea& area : tile.areas) platform::AppendFields(area, out);
      for (const TerrainPath& path : tile.paths) platform::AppendFields(path, out);
    }
  }
  return out;
}

TextureBinResult DecodeTextureBin(const uint8_t* bytes, size_t size, TextureBinFile& file, std::string* fault) {
  file = TextureBinFile{};
  platform::ByteReader in(bytes, size);
  FileHead head;
  if (!platform::DecodeFields(head, in)) return TextureBinResult::noSetCount;
  file.kept = head.kept;
  // A bad record drops the sets decoded so far, so a caller gets the full list or an empty one;
  // the kept value stays.
  const auto bad = [&] {
    file.sets.clear();
    return TextureBinResult::badRecord;
  };
  if (!Holds(in, head.setCount, kSetHeadSize)) {
    Fail(fault, "set count " + std::to_string(head.setCount) + " exceeds the file");
    return bad();
  }
  file.sets.resize(static_cast<size_t>(head.setCount));
  for (size_t s = 0; s < file.sets.size(); ++s) {
    SetHead setHead;
    if (!platform::DecodeFields(setHead, in)) {
      Fail(fault, "set " + std::to_string(s) + ": the file ends in the set header");
      return bad();
    }
    // The test counts tile heads only, the least a tile can take; DecodeTile checks each tile's
    // areas and paths when it reaches them.
    if (!Holds(in, setHead.tileCount, kTileHeadSize)) {
      Fail(fault, "set " + std::to_string(s) + ": tile count " + std::to_string(setHead.tileCount) + " exceeds the file");
      return bad();
    }
    TerrainSetRecord& set = file.sets[s];
    set.defaultType = setHead.defaultType;
    set.tiles.resize(static_cast<size_t>(setHead.tileCount));
    for (size_t t = 0; t < set.tiles.size(); ++t) {
      if (!DecodeTile(in, s, t, set.tiles[t], fault)) return bad();
    }
  }
  return TextureBinResult::ok;
}
