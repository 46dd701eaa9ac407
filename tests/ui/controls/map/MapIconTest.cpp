// The map's icon lists: making icons (refusals, substitution, labels), the visibility rule,
// drawing, hit tests, hovering, moves, scaling and drags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DebugCapture.h"
#include "LogCapture.h"
#include "MapFixture.h"
#include "app/ConfigVars.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/resources/C_ResFile.h"
#include "ui/toolkit/O_Output.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Filled by Heard with two entries per callback, the control's ID and then the event, so a
// mouse-up on icon 7 reads {7, C_TYPE_LMOUSEUP}. It outlives each fixture, which is why SetUp
// empties it.
std::vector<int32_t> g_events;
void Heard(int32_t id, int16_t event, C_Base*) {
  g_events.push_back(id);
  g_events.push_back(event);
}

// The tests share one icon list, ID 900, placed in the listed window. All eight of its image sets
// take their normal images from kIconFile and their alternative ones from kOtherFile; the two
// files hold different pictures under the ID icon, so a test can tell which file an image came
// from.
class MapIcons : public MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    list = Own(new C_MapIcon);
    list->Setup(900, 0);
    list->SetFont(1);
    list->SetAllImageSets(kIconFile, 0, kOtherFile, 0);
    listed.window->AddControl(list);
    g_events.clear();
  }
  // The list's behaviour depends on these globals, so a switch left on by one test would change
  // the next one. g_bManualOrderIcons is not among them: a test that sets it has to put it back
  // itself.
  void TearDown() override {
    gMapIdentifySwitch = false;
    gMapRelationColours = false;
    gMapFlightListTest = nullptr;
    gClassTables.iconSubstitutions.clear();
    MapFixture::TearDown();
  }
  // An image of -1 stands for the fixture's icon, so a test can still pass 0 or an unknown ID on
  // purpose. The last three arguments are the user value 0, the image set 0 and the number 7 that
  // the count label shows.
  MapIconEntry* Add(int32_t id, float x, float y, int32_t n1 = 0, int32_t n2 = 0, int32_t n3 = 0,
                    const char* name = "Name", int32_t image = -1) {
    return list->AddIconToList(id, 1, image < 0 ? icon : image, x, y, 1, name, n1, n2, n3, 0, 0, 7);
  }
  void Draw() { list->Draw(surface.get(), nullptr); }

  C_MapIcon* list = nullptr;
};

}  // namespace

// Refusals come in two kinds. Image ID 0, a duplicate ID and a negative ID return null without a
// log line; an ID that cannot be resolved to an image returns null and logs the reason.
TEST_F(MapIcons, RefusalsAndTheirLogLines) {
  LogCapture log("gui");
  TheLogFile.Configure("gui trace");
  ASSERT_NE(Add(1, 10, 10), nullptr);
  EXPECT_EQ(list->AddIconToList(2, 1, 0, 5, 5, 0, nullptr, 0, 0, 0, 0, 0, 0), nullptr) << "image ID 0";
  EXPECT_EQ(Add(1, 20, 20), nullptr) << "a duplicate ID";
  EXPECT_EQ(list->AddIconToList(-3, 1, icon, 5, 5, 0, nullptr, 0, 0, 0, 0, 0, 0), nullptr) << "a negative ID";
  // Counted before the first logged refusal below, so 0 covers the three silent ones and the
  // successful add.
  EXPECT_EQ(log.Count("C_MapIcon::AddIconToList"), 0) << "silent refusals";

  EXPECT_EQ(Add(3, 5, 5, 0, 0, 0, nullptr, 4242), nullptr);
  EXPECT_EQ(log.Count("C_MapIcon::AddIconToList() Image ID (4242) - Not found"), 1);
  EXPECT_EQ(Add(4, 5, 5, 0, 0, 0, nullptr, sound), nullptr);
  EXPECT_EQ(log.Count("- Not an Image"), 1);
  // The fixture filled all eight sets, so set 5 is emptied here. The ID icon, valid in set 0, then
  // cannot be found through set 5, which shows that the lookup uses the set asked for and does not
  // fall back on set 0.
  list->SetImageSet(5, 0, 0, 0, 0);
  EXPECT_EQ(list->AddIconToList(6, 1, icon, 5, 5, 0, nullptr, 0, 0, 0, 0, 5, 0), nullptr) << "a set without images";
  // The shorter pattern matches the line for 4242 as well as the new one, hence 2.
  EXPECT_EQ(log.Count("- Not found"), 2);
  // A refused add must leave no entry behind, or a later add with that ID would count as a
  // duplicate.
  EXPECT_EQ(list->FindIcon(3), nullptr);
  EXPECT_NE(list->FindIcon(1), nullptr);
}

