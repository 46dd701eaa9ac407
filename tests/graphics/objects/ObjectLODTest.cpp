// Objects, instances and levels of detail: the level of detail chosen for a range, references and
// releases, the load states through the loader (queued, running, released, at clean-up), the
// textures a level of detail holds, and instances.
//
// The tests of a queued or running load set the loader up and pause it or keep it busy; where the
// loader has no thread (it serves a request at once on the caller's thread) they check what that
// loader gives instead, so they hold for both.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "LogCapture.h"
#include "ObjectFixture.h"
#include "graphics/objects/ObjectLODLock.h"
#include "graphics/objects/ObjectScripts.h"
#include "graphics/objects/PaletteBank.h"
#include "graphics/objects/TextureBank.h"
#include "graphics/loader/Loader.h"

using namespace objecttest;

namespace {

class ObjectLODs : public LibraryFixture {
 protected:
  // Three levels of detail of largest ranges 1000, 5000 and 20000; textures 0 and 1 in the first's
  // texture list, texture 1 in the second's.
  void LoadThree() {
    ObjectLibraryImage image = Image({Textured({0, -1, 1}), Textured({1}), QuadBlock()},
                                     {Object(10, {{0, 1000}, {1, 5000}, {2, 20000}}), Object(10, {{1, 100}, {1, 200}})});
    std::vector<uint32_t> palette(256, 0xFF808080u);
    image.palettes = {palette};
    for (int t = 0; t < 2; ++t) {
      image.textures.push_back(
          ObjectLibraryImage::TextureImage{8, 0x80, 0, 0, std::vector<uint8_t>(64, static_cast<uint8_t>(t))});
    }
    Load(image);
  }
  static std::vector<uint8_t> Textured(const std::vector<int32_t>& textures) {
    LodBlockWriter block;
    const int32_t quad = block.Primitive(BlockPrim::Of(6, {0, 1, 2, 3}).Colour(1).Texture(0, {0, 0, 1, 0, 1, 1, 0, 1}));
    block.Root({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, {}, textures, 0, block.Node(kPrimNode, quad));
    return block.Finish();
  }
  static ObjectLOD* Lod(int n) { return ObjectLOD::Get(n); }
  static int TextureRefs(int n) { return TextureBankClass::Get(n)->refCount; }
  void TearDown() override {
    TheLoader.SetPaused(false);
    LibraryFixture::TearDown();
  }
};

TEST_F(ObjectLODs, ChooseLODTakesTheFinestInMemoryThatReachesTheRange) {
  LoadThree();
  ObjectParent* object = ObjectParent::Get(0);
  object->Reference();
  const struct {
    const char* name;
    std::vector<int> inMemory;
    float range;
    int position;  // -1 none
    std::vector<int> askedAfter;  // the levels of detail in memory after the choice
  } cases[] = {
      {"3000 with the last two in memory", {1, 2}, 3000, 1, {1, 2}},
      {"500 with all three", {0, 1, 2}, 500, 0, {0, 1, 2}},
      {"exactly 1000 is covered", {0, 1, 2}, 1000, 0, {0, 1, 2}},
      {"25000 is beyond every range", {}, 25000, -1, {}},
      {"6000 with nothing in memory loads the last", {}, 6000, 2, {2}},
      {"3000 with nothing in memory loads the coarser first", {}, 3000, 1, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int n = 0; n < 3; ++n) Lod(n)->Unload();
    for (const int n : c.inMemory) ASSERT_TRUE(Lod(n)->Fetch());
    TheLoader.WaitForIdle();
    int position = -1;
    float range = 0;
    ObjectLOD* chosen = object->ChooseLOD(c.range, &position, &range);
    TheLoader.WaitForIdle();
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(chosen, c.position >= 0 ? Lod(c.position) : nullptr);
    if (c.position >= 0) {
      EXPECT_FLOAT_EQ(range, (std::array<float, 3>{1000, 5000, 20000}[static_cast<size_t>(c.position)]));
    }
    for (int n = 0; n < 3; ++n) {
      const bool asked = std::find(c.askedAfter.begin(), c.askedAfter.end(), n) != c.askedAfter.end();
      EXPECT_EQ(Lod(n)->Root() != nullptr, asked) << n;
    }
  }
  object->Release();
}

TEST_F(ObjectLODs, OnlyTheFirstReferenceAndTheLastReleaseTouchTheLevelsOfDetail) {
  LoadThree();
  ObjectParent* object = ObjectParent::Get(0);
  ObjectParent* twice = ObjectParent::Get(1);
  object->Reference();
  object->Reference();
  EXPECT_EQ(object->refCount, 2);
  EXPECT_EQ(Lod(0)->RefCount(), 1) << "a second reference adds none";
  twice->ReferenceAndFetch();
  EXPECT_EQ(Lod(1)->RefCount(), 3) << "an object listing it twice counts twice";
  TheLoader.WaitForIdle();
  ASSERT_NE(Lod(1)->Root(), nullptr);
  EXPECT_EQ(TextureRefs(1), 1);
  ASSERT_TRUE(Lod(0)->Fetch());
  TheLoader.WaitForIdle();
  EXPECT_EQ(TextureRefs(0), 1);
  EXPECT_EQ(TextureRefs(1), 2) << "each level of detail holds its textures";
  EXPECT_EQ(ObjectLOD::LoadedCount(), 2);

  object->Release();
  EXPECT_NE(Lod(0)->Root(), nullptr) << "the matching second release unloads nothing";
  object->Release();
  EXPECT_EQ(Lod(0)->Root(), nullptr);
  EXPECT_EQ(Lod(0)->RefCount(), 0);
  EXPECT_EQ(TextureRefs(0), 0);
  EXPECT_EQ(TextureRefs(1), 1);
  EXPECT_NE(Lod(1)->Root(), nullptr) << "still used by the other object";
  EXPECT_EQ(Lod(1)->RefCount(), 2);
  twice->Release();
  EXPECT_EQ(Lod(1)->Root(), nullptr);
  EXPECT_EQ(TextureRefs(1), 0);
  EXPECT_EQ(ObjectLOD::LoadedCount(), 0);
  object->Release();
  EXPECT_EQ(object->refCount, 0) << "a release without a reference does nothing";
}

// A request still in the loader's queue is taken back: nothing arrives afterwards.
TEST_F(ObjectLODs, ReleasingAQueuedLoadTakesItsRequestBack) {
  LoadThree();
  TheLoader.Setup();
  TheLoader.SetPaused(true);
  ObjectParent* object = ObjectParent::Get(0);
  object->Reference();
  const bool servedAtOnce = Lod(2)->Fetch();
  if (!servedAtOnce) {
    EXPECT_EQ(Lod(2)->LoadState(), ObjectLOD::kWanted);
  }
  object->Release();
  EXPECT_EQ(Lod(2)->LoadState(), ObjectLOD::kIdle);
  TheLoader.SetPaused(false);
  TheLoader.WaitForIdle();
  EXPECT_EQ(Lod(2)->Root(), nullptr);
  EXPECT_EQ(ObjectLOD::LoadedCount(), 0);
  TheLoader.Cleanup();
}

// A request the loader is serving cannot be taken back: its result is thrown away, its textures
// released again.
TEST_F(ObjectLODs, ReleasingARunningLoadThrowsItsResultAway) {
  LoadThree();
  TheLoader.Setup();
  ObjectParent* object = ObjectParent::Get(0);
  object->Reference();
  int stateAfterRelease = 0;
  {
    // While the test holds the lock the loader can read the block but not store it.
    std::lock_guard holding(ObjectLODLock());
    if (!Lod(0)->Fetch()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the loader takes the request
    }
    object->Release();
    stateAfterRelease = Lod(0)->LoadState();
    if (Lod(0)->Root() == nullptr) {
      EXPECT_TRUE(stateAfterRelease == ObjectLOD::kDropped || stateAfterRelease == ObjectLOD::kIdle);
    }
  }
  TheLoader.WaitForIdle();
  for (int wait = 0; wait < 500 && Lod(0)->LoadState() != ObjectLOD::kIdle; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(Lod(0)->LoadState(), ObjectLOD::kIdle);
  EXPECT_EQ(Lod(0)->Root(), nullptr);
  EXPECT_EQ(TextureRefs(0), 0);
  EXPECT_EQ(TextureRefs(1), 0);
  EXPECT_EQ(ObjectLOD::LoadedCount(), 0);
  TheLoader.Cleanup();
}

// Cleaning the library up while the loader is paused takes its requests back instead of waiting
// for a loader that will not serve them.
TEST_F(ObjectLODs, CleanupWithAPausedLoaderTakesItsRequestsBack) {
  LoadThree();
  TheLoader.Setup();
  TheLoader.SetPaused(true);
  ObjectParent::Get(0)->Reference();
  for (int n = 0; n < 3; ++n) Lod(n)->Fetch();
  LogCapture log("graphics");
  ObjectParent::CleanupLibrary();
  EXPECT_EQ(log.Count("still being read"), 0);
  EXPECT_EQ(ObjectLOD::LODCount(), 0);
  EXPECT_EQ(ObjectParent::ObjectCount(), 0);
  TheLoader.SetPaused(false);
  TheLoader.WaitForIdle();
  TheLoader.Cleanup();
}

TEST_F(ObjectLODs, AFetchAfterADroppedLoadKeepsTheResult) {
  LoadThree();
  ObjectParent* object = ObjectParent::Get(0);
  object->Reference();
  ASSERT_TRUE(Lod(2)->Fetch());
  object->Release();
  object->Reference();
  EXPECT_EQ(Lod(2)->Root(), nullptr);
  EXPECT_TRUE(Lod(2)->Fetch()) << "loaded again";
  object->Release();
}

// Two objects sharing a level of detail and its texture, each referenced, drawn and released on
// a thread of its own (as the drawing thread and the cockpit's preloads may): the shared counts,
// load states and texture references come back to zero.
TEST_F(ObjectLODs, TwoThreadsSharingALevelOfDetailLeaveNothingBehind) {
  LoadThree();
  const auto use = [](int number, uint32_t seed) {
    std::mt19937 random(seed);
    ObjectParent* object = ObjectParent::Get(number);
    for (int i = 0; i < 3000; ++i) {
      if (random() % 2 == 0) {
        object->ReferenceAndFetch();
      } else {
        object->Reference();
      }
      object->ChooseLOD(static_cast<float>(random() % 6000));
      object->Release();
    }
  };
  std::thread other(use, 1, 3);
  use(0, 4);
  other.join();
  TheLoader.WaitForIdle();
  EXPECT_EQ(ObjectLOD::LoadedCount(), 0);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(Lod(n)->RefCount(), 0) << n;
    EXPECT_EQ(Lod(n)->Root(), nullptr) << n;
    EXPECT_EQ(Lod(n)->LoadState(), ObjectLOD::kIdle) << n;
  }
  EXPECT_EQ(TextureRefs(0), 0);
  EXPECT_EQ(TextureRefs(1), 0);
}

TEST_F(ObjectLODs, AnInstanceHoldsItsObjectsArraysAndTextureSet) {
  LoadStrobeTypes();  // none in this folder: the defaults
  ObjectLibraryImage image = Image({QuadBlock()}, {Object(1, {{0, 100}}, 3, 4, 2, {{1, 1, 1}, {2, 2, 2}}, 1, 1),
                                                   Object(1, {{0, 100}}, 1, -3, 0, {}, 0, 0)});
  image.objects[1].record.dofs = static_cast<int8_t>(-128);
  Load(image);
  {
    ObjectInstance instance(0);
    EXPECT_EQ(ObjectParent::Get(0)->refCount, 1);
    EXPECT_TRUE(instance.Drawable());
    ASSERT_EQ(instance.SwitchCount(), 4);
    EXPECT_EQ(instance.switches[3], 0u);
    ASSERT_EQ(instance.DOFCount(), 2);
    EXPECT_FLOAT_EQ(instance.DOFs[1].rotation, 0);
    ASSERT_EQ(instance.SlotCount(), 1);
    EXPECT_EQ(instance.slotChildren[0], nullptr);
    ASSERT_EQ(instance.DynamicCount(), 1);
    EXPECT_FLOAT_EQ(instance.dynamicCoords[0].x, 2);
    EXPECT_EQ(instance.strobePeriod, 1600);
    EXPECT_EQ(instance.strobeDivisor, 6);
    const struct {
      int set, after;
    } sets[] = {{2, 2}, {3, 2}, {0, 0}, {-1, -1}, {5, -1}};
    for (const auto& s : sets) {
      instance.SetTextureSet(s.set);
      EXPECT_EQ(instance.TextureSet(), s.after) << s.set;
    }
  }
  EXPECT_EQ(ObjectParent::Get(0)->refCount, 0);
  const struct {
    int id;
    bool drawable;
    int parent;
  } ids[] = {{1, true, 1}, {2, false, 0}, {-1, false, 0}, {99, false, 0}};
  for (const auto& c : ids) {
    ObjectInstance instance(c.id);
    EXPECT_EQ(instance.Id(), c.id);
    EXPECT_EQ(instance.Parent(), ObjectParent::Get(c.parent)) << c.id;
    EXPECT_EQ(instance.Drawable(), c.drawable) << c.id;
  }
  ObjectInstance negative(1);
  EXPECT_EQ(negative.SwitchCount(), 0) << "a negative count makes no array";
  EXPECT_EQ(negative.switches, nullptr);
  EXPECT_EQ(negative.DOFCount(), 0);
}

}  // namespace
