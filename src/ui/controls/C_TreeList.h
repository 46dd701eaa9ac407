#pragma once
// [TREELIST]: a tree of rows. Each item wraps a control (a text, a bitmap, a C_TreeItem or any
// control the program builds) and has a type, an open or closed state and children. Siblings run
// in ascending type (C_TYPE_ROOT, C_TYPE_INFO, C_TYPE_MENU, C_TYPE_ITEM) and, within a type, by a
// key (sort mode 1 the item ID, 2 the control's ID, 3 the compare function; any other mode
// appends); an equal key goes after the existing ones. Items are also kept in a table by ID
// (C_TYPE_INFO items are rows without children and are not in it).
//
// RecalcSize lays the visible rows out top to bottom, each level indented by the x offset, each
// row at least the y offset high. A row with visible children shows an open or closed box image;
// a press on the box toggles the branch (event 81 to the callback), clicks on a row go to the
// row's control and then to the callback. A tree with flag 0x2 shows the shared comms tree's
// rows instead of its own.
//
// Cost: a sorted insertion by sort mode 1 or 2 at the head of a chain is a look-up in the chain's
// ordered index (logarithmic; the index is made on the first such insertion and dropped by every
// other change of the chains); other insertions walk the sibling chain (linear in its length);
// finding by ID is a table look-up; layout, drawing and hit tests walk the visible rows.
//
// Keywords: [SETUP] ID, sub-type; [XOFFSET] n; [YOFFSET] n; [IMAGES] closed, open, third;
// [SORTBY] mode; [ADDTEXTITEM] ID, type, parent ID, text ID, r, g, b; [ADDBITMAPITEM] ID, type,
// parent ID, image; [ADDHELPITEM] ID, type, parent ID; [HELPITEMIMAGE] ID, image, x, y;
// [HELPITEMTEXT] ID, text ID, x, y, wrap width, r, g, b; [HELPITEMFONT] ID, font;
// [HELPITEMFLAGON] / [HELPITEMFLAGOFF] ID, bits; [ADDWORDWRAPITEM] ID, type, parent ID, text ID,
// width, r, g, b. A parent ID of 0 adds at the top level.
//
// Locking: adding, deleting, pruning and the layout take the window's lock (program code changes
// the trees of shown windows while the output thread draws them).
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Control.h"

class C_Hash;
class C_ResEntry;

class C_TreeList : public C_Control {
 public:
  static constexpr uint32_t kDefaultFlags = 0x14080800;  // MOUSEOVER | REMOVE | SELECTABLE | ENABLED
  static constexpr uint32_t kSharedTree = 0x2;
  static constexpr int16_t kHitBox = 79;
  static constexpr int16_t kHitRow = 80;

  struct Item {
    int32_t id = 0;
    int32_t type = 0;
    int32_t x = 0, y = 0;
    int32_t open = 0;
    C_Base* control = nullptr;
    Item* prev = nullptr;
    Item* next = nullptr;
    Item* child = nullptr;
    Item* parent = nullptr;
  };
  using DeleteFunction = void (*)(Item* item);
  // Non-zero when the new item belongs before the chain item.
  using CompareFunction = int (*)(Item* chainItem, Item* newItem);
  using MatchFunction = int (*)(Item* item);

  C_TreeList();
  ~C_TreeList() override;

  void Setup(int32_t id, int16_t type);
  void SetImages(int32_t closedID, int32_t openID, int32_t thirdID);
  void SetXOffset(int32_t x) { xOffset_ = x; }
  void SetYOffset(int32_t y) { yOffset_ = y; }
  void SetSortType(int16_t mode) {
    sortBy_ = mode;
    indexes_.clear();
  }
  void SetDeleteCallback(DeleteFunction f) { delete_ = f; }
  void SetSortCallback(CompareFunction f) {
    compare_ = f;
    indexes_.clear();
  }
  void SetMatchCallback(MatchFunction f) { match_ = f; }

  // A new closed item for the control (null for none); the control joins the tree's window.
  Item* CreateItem(int32_t id, int32_t type, C_Base* control);
  int AddItem(Item* chain, Item* item);
  int AddChildItem(Item* parent, Item* item);
  Item* Find(int32_t id) const;
  Item* FindOpen(int32_t id) const;
  Item* FindMatch(Item* start) const;
  // The item and its whole subtree.
  void DeleteItem(Item* item);
  void DeleteItemID(int32_t id);
  // The item, every later sibling and all their descendants.
  void DeleteBranch(Item* item);
  void PruneByUserNumber(int32_t index, int32_t value);
  void SetAllControlStates(int16_t state, Item* chain);
  void ReorderBranch(Item* chain);
  void RecalcSize();