// Readiness hangs on set 0 having normal images. Filling set 1 is not enough, and index 8, one
// past the last set, must be dropped without writing anywhere.
TEST_F(MapIcons, ReadyOnlyWithNormalImagesInSetZero) {
  C_MapIcon other;
  other.Setup(1, 0);
  EXPECT_EQ(other.GetReady(), 0);
  other.SetImageSet(8, kIconFile, 0, 0, 0);
  EXPECT_EQ(other.GetReady(), 0) << "sets above 7 are ignored";
  other.SetImageSet(1, kIconFile, 0, 0, 0);
  EXPECT_EQ(other.GetReady(), 0);
  other.SetImageSet(0, kIconFile, 0, 0, 0);
  EXPECT_EQ(other.GetReady(), 1);
  // The four arguments are given to each of the eight sets alike. A file that is not loaded leaves
  // a null slot and does not disturb the other slots of the set.
  other.SetAllImageSets(kIconFile, 1, kOtherFile, 2);
  for (int set = 0; set < 8; ++set) {
    EXPECT_EQ(other.GetImageSet(set, C_MapIcon::kNormal), images.GetImageRes(kIconFile));
    EXPECT_EQ(other.GetImageSet(set, C_MapIcon::kAlternative), images.GetImageRes(kOtherFile));
    EXPECT_EQ(other.GetImageSet(set, C_MapIcon::kSecond), nullptr) << "file 1 is not loaded";
  }
}

TEST_F(MapIcons, NumberLabels) {
  struct Case {
    int32_t number;
    const char* shown;
  };
  // The expected texts are literal: 999, 1000 and -7 appear digit for digit, while 3456 and 12345
  // do not. Any change to the number formatting has to be checked against this table.
  const Case cases[] = {{999, "999"}, {1000, "1000"}, {3456, "456"}, {12345, "11345"}, {-7, "-7"}};
  // Each number gets a fresh ID, 11 to 15, because a repeated ID would make Add return null.
  int32_t id = 10;
  for (const Case& c : cases) {
    MapIconEntry* entry = Add(++id, 0, 0, c.number);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->LeftNum, nullptr);
    EXPECT_STREQ(entry->LeftNum->GetText(), c.shown) << c.number;
  }
}

TEST_F(MapIcons, LabelsAndTheirAnchors) {
  // The image is 10 x 6 with its centre at (5, 3): its left edge L is -5.
  const MapIconEntry* plain = Add(1, 0, 0, 0, 0, 0);
  // A number of 0 means no label object at all, not an empty one, so code that uses these pointers
  // must test them for null. The name label exists because Add passes "Name" by default.
  EXPECT_EQ(plain->LeftNum, nullptr);
  EXPECT_EQ(plain->Count, nullptr) << "no count label without number 3";
  EXPECT_EQ(plain->Marker, nullptr);
  ASSERT_NE(plain->Label, nullptr);
  EXPECT_EQ(plain->Icon.GetRealX(), -5);
  EXPECT_EQ(plain->Icon.GetRealY(), -3);

  const MapIconEntry* full = Add(2, 0, 0, 12, 34, 56, "Alpha");
  struct Case {
    const char* what;
    const O_Output* label;
    int32_t x, y;
    uint32_t align;
    uint32_t colour;
    const char* text;
  };
  // The offsets follow from the image's edges, left -5, top -3, right 5 and bottom 3. The left
  // number ends at -5 - 4 = -9, the right one begins at 5 + 5 = 10, the lower one sits at 3 + 2 =
  // 5 and the name at 3 + 5 = 8. The marker's colour depends on g_bManualOrderIcons at the time
  // the icon is made.
  const Case cases[] = {
      {"marker", full->Marker.get(), -35, -13, C_BIT_LEFT, g_bManualOrderIcons ? 0x0000F0u : 0xF0F0F0u, nullptr},
      {"count", full->Count.get(), 0, -13, C_BIT_HCENTER, 0xF0F0F0, "7"},
      {"left", full->LeftNum.get(), -9, -3, C_BIT_RIGHT, 0xF0F0F0, "12"},
      {"right", full->RightNum.get(), 10, -3, C_BIT_LEFT, 0xF0F0F0, "34"},
      {"lower", full->LowerNum.get(), 0, 5, C_BIT_HCENTER, 0xF0F0F0, "56"},
      {"name", full->Label.get(), 0, 8, C_BIT_HCENTER, 0xF0F0F0, "Alpha"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.label, nullptr) << c.what;
    EXPECT_EQ(c.label->GetX(), c.x) << c.what;
    EXPECT_EQ(c.label->GetY(), c.y) << c.what;
    EXPECT_EQ(c.label->GetFlags() & (C_BIT_LEFT | C_BIT_RIGHT | C_BIT_HCENTER), c.align) << c.what;
    EXPECT_EQ(c.label->GetFgColor(), c.colour) << c.what;
    if (c.text != nullptr) {
      EXPECT_STREQ(c.label->GetText(), c.text) << c.what;
      // This compares pointers, not characters: the label must show the string held by the table
      // itself. FindString gives an index without the dynamic bit, which has to be added before
      // GetStoredString can look it up.
      EXPECT_EQ(c.label->GetText(), strings.GetStoredString(strings.FindString(c.text) | C_StringTable::kDynamicBit))
          << "the string table's copy";
    }
  }
}

