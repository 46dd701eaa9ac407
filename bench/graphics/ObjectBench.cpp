// 500 of the sample fighters in view, drawn through StateStackClass::DrawObject: onto a rendering
// context on the machine's OpenGL (llvmpipe headless), textured; and with drawers that draw
// nothing, so that what is left is the library's walk of the nodes, transforms and lighting.
// The transform and lighting share, the library's point transform and intensities on the same
// vertex blocks with the same matrices, against a plain loop doing the same in the same run (goal:
// within 1.5 times). Allocations are counted through the drawing frames; they must make none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "HeadlessDisplay.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/Texture.h"
#include "graphics/objects/BSPNodes.h"
#include "graphics/objects/ColorBank.h"
#include "graphics/objects/ObjectInstance.h"
#include "graphics/objects/ObjectLOD.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/objects/PolyLib.h"
#include "graphics/objects/StateStack.h"
#include "platform/video/VideoSurface.h"


namespace {

constexpr int kWidth = 1024, kHeight = 768, kFighters = 500;

struct Placement {
  Pmatrix rotation;
  Dpoint position;
};

// The sample library, a context, and 500 fighters on a grid ahead of the camera, gear down,
// strobes on, control surfaces deflected.
struct World {
  World() : window(OpenHeadlessDisplay(device, kWidth, kHeight)) {
    SetupRenderTarget(device, target, kWidth, kHeight);
    context.Setup(&target, device.Context());
    context.SetScissorRect(0, 0, kWidth, kHeight);
    Texture::SetupForDevice(device.Context(), (std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects").c_str());
    ObjectParent::SetupLibrary((std::string(CALIX_SAMPLE_DATA) + "/terrdata/objects/RudazEre").c_str());
    for (int i = 0; i < kFighters; ++i) {
      auto fighter = std::make_unique<ObjectInstance>(101 + i % 3);
      fighter->switches[0] = 1;
      fighter->switches[7] = 1;
      fighter->DOFs[0].rotation = 0.1f * static_cast<float>(i % 5);
      fighter->DOFs[1].rotation = -0.2f;
      fighter->DOFs[2].rotation = 0.2f;
      fighter->SetTextureSet(i % 2);
      const int column = i % 25, row = i / 25;
      const float heading = 0.3f * static_cast<float>(i);
      Placement placement;
      const float c = std::cos(heading), s = std::sin(heading);
      const float turn[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
      placement.rotation = Pmatrix::FromRows(turn);
      const double distance = 600 + 60.0 * row;
      placement.position = Dpoint{distance, (column - 12) * distance / 18, (row % 4 - 2) * distance / 30};
      placements.push_back(placement);
      fighters.push_back(std::move(fighter));
    }
  }
  ~World() {
    fighters.clear();
    ObjectParent::CleanupLibrary();
    Texture::CleanupForDevice();
    context.Cleanup();
  }

  void SetUpFrame(bool textured) {
    StateStackClass& state = TheStateStack;
    state.SetContext(&context);
    state.SetProjection(1, 4.0f / 3, kWidth / 2, kHeight / 2, kWidth / 2, kHeight / 2);
    state.SetLight(0.4f, 0.6f, Ppoint{0.3f, -0.4f, 0.866f});
    state.SetRangeFactor(1);
    ColorBankClass::SetColorMode(ColorBankClass::kLit);
    state.SelectPolyTables(textured);
    SetObjectFog(0, nullptr);
    Pmatrix camera;
    camera.m[4] = 1;
    camera.m[8] = 4.0f / 3;
    state.SetCamera(Dpoint{0, 0, 0}, camera, Pmatrix::Identity(), Pmatrix::Identity());
  }
  void DrawAll() {
    for (size_t i = 0; i < fighters.size(); ++i) {
      TheStateStack.DrawObject(fighters[i].get(), placements[i].rotation, placements[i].position);
    }
  }

  DisplayDevice device;
  HeadlessWindow window;
  ImageBuffer target;
  ContextQLR context;
  std::vector<std::unique_ptr<ObjectInstance>> fighters;
  std::vector<Placement> placements;
};

World& TheWorld() {
  static World world;
  return world;
}

void Report(benchmark::State& state, uint64_t vertices, uint64_t allocations) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFighters);
  state.counters["objects/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFighters,
                                                   benchmark::Counter::kIsRate);
  state.counters["vertices/s"] = benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kIsRate);
  state.counters["allocations/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations != 0) state.SkipWithError("the frames allocate");
}

// The whole frame on the context: textured, drawn and presented into the target. The draws must
// allocate nothing; what the device's frame itself allocates is shown beside them.
void BM_DrawFightersOnTheDevice(benchmark::State& state) {
  World& world = TheWorld();
  world.SetUpFrame(true);
  // A first frame loads the levels of detail and makes the device textures.
  world.context.StartFrame();
  world.DrawAll();
  world.context.FinishFrame();
  const uint64_t startVertices = TheStateStack.TransformedVertices();
  const uint64_t startAllocations = AllocationCount();
  uint64_t drawAllocations = 0;
  for (auto _ : state) {
    world.context.StartFrame();
    const uint64_t before = AllocationCount();
    world.DrawAll();
    drawAllocations += AllocationCount() - before;
    world.context.FinishFrame();
  }
  const uint64_t frameAllocations = AllocationCount() - startAllocations - drawAllocations;
  state.counters["device allocations/frame"] =
      static_cast<double>(frameAllocations) / static_cast<double>(state.iterations());
  Report(state, TheStateStack.TransformedVertices() - startVertices, drawAllocations);
}
BENCHMARK(BM_DrawFightersOnTheDevice)->Unit(benchmark::kMillisecond);

void DrawNothing(const Prim*) {}

// The library's own work: the same draws through drawers that draw nothing.
void BM_DrawFightersWithoutDrawing(benchmark::State& state) {
  World& world = TheWorld();
  world.SetUpFrame(false);
  static PolyDrawFunc nothing[kPrimTypeCount];
  for (PolyDrawFunc& entry : nothing) entry = DrawNothing;
  TheStateStack.SetContext(nullptr);
  TheStateStack.plainTable = nothing;
  world.DrawAll();
  const uint64_t startVertices = TheStateStack.TransformedVertices();
  const uint64_t startAllocations = AllocationCount();
  for (auto _ : state) {
    world.DrawAll();
    benchmark::ClobberMemory();
  }
  Report(state, TheStateStack.TransformedVertices() - startVertices, AllocationCount() - startAllocations);
}
BENCHMARK(BM_DrawFightersWithoutDrawing)->Unit(benchmark::kMicrosecond);

// The vertex blocks a frame of one fighter transforms: each with the rotation and origin from the
// fighter's axes to the block's.
struct VertexBlock {
  const Ppoint* points;
  int count;
  const Ppoint* normals;
  int normalCount;
  Pmatrix rotation;
  Ppoint origin;
};

void CollectBlocks(const BSPNode* node, const ObjectInstance& fighter, const Pmatrix& r, Ppoint o,
                   std::vector<VertexBlock>& blocks);

void CollectList(const BSPNode* node, const ObjectInstance& fighter, const Pmatrix& r, Ppoint o,
                 std::vector<VertexBlock>& blocks) {
  for (; node != nullptr; node = node->sibling) CollectBlocks(node, fighter, r, o, blocks);
}

void CollectBlocks(const BSPNode* node, const ObjectInstance& fighter, const Pmatrix& r, Ppoint o,
                   std::vector<VertexBlock>& blocks) {
  if (const auto* dof = dynamic_cast<const BSPDofNode*>(node)) {
    const Pmatrix part = MatrixMult(r, MatrixMult(dof->rotation, RotationAboutX(fighter.DOFs[static_cast<size_t>(dof->dofNumber)].rotation)));
    const Ppoint p = dof->pivot;
    const Ppoint origin{o.x + r(0, 0) * p.x + r(0, 1) * p.y + r(0, 2) * p.z, o.y + r(1, 0) * p.x + r(1, 1) * p.y + r(1, 2) * p.z,
                        o.z + r(2, 0) * p.x + r(2, 1) * p.y + r(2, 2) * p.z};
    blocks.push_back(VertexBlock{dof->coords, dof->vertexCount, dof->normals, dof->normalCount, part, origin});
    CollectList(dof->child, fighter, part, origin, blocks);
  } else if (const auto* vertices = dynamic_cast<const BSPVertexNode*>(node)) {
    blocks.push_back(VertexBlock{vertices->coords, vertices->vertexCount, vertices->normals, vertices->normalCount, r, o});
    CollectList(vertices->child, fighter, r, o, blocks);
  } else if (const auto* choice = dynamic_cast<const BSPSwitchNode*>(node)) {
    const uint32_t mask = fighter.switches[static_cast<size_t>(choice->switchNumber)];
    for (int i = 0; i < choice->numChildren && i < 32; ++i) {
      if ((mask >> i & 1) != 0) CollectBlocks(choice->subTrees[i], fighter, r, o, blocks);
    }
  } else if (const auto* split = dynamic_cast<const BSPSplitNode*>(node)) {
    CollectList(split->front, fighter, r, o, blocks);
    CollectList(split->back, fighter, r, o, blocks);
  }
}

// The vertex blocks of every fighter's frame, as the library draws them.
std::vector<std::vector<VertexBlock>> FighterBlocks(World& world) {
  std::vector<std::vector<VertexBlock>> blocks(kFighters);
  for (size_t i = 0; i < static_cast<size_t>(kFighters); ++i) {
    ObjectLOD* lod = world.fighters[i]->Parent()->ChooseLOD(static_cast<float>(world.placements[i].position.x));
    CollectBlocks(lod->Root(), *world.fighters[i], Pmatrix::Identity(), Ppoint{}, blocks[i]);
  }
  return blocks;
}

// Each block's matrix and origin in camera space: the camera's times the fighter's times the
// part's, made each frame as the drawing does.
template <class Each>
void ForEachBlock(const World& world, const std::vector<std::vector<VertexBlock>>& blocks, const Each& each) {
  const StateStackClass& s = TheStateStack;
  for (size_t i = 0; i < static_cast<size_t>(kFighters); ++i) {
    const Placement& placement = world.placements[i];
    const Pmatrix toCamera = MatrixMult(s.cameraMatrix, placement.rotation);
    const Dpoint& p = placement.position;
    const Dpoint t{s.cameraMatrix(0, 0) * p.x + s.cameraMatrix(0, 1) * p.y + s.cameraMatrix(0, 2) * p.z,
                   s.cameraMatrix(1, 0) * p.x + s.cameraMatrix(1, 1) * p.y + s.cameraMatrix(1, 2) * p.z,
                   s.cameraMatrix(2, 0) * p.x + s.cameraMatrix(2, 1) * p.y + s.cameraMatrix(2, 2) * p.z};
    for (const VertexBlock& block : blocks[i]) {
      const Ppoint& o = block.origin;
      const Dpoint origin{t.x + toCamera(0, 0) * o.x + toCamera(0, 1) * o.y + toCamera(0, 2) * o.z,
                          t.y + toCamera(1, 0) * o.x + toCamera(1, 1) * o.y + toCamera(1, 2) * o.z,
                          t.z + toCamera(2, 0) * o.x + toCamera(2, 1) * o.y + toCamera(2, 2) * o.z};
      each(i, block, MatrixMult(toCamera, block.rotation), origin);
    }
  }
}

void ReportVertices(benchmark::State& state, uint64_t vertices) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFighters);
  state.counters["vertices/s"] = benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kIsRate);
}

