// The tree list: sorted insertion by type and key in every sort mode, info rows, the row makers'
// refusals, layout, box clicks, deleting items, branches and stale rows, and reordering.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "ToolkitFixture.h"
#include "ui/controls/C_TreeList.h"
#include "ui/resources/C_ImageList.h"
#include "ui/resources/TargaFile.h"
#include "ui/text/C_StringTable.h"

namespace {

using Item = C_TreeList::Item;

// The tree takes plain function pointers, which cannot capture a test's state, so what the
// callbacks hear goes into globals that SetUp resets.
std::vector<std::pair<int32_t, int16_t>> g_heard;
void Hear(int32_t id, int16_t event, C_Base*) { g_heard.emplace_back(id, event); }
int g_deleted = 0;
void CountDelete(Item*) { ++g_deleted; }

// Images 1 and 2: 8 x 8 closed and open boxes.
class TreeLists : public testing::Test {
 protected:
  void SetUp() override {
    Use565();
    images.Setup();
    images.SetRedShift(11);
    images.SetGreenShift(6);
    gImageList = &images;
    for (int id = 1; id <= 2; ++id) {
      const std::string name = "box" + std::to_string(id) + ".tga";
      // Image 1, the closed box, is red and image 2, the open one, is green in the file's 15-bit
      // colour.
      art.Write(name, EncodeTargaFile(8, 8, std::vector<uint16_t>(64, id == 1 ? 0x7C00 : 0x03E0), false));
      ASSERT_NE(images.LoadFile(id, art.Path(name).c_str(), 0, 0, false), nullptr);
    }
    strings.Setup(100);
    gStringTable = &strings;
    // A test either adds the tree to the listed window, whose cleanup in TearDown then deals with
    // it, or must call Cleanup and delete it itself. Doing neither leaks the tree.
    tree = new C_TreeList();
    tree->Setup(50, 0);
    tree->SetImages(1, 2, 0);
    // Each level is indented by 12 and each row steps down by 10; the layout test's numbers follow
    // from these two.
    tree->SetXOffset(12);
    tree->SetYOffset(10);
    tree->SetCallback(Hear);
    tree->SetDeleteCallback(CountDelete);
    g_heard.clear();
    g_deleted = 0;
  }
  void TearDown() override {
    // The window is cleaned up while the image and string globals are still set, so controls
    // released here can still reach their lists.
    listed.window->Cleanup();
    gImageList = nullptr;
    gStringTable = nullptr;
  }
  // A row control 40 x 6 (its ID given apart from the item's for sort mode 2).
  static C_Base* Row(int32_t controlID) {
    return new BoxControl(controlID, 0, 0, 40, 6, 0, C_BIT_ENABLED | C_BIT_REMOVE);
  }
  // Adds a row at the top level, or under the parent if one is given, and returns the tree's
  // answer. A negative controlID means the control shares the item's ID.
  int Add(int32_t id, int32_t type = C_TYPE_ITEM, int32_t controlID = -1, Item* parent = nullptr) {
    Item* item = tree->CreateItem(id, type, Row(controlID < 0 ? id : controlID));
    const int added = parent != nullptr ? tree->AddChildItem(parent, item) : tree->AddItem(tree->GetRoot(), item);
    // A refused item still belongs to the caller, so both the control and the item are freed here.
    if (added == 0) {
      item->control->Cleanup();
      delete item->control;
      delete item;
    }
    return added;
  }
  // Follows only the next links, so the result is one level of siblings without their children.
  static std::vector<int32_t> Order(const Item* chain) {
    std::vector<int32_t> ids;
    for (; chain != nullptr; chain = chain->next) ids.push_back(chain->id);
    return ids;
  }

