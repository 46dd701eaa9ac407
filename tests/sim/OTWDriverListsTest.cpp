// The display's lists: drawables in and out of the scene (insertions and removals off the SimLoop
// thread wait for its next frame, and nothing is deleted while linked), the lit and near-object lists, the effect
// queues, the graphics keys and the shared-memory areas.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/PlayerOptions.h"
#include "graphics/otw/DrawableList.h"
#include "graphics/otw/DrawableObject.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/sprites/Drawable2D.h"
#include "graphics/otw/QueuedEffect.h"
#include "graphics/terrain/TMap.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverHooks.h"
#include "sim/weapons/WeaponGraphics.h"
#include "sim/core/base/SimDrawable.h"

namespace {

std::vector<std::string> gEvents;

class TestDrawable : public DrawableObject {
 public:
  explicit TestDrawable(const char* name, float z = -1000.0f) : DrawableObject(1.0f), name_(name) { SetPosition(1000.0, 1000.0, z); }
  ~TestDrawable() override { gEvents.push_back(std::string("deleted ") + name_ + (InDisplayList() ? " linked" : "")); }
  void Draw(RenderOTW*, int) override {}
  void SetInhibitFlag(int value) override { inhibit = value; }
  int inhibit = 0;

 private:
  const char* name_;
};

class TestEffect : public QueuedEffect {
 public:
  TestEffect(const char* name, int frames) : name_(name), frames_(frames) {}
  ~TestEffect() override { gEvents.push_back(std::string("freed ") + name_); }
  void Start() override { gEvents.push_back(std::string("start ") + name_); }
  int Exec() override {
    gEvents.push_back(std::string("exec ") + name_);
    return --frames_ > 0 ? 1 : 0;
  }
  void EndEffect(int, float, int) override { gEvents.push_back(std::string("end ") + name_); }

 private:
  const char* name_;
  int frames_;
};

class SwitchModel : public InertSimDrawable {
 public:
  void SetSwitchMask(int n, uint32_t value) override { masks.push_back(std::to_string(n) + "=" + std::to_string(value)); }
  float Radius() const override { return 1.0f; }
  std::vector<std::string> masks;
};

class OTWDriverListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    ASSERT_EQ(TheMap.Setup((std::string(CALIX_SAMPLE_DATA) + "/terrdata/korea/terrain").c_str()), 5);
    auto* view = new RViewPoint;
    view->Setup(8 * 3279.98f, 0, 4, 0.0f, false);
    view->Update(1000.0, 1000.0, -5000.0);
    OTWDriver.viewpoint = view;
    simThread_ = gSimThreadRecord.id.load();
    gSimThreadRecord.id = platform::CurrentThreadId();  // this test is the SimLoop
    needSimThread_ = g_bNeedSimThreadToRemoveObject;
    options_ = gPlayerOptions;
  }
  void TearDown() override {
    OTWDriver.RunDeferredListChanges();
    OTWDriver.ClearSfxLists();
    OTWDriver.FlushNearObjects();
    OTWDriver.simRunning = 0;
    OTWDriver.DeleteViewpoint();
    gSimThreadRecord.id = simThread_;
    g_bNeedSimThreadToRemoveObject = needSimThread_;
    gPlayerOptions = options_;
    OTWDriver.weatherToggleRequest = 0;
    TheMap.Cleanup();
  }
  static void OnAnotherThread(const std::function<void()>& work) { std::thread(work).join(); }

  platform::ThreadId simThread_ = 0;
  bool needSimThread_ = true;
  PlayerOptionsClass options_;
};

