#pragma once
// An object library written into a folder of the test's own and set up from it, and the drawing
// state put back to its start after each test; and a draw table that records what is drawn.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "app/log/LogFile.h"
#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/objects/BSPNodes.h"
#include "graphics/objects/LodBlockWriter.h"
#include "graphics/objects/ObjectInstance.h"
#include "graphics/objects/ObjectLOD.h"
#include "graphics/objects/ObjectLibraryWriter.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/objects/PolyLib.h"
#include "graphics/objects/StateStack.h"
#include "graphics/loader/TimeManager.h"
#include "platform/ByteCursor.h"

namespace objecttest {

// What a recording draw table saw of one primitive: its type, its vertex numbers, the transformed
// vertices they named, and the frame's texture run.
struct Drawn {
  const Prim* prim = nullptr;
  int type = 0;
  int colour = 0;
  std::vector<int32_t> numbers;
  std::vector<std::array<float, 3>> screen;
  int runSize = 0;
  const int32_t* run = nullptr;
};

inline std::vector<Drawn>& DrawnPrims() {
  static std::vector<Drawn> drawn;
  return drawn;
}

inline void RecordPrim(const Prim* prim) {
  Drawn drawn;
  drawn.prim = prim;
  drawn.type = prim->type;
  drawn.colour = prim->rgba;
  for (int i = 0; i < prim->nVerts; ++i) {
    drawn.numbers.push_back(prim->xyz[i]);
    const float* v = TheStateStack.Vertex(prim->xyz[i]);
    drawn.screen.push_back({v[0], v[1], v[2]});
  }
  drawn.runSize = TheStateStack.textureRunSize;
  drawn.run = TheStateStack.textureRun;
  DrawnPrims().push_back(drawn);
}

inline const PolyDrawFunc* RecordingTable() {
  static PolyDrawFunc table[kPrimTypeCount];
  for (PolyDrawFunc& entry : table) entry = RecordPrim;
  return table;
}

// A colour bank of `count` colours, colour i = (i / count, 0.5, 1 - i / count, 1).
inline std::vector<BankColor> Colours(int count) {
  std::vector<BankColor> colours;
  for (int i = 0; i < count; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(count);
    colours.push_back(BankColor{f, 0.5f, 1.0f - f, 1.0f});
  }
  return colours;
}

// An object of the library: radius, box, texture sets, switches, degrees of freedom, slots and
// its references (level of detail, largest range).
inline ObjectParent::Description Object(float radius, std::vector<std::pair<int, float>> references,
                                        int16_t textureSets = 1, int8_t switches = 0, int8_t dofs = 0,
                                        std::vector<PositionRecord> positions = {}, int8_t slots = 0,
                                        int16_t dynamic = 0) {
  ObjectParent::Description object;
  object.record.radius = radius;
  object.record.minX = object.record.minY = object.record.minZ = -radius;
  object.record.maxX = object.record.maxY = object.record.maxZ = radius;
  object.record.textureSets = textureSets;
  object.record.switches = switches;
  object.record.dofs = dofs;
  object.record.slots = slots;
  object.record.dynamicVertices = dynamic;
  object.record.lods = static_cast<int8_t>(references.size());
  object.positions = std::move(positions);
  for (const auto& [lod, range] : references) object.references.push_back(LodReferenceRecord{2 * lod, range});
  return object;
}

// A root with one polygon of type 2 over four corners, colour `colour`.
inline std::vector<uint8_t> QuadBlock(int32_t colour = 1, float size = 1.0f) {
  LodBlockWriter block;
  const int32_t quad = block.Primitive(BlockPrim::Of(2, {0, 1, 2, 3}).Colour(colour));
  block.Root({{0, -size, -size}, {0, size, -size}, {0, size, size}, {0, -size, size}}, {}, {}, 0,
             block.Node(kPrimNode, quad));
  return block.Finish();
}

// The library's files and the settings and drawing state a test changes, put back by End.
class LibraryFiles {
 public:
  // What is logged outside a test's own capture goes to a file of the fixture's (a line written to
  // a capture's folder after it is gone would end the log for the whole program).
  void Begin() {
    savedLogName_ = TheLogFile.FileName();
    TheLogFile.SetFileName(folder_ / "fixture-log.txt");
    saved_ = Saved{g_bUseMappedFiles, g_bZBuffer, g_nFogRenderState, g_bSlowButSafe, gPlayerOptions.SetupOptionA};
    ResetDrawingState();
    DrawnPrims().clear();
  }
  void End() {
    TheLogFile.SetFileName(folder_ / "fixture-log.txt");
    ObjectParent::CleanupLibrary();
    ResetDrawingState();
    TheTimeManager.deltaTime = TheTimeManager.currentTime = 0;
    g_bUseMappedFiles = saved_.mapped;
    g_bZBuffer = saved_.zBuffer;
    g_nFogRenderState = saved_.fogRenderState;
    g_bSlowButSafe = saved_.slowButSafe;
    gPlayerOptions.SetupOptionA = saved_.familyB;
    TheLogFile.SetFileName(savedLogName_);
  }

