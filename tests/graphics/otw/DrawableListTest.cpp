// The display list: ranges, the stable sort, the draw walk in slices, removal during a walk,
// layer migration, callbacks, and the frozen lists with drawables deleted while frozen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "graphics/otw/DrawableList.h"
#include "graphics/otw/DrawableObject.h"

namespace {

// Where the probes record their draws. The fixture points it at its own log for the length of a
// test; while it is null the draws are not recorded.
std::vector<std::string>* drawLog = nullptr;

// A drawable that logs its draws instead of rendering, so the tests can pass a null renderer. The
// form with a level logs "name@level" and the other the bare name, which tells apart the two ways
// a list can draw.
class Probe : public DrawableObject {
 public:
  Probe(std::string n, float x, float y, float z, float r = 0.0f, int32_t kind = kPlain)
      : DrawableObject(1.0f), name(std::move(n)) {
    SetPosition(x, y, z);
    radius = r;
    type = kind;
  }
  void Draw(RenderOTW*, int level) override {
    if (drawLog != nullptr) drawLog->push_back(name + "@" + std::to_string(level));
    // The removal goes through the other object's current list, so that object must still be in
    // one when this draw runs.
    if (removeOnDraw != nullptr) removeOnDraw->ParentList()->RemoveObject(removeOnDraw);
  }
  void Draw(RenderOTW*) override {
    if (drawLog != nullptr) drawLog->push_back(name);
  }
  std::string name;
  // An object to take out of its list in the middle of a walk, or null. It may be the probe
  // itself.
  DrawableObject* removeOnDraw = nullptr;
};

// Joins the names from head to tail. The cast relies on the lists in these tests holding nothing
// but probes.
std::string Order(const DrawableList& list) {
  std::string out;
  for (DrawableObject* o = list.Head(); o != nullptr; o = o->Next()) out += static_cast<Probe*>(o)->name;
  // The backward links must tell the same story.
  std::string back;
  for (DrawableObject* o = list.Tail(); o != nullptr; o = o->Previous()) back = static_cast<Probe*>(o)->name + back;
  EXPECT_EQ(out, back);
  return out;
}

// The viewer stays at the origin, so an object's coordinates are also its distances along the
// axes.
class DrawableListTest : public ::testing::Test {
 protected:
  void SetUp() override { drawLog = &log; }
  void TearDown() override {
    drawLog = nullptr;
    // Freezing applies to all lists at once, so a test that stopped while they were frozen would
    // otherwise pass that state on to the next.
    SetListsFrozen(false);
  }
  std::vector<std::string> log;
  Tpoint viewer{};
};

TEST_F(DrawableListTest, EmptyListDoesNothing) {
  DrawableList list;
  list.UpdateMetrics3D(&viewer);
  list.UpdateMetricsLayered(2, &viewer, nullptr);
  list.SortByRange();
  list.ResetCursor();
  list.DrawBeyond(0.0f, -1, nullptr);
  list.RemoveAll();
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  EXPECT_TRUE(log.empty());
}

// The range is the largest distance along one axis less the radius, and at least 0. For (300,
// -400, -900) with radius 50 the 2D range is 400 - 50 = 350, and the 3D range, which counts
// height, is 900 - 50 = 850. The 3D update adds 50000 for overcast. The layered update gives the
// same range as the 2D one.
TEST_F(DrawableListTest, RangesOfTheThreeUpdates) {
  struct Case {
    float x, y, z, radius;
    int32_t kind;
    float range2D, range3D;
  };
  // An undefined coordinate must give a definite range, because comparisons with a value that is
  // not a number are all false and would upset the sort.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {300, -400, 0, 0, DrawableObject::kPlain, 400, 400},        // largest axis, not Euclidean
      {300, -400, -900, 50, DrawableObject::kPlain, 350, 850},    // height counts only in 3D
      {10, 10, 10, 20, DrawableObject::kPlain, 0, 0},             // inside its radius
      {1000, 0, 0, 0, DrawableObject::kOvercast, 1000, 51000},    // overcast pushed back in 3D
      {nan, 0, 0, 0, DrawableObject::kPlain, 0, 0},               // no number: range 0
  };
  for (const Case& c : cases) {
    Probe p("p", c.x, c.y, c.z, c.radius, c.kind);
    DrawableList list;
    list.InsertObject(&p);
    list.UpdateMetrics2D(&viewer);
    EXPECT_FLOAT_EQ(p.Range(), c.range2D) << c.x << " " << c.z;
    list.UpdateMetricsLayered(0, &viewer, nullptr);
    EXPECT_FLOAT_EQ(p.Range(), c.range2D);
    list.UpdateMetrics3D(&viewer);
    EXPECT_FLOAT_EQ(p.Range(), c.range3D);
  }
}