TEST_F(MapIcons, RelationColoursTakeTheSubstituteFromTheAlternativeFile) {
  // Two entries for the same image. The first has the substitute 0 and must be passed over, so the
  // search may not stop at the first matching ID.
  gClassTables.iconSubstitutions = {{static_cast<uint32_t>(small), 0}, {static_cast<uint32_t>(small), static_cast<uint32_t>(icon)}};
  gMapRelationColours = true;
  const MapIconEntry* entry = Add(1, 20, 20, 0, 0, 0, nullptr, small);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->ImageID, icon) << "the first entry with a substitute other than 0";
  // kIconFile has an image under this ID too, so the ID alone would not show where the substitute
  // was looked up.
  EXPECT_EQ(entry->Icon.GetImage(), images.GetImageRes(kOtherFile)->Find(icon));
}

TEST_F(MapIcons, ImageCentredOnThePositionAndLabelsAtTheirAnchors) {
  Add(1, 40, 30, 0, 0, 0, "AB");
  Draw();
  const uint16_t red = UI_RGBTo16(kRed), label = UI_RGBTo16(0xF0F0F0);
  // Centred on (40, 30), the 10 x 6 image covers columns 35 to 44 and rows 27 to 32. The four
  // corner and edge probes fix the place; the count of 60 = 10 x 6 shows that no pixel is missing
  // or covered by a label.
  EXPECT_EQ(surface.At(35, 27), red) << "top-left of the image";
  EXPECT_EQ(surface.At(44, 32), red) << "bottom-right";
  EXPECT_NE(surface.At(45, 30), red);
  EXPECT_NE(surface.At(40, 26), red);
  EXPECT_EQ(surface.Count(red), 60);
  // The name "AB" (21 wide) is centred under the image at (40, 30 + 3 + 5).
  EXPECT_EQ(surface.At(30, 38), label);
  EXPECT_EQ(surface.At(29, 38), 0);
  EXPECT_EQ(surface.At(30, 43), label);
  EXPECT_EQ(surface.At(30, 44), 0);
}

TEST_F(MapIcons, NameDrawnOnlyWithoutNumbers) {
  struct Case {
    int32_t n1, n2, n3;
    bool nameDrawn;
  };
  const uint16_t label = UI_RGBTo16(0xF0F0F0);
  for (const Case& c : {Case{0, 0, 0, true}, Case{1, 0, 0, false}, Case{0, 1, 0, false}, Case{0, 0, 1, false}}) {
    // Cleanup drops the previous icon so that ID 1 can be used again, and Setup makes the list
    // usable once more. The image sets are not given again, yet the images are still drawn at the
    // end. The new surface removes the pixels of the previous case.
    list->Cleanup();
    list->Setup(900, 0);
    surface = MemorySurface(200, 100);
    Add(1, 100, 50, c.n1, c.n2, c.n3, "N");
    Draw();
    // The name sits at rows 58 .. 63, below the lower number's rows 55 .. 60: row 62 is the name's.
    EXPECT_EQ(surface.At(96, 62) == label, c.nameDrawn) << c.n1 << c.n2 << c.n3;
  }
  // The icon left from the last case has number 3 and with it several labels, so the flag is
  // tested against more than the name.
  list->SetFlagBitOn(C_BIT_NOLABEL);
  surface = MemorySurface(200, 100);
  Draw();
  EXPECT_EQ(surface.Count(label), 0) << "only images";
  EXPECT_EQ(surface.Count(UI_RGBTo16(kRed)), 60);
}