TEST_F(OTWDriverListsTest, RemovalsOffTheSimLoopWaitForItsNextFrame) {
  struct Case {
    bool needSimThread;
    bool otherThread;
    bool removedAtOnce;
  };
  for (const Case& c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
    SCOPED_TRACE(std::to_string(c.needSimThread) + " " + std::to_string(c.otherThread));
    gEvents.clear();
    g_bNeedSimThreadToRemoveObject = c.needSimThread;
    auto* kept = new TestDrawable("kept");
    auto* dropped = new TestDrawable("dropped");
    OTWDriver.InsertObject(kept);
    OTWDriver.InsertObject(dropped);
    ASSERT_TRUE(kept->InDisplayList());
    auto remove = [&] {
      OTWDriver.RemoveObject(kept, 0);
      OTWDriver.RemoveObject(dropped, 1);
    };
    if (c.otherThread) OnAnotherThread(remove); else remove();
    if (c.removedAtOnce) {
      EXPECT_FALSE(kept->InDisplayList());
      EXPECT_EQ(gEvents, std::vector<std::string>{"deleted dropped"});
    } else {
      // Still listed and alive until the SimLoop's frame takes them out.
      EXPECT_TRUE(kept->InDisplayList());
      EXPECT_TRUE(dropped->InDisplayList());
      EXPECT_TRUE(gEvents.empty());
      EXPECT_EQ(OTWDriver.DeferredListChangeCount(), 2u);
      OTWDriver.RunDeferredListChanges();
      EXPECT_FALSE(kept->InDisplayList());
      EXPECT_EQ(gEvents, std::vector<std::string>{"deleted dropped"});
    }
    EXPECT_EQ(OTWDriver.DeferredListChangeCount(), 0u);
    delete kept;
  }
}

// Another thread's insertion (an object woken off the SimLoop) waits for the SimLoop's frame, in
// turn with the removals asked after it; a drawable deleted before that frame is not inserted.
TEST_F(OTWDriverListsTest, InsertionsOffTheSimLoopWaitForItsNextFrame) {
  gEvents.clear();
  g_bNeedSimThreadToRemoveObject = true;
  auto* woken = new TestDrawable("woken");
  auto* brief = new TestDrawable("brief");
  auto* forgotten = new TestDrawable("forgotten");
  OnAnotherThread([&] {
    OTWDriver.InsertObject(woken);
    OTWDriver.InsertObject(woken);
    OTWDriver.InsertObject(brief);
    OTWDriver.RemoveObject(brief, 1);
    OTWDriver.InsertObject(forgotten);
  });
  EXPECT_FALSE(woken->InDisplayList());
  EXPECT_EQ(OTWDriver.DeferredListChangeCount(), 4u);
  // Deleted on the SimLoop before the frame: its insertion goes with it.
  OTWDriver.RemoveObject(forgotten, 1);
  EXPECT_EQ(gEvents, std::vector<std::string>{"deleted forgotten"});
  OTWDriver.RunDeferredListChanges();
  EXPECT_TRUE(woken->InDisplayList());
  EXPECT_EQ(gEvents, (std::vector<std::string>{"deleted forgotten", "deleted brief"}));
  EXPECT_EQ(OTWDriver.DeferredListChangeCount(), 0u);
  // Taken out, put back and deleted from another thread: the three go in turn.
  OnAnotherThread([&] {
    OTWDriver.RemoveObject(woken, 0);
    OTWDriver.InsertObject(woken);
    OTWDriver.RemoveObject(woken, 1);
  });
  EXPECT_EQ(OTWDriver.DeferredListChangeCount(), 3u);
  OTWDriver.RunDeferredListChanges();
  EXPECT_EQ(gEvents.back(), "deleted woken");
  // Without a SimLoop thread nobody else draws: the insertion is done at once.
  gSimThreadRecord.id = 0;
  auto* direct = new TestDrawable("direct");
  OnAnotherThread([&] { OTWDriver.InsertObject(direct); });
  EXPECT_TRUE(direct->InDisplayList());
  gSimThreadRecord.id = platform::CurrentThreadId();
  OTWDriver.RemoveObject(direct, 1);
}

// A drawable in no list (an object woken while no display runs) is deleted at once from any
// thread: no frame may come to take a deferred removal.
TEST_F(OTWDriverListsTest, AnUnlistedDrawableIsDeletedAtOnceFromAnotherThread) {
  gEvents.clear();
  g_bNeedSimThreadToRemoveObject = true;
  auto* alone = new TestDrawable("alone");
  OnAnotherThread([&] { OTWDriver.RemoveObject(alone, 1); });
  EXPECT_EQ(gEvents, std::vector<std::string>{"deleted alone"});
  EXPECT_EQ(OTWDriver.DeferredListChangeCount(), 0u);
}