TEST_F(DrawableListTest, SortsFarthestFirstAndKeepsEqualRangesInOrder) {
  struct Case {
    std::vector<float> ranges;  // inserted in this order (each at the head)
    std::string order;
  };
  const Case cases[] = {
      {{100, 200, 300}, "cba"},
      {{300, 200, 100}, "abc"},
      {{200, 200, 100, 200}, "dbac"},  // a, b, d at equal range keep their list order d b a
      {{50, 400, 50, 400, 50}, "dbeca"},
      {{0, 0, 0}, "cba"},
  };
  for (const Case& c : cases) {
    DrawableList list;
    std::vector<std::unique_ptr<Probe>> probes;
    for (size_t i = 0; i < c.ranges.size(); ++i) {
      probes.push_back(std::make_unique<Probe>(std::string(1, static_cast<char>('a' + i)), c.ranges[i], 0, 0));
      list.InsertObject(probes.back().get());
    }
    list.UpdateMetrics2D(&viewer);
    // Sorting a list already in order must change nothing, so the later passes would show equal
    // ranges trading places.
    for (int pass = 0; pass < 3; ++pass) {
      list.SortByRange();
      EXPECT_EQ(Order(list), c.order) << "pass " << pass;
    }
  }
}

// The tile is much nearer, but its 3D range is 1000 + 50000 = 51000 against the cloud's 40000, so
// it comes first and is drawn behind the cloud. The 2D update would leave it at 1000 and reverse
// the order.
TEST_F(DrawableListTest, OvercastSortsBehindFarCloud) {
  Probe tile("t", 1000, 0, 0, 0, DrawableObject::kOvercast), cloud("c", 40000, 0, 0, 0, DrawableObject::kCloud);
  DrawableList list;
  list.InsertObject(&tile);
  list.InsertObject(&cloud);
  list.UpdateMetrics3D(&viewer);
  list.SortByRange();
  EXPECT_EQ(Order(list), "tc");
}