TEST_F(MapIcons, UnidentifiedContacts) {
  MapIconEntry* contact = Add(1, 20, 20);
  MapIconEntry* known = Add(2, 60, 20);
  // The flag alone does not hide an icon. Draw turns it into C_BIT_INVISIBLE while
  // gMapIdentifySwitch is off, and turning the switch on later does not take that bit away again.
  contact->Flags |= MapIconEntry::kUnidentified;
  Draw();
  EXPECT_NE(contact->Flags & C_BIT_INVISIBLE, 0u) << "hidden while the switch is off";
  EXPECT_EQ(surface.At(20, 20), 0);
  EXPECT_EQ(surface.At(60, 20), UI_RGBTo16(kRed));
  gMapIdentifySwitch = true;
  surface = MemorySurface(200, 100);
  Draw();
  EXPECT_EQ(surface.At(20, 20), 0) << "stays hidden until the program clears the flag";
  contact->Flags &= ~C_BIT_INVISIBLE;

  // A hidden list of a flight container shows only its unidentified icons.
  list->SetFlagBitOn(C_BIT_INVISIBLE);
  // The hook decides whether a hidden list belongs to a flight container. If it does, the rule is
  // turned round: the unidentified contact is drawn and the known icon is not.
  gMapFlightListTest = [](const C_MapIcon*) { return true; };
  surface = MemorySurface(200, 100);
  Draw();
  EXPECT_EQ(surface.At(20, 20), UI_RGBTo16(kRed));
  EXPECT_EQ(surface.At(60, 20), 0);
  gMapFlightListTest = [](const C_MapIcon*) { return false; };
  surface = MemorySurface(200, 100);
  Draw();
  EXPECT_EQ(surface.Count(UI_RGBTo16(kRed)), 0) << "a hidden list of no flight container";
  (void)known;

  // Refresh marks the place of an icon that becomes hidden.
  gMapIdentifySwitch = false;
  list->SetFlagBitOff(C_BIT_INVISIBLE);
  // The bit is cleared so that RefreshIcon has to set it itself; no Draw runs in between. Clearing
  // the updates as well makes sure that the first pending rectangle comes from this call.
  contact->Flags &= ~C_BIT_INVISIBLE;
  listed.window->ClearUpdates();
  list->RefreshIcon(contact);
  EXPECT_NE(contact->Flags & C_BIT_INVISIBLE, 0u);
  const auto pending = listed.Pending();
  ASSERT_FALSE(pending.empty());
  // The icon at x 20 covers columns 15 to 24. The marked rectangle may be larger, so the test asks
  // for cover and not for equality; without it the old picture would stay on the screen.
  EXPECT_LE(pending[0].left, 15);
  EXPECT_GE(pending[0].right, 25);
}

TEST_F(MapIcons, OverlappingIconsHitTheLaterOne) {
  Add(1, 20, 20);
  Add(513, 24, 22);  // the same bucket as 1, added later: drawn on top
  // Icon 1 covers columns 15 to 24 and rows 17 to 22, icon 513 columns 19 to 28 and rows 19 to 24.
  // (22, 21) lies in both, (16, 18) in the first alone, and x 29 = 24 + 5 is just past the second.
  EXPECT_EQ(list->FindHotSpot(22, 21), 513);
  EXPECT_EQ(list->GetRelX(), 22 - list->GetX());
  EXPECT_EQ(list->FindHotSpot(16, 18), 1);
  EXPECT_EQ(list->FindHotSpot(15, 17), 1) << "left and top edges inside";
  EXPECT_EQ(list->FindHotSpot(29, 20), 0) << "right edge outside";
  EXPECT_EQ(list->FindHotSpot(100, 90), 0);
  EXPECT_EQ(list->MouseOver(22, 21, nullptr), 1);
  EXPECT_EQ(list->GetMouseOverIcon()->ID, 513);
  // Hovering gives the list the box of the icon under the pointer: 24 - 5 = 19, 22 - 3 = 19, and
  // the image's own size. Position and size of the list therefore change with the pointer.
  EXPECT_EQ(list->GetX(), 19);
  EXPECT_EQ(list->GetY(), 19);
  EXPECT_EQ(list->GetW(), 10);
  EXPECT_EQ(list->GetH(), 6);
  EXPECT_STREQ(list->GetHelpString(), "Name");
  EXPECT_EQ(list->GetHelpText(), strings.FindString("Name"));
  // GetHelpText strips the high bit 0x40000000 and returns the bare index 0x123.
  list->GetMouseOverIcon()->HelpTextID = 0x40000123;
  EXPECT_EQ(list->GetHelpText(), 0x123);
  Draw();
  EXPECT_EQ(surface.At(22, 21), UI_RGBTo16(kRed));

  list->FindIcon(513)->Flags |= C_BIT_INVISIBLE;
  EXPECT_EQ(list->FindHotSpot(22, 21), 1) << "hidden icons are not hit";
  list->SetFlagBitOff(C_BIT_ENABLED);
  EXPECT_EQ(list->FindHotSpot(22, 21), 0);
}