  static void ResetDrawingState() {
    const auto fresh = std::make_unique<StateStackClass>();
    TheStateStack = *fresh;
  }

  // Writes the three files under `name` in the test's folder and sets the library up from them.
  void Load(const ObjectLibraryImage& image, const std::string& name = "RudazEre") {
    Write(image, name);
    ObjectParent::SetupLibrary(Base(name).c_str());
  }
  void Write(const ObjectLibraryImage& image, const std::string& name = "RudazEre") {
    files_ = WriteObjectLibrary(image);
    testsupport::WriteBytes(Base(name) + ".HDR", files_.header);
    testsupport::WriteBytes(Base(name) + ".LOD", files_.lod);
    if (!image.textures.empty()) testsupport::WriteBytes(Base(name) + ".TEX", files_.tex);
  }
  std::string Base(const std::string& name = "RudazEre") const { return folder_ / name; }

  // A library of `lods` blocks and `objects`, with a bank of 16 colours.
  static ObjectLibraryImage Image(std::vector<std::vector<uint8_t>> blocks, std::vector<ObjectParent::Description> objects,
                                  int colours = 16) {
    ObjectLibraryImage image;
    image.colours = Colours(colours);
    image.litColours = colours;
    for (auto& block : blocks) image.lods.push_back(ObjectLibraryImage::Lod{0, std::move(block)});
    image.objects = std::move(objects);
    return image;
  }

  // The camera at the origin looking along x, a 90 degree view on a 200 x 200 screen.
  static void LookAlongX(float ambient = 1.0f, float diffuse = 0.0f) {
    TheStateStack.SetProjection(1, 1, 100, 100, 100, 100);
    TheStateStack.SetCamera(Dpoint{}, Pmatrix::Identity(), Pmatrix::Identity(), Pmatrix::Identity());
    TheStateStack.SetLight(ambient, diffuse, Ppoint{0, 0, 1});
  }
  // Draws through the recording table (untextured, no fog).
  static void Record() {
    TheStateStack.SelectPolyTables(false);
    TheStateStack.plainTable = RecordingTable();
  }

  struct Saved {
    bool mapped, zBuffer;
    int32_t fogRenderState;
    bool slowButSafe;
    uint8_t familyB;
  };
  Saved saved_{};
  std::string savedLogName_;
  TempFolder folder_;
  ObjectLibraryFiles files_;
};

class LibraryFixture : public ::testing::Test, public LibraryFiles {
 protected:
  void SetUp() override { Begin(); }
  void TearDown() override { End(); }
};

// Little-endian bytes written by hand, field by field, as the file tables give them.
class Bytes {
 public:
  Bytes& I32(int32_t v) { return Put(static_cast<uint32_t>(v), 4); }
  Bytes& U32(uint32_t v) { return Put(v, 4); }
  Bytes& U16(uint16_t v) { return Put(v, 2); }
  Bytes& I16(int16_t v) { return Put(static_cast<uint16_t>(v), 2); }
  Bytes& I8(int8_t v) { return Put(static_cast<uint8_t>(v), 1); }
  Bytes& F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return Put(bits, 4);
  }
  Bytes& Zero(size_t n) {
    bytes_.insert(bytes_.end(), n, 0);
    return *this;
  }
  Bytes& Append(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Get() const { return bytes_; }

 private:
  Bytes& Put(uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

// The int32 at `offset` of a block's node data (after the tag list) set to `value`.
inline void Patch(std::vector<uint8_t>& block, int32_t offset, int32_t value) {
  platform::ByteReader count(block.data(), 4);
  const size_t at = 4 + 4 * static_cast<size_t>(count.S32()) + static_cast<size_t>(offset);
  for (int i = 0; i < 4; ++i) block[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

}  // namespace objecttest
