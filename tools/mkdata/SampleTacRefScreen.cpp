// The tactical reference screen of the sample menus: window 8000 and the database it browses.
#include "SampleTacRefScreen.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleButton.h"
#include "ui/resources/TargaFile.h"
#include "ui/screens/tacref/TacRefList.h"
#include "ui/screens/tacref/TacticalReferenceDB.h"

namespace {

// Head puts window 8000 into this group, and the buttons 80001 and 80004 name the same group, so
// the uses must change together.
constexpr int kGroup = 8000;
// The window's size also sets client area 1 and the background fill, and the close button is
// placed from it, at (860, 660).
constexpr int kW = 1000, kH = 700;
// Clusters tie controls to a tab: a tab carries its own cluster and the other two in its user
// numbers, and the sub-tabs belong to one of them.
constexpr int kAircraftCluster = 8201, kVehicleCluster = 8301, kWeaponCluster = 8401;
// The sound the sample plays for an entry (an effect of the built-in table).
constexpr int kEngineSound = 1, kVariantSound = 2;

std::string N(int value) { return std::to_string(value); }

struct SampleText {
  int id;
  const char* text;
};
// The window's script refers to these texts by id, so an id used there needs an entry here. The
// texts are written between double quotes and must not contain one.
constexpr SampleText kTexts[] = {
    {195, "Standard"},      {1940, "Aircraft"},      {1941, "Vehicles"},      {1942, "Weapons"},
    {1943, "Fighters"},     {1944, "Helicopters"},   {1945, "Armor"},         {1946, "Missiles"},
    {1947, "Close"},        {1948, "Engine"},        {1949, "Variant"},       {1950, "Tactical Reference"},
    {1951, "<"},            {1952, ">"},             {1953, "Up"},            {1954, "Down"},
    {1955, "Nearer"},       {1956, "Farther"},
};

// Client area 0 is the model's box, from (16, 120) to (496, 480); area 1 spans the whole window,
// so controls with [CLIENT] 1 are placed in window coordinates. The fill comes first, before the
// controls.
std::string Head() {
  return "[WINDOW]\r\n[Setup] 8000 C_TYPE_NORMAL " + N(kW) + " " + N(kH) + "\r\n[Group] " + N(kGroup) +
         "\r\n[XY] 12 34\r\n[Font] FONT_NORMAL\r\n[DEPTH] 6\r\n"
         "[ClientArea] 16 120 480 360 0\r\n[ClientArea] 0 0 " + N(kW) + " " + N(kH) + " 1\r\n"
         "[FILL]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[CLIENT] 1\r\n[XYWH] 0 0 " + N(kW) + " " + N(kH) + "\r\n[COLOR] 30 34 40\r\n"
         "[TEXT]\r\n[SETUP] -2 C_TYPE_NORMAL\r\n[CLIENT] 1\r\n[FONT] FONT_HEADING\r\n[XY] 20 10\r\n"
         "[FGCOLOR] 240 220 150\r\n[SETTEXT] 1950\r\n";
}

// A cluster of 0 writes no [CLUSTER] line. The text ends inside the button's section, so callers
// can append further lines that still belong to this button.
std::string Button(int id, const char* type, int x, int y, int w, int h, int label, int cluster = 0) {
  std::string text = SampleFilledButton(id, type, x, y, w, h, label) + "[CLIENT] 1\r\n";
  if (cluster != 0) text += "[CLUSTER] " + N(cluster) + "\r\n";
  return text;
}

// The tabs share radio group 8250. User number 0 is the cluster to show, 1 and 2 are the clusters
// to hide.
std::string Tab(int id, int x, int label, int shown, int hidden1, int hidden2) {
  return Button(id, "C_TYPE_RADIO", x, 40, 150, 26, label) + "[GROUP] 8250\r\n[USERDATA] 0 " + N(shown) +
         "\r\n[USERDATA] 1 " + N(hidden1) + "\r\n[USERDATA] 2 " + N(hidden2) + "\r\n";
}

// Radio group 8260 spans the sub-tabs of all three tabs; the cluster decides under which tab a
// sub-tab appears.
std::string SubTab(int id, int x, int label, int cluster) {
  return Button(id, "C_TYPE_RADIO", x, 76, 150, 24, label, cluster) + "[GROUP] 8260\r\n";
}

// An orbit or zoom arrow: its steps, and the arrow it acts as (8013 or 8014) when it is another.
std::string Arrow(int id, int actsAs, int x, int y, int label, int horizontal, int vertical) {
  std::string text = Button(id, "C_TYPE_NORMAL", x, y, 56, 24, label) + "[USERDATA] 0 " + N(horizontal) +
                     "\r\n[USERDATA] 1 " + N(vertical) + "\r\n";
  // Arrow 8021 acts as 8013 and gets "[USERDATA] 2 8013"; 8013 is its own model and gets no such
  // line.
  if (id != actsAs) text += "[USERDATA] 2 " + N(actsAs) + "\r\n";
  return text;
}

std::string List(int id, int x, int y, int w) {
  return "[LISTBOX]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[CLIENT] 1\r\n[FONT] FONT_NORMAL\r\n[XYWH] " + N(x) + " " +
         N(y) + " " + N(w) + " 20\r\n[NORMCOLOR] 220 226 232\r\n[SELCOLOR] 255 232 160\r\n[DROPDOWN] LB_DROPDOWN\r\n";
}

std::string Tree(int id, int x, int y, int w, int h) {
  return "[TREELIST]\r\n[SETUP] " + N(id) + " C_TYPE_NORMAL\r\n[CLIENT] 1\r\n[XYWH] " + N(x) + " " + N(y) + " " + N(w) +
         " " + N(h) + "\r\n[FONT] FONT_NORMAL\r\n";
}

std::string Window() {
  std::string text = "# The tactical reference: tabs, sub-tabs, the entry list, the model, its texts.\r\n" + Head();
  // With three tabs each one names exactly two clusters to hide; a fourth tab would need another
  // user number in all of them.
  text += Tab(8200, 20, 1940, kAircraftCluster, kVehicleCluster, kWeaponCluster) +
          Tab(8300, 180, 1941, kVehicleCluster, kAircraftCluster, kWeaponCluster) +
          Tab(8400, 340, 1942, kWeaponCluster, kAircraftCluster, kVehicleCluster);
  // Sub-tabs 10001, 10003 and 10004 sit at the same x of 20, which works because their clusters
  // are shown one at a time. The ids must match those in tacref.lst and the entries'
  // sub-categories.
  text += SubTab(10001, 20, 1943, kAircraftCluster) + SubTab(10010, 180, 1944, kAircraftCluster) +
          SubTab(10003, 20, 1945, kVehicleCluster) + SubTab(10004, 20, 1946, kWeaponCluster);
  // The model's area: 8410 stands for the view the screen puts there.
  text += "[TEXT]\r\n[SETUP] 8410 C_TYPE_NORMAL\r\n[CLIENT] 0\r\n[XY] 0 0\r\n";
  // The four orbit arrows act as 8013, stepping 10 sideways or 5 up and down; the two zoom arrows
  // act as 8014 and use the vertical step, -20 for nearer and 20 for farther.
  text += Arrow(8013, 8013, 16, 490, 1951, -10, 0) + Arrow(8021, 8013, 80, 490, 1952, 10, 0) +
          Arrow(8022, 8013, 144, 490, 1953, 0, 5) + Arrow(8023, 8013, 208, 490, 1954, 0, -5) +
          Arrow(8014, 8014, 300, 490, 1955, 0, -20) + Arrow(8024, 8014, 364, 490, 1956, 0, 20);
  text += Button(8018, "C_TYPE_NORMAL", 16, 520, 56, 24, 1951) + Button(8017, "C_TYPE_NORMAL", 80, 520, 56, 24, 1952);
  text += List(8015, 520, 120, 220) + List(8407, 760, 120, 220);
  text += "[BUTTON]\r\n[SETUP] 8008 C_TYPE_NORMAL 520 156\r\n[CLIENT] 1\r\n";
  // This button has two captions, 0 for "Standard" and 1 for "Variant".
  text += "[BUTTON]\r\n[SETUP] 8010 C_TYPE_NORMAL 760 156\r\n[CLIENT] 1\r\n[FONT] FONT_NORMAL\r\n"
          "[BUTTONTEXT] 0 195\r\n[BUTTONTEXT] 1 1949\r\n[TEXTCOLOR] 0 255 232 160\r\n";
  // The engine button carries its sound in user number 0. The variant button has none, since a
  // variant brings its own sound in value3.
  text += Button(8011, "C_TYPE_TOGGLE", 760, 190, 100, 24, 1948) + "[USERDATA] 0 " + N(kEngineSound) + "\r\n" +
          Button(8012, "C_TYPE_TOGGLE", 870, 190, 100, 24, 1949);
  text += Tree(8140, 520, 300, 220, 260) + Tree(8150, 760, 300, 220, 260);
  text += Button(80001, "C_TYPE_NORMAL", kW - 140, kH - 40, 120, 26, 1947) + "[GROUP] " + N(kGroup) + "\r\n" +
          "[BUTTON]\r\n[SETUP] 80004 C_TYPE_NORMAL 0 0\r\n[CLIENT] 1\r\n[GROUP] " + N(kGroup) +
          "\r\n[FLAGBITON] C_BIT_INVISIBLE\r\n";
  return text;
}

// A name longer than the fixed field is cut and still terminated. The fields not set here keep the
// defaults of TacRefVariant.
TacRefVariant Variant(const char* name, int16_t picture, int32_t sound) {
  TacRefVariant v;
  v.value1 = picture;
  v.value3 = sound;
  std::snprintf(v.name, sizeof v.name, "%s", name);
  return v;
}

// category is a tab's id and subCategory one of its sub-tabs, as Window writes them. picture is
// the bare file name, without folder or extension; name and picture are cut to their fields.
TacRefSourceEntry Entry(int32_t category, int32_t subCategory, int32_t classIndex, const char* name, const char* picture) {
  TacRefSourceEntry e;
  e.head.category = category;
  e.head.subCategory = subCategory;
  e.head.id = classIndex;
  std::snprintf(e.head.name, sizeof e.head.name, "%s", name);
  std::snprintf(e.head.picture, sizeof e.head.picture, "%s", picture);
  return e;
}

// One entry per tab, each under that tab's default sub-tab, so every tab opens on a list that is
// not empty.
std::vector<TacRefSourceEntry> Entries() {
  TacRefSourceEntry fighter = Entry(8200, 10001, 17, "F-16C", "f16c");
  fighter.head.attachedVisual = 202;
  fighter.statistics = {{"Performance", {"Maximum speed: Mach 2.0", "Ceiling: 50,000 ft", "Range: 1,700 nm"}},
                        {"Dimensions", {"Length: 49 ft", "Span: 33 ft"}}};
  fighter.description = {"A single-engine multirole fighter, agile and cheap enough to be built in great numbers.",
                         "It carries air-to-air missiles on its wingtips and bombs under its wings."};
  fighter.variants = {Variant("Block 40", 1, kVariantSound), Variant("Block 50", 0, kVariantSound)};

  TacRefSourceEntry tank = Entry(8300, 10003, 20, "M1A1", "m1a1");
  tank.statistics = {{"Armament", {"Main gun: 120 mm", "Machine guns: 3"}}, {"Mobility", {"Road speed: 41 mph"}}};
  tank.description = {"A main battle tank with composite armour and a turbine engine.",
                      "Its thermal sights let it fight at night and through smoke."};
  tank.variants = {Variant("M1A1", 0, kVariantSound)};

  TacRefSourceEntry missile = Entry(8400, 10004, 15, "AIM-9M", "aim9m");
  missile.statistics = {{"Guidance", {"Infrared, all aspect"}}, {"Performance", {"Range: 10 nm", "Speed: Mach 2.5"}}};
  missile.description = {"A short-range air-to-air missile that homes on the heat of its target.",
                         "Its seeker locks on before launch."};
  // No variants: the screen shows its placeholder.
  return {fighter, tank, missile};
}

// A picture of w x h in 5-5-5: a dark ground with a light band and a frame.
std::vector<uint16_t> Picture(int w, int h, uint16_t band) {
  std::vector<uint16_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The frame is two pixels wide on each side and is tested first, so it also covers the ends
      // of the band.
      const bool frame = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      // The band takes the middle third: at a height of 120 it covers rows 41 to 79, since both
      // comparisons are strict.
      pixels.push_back(frame ? 0x6F7B : (y > h / 3 && y < 2 * h / 3) ? band : 0x1084);
    }
  }
  return pixels;
}

}  // namespace