// Process acts on the icon remembered by the last FindHotSpot, not on the ID it is given, so a hit
// test must come first.
TEST_F(MapIcons, ProcessNeedsAHitIcon) {
  list->SetCallback(Heard);
  EXPECT_EQ(list->Process(1, C_TYPE_LMOUSEUP), 0);
  Add(7, 20, 20);
  ASSERT_EQ(list->FindHotSpot(20, 20), 7);
  EXPECT_EQ(list->Process(7, C_TYPE_LMOUSEUP), 1);
  EXPECT_EQ(g_events, (std::vector<int32_t>{7, C_TYPE_LMOUSEUP}));
  // The list keeps a pointer to the hit icon. RemoveIcon has to clear it, or the next Process
  // would use an entry that is gone.
  list->RemoveIcon(7);
  EXPECT_EQ(list->GetHitIcon(), nullptr) << "a removed icon is forgotten";
  EXPECT_EQ(list->Process(7, C_TYPE_LMOUSEUP), 0);
}

TEST_F(MapIcons, MovesAndScale) {
  // Screen positions are world position times scale, cut off and not rounded: 20.7 becomes 20.
  MapIconEntry* entry = list->AddIconToList(1, 1, icon, 10.5f, 20.7f, 0, nullptr, 0, 0, 0, 99, 0, 0);
  EXPECT_EQ(entry->x, 10);
  EXPECT_EQ(entry->y, 20);
  // An unchanged place and set end the call early, before the user value 5 is stored. 10.9 below
  // is a new world position, but it also cuts off to 10 and counts as no move.
  EXPECT_EQ(list->MoveIcon(entry, 10.5f, 20.7f, 5, 0), 0) << "its own place and set";
  EXPECT_EQ(entry->UserValue, 99) << "the new user value is not stored";
  EXPECT_EQ(list->MoveIcon(entry, 10.9f, 20.7f, 99, 0), 0) << "the same screen position";
  EXPECT_EQ(list->MoveIcon(entry, 10.9f, 20.7f, 5, 1), 1) << "another set";
  EXPECT_EQ(entry->UserValue, 5);
  EXPECT_EQ(list->MoveIcon(entry, 50.0f, 40.0f, 5, 1), 1);
  EXPECT_EQ(entry->x, 50);
  EXPECT_EQ(list->MoveIcon(nullptr, 1, 1, 0, 0), 0);

  // Both values are ignored and the old scale stays.
  for (const float ignored : {0.0f, -2.0f}) {
    list->SetScale(ignored);
    EXPECT_EQ(list->GetScale(), 1.0f);
  }
  // A new scale places the existing icons again at once: 50 x 0.5 = 25 and 40 x 0.5 = 20.
  list->SetScale(0.5f);
  EXPECT_EQ(entry->x, 25);
  EXPECT_EQ(entry->y, 20);
  int32_t x = -1, y = -1;
  list->GetItemXY(1, &x, &y);
  EXPECT_EQ(x, 25);
  EXPECT_EQ(y, 20);
  list->GetItemXY(2, &x, &y);
  EXPECT_EQ(x, 25) << "unknown icons leave the outputs alone";
}