  C_TreeList* AddTextItem(int32_t id, int32_t type, int32_t parentID, int32_t textID, uint32_t colour);
  C_TreeList* AddWordWrapItem(int32_t id, int32_t type, int32_t parentID, int32_t textID, int32_t width,
                              uint32_t colour);
  C_TreeList* AddBitmapItem(int32_t id, int32_t type, int32_t parentID, int32_t imageID);
  C_TreeList* AddHelpItem(int32_t id, int32_t type, int32_t parentID);
  void SetHelpItemImage(int32_t id, int32_t imageID, int32_t x, int32_t y);
  void SetHelpItemText(int32_t id, int32_t textID, int32_t x, int32_t y, int32_t wrapWidth, uint32_t colour);
  void SetHelpItemFont(int32_t id, int32_t font);
  void HelpItemFlagBitOn(int32_t id, uint32_t bits);
  void HelpItemFlagBitOff(int32_t id, uint32_t bits);

  Item* GetRoot() const { return root_; }
  Item* GetLastItem() const { return hit_; }
  Item* GetActiveItem() const { return active_; }
  int16_t GetHitPart() const { return hitPart_; }
  int32_t GetWidest() const { return widest_; }
  int32_t GetHeight() const { return height_; }
  // The open state of an item; Refresh and RecalcSize follow from the caller.
  static void SetItemState(Item* item, int32_t open) {
    if (item != nullptr) item->open = open;
  }

  // ---- C_Base ----
  void SetFont(int32_t font) override { font_ = font; }
  int32_t GetFont() const override { return font_; }
  int32_t GetMenu() const override;
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void DrawMouseOver(UISurface* surface, const platform::Rect* clip) override;
  void SetParent(C_Window* window) override;
  void Cleanup() override;
  void Activate() override;
  void Deactivate() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int ProcessKey(uint32_t key, uint32_t character, uint32_t modifiers, uint32_t repeat) override;
  int Process(int32_t id, int16_t event) override;
  int MouseOver(int32_t x, int32_t y, C_Base* previous) override;
  C_Base* GetHitControl() override;
  int Dragable(int32_t) override { return (GetFlags() & C_BIT_DRAGABLE) != 0 ? 1 : 0; }
  void GetItemXY(int32_t id, int32_t* x, int32_t* y) override;
  int16_t FindKeyword(const char* text) override;
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler) override;

 private:
  Item* ShownRoot() const;
  Item* MatchChain(Item* chain) const;
  // A chain in ascending (type, key) order, as sort modes 1 and 2 keep it: the first item of each
  // (type, key) and the last item. Unsorted chains (after a change of mode) keep no index.
  struct ChainIndex {
    bool sorted = true;
    std::map<std::pair<int32_t, int32_t>, Item*> first;
    Item* last = nullptr;
  };
  void Insert(Item* chain, Item* item);
  bool InsertIndexed(Item* head, Item* item);
  void DropIndex(const Item* parent);
  // The chain's index, made when missing; null for a short chain.
  ChainIndex* IndexOf(Item* head);
  void InsertBefore(Item* at, Item* item);
  static void InsertAfter(Item* at, Item* item);
  void TakeCursors(Item* item) const;
  void Enter(Item* item);
  void Forget(const Item* item);
  void FreeItem(Item* item, bool branch);
  void DeleteChain(Item* chain);
  void Unlink(Item* item);
  void PruneChain(Item* chain, int32_t index, int32_t value);
  void Layout(Item* chain, int32_t x, int32_t& y);
  Item* HitChain(Item* chain, int32_t x, int32_t y);
  void DrawChain(Item* chain, UISurface* surface, const platform::Rect* clip);
  void DrawBox(UISurface* surface, const platform::Rect* clip, C_ResEntry* image, int32_t x, int32_t y);
  void AdoptChain(Item* chain, C_Window* window);
  static bool HasVisibleChild(const Item* item);
  C_TreeList* AddMadeItem(C_Base* control, int32_t id, int32_t type, int32_t parentID);
  class C_TreeItem* HelpItem(int32_t id) const;
  int32_t KeyOf(const Item* item) const;

  int32_t font_ = 0;
  int16_t sortBy_ = 1;
  int32_t xOffset_ = 0;
  int32_t yOffset_ = 0;
  int16_t hitPart_ = 0;
  int32_t widest_ = 0;
  int32_t height_ = 0;
  std::unique_ptr<C_Hash> table_;
  Item* root_ = nullptr;
  Item* hit_ = nullptr;
  Item* active_ = nullptr;
  Item* over_ = nullptr;
  C_ResEntry* closedImage_ = nullptr;
  C_ResEntry* openImage_ = nullptr;
  C_ResEntry* thirdImage_ = nullptr;
  DeleteFunction delete_ = nullptr;
  CompareFunction compare_ = nullptr;
  MatchFunction match_ = nullptr;
  // By the chain's parent (null for the top level).
  std::unordered_map<const Item*, ChainIndex> indexes_;
};

// The tree of the comms screens' players and chat entries, shown by every tree list with flag
// 0x2; set once by the comms screens, null until then.
extern C_TreeList* SharedCommsTree;