// The transform and lighting share of the drawing: the library's own point transform and
// intensities, on the same blocks with the same matrices.
void BM_LibraryTransformAndLight(benchmark::State& state) {
  World& world = TheWorld();
  world.SetUpFrame(false);
  const std::vector<std::vector<VertexBlock>> blocks = FighterBlocks(world);
  StateStackClass& s = TheStateStack;
  const uint64_t start = s.TransformedVertices();
  for (auto _ : state) {
    size_t fighter = SIZE_MAX;
    ForEachBlock(world, blocks, [&](size_t i, const VertexBlock& block, const Pmatrix& m, const Dpoint& origin) {
      if (i != fighter) {
        s.vertWrite = s.vertBase = s.intensWrite = s.intensBase = 0;
        fighter = i;
      }
      s.M = m;
      s.T = origin;
      s.ComputeIntensities(block.normals, block.normalCount);
      s.TransformPointsPlain(block.points, block.count);
    });
    benchmark::ClobberMemory();
  }
  s.vertWrite = s.vertBase = s.intensWrite = s.intensBase = 0;
  ReportVertices(state, s.TransformedVertices() - start);
}
BENCHMARK(BM_LibraryTransformAndLight)->Unit(benchmark::kMicrosecond);

// The same blocks with the same matrices, transformed, projected and lit in a plain loop.
void BM_PlainTransformLoop(benchmark::State& state) {
  World& world = TheWorld();
  world.SetUpFrame(false);
  const std::vector<std::vector<VertexBlock>> blocks = FighterBlocks(world);
  const StateStackClass& s = TheStateStack;
  std::vector<float> out(3 * StateStackClass::kPoolSize), light(StateStackClass::kPoolSize);
  uint64_t vertices = 0;
  for (auto _ : state) {
    size_t fighter = SIZE_MAX, written = 0, lit = 0;
    ForEachBlock(world, blocks, [&](size_t i, const VertexBlock& block, const Pmatrix& m, const Dpoint& origin) {
      if (i != fighter) {
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(light.data());
        written = lit = 0;
        fighter = i;
      }
      for (int k = 0; k < block.normalCount; ++k) {
        const Ppoint& n = block.normals[k];
        const float d = s.objectLight.x * n.x + s.objectLight.y * n.y + s.objectLight.z * n.z;
        light[lit++] = d > 0 ? s.lightAmbient + d : s.lightAmbient;
      }
      const float tx = static_cast<float>(origin.x), ty = static_cast<float>(origin.y), tz = static_cast<float>(origin.z);
      for (int k = 0; k < block.count; ++k) {
        const Ppoint& v = block.points[k];
        const float x = m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z + tx;
        const float y = m.m[3] * v.x + m.m[4] * v.y + m.m[5] * v.z + ty;
        const float z = m.m[6] * v.x + m.m[7] * v.y + m.m[8] * v.z + tz;
        const float inverse = 1.0f / x;
        out[written++] = y * inverse * s.scaleX + s.centreX;
        out[written++] = z * inverse * s.scaleY + s.centreY;
        out[written++] = x;
      }
      vertices += static_cast<uint64_t>(block.count);
    });
    benchmark::ClobberMemory();
  }
  ReportVertices(state, vertices);
}
BENCHMARK(BM_PlainTransformLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
