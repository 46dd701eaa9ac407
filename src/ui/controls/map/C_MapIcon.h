#pragma once
// An icon list of the campaign map: every objective, unit, flight, squadron, package and victory
// condition the map shows is one icon of the list of its team and category. An icon is an image
// centred on its screen position (map position x the list's scale, truncated) with up to six text
// labels; the list draws, refreshes, hit-tests, hovers and drags its icons itself and finds each
// icon's image in one of eight image sets of resource files (normal, second, alternative, fourth;
// only the normal and the alternative files are read).
//
// Icons are kept in a 512-bucket table by ID (the table owns them); table order (bucket by ID
// modulo 512, then order of adding) is the drawing order, so later icons lie on top and win the
// hit tests. Labels are built once when an icon is made, so Draw formats nothing.
//
// Process-wide values the list reads: the map's identification switch and relation-colour flag
// (below), SpecialSquadronMode and the ManualOrderIcons setting.
//
// Locking: RemoveIcon, RemapIconImages, RefreshIcon, Refresh, MoveIcon and Drag take the lock of
// the list's window; AddIconToList, SetScale, SetFont and the image-set setters take none, so
// their callers hold it while the list is in a shown window. Draw runs with the handler's lock.
//
// Target layers (C_TargetIconList) hold icons of the list by reference; the list tells every
// layer that holds one of its icons when that icon goes (RemoveIcon, Cleanup, destruction).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Control.h"
#include "ui/toolkit/O_Output.h"

class C_Hash;
class C_MapIcon;
class C_ResEntry;
class C_ResFile;
class C_TargetIconList;

// The map's identification switch (on: unidentified contacts are shown as they are) and the
// relation-colour flag (on: icons take the substitute images of the alternative files). The map
// sets them; both start off.
extern bool gMapIdentifySwitch;
extern bool gMapRelationColours;
// Set by the map object while it exists: whether a list is one of the five lists of some team's
// flight container. Null while there is no map.
using MapFlightListTest = bool (*)(const C_MapIcon* list);
extern MapFlightListTest gMapFlightListTest;

// One icon of a list.
struct MapIconEntry {
  static constexpr uint32_t kUnidentified = 0x8000;

  int32_t ID = 0;
  int32_t Type = 0;
  uint32_t Flags = 0;
  int32_t ImageSet = 0;
  int16_t x = 0, y = 0;  // screen position, client coordinates of the list's client area
  float worldx = 0.0f, worldy = 0.0f;  // map position
  int32_t UserValue = 0;
  int32_t ImageID = 0;
  int32_t HelpTextID = 0;
  C_MapIcon* Owner = nullptr;
  O_Output Icon;  // the image, always present
  // The labels; each absent unless the icon was made with it.
  std::unique_ptr<O_Output> LeftNum, RightNum, LowerNum, Label, Count, Marker;

  MapIconEntry();
  ~MapIconEntry();
  MapIconEntry(const MapIconEntry&) = delete;
  MapIconEntry& operator=(const MapIconEntry&) = delete;
  bool Shown() const { return (Flags & C_BIT_ENABLED) != 0 && (Flags & C_BIT_INVISIBLE) == 0; }
  // The image's rectangle in client coordinates (left and top inside, right and bottom outside).
  bool Contains(int32_t px, int32_t py) const {
    const int32_t left = x + Icon.GetRealX(), top = y + Icon.GetRealY();
    return px >= left && px < left + Icon.GetW() && py >= top && py < top + Icon.GetH();
  }
};

// The icon table's free function: every output cleaned up and deleted, then the icon.
void FreeMapIcon(void* icon);

class C_MapIcon : public C_Control {
 public:
  static constexpr uint16_t kClassCode = 0x4005;
  static constexpr uint32_t kDefaultFlags = 0x10080A00;  // MOUSEOVER | SELECTABLE | ENABLED | HCENTER
  static constexpr uint32_t kBuckets = 512;
  static constexpr int kImageSets = 8;
  static constexpr uint32_t kLabelColour = 0xF0F0F0;
  static constexpr uint32_t kManualMarkerColour = 0x0000F0;
  enum SetFile { kNormal = 0, kSecond = 1, kAlternative = 2, kFourth = 3 };

  C_MapIcon();
  ~C_MapIcon() override;