TEST_F(DrawableListTest, DrawBeyondDrawsSlicesWithDecreasingLimits) {
  // The radius of d exceeds its distance, so its range is 0 and it is left for the last slice.
  Probe a("a", 9000, 0, 0), b("b", 5000, 0, 0), c("c", 2000, 0, 0), d("d", 10, 0, 0, 20);
  DrawableList list;
  // Each insert goes to the head, so inserting from d to a gives the list a, b, c, d.
  for (Probe* p : {&d, &c, &b, &a}) list.InsertObject(p);
  list.UpdateMetrics2D(&viewer);
  list.SortByRange();
  list.ResetCursor();
  list.DrawBeyond(20000, 3, nullptr);  // beyond the head: nothing, cursor stays
  EXPECT_EQ(list.Cursor(), &a);
  // Each call goes on from the cursor and draws down to its limit, the limit included: a and b at
  // 5000, then c, then d at range 0. The limits must therefore decrease, as objects already passed
  // are not visited again until the cursor is reset.
  list.DrawBeyond(5000, 2, nullptr);
  list.DrawBeyond(1000, 1, nullptr);
  list.DrawBeyond(0, -1, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a@2", "b@2", "c@1", "d@-1"}));
  EXPECT_EQ(list.Cursor(), nullptr);
  // With the walk finished the cursor's range is -1, below the smallest range an object can have.
  EXPECT_FLOAT_EQ(list.CursorRange(), -1.0f);
  log.clear();
  list.ResetCursor();
  // This walk calls the draw without a level, so the log holds bare names, and it stops before c,
  // whose range is 2000.
  list.DrawBeyondDirect(3000, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

// A draw may take any object out of the list being walked, its own included. In the case where a
// removes b, a walk that had noted b as its next step before drawing a would go on to an object no
// longer in the list.
TEST_F(DrawableListTest, RemovingDuringTheWalkLetsItContinue) {
  struct Case {
    const char* remover;  // the object whose draw removes
    const char* removed;
    std::vector<std::string> drawn;
    std::string left;
  };
  const Case cases[] = {
      {"a", "a", {"a@0", "b@0", "c@0"}, "bc"},  // the cursor's own object
      {"a", "b", {"a@0", "c@0"}, "ac"},         // the next one: skipped
      {"b", "a", {"a@0", "b@0", "c@0"}, "bc"},  // one already drawn
      {"c", "c", {"a@0", "b@0", "c@0"}, "ab"},  // the tail
  };
  for (const Case& c : cases) {
    log.clear();
    // These are made anew for each case, since a removal changes the list and removeOnDraw stays
    // set.
    Probe a("a", 3000, 0, 0), b("b", 2000, 0, 0), cc("c", 1000, 0, 0);
    Probe* by[] = {&a, &b, &cc};
    DrawableList list;
    for (Probe* p : {&cc, &b, &a}) list.InsertObject(p);
    list.UpdateMetrics2D(&viewer);
    list.SortByRange();
    by[c.remover[0] - 'a']->removeOnDraw = by[c.removed[0] - 'a'];
    list.ResetCursor();
    list.DrawBeyond(0, 0, nullptr);
    EXPECT_EQ(log, c.drawn) << c.remover << c.removed;
    EXPECT_EQ(Order(list), c.left);
    // The removed object must forget its list, or its destructor would try to leave it a second
    // time.
    EXPECT_EQ(by[c.removed[0] - 'a']->ParentList(), nullptr);
  }
}

TEST_F(DrawableListTest, LayeredUpdateMigratesAcrossLayers) {
  // Layer tops 0, -5000, -10000, -45000, -1e13 (z down).
  LayerMigrationTable table;
  // Heights are negative, so a higher layer has a smaller z. A layer takes z from its own top,
  // included, to the top of the layer below, excluded: -45000 belongs to layer 3, whose bounds are
  // -45000 and -10000, and not to layer 4.
  const float tops[5] = {0, -5000, -10000, -45000, -1e13f};
  // lowerBound[i] is the top of the layer below, upperBound[i] its own top.
  table.lowerBound[0] = 1e13f;
  for (int i = 1; i < 5; ++i) table.lowerBound[i] = tops[i - 1];
  for (int i = 0; i < 5; ++i) table.upperBound[i] = tops[i];
  // The highest layer is left practically open, so no object can rise out of the table.
  table.upperBound[4] = -1e30f;
  struct Case {
    float z;
    int layer;
  };
  const Case cases[] = {{-60000, 4}, {-45000, 3}, {-20000, 3}, {-9999, 2}, {-7000, 2},
                        {-5000, 1},  {-1000, 1},  {0, 0},      {100, 0}};
  for (const Case& c : cases) {
    DrawableList list;
    Probe p("p", 0, 0, c.z);
    list.InsertObject(&p);
    list.UpdateMetricsLayered(2, &viewer, &table);
    // The object starts in the list for layer 2. If it is in none of the pending chains it has
    // stayed there, so 2 is the answer unless the loop finds another.
    int found = 2;
    for (int i = 0; i < 5; ++i) {
      if (table.pending[i] == &p) found = i;
    }
    EXPECT_EQ(found, c.layer) << c.z;
    if (found != 2) {
      EXPECT_EQ(list.Head(), nullptr);
      // The update does not place the object in its new layer's list; it waits in the table until
      // it is popped. A popped object belongs to no list, and the caller has to insert it.
      EXPECT_EQ(table.PopPending(found), &p);
      EXPECT_EQ(table.PopPending(found), nullptr);
      EXPECT_EQ(p.ParentList(), nullptr);
    } else {
      EXPECT_EQ(list.Head(), &p);
    }
  }
}

TEST_F(DrawableListTest, CallbacksRunAfterUpdatesAndSortsAndUnregister) {
  // The layer starts at -9, a number no update here passes, so a callback that was not run cannot
  // look as if it had.
  struct Counts {
    int updates = 0, sorts = 0, layer = -9;
  } first, second;
  // The lambdas capture nothing, so they work as plain functions and get their counts through the
  // context pointer registered with them.
  auto onUpdate = [](void* context, int layer, const Tpoint*, LayerMigrationTable*) {
    auto* counts = static_cast<Counts*>(context);
    ++counts->updates;
    counts->layer = layer;
  };
  auto onSort = [](void* context) { ++static_cast<Counts*>(context)->sorts; };
  // The records are registered by address, so they must stay alive as long as they are registered.
  // The list is declared after them and is therefore destroyed first.
  DrawableList::UpdateCallback u1{onUpdate, &first}, u2{onUpdate, &second};
  DrawableList::SortCallback s1{onSort, &first}, s2{onSort, &second};
  DrawableList list;
  list.RegisterCallbacks(&u1, &s1);
  list.RegisterCallbacks(&u2, &s2);
  list.UpdateMetricsLayered(3, &viewer, nullptr);
  list.UpdateMetrics2D(&viewer);  // no callbacks
  list.SortByRange();
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(first.layer, 3);
  EXPECT_EQ(second.sorts, 1);
  // Taking out the second pair must leave the first one running, so first goes on to 2 while
  // second stays at 1.
  list.UnregisterCallbacks(&u2, &s2);
  list.UpdateMetricsLayered(1, &viewer, nullptr);
  list.SortByRange();
  EXPECT_EQ(first.updates, 2);
  EXPECT_EQ(first.sorts, 2);
  EXPECT_EQ(second.updates, 1);
  EXPECT_EQ(second.sorts, 1);
  list.UnregisterCallbacks(&u1, &s1);
  list.SortByRange();
  EXPECT_EQ(first.sorts, 2);
}

// The two operations differ while frozen: an insert is lost and does not take place later, while a
// removal is kept and carried out on thawing. That is why late is still missing at the end and a
// is gone.
TEST_F(DrawableListTest, FrozenListsDropInsertsAndHoldRemovalsUntilThawed) {
  DrawableList list;
  Probe a("a", 0, 0, 0), b("b", 0, 0, 0), late("l", 0, 0, 0);
  list.InsertObject(&b);
  list.InsertObject(&a);
  SetListsFrozen(true);
  list.InsertObject(&late);
  EXPECT_EQ(late.ParentList(), nullptr);
  list.RemoveObject(&a);
  EXPECT_EQ(Order(list), "ab");  // held while frozen
  SetListsFrozen(false);
  EXPECT_EQ(Order(list), "b");
  EXPECT_EQ(a.ParentList(), nullptr);
}

TEST_F(DrawableListTest, DeletedDrawableLeavesItsListEvenWhenFrozen) {
  DrawableList list;
  Probe keep("k", 0, 0, 0);
  list.InsertObject(&keep);
  auto gone = std::make_unique<Probe>("g", 0, 0, 0);
  list.InsertObject(gone.get());
  SetListsFrozen(true);
  list.RemoveObject(gone.get());  // dropped for now
  // Deletion cannot wait for the thaw as a removal does, because the list would keep a pointer to
  // freed memory. The order is therefore checked once while still frozen.
  gone.reset();                   // its owner deletes it
  EXPECT_EQ(Order(list), "k");
  SetListsFrozen(false);  // the held removal must not touch the freed object
  EXPECT_EQ(Order(list), "k");
  {
    DrawableList inner;
    Probe p("p", 0, 0, 0);
    inner.InsertObject(&p);
    // The probe dies first (declared later): the list is left empty.
  }
  // Here the list dies before its object. It must clear the object's link to it, or the survivor's
  // destructor would reach into a deleted list.
  auto* held = new DrawableList;
  Probe survivor("s", 0, 0, 0);
  held->InsertObject(&survivor);
  delete held;
  EXPECT_EQ(survivor.ParentList(), nullptr);
}

// The radius follows the current scale and the scales do not pile up: after 2 and then 0.5 it is
// 40 x 0.5 = 20, not 40.
TEST_F(DrawableListTest, ScaleKeepsRadiusProportional) {
  Probe p("p", 0, 0, 0, 40.0f);
  p.SetScale(2.0f);
  EXPECT_FLOAT_EQ(p.Radius(), 80.0f);
  p.SetScale(0.5f);
  EXPECT_FLOAT_EQ(p.Radius(), 20.0f);
  // These values are exact in binary, so the comparisons show that the position is stored without
  // loss.
  p.SetPosition(1.5, -2.25, -3000.125);
  Tpoint out;
  p.GetPosition(&out);
  EXPECT_FLOAT_EQ(out.z, -3000.125f);
  EXPECT_DOUBLE_EQ(p.positionY, -2.25);
}

}  // namespace