TEST_F(OTWDriverListsTest, ADrawableIsDeletedOnlyUnlinked) {
  // In a list of its own owner's, not the viewpoint's, and then with no viewpoint at all.
  DrawableList other;
  auto* first = new TestDrawable("first");
  other.InsertObject(first);
  OTWDriver.RemoveObject(first, 1);
  auto* second = new TestDrawable("second");
  OTWDriver.InsertObject(second);
  OTWDriver.DeleteViewpoint();
  OTWDriver.RemoveObject(second, 1);
  auto* loose = new TestDrawable("loose");
  OTWDriver.RemoveObject(loose, 1);
  OTWDriver.RemoveObject(nullptr, 1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"deleted first", "deleted second", "deleted loose"}));
}

TEST_F(OTWDriverListsTest, EffectsQueueOnlyInAFlightAndStartNewestFirst) {
  auto* early = new TestEffect("early", 1);
  EXPECT_FALSE(OTWDriver.AddSfxRequest(early));
  EXPECT_EQ(OTWDriver.QueuedSfxCount(), 0u);
  delete early;  // refused: the caller's
  gEvents.clear();
  OTWDriver.simRunning = 1;
  EXPECT_TRUE(OTWDriver.AddSfxRequest(new TestEffect("a", 2)));
  EXPECT_TRUE(OTWDriver.AddSfxRequest(new TestEffect("b", 1)));
  EXPECT_EQ(OTWDriver.QueuedSfxCount(), 2u);
  EXPECT_TRUE(gEvents.empty());  // nothing starts before the sim frame
  OTWDriver.ExecSfx();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"start b", "start a", "exec b", "freed b", "exec a"}));
  EXPECT_EQ(OTWDriver.ActiveSfxCount(), 1u);
  gEvents.clear();
  EXPECT_TRUE(OTWDriver.AddSfxRequest(new TestEffect("c", 5)));
  OTWDriver.ClearSfxLists();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"end a", "freed a", "end c", "freed c"}));
  EXPECT_EQ(OTWDriver.ActiveSfxCount() + OTWDriver.QueuedSfxCount(), 0u);
}

// A gun's muzzle flash through the display's own weapon hooks: made in the scene at the muzzle,
// moved with it, and once handed over it fades out over its two seconds in the effect queue,
// then leaves the scene (the sanitizer sees it deleted once).
TEST_F(OTWDriverListsTest, AGunsMuzzleFlashStandsInTheSceneAndFadesOutInTheEffectQueue) {
  const WeaponGraphicsHooks saved = CurrentWeaponGraphicsHooks();
  const uint32_t savedTime = TheTimeManager.currentTime;
  RegisterStoresDisplay();
  OTWDriver.simRunning = 1;
  const float at[3] = {1000.0f, 1000.0f, -1000.0f};
  Drawable2D* flash = weapongraphics::CreateFlash(at);
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->InDisplayList());
  const float moved[3] = {1010.0f, 1000.0f, -1000.0f};
  weapongraphics::PlaceFlash(flash, moved);
  EXPECT_FLOAT_EQ(flash->X(), 1010.0f);
  const float full = flash->StartAlpha();
  ASSERT_GT(full, 0.0f);

  TheTimeManager.currentTime = 50000;
  weapongraphics::FadeFlash(flash, 2.0f);
  EXPECT_EQ(OTWDriver.QueuedSfxCount(), 1u);
  OTWDriver.ExecSfx();  // started now
  TheTimeManager.currentTime = 51000;
  OTWDriver.ExecSfx();
  EXPECT_NEAR(flash->StartAlpha(), 0.5f * full, 1e-5f) << "half way";
  EXPECT_TRUE(flash->InDisplayList());
  TheTimeManager.currentTime = 52000;
  OTWDriver.ExecSfx();
  EXPECT_EQ(OTWDriver.ActiveSfxCount(), 0u) << "faded out and gone";

  // Taken out at once with its gun.
  Drawable2D* other = weapongraphics::CreateFlash(at);
  ASSERT_TRUE(other->InDisplayList());
  weapongraphics::FreeFlash(other);
  TheTimeManager.currentTime = savedTime;
  SetWeaponGraphicsHooks(saved);
}