  void Setup(int32_t id, int16_t type);
  // Sets above 7 are ignored. Ready once set 0 has normal images.
  void SetImageSet(int32_t set, int32_t normal, int32_t second, int32_t alternative, int32_t fourth);
  void SetAllImageSets(int32_t normal, int32_t second, int32_t alternative, int32_t fourth);
  C_ResFile* GetImageSet(int32_t set, SetFile file) const;

  // The new icon, or null: silently for image ID 0 or an ID already present; with a log line
  // (gui, trace) for a set without normal images, an image its file lacks or a record that is
  // no image. The numbers are labels (0: none); the caller refreshes.
  MapIconEntry* AddIconToList(int32_t id, int16_t type, int32_t imageID, float x, float y, int16_t drag,
                              const char* name, int32_t number1, int32_t number2, int32_t number3, int32_t userValue,
                              int32_t imageSet, int32_t number4);
  void RemoveIcon(int32_t id);
  MapIconEntry* FindIcon(int32_t id) const;
  // 1 when anything changed.
  int MoveIcon(MapIconEntry* icon, float x, float y, int32_t userValue, int32_t imageSet);
  void SetScale(float scale);
  float GetScale() const { return scale_; }
  void RefreshIcon(MapIconEntry* icon);
  void RemapIconImages();
  void SetTeam(int16_t team) { team_ = team; }
  int16_t GetTeam() const { return team_; }
  MapIconEntry* GetHitIcon() const { return hit_; }
  MapIconEntry* GetMouseOverIcon() const { return over_; }
  // Every icon in table order.
  template <typename F>
  void ForEachIcon(F&& f) const;

  // Target layers that hold icons of this list.
  void AttachLayer(C_TargetIconList* layer);
  void DetachLayer(C_TargetIconList* layer);

  // ---- C_Base ----
  void SetFont(int32_t font) override { font_ = font; }
  int32_t GetFont() const override { return font_; }
  int32_t GetHelpText() const override;
  const char* GetHelpString() const override;
  void Refresh() override;
  void Draw(UISurface* surface, const platform::Rect* clip) override;
  void Cleanup() override;
  int32_t FindHotSpot(int32_t x, int32_t y) override;
  int Process(int32_t id, int16_t event) override;
  int MouseOver(int32_t x, int32_t y, C_Base* previous) override;
  int Dragable(int32_t) override { return (GetFlags() & C_BIT_DRAGABLE) != 0 ? 1 : 0; }
  void GetItemXY(int32_t id, int32_t* x, int32_t* y) override;
  int Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) override;

 private:
  bool Hidden() const { return (GetFlags() & C_BIT_INVISIBLE) != 0; }
  // The visibility rule; hides unidentified contacts while the switch is off (and, refreshing,
  // marks their image's place dirty).
  bool PassesVisibility(MapIconEntry& icon, bool refreshing);
  void RefreshOutputs(MapIconEntry& icon);
  void DrawIcon(MapIconEntry& icon, UISurface* surface, const platform::Rect* clip);
  MapIconEntry* IconAt(int32_t x, int32_t y) const;
  void MakeLabels(MapIconEntry& icon, const C_ResEntry& image, const char* name, int32_t number1, int32_t number2,
                  int32_t number3, int32_t number4);
  std::unique_ptr<O_Output> MakeLabel(const char* text, int32_t x, int32_t y, uint32_t align, uint32_t colour);
  // The file an image moved by MoveIcon is looked for in.
  C_ResFile* MoveFile(int32_t set) const;
  void ForgetIcon(MapIconEntry* icon);
  void UpdateReady();

  int32_t font_ = 0;
  int16_t team_ = 0;
  float scale_ = 1.0f;
  std::unique_ptr<C_Hash> icons_;
  // The icons in table order (by ID modulo 512, then order of adding), walked by drawing and hit
  // tests without going through the table's buckets.
  std::vector<MapIconEntry*> order_;
  MapIconEntry* hit_ = nullptr;
  MapIconEntry* over_ = nullptr;
  std::array<std::array<C_ResFile*, 4>, kImageSets> sets_{};
  std::vector<C_TargetIconList*> layers_;
};

template <typename F>
void C_MapIcon::ForEachIcon(F&& f) const {
  for (MapIconEntry* icon : order_) f(*icon);
}