  ArtFolder art;
  C_ImageList images;
  C_StringTable strings;
  ListedWindow listed{300, 300};
  C_TreeList* tree = nullptr;
};

// A result of 1 puts the new item ahead of the one in the chain. It compares the items' IDs, so
// larger IDs come first.
int ByControlDescending(Item* chainItem, Item* newItem) { return newItem->id > chainItem->id ? 1 : 0; }

TEST_F(TreeLists, SiblingsRunByTypeThenKey) {
  struct Entry {
    int32_t id, type, controlID;
  };
  // Mode 1 sorts by item ID, mode 2 by the control's ID and mode 3 by the callback, while mode 0
  // appends and ignores even the type. In the sorted modes info rows come before menu rows and
  // those before items, whatever their IDs: 5, 50, 3, 10.
  struct Case {
    int16_t mode;
    std::vector<Entry> added;
    std::vector<int32_t> order;
  } const cases[] = {
      {1, {{30, C_TYPE_ITEM, 0}, {10, C_TYPE_ITEM, 0}, {20, C_TYPE_ITEM, 0}}, {10, 20, 30}},
      {1, {{30, C_TYPE_ITEM, 0}, {10, C_TYPE_ITEM, 0}, {20, C_TYPE_ITEM, 0}, {90, C_TYPE_INFO, 0}}, {90, 10, 20, 30}},
      {1, {{5, C_TYPE_INFO, 0}, {10, C_TYPE_ITEM, 0}, {50, C_TYPE_INFO, 0}, {3, C_TYPE_MENU, 0}}, {5, 50, 3, 10}},
      // Equal keys (the controls' IDs) keep their order of addition.
      {2, {{1, C_TYPE_ITEM, 7}, {2, C_TYPE_ITEM, 7}, {3, C_TYPE_ITEM, 4}, {4, C_TYPE_ITEM, 7}}, {3, 1, 2, 4}},
      {3, {{1, C_TYPE_ITEM, 0}, {3, C_TYPE_ITEM, 0}, {2, C_TYPE_ITEM, 0}}, {3, 2, 1}},
      {0, {{30, C_TYPE_ITEM, 0}, {10, C_TYPE_INFO, 0}, {20, C_TYPE_ITEM, 0}}, {30, 10, 20}},
  };
  for (const Case& c : cases) {
    tree->Cleanup();
    tree->Setup(50, 0);
    tree->SetSortType(c.mode);
    tree->SetSortCallback(ByControlDescending);
    // A controlID of 0 in the table stands for the item's own ID.
    for (const Entry& e : c.added) ASSERT_EQ(Add(e.id, e.type, e.controlID == 0 ? e.id : e.controlID), 1);
    EXPECT_EQ(Order(tree->GetRoot()), c.order) << "mode " << c.mode;
  }
  tree->Cleanup();
  delete tree;
}

// Chains long enough to be indexed, every type, equal keys, deletions between additions and two
// chains of children filled in turn: the order is still by type, then key, then addition.
TEST_F(TreeLists, LongChainsKeepTheOrderOfTypeKeyAndAddition) {
  struct Row {
    int32_t id, type, key;
  };
  const auto sorted = [](std::vector<Row> rows) {
    // The expected order comes from a stable sort on type and key alone, so rows equal in both
    // stay in order of addition, as the tree must keep them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return std::pair{a.type, a.key} < std::pair{b.type, b.key}; });
    std::vector<int32_t> ids;
    for (const Row& row : rows) ids.push_back(row.id);
    return ids;
  };
  const int32_t types[] = {C_TYPE_INFO, C_TYPE_MENU, C_TYPE_ITEM};
  for (const int16_t mode : {1, 2}) {
    tree->Cleanup();
    tree->Setup(50, 0);
    tree->SetSortType(mode);
    // A fixed seed per mode makes a failing sequence repeatable.
    std::mt19937 random(mode);
    std::vector<int32_t> ids(90);
    // The IDs run from 100 to 189, clear of the two parents, 1 and 2, which are added first so
    // that children have somewhere to go.
    std::iota(ids.begin(), ids.end(), 100);
    std::shuffle(ids.begin(), ids.end(), random);
    ASSERT_EQ(Add(1, C_TYPE_ITEM, 1), 1);
    ASSERT_EQ(Add(2, C_TYPE_ITEM, 2), 1);
    std::vector<Row> top{{1, C_TYPE_ITEM, 1}, {2, C_TYPE_ITEM, 2}}, children[2];
    for (size_t k = 0; k < ids.size(); ++k) {
      const int32_t id = ids[k];
      // In mode 2 there are only eight keys, 0 to 7, so many rows tie and the order of addition
      // decides. In mode 1 the key is the unique ID.
      const int32_t key = mode == 2 ? static_cast<int32_t>(random() % 8) : id;
      // Every third ID becomes a child, going to parents 1 and 2 in turn (k = 2, 5, 8), so
      // consecutive child insertions never stay in one chain.
      if (k % 3 == 2) {
        std::vector<Row>& chain = children[k % 2];
        ASSERT_EQ(Add(id, C_TYPE_ITEM, key, tree->Find(1 + static_cast<int32_t>(k % 2))), 1);
        chain.push_back({id, C_TYPE_ITEM, mode == 2 ? key : id});
        continue;
      }
      const int32_t type = types[random() % 3];
      ASSERT_EQ(Add(id, type, key), 1);
      top.push_back({id, type, key});
      if (k % 10 == 9) {  // a row other than the two parents goes
        // Indices 0 and 1 are the parents, whose children are still needed. The row just pushed
        // makes the size at least 3, so the modulus is not zero.
        const size_t gone = 2 + random() % (top.size() - 2);
        // The row is looked for along the chain because it may be an info row, which Find does not
        // return.
        Item* item = tree->GetRoot();
        while (item->id != top[gone].id) item = item->next;
        tree->DeleteItem(item);
        top.erase(top.begin() + static_cast<std::ptrdiff_t>(gone));
      }
    }
    EXPECT_EQ(Order(tree->GetRoot()), sorted(top)) << "mode " << mode;
    EXPECT_EQ(Order(tree->Find(1)->child), sorted(children[0])) << "mode " << mode;
    EXPECT_EQ(Order(tree->Find(2)->child), sorted(children[1])) << "mode " << mode;
  }
  tree->Cleanup();
  delete tree;
}

TEST_F(TreeLists, InfoRowsAreNotFoundAndTakeNoChildren) {
  listed.window->AddControl(tree);
  ASSERT_EQ(Add(10), 1);
  ASSERT_EQ(Add(20, C_TYPE_INFO), 1);
  EXPECT_EQ(tree->Find(20), nullptr);
  // The info row sorts ahead of item 10 and so is the root, the way to reach it without Find.
  Item* info = tree->GetRoot();
  ASSERT_EQ(info->type, C_TYPE_INFO);
  EXPECT_EQ(Add(21, C_TYPE_ITEM, -1, info), 0);
  EXPECT_EQ(Add(10), 0) << "an ID in the table";
  // The row makers delete the control they made when the addition fails (the sanitizer sees a leak).
  EXPECT_EQ(tree->AddTextItem(10, C_TYPE_ITEM, 0, 0, 0xFFFFFF), nullptr);
  EXPECT_EQ(tree->AddHelpItem(30, C_TYPE_ITEM, 999), nullptr) << "no such parent";
  // Success is answered with the tree itself and not the new item, so the next line fetches the
  // item by its ID.
  EXPECT_EQ(tree->AddHelpItem(30, C_TYPE_ITEM, 10), tree);
  EXPECT_EQ(tree->Find(30)->parent, tree->Find(10));
}

TEST_F(TreeLists, LayoutIndentsOpenBranchesAndBoxClicksToggleThem) {
  listed.window->AddControl(tree);
  Add(10);
  Add(11, C_TYPE_ITEM, -1, tree->Find(10));
  Add(12, C_TYPE_ITEM, -1, tree->Find(10));
  Add(20);
  tree->RecalcSize();
  EXPECT_EQ(tree->Find(20)->y, 10) << "the closed branch hides its rows";
  // The height is one row step more than the visible rows take: 30 for two rows, and 50 for four
  // once the branch is open.
  EXPECT_EQ(tree->GetH(), 30);
  // A press on the box (edges at item x + 2 to x + 8) opens it and lays the tree out again.
  ASSERT_EQ(tree->FindHotSpot(2, 2), 50);
  EXPECT_EQ(tree->GetHitPart(), C_TreeList::kHitBox);
  EXPECT_EQ(tree->GetHitControl(), tree);
  tree->Process(50, C_TYPE_LMOUSEDOWN);
  EXPECT_EQ(g_heard, (std::vector<std::pair<int32_t, int16_t>>{{50, C_TYPE_LMOUSEDOWN}}));
  const Item* child = tree->Find(11);
  EXPECT_EQ(child->x, 12);
  EXPECT_EQ(child->y, 10);
  // The control stands 12 right of its item, leaving room for the box: 12 + 12 = 24. With its
  // width of 40 that makes the tree 64 wide.
  EXPECT_EQ(child->control->GetX(), 24);
  EXPECT_EQ(tree->Find(12)->y, 20);
  EXPECT_EQ(tree->Find(20)->y, 30);
  EXPECT_EQ(tree->GetW(), 64);
  EXPECT_EQ(tree->GetH(), 50);
  int32_t x = -1, y = -1;
  tree->GetItemXY(12, &x, &y);
  EXPECT_EQ(y, 20);
  // A click on a row goes to its control, then to the callback.
  ASSERT_EQ(tree->FindHotSpot(30, 22), 50);
  EXPECT_EQ(tree->GetHitPart(), C_TreeList::kHitRow);
  EXPECT_EQ(tree->GetHitControl(), child->next->control);
  tree->Process(50, C_TYPE_LMOUSEUP);
  EXPECT_EQ(static_cast<BoxControl*>(child->next->control)->events, std::vector<int16_t>{C_TYPE_LMOUSEUP});
  // A second press closes it again.
  tree->FindHotSpot(2, 2);
  tree->Process(50, C_TYPE_LMOUSEDOWN);
  EXPECT_EQ(tree->Find(20)->y, 10);
  // The values are set back to -1 so that a hidden row, for which GetItemXY writes nothing, can be
  // told from one with a place.
  x = y = -1;
  tree->GetItemXY(12, &x, &y);
  EXPECT_EQ(y, -1) << "hidden rows have no place";
  // Children all invisible: no box.
  tree->Find(11)->control->SetFlagBitOn(C_BIT_INVISIBLE);
  tree->Find(12)->control->SetFlagBitOn(C_BIT_INVISIBLE);
  // The same point that hit the box before now hits nothing, while (14, 2) still reaches row 10's
  // own control, which starts at x 12.
  EXPECT_EQ(tree->FindHotSpot(2, 2), 0);
  EXPECT_EQ(tree->FindHotSpot(14, 2), 50);
  EXPECT_EQ(tree->GetHitPart(), C_TreeList::kHitRow);
}

TEST_F(TreeLists, DeletingTakesSubtreesAndBranchesTakeLaterSiblings) {
  listed.window->AddControl(tree);
  for (const int32_t id : {10, 20, 30}) Add(id);
  Add(21, C_TYPE_ITEM, -1, tree->Find(20));
  Add(22, C_TYPE_ITEM, -1, tree->Find(21));
  tree->DeleteItemID(20);
  EXPECT_EQ(Order(tree->GetRoot()), (std::vector<int32_t>{10, 30}));
  EXPECT_EQ(tree->Find(21), nullptr) << "the subtree goes with its item";
  EXPECT_EQ(tree->Find(22), nullptr);
  // The delete callback runs for each item removed, descendants included: 20, 21 and 22.
  EXPECT_EQ(g_deleted, 3);
  Add(11, C_TYPE_ITEM, -1, tree->Find(10));
  Add(12, C_TYPE_ITEM, -1, tree->Find(10));
  Add(13, C_TYPE_ITEM, -1, tree->Find(10));
  // The branch is item 12 and the siblings after it, so 13 goes and the earlier 11 stays. Started
  // at the root, the same call empties the tree.
  tree->DeleteBranch(tree->Find(12));
  EXPECT_EQ(Order(tree->Find(10)->child), std::vector<int32_t>{11});
  EXPECT_EQ(tree->Find(13), nullptr);
  tree->DeleteBranch(tree->GetRoot());
  EXPECT_EQ(tree->GetRoot(), nullptr);
  EXPECT_EQ(tree->Find(30), nullptr);
}

TEST_F(TreeLists, PruningKeepsRowsStampedWithThePassOrNotAtAll) {
  listed.window->AddControl(tree);
  // With pass 7, an item stays if stamped 7 or 0, and both 6 and 8 are removed. Info rows differ:
  // the one stamped 8 stays and the one stamped 6 goes.
  struct Row {
    int32_t id, type, stamp;
    bool kept;
  } const rows[] = {{1, C_TYPE_ITEM, 7, true},  {2, C_TYPE_ITEM, 0, true},  {3, C_TYPE_ITEM, 6, false},
                    {4, C_TYPE_ITEM, 8, false}, {5, C_TYPE_INFO, 6, false}, {6, C_TYPE_INFO, 8, true}};
  for (const Row& r : rows) {
    Add(r.id, r.type);
    // Find gives no info rows, so those are reached by walking from the root; for an item the loop
    // below ends at once.
    Item* item = r.type == C_TYPE_INFO ? tree->GetRoot() : tree->Find(r.id);
    while (item->id != r.id) item = item->next;
    item->control->SetUserNumber(3, r.stamp);
  }
  Add(31, C_TYPE_ITEM, -1, tree->Find(2));
  // Row 31 has a stale stamp under row 2, which is kept because its stamp is 0, so only a walk
  // into children can remove it.
  tree->Find(31)->control->SetUserNumber(3, 5);
  tree->PruneByUserNumber(3, 7);
  EXPECT_EQ(Order(tree->GetRoot()), (std::vector<int32_t>{6, 1, 2}));
  EXPECT_EQ(tree->Find(31), nullptr) << "children of kept rows are walked";
}

TEST_F(TreeLists, ReorderingSortsEveryLevelAgain) {
  tree->SetSortType(0);  // appended as they come
  for (const int32_t id : {30, 10, 20}) Add(id);
  Add(12, C_TYPE_ITEM, -1, tree->Find(10));
  Add(11, C_TYPE_ITEM, -1, tree->Find(10));
  tree->SetSortType(1);
  // The rows stand as 30, 10, 20 with children 12, 11 until this call sorts them by the mode now
  // set. The root changes from 30 to 10, so it must be fetched again afterwards.
  tree->ReorderBranch(tree->GetRoot());
  EXPECT_EQ(Order(tree->GetRoot()), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(Order(tree->Find(10)->child), (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(tree->Find(11)->parent, tree->Find(10));
  // This tree was never added to the window, so TearDown would not release it.
  tree->Cleanup();
  delete tree;
}

}  // namespace