void WriteSampleTacRefScreen(const Installation& data) {
  std::string strings = "# The tactical reference screen's texts.\r\n";
  // Each line has the form [ADDTEXT] 1950 "Tactical Reference".
  for (const SampleText& t : kTexts) strings += "[ADDTEXT] " + N(t.id) + " \"" + t.text + "\"\r\n";
  data.WriteText("Art\\strings\\tacref.str", strings);

  const char* const kImages = "# The tactical reference's art: the entries' pictures are loaded as they are shown.\r\n";
  // Each .lst file names the files to load, here the two image scripts written just below, which
  // hold nothing but a comment.
  data.WriteText("Art\\ref_res.lst", "art\\tacref\\ref_res.irc\r\n");
  data.WriteText("Art\\ref_art.lst", "art\\tacref\\ref_art.irc\r\n");
  data.WriteText("Art\\tacref\\ref_res.irc", kImages);
  data.WriteText("Art\\tacref\\ref_art.irc", kImages);
  data.WriteText("Art\\ref_snd.lst", "tacref.snd\r\n");
  data.WriteText("sounds\\tacref.snd", "# The tactical reference's sounds come from the sound-effects table.\r\n");
  data.WriteText("Art\\ref_scf.lst", "art\\tacref\\tacref.scf\r\n");
  data.WriteText("Art\\tacref\\tacref.scf", Window());

  TacRefLists lists;
  // Pairs of a tab and its default sub-tab. A default must also stand in subTabs; 10010 is listed
  // there without being a default.
  lists.tabs = {{8200, 10001}, {8300, 10003}, {8400, 10004}};
  lists.subTabs = {10001, 10010, 10003, 10004};
  data.WriteText("tacref.lst", FormatTacRefList(lists));
  data.WriteBytes("tacrefdb.bin", EncodeTacRefDatabase(Entries()));
  // The names must equal the picture names given in Entries: "f16c" becomes Art\tacref\f16c.tga.
  // The second value is the colour of the picture's band.
  const struct {
    const char* name;
    uint16_t band;
  } kPictures[] = {{"f16c", 0x2D6B}, {"m1a1", 0x3DE0}, {"aim9m", 0x5294}};
  for (const auto& p : kPictures) {
    // The size appears twice, for the encoder and for Picture, and both must agree because the
    // pixel vector holds exactly 160 x 120 values.
    data.WriteBytes(std::string("Art\\tacref\\") + p.name + ".tga", EncodeTargaFile(160, 120, Picture(160, 120, p.band), false));
  }
}