TEST_F(MapIcons, RemapStopsAtTheFirstMissingImage) {
  MapIconEntry* first = Add(1, 10, 10);
  MapIconEntry* second = Add(2, 30, 10);
  // Writing ImageID does not change the picture until RemapIconImages looks the IDs up again. The
  // icon before the missing one has its new image by the time the message is written to the debug
  // output.
  first->ImageID = small;
  second->ImageID = 4321;
  DebugCapture debug;
  list->RemapIconImages();
  EXPECT_EQ(first->Icon.GetImage(), images.GetImageRes(kIconFile)->Find(small));
  EXPECT_NE(debug.Text().find("C_MapIcon::RemapIconImages() Image ID (4321) - Not found"), std::string::npos);
}

TEST_F(MapIcons, DragsAreClampedToTheClientArea) {
  // The area starts at (10, 10) and is 100 x 50. The pointer is given in window coordinates, 10 to
  // 110 and 10 to 60, but icons count from the area's corner, so the press at (50, 40) is on the
  // icon at (40, 30).
  listed.window->SetClientArea(10, 10, 100, 50, 0);
  list->SetFlagBitOn(C_BIT_DRAGABLE);
  list->SetCallback(Heard);
  MapIconEntry* entry = Add(3, 40, 30);
  ASSERT_EQ(list->FindHotSpot(40, 30), 3);
  C_DragInfo drag;
  drag.mouseX = 50;
  drag.mouseY = 40;
  list->GetItemXY(3, &drag.itemX, &drag.itemY);
  // The pointer moved by (10, 5), which takes the icon from (40, 30) to (50, 35). At scale 1 the
  // world position gets the same numbers.
  EXPECT_EQ(list->Drag(&drag, 60, 45, listed.window.get()), 1);
  EXPECT_EQ(entry->x, 50);
  EXPECT_EQ(entry->y, 35);
  EXPECT_FLOAT_EQ(entry->worldx, 50.0f);
  EXPECT_EQ(g_events, (std::vector<int32_t>{3, C_TYPE_MOUSEMOVE}));
  EXPECT_EQ(list->Drag(&drag, 110, 60, listed.window.get()), 1) << "the right and bottom edges are inside";
  EXPECT_EQ(entry->x, 100) << "clamped to the client's right";
  EXPECT_EQ(list->Drag(&drag, 111, 45, listed.window.get()), 0) << "a pointer outside the client area";
  EXPECT_EQ(list->Drag(&drag, 60, 45, nullptr), 0);
  // The list and the icon each carry a drag flag; clearing the icon's own is enough to refuse the
  // drag.
  entry->Flags &= ~C_BIT_DRAGABLE;
  EXPECT_EQ(list->Drag(&drag, 60, 45, listed.window.get()), 0) << "an icon that cannot be dragged";
}

TEST_F(MapIcons, AMoveTakesTheImageOfTheNewSet) {
  list->SetImageSet(1, kOtherFile, 0, 0, 0);
  const C_ResEntry* blue = images.GetImageRes(kOtherFile)->Find(icon);
  struct Case {
    bool manualOrder;
    int32_t number3;  // a marker label with it
    bool reimaged;
  };
  // A move to another set fetches the image again, except when manual order is on and the icon has
  // a marker. Each of the two conditions alone still gives the new image.
  for (const Case& c : {Case{false, 0, true}, Case{false, 5, true}, Case{true, 0, true}, Case{true, 5, false}}) {
    // TearDown does not restore this global, so the loop does. The checks in between are EXPECTs:
    // an ASSERT would leave the function early and carry the value into later tests.
    const bool saved = g_bManualOrderIcons;
    g_bManualOrderIcons = c.manualOrder;
    list->RemoveIcon(1);
    MapIconEntry* entry = Add(1, 10, 10, 0, 0, c.number3);
    EXPECT_EQ(list->MoveIcon(entry, 30, 10, 0, 1), 1);
    EXPECT_EQ(entry->Icon.GetImage() == blue, c.reimaged) << c.manualOrder << " " << c.number3;
    g_bManualOrderIcons = saved;
  }
  // An image the new set's file lacks leaves the icon without a drawable image; it still moves.
  MapIconEntry* entry = list->AddIconToList(2, 1, small, 50, 50, 0, nullptr, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(list->MoveIcon(entry, 60, 50, 0, 1), 1);
  EXPECT_FALSE(entry->Icon.Ready());
  EXPECT_EQ(entry->x, 60);
}