TEST_F(OTWDriverListsTest, NearObjectsRunFromTheDeepestAndAreDrawnAgainAfterTheFlush) {
  TestDrawable a("a"), b("b"), c("c"), d("d");
  OTWDriver.AddNearObject(&a, 10.0f);
  OTWDriver.AddNearObject(&b, 30.0f);
  OTWDriver.AddNearObject(&c, 10.0f);  // before the equal one
  OTWDriver.AddNearObject(&d, 20.0f);
  EXPECT_EQ(OTWDriver.NearObjects(), (std::vector<DrawableObject*>{&b, &d, &c, &a}));
  EXPECT_EQ(a.inhibit + b.inhibit + c.inhibit + d.inhibit, 4);
  OTWDriver.FlushNearObjects();
  EXPECT_TRUE(OTWDriver.NearObjects().empty());
  EXPECT_EQ(a.inhibit + b.inhibit + c.inhibit + d.inhibit, 0);
  gEvents.clear();
}

TEST_F(OTWDriverListsTest, LitModelsFollowTheLight) {
  SwitchModel model;
  OTWDriver.AddToLitList(&model);
  OTWDriver.UpdateLitList();
  OTWDriver.RemoveFromLitList(&model);
  OTWDriver.UpdateLitList();
  OTWDriver.RemoveFromLitList(&model);  // absent: nothing
  ASSERT_EQ(model.masks.size(), 2u);
  for (const std::string& mask : model.masks) EXPECT_TRUE(mask == "0=1" || mask == "0=2") << mask;
}

TEST_F(OTWDriverListsTest, GraphicsKeys) {
  struct Case {
    float detail;
    bool up;
    float expected;
  };
  for (const Case& c : {Case{0, false, 0}, Case{3, false, 2}, Case{4, true, 5}, Case{5, true, 5}}) {
    gPlayerOptions.ObjectDetail = c.detail;
    if (c.up) OTWDriver.OTWObjDetailUp(); else OTWDriver.OTWObjDetailDown();
    EXPECT_EQ(gPlayerOptions.ObjectDetail, c.expected) << c.detail << (c.up ? " up" : " down");
  }
  const int weather = gPlayerOptions.SimDisplayOptionC;
  OTWDriver.OTWToggleClouds();
  EXPECT_EQ(gPlayerOptions.SimDisplayOptionC, weather ^ kWeatherLayerOff);
  EXPECT_EQ(OTWDriver.weatherToggleRequest, 1);
  const int flags = gPlayerOptions.ObjectFlags;
  OTWDriver.OTWToggleAlpha();
  EXPECT_EQ(gPlayerOptions.ObjectFlags, flags ^ kGraphicsAlpha);
}

TEST_F(OTWDriverListsTest, TheSharedAreasAreThisUsersOnly) {
  for (const auto& [name, size] : {std::pair{OTWDriverClass::kSharedAreaName, OTWDriverClass::kSharedAreaSize},
                                   std::pair{OTWDriverClass::kTactileAreaName, OTWDriverClass::kTactileAreaSize}}) {
    // Test processes run side by side: the one that made the area unlinks the name when it ends.
    struct stat info {};
    if (stat((std::string("/dev/shm/") + name).c_str(), &info) != 0) continue;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    EXPECT_GE(static_cast<size_t>(info.st_size), size) << name;
  }
  EXPECT_NE(OTWDriver.SharedArea(), nullptr);
  EXPECT_NE(OTWDriver.TactileArea(), nullptr);
}

TEST_F(OTWDriverListsTest, TheMfdsFitTheScreen) {
  struct Case {
    int width, height;
    bool sized;
    int side;
  };
  const float size = g_fMfd_p_Size;
  const bool enable = g_bEnableMfdSize;
  g_fMfd_p_Size = 90.0f;
  for (const Case& c : {Case{1280, 1024, false, 308}, Case{1024, 768, false, 246}, Case{1024, 768, true, 220},
                        Case{640, 480, false, 154}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.sized ? " sized" : ""));
    g_bEnableMfdSize = c.sized;
    MfdRect r[5];
    OTWDriverClass::PlaceMfds(c.width, c.height, r);
    const int s = c.side, W = c.width, H = c.height;
    EXPECT_EQ(r[0], (MfdRect{0, H - s, s - 1, H - 1}));
    EXPECT_EQ(r[1], (MfdRect{W - s, H - s, W - 1, H - 1}));
    EXPECT_EQ(r[2], (MfdRect{W - s, 0, W - 1, s - 1}));
    EXPECT_EQ(r[3], (MfdRect{0, 0, s - 1, s - 1}));
    EXPECT_EQ(r[4], r[3]);
  }
  g_fMfd_p_Size = size;
  g_bEnableMfdSize = enable;
}

}  // namespace
