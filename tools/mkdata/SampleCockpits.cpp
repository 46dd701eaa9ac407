/*
 * Builds and writes the sample cockpit at two art sizes: a template image, a surface image, a
 * cockpit file, a padlock file and a digit font for each. Layout supplies the coordinates for both
 * the painted surface pixels and the record rectangles, which keeps the two in agreement.
 * Surfaces, instruments and buttons are defined as records with ids, and the panels refer to those
 * ids. The manager record carries the counts, so it is filled in after the lists it counts have
 * been built.
 */
#include "SampleCockpits.h"

#include <string>

#include "Installation.h"
#include "SampleCockpitButtons.h"
#include "SampleCockpitInstruments.h"
#include "datafile/ImageFile.h"
#include "graphics/render/Render2D.h"
#include "sim/cockpit/panels/CockpitRecords.h"

namespace {

constexpr int kTemplateWidth = kSampleTemplateWidth, kTemplateHeight = kSampleTemplateHeight;
constexpr const char* kTemplateName = "ckptmpl.gif";
constexpr const char* kSurfaceName = "ckpsurf.gif";

// Palette indices of the art (red in the low byte of each entry).
enum Colour : uint8_t { kKey = 0, kFrame = 10, kGlare = 20, kConsole = 30, kBezel = 40, kSideConsole = 50, kWhite = 210 };

// Where the pieces lie in art of w x h, scaled from the 1024 x 768 drawing.
struct Layout {
  int w, h;
  // The fraction is cut off, so on 600 rows Row(420) is 328 and Row(400) is 312. Work out
  // neighbouring edges from the same helper, or rounding may open a gap between pieces.
  int Row(int row768) const { return row768 * h / 768; }
  int Column(int column1024) const { return column1024 * w / 1024; }
  // This is the last row of the bar, so what lies below starts at barBottom() + 1. glareTop() and
  // consoleTop() are first rows, while post() is a width and sideRows() a height.
  int barBottom() const { return Row(24) - 1; }
  int post() const { return Column(40); }
  int glareTop() const { return Row(420); }
  int consoleTop() const { return Row(480); }
  int sideRows() const { return Row(400); }
};

CockpitRect Rect(int top, int bottom, int left, int right) { return {top, bottom, left, right}; }

// Surface ids: 1 canopy bar, 2 left post, 3 right post, 4 glare shield, 5 instrument panel,
// 6 side console (from the lower half of the surface bitmap).
std::vector<CockpitRecord> SurfaceRecords(const Layout& l) {
  // The bitmap is two screens high. The first five pieces lie where the forward panel shows them;
  // the side console fills the last rows of the lower half, 1136..1535 at 768 rows. The padlock
  // view keeps the first three entries, so their order matters.
  const int w = l.w, h = l.h;
  return {
      {CockpitRecordKind::surface, CPSurfaceRecord{1, "canopy", Rect(0, l.barBottom(), 0, w - 1)}},
      {CockpitRecordKind::surface, CPSurfaceRecord{2, "leftpost", Rect(l.barBottom() + 1, l.glareTop() - 1, 0, l.post() - 1)}},
      {CockpitRecordKind::surface, CPSurfaceRecord{3, "rightpost", Rect(l.barBottom() + 1, l.glareTop() - 1, w - l.post(), w - 1)}},
      {CockpitRecordKind::surface, CPSurfaceRecord{4, "glare", Rect(l.glareTop(), l.consoleTop() - 1, 0, w - 1)}},
      {CockpitRecordKind::surface, CPSurfaceRecord{5, "panel", Rect(l.consoleTop(), h - 1, 0, w - 1)}},
      {CockpitRecordKind::surface, CPSurfaceRecord{6, "side", Rect(2 * h - l.sideRows(), 2 * h - 1, 0, w - 1)}},
  };
}

// The id must be one from SurfaceRecords, and dest is in screen rows, not bitmap rows. The callers
// pass a dest of the same size as the surface's own rectangle.
CPPanelSurfaceEntry At(int id, const CockpitRect& dest) { return {id, 0, 0, dest}; }

// Leaves the lists and their counts to the caller, who fills the lists and then calls Finish. Only
// the top edge of the mask rectangle carries a value.
CPPanelRecord Panel(int id, float pan, float tilt, int maskTop) {
  CPPanelRecord p;
  p.idNum = id, p.pan = pan, p.tilt = tilt, p.maskTop = maskTop;
  p.mask = Rect(maskTop, 0, 0, 0);
  p.cursor = 0;
  return p;
}

// Copies the list sizes into the record's counts. Call it after the last change to the lists,
// since an id added later would not be counted.
void Finish(CPPanelRecord& p) {
  p.surfaceCount = static_cast<int32_t>(p.surfaces.size());
  p.objectCount = static_cast<int32_t>(p.objects.size());
  p.buttonViewCount = static_cast<int32_t>(p.buttonViews.size());
}

// The HUD glass: above the glare shield, round the nose. The scene is drawn from the top down to
// the glare shield (the forward panel's mask), so the nose projects to row 210; the glass puts it
// at 0.6 of the way from its centre to its top, as the HUD's symbols are laid out, and is as wide
// as it is high on a 4:3 screen.
CockpitRect HudRect(const Layout& l) { return Rect(l.Row(158), l.Row(419), l.Column(382), l.Column(642)); }

// The kneeboard, on the lower panel's side console to the left.
constexpr int kKneeViewId = 1450;
CockpitRect KneeViewRect(const Layout& l) { return Rect(l.Row(420), l.Row(740), l.Column(40), l.Column(300)); }

// The forward panel and its three neighbours (directions: 0 up ... 9000 right, 18000 down,
// 27000 left; indices 0..7 in steps of 4500).
std::vector<CockpitRecord> PanelRecords(const Layout& l) {
  const int w = l.w, h = l.h;
  const CockpitRect bar = Rect(0, l.barBottom(), 0, w - 1);
  CPPanelRecord forward = Panel(1100, 0.0f, 0.0f, l.glareTop());
  // The two MFD openings mirror each other: columns 150..400 become 624..874 when taken from 1024.
  // SampleSurfacePixels paints their bezels ten drawing units wider on each side.
  forward.viewports[0] = Rect(l.Row(520), l.Row(740), l.Column(150), l.Column(400));  // left MFD
  forward.viewports[1] = Rect(l.Row(520), l.Row(740), l.Column(624), l.Column(874));  // right MFD
  forward.viewports[2] = HudRect(l);
  // Index times 4500 is the direction, so 2 is right, 4 down and 6 left. Each neighbour below
  // holds the opposite index back to 1100, and both ends must change together.
  forward.adjacent[2] = 1300, forward.adjacent[4] = 1400, forward.adjacent[6] = 1200;
  forward.surfaces = {At(1, bar), At(2, Rect(l.barBottom() + 1, l.glareTop() - 1, 0, l.post() - 1)),
                      At(3, Rect(l.barBottom() + 1, l.glareTop() - 1, w - l.post(), w - 1)),
                      At(4, Rect(l.glareTop(), l.consoleTop() - 1, 0, w - 1)), At(5, Rect(l.consoleTop(), h - 1, 0, w - 1))};
  forward.hudFont = 2;
  forward.objects = SampleForwardObjects();
  forward.buttonViews = SampleForwardButtonViews();
  // The same console that lies at the bottom of the two-screen bitmap is placed here at the bottom
  // of one screen.
  const CockpitRect side = Rect(h - l.sideRows(), h - 1, 0, w - 1);
  CPPanelRecord left = Panel(1200, -60.0f, 15.0f, h - l.sideRows());
  left.adjacent[2] = 1100;
  left.objects = SampleLeftObjects();
  left.buttonViews = SampleLeftButtonViews();
  left.surfaces = {At(1, bar), At(6, side)};
  CPPanelRecord right = Panel(1300, 60.0f, 15.0f, h - l.sideRows());
  right.adjacent[6] = 1100;
  right.objects = SampleRightObjects();
  right.surfaces = {At(1, bar), At(6, side)};
  // This comes to consoleTop - sideRows, so the instrument panel sits directly on the side
  // console. At 768 rows it starts at row 80, fills 80..367, and the console follows from 368.
  const int lowerTop = h - l.sideRows() - (h - l.consoleTop());
  CPPanelRecord lower = Panel(1400, 0.0f, 30.0f, lowerTop);
  lower.adjacent[0] = 1100;
  lower.objects = SampleLowerObjects();
  lower.surfaces = {At(5, Rect(lowerTop, h - l.sideRows() - 1, 0, w - 1)), At(6, side)};
  // The kneeboard view is no part of the instrument lists, so its id is added here, before Finish
  // counts the objects.
  lower.objects.push_back(kKneeViewId);
  lower.buttonViews = SampleLowerButtonViews();
  std::vector<CockpitRecord> out;
  // Pointers are used so that Finish changes the panels themselves before they are copied into the
  // output.
  for (CPPanelRecord* p : {&forward, &left, &right, &lower}) {
    Finish(*p);
    out.push_back({CockpitRecordKind::panel, *p});
  }
  return out;
}

// The counts must agree with the records written to the same file. Button counts are not passed
// in; SampleCockpitRecords sets them afterwards.
CPManagerRecord Manager(const Layout& l, int surfaces, int panels, int sounds, int objects = 0) {
  CPManagerRecord m;
  m.name = "V16A50";
  m.surfaces = surfaces, m.panels = panels, m.objects = objects;
  m.sounds = sounds;
  m.edgeWidth = 20;
  // HUD, DED, MFD, pop-up, SA box, kneeboard, general, label, warning, MFD-off, further, bullseye.
  const int32_t fonts[12] = {2, 1, 1, 1, 0, 1, 1, 0, 2, 0, 3, 0};
  // The entries are font numbers, matching the records numbered 0 to 3 in SampleCockpitRecords,
  // and m.fonts needs room for all twelve.
  std::copy(std::begin(fonts), std::end(fonts), m.fonts);
  m.viewports[2] = HudRect(l);
  // Template size and name come from the constants the image is written with, so record and
  // picture cannot drift apart.
  m.templateWidth = kTemplateWidth, m.templateHeight = kTemplateHeight;
  m.templateFile = kTemplateName;
  return m;
}

CPFontRecord Font(int number, const std::string& name) { return {number, {name, name, name, name}}; }

// The height is doubled because the side console is kept below the screen-sized front view; it
// must match the image that WriteSampleCockpits encodes.
CockpitRecord Bitmap(const Layout& l) {
  return {CockpitRecordKind::bitmap, CPBitmapRecord{0, kSurfaceName, l.w, 2 * l.h}};
}

// The cockpit's own font: the ten digits as hollow 5 x 7 boxes with a bar, white on the key.
void WriteDigitFont(const Installation& data, const std::string& folder) {
  constexpr int kSize = 256;
  std::vector<uint8_t> pixels(kSize * kSize, 0);
  std::vector<FontRect> rects;
  for (int d = 0; d < 10; ++d) {
    // Five columns of glyph and one empty column, so digit 9 starts at column 54.
    const int x = d * 6;
    for (int r = 0; r < 7; ++r) {
      for (int c = 0; c < 5; ++c) {
        // The remainder keeps the bar within the seven rows: digit 5 has it on row 5, digit 9 on
        // row 2.
        const bool edge = r == 0 || r == 6 || c == 0 || c == 4 || r == d % 7;
        if (edge) pixels[static_cast<size_t>(r * kSize + x + c)] = 1;
      }
    }
    rects.push_back(FontRect{'0' + d, x, 0, 5, 7, 1, 0});
  }
  std::vector<uint32_t> palette(256, 0);
  palette[1] = 0xFFFFFFFFu;
  data.WriteText(folder + "fonts\\ckpdigits.rct", EncodeFontRects(rects));
  data.WriteBytes(folder + "fonts\\ckpdigits.gif", EncodeGifImage(kSize, kSize, palette, pixels, 0));
}

// Edges are inclusive and width is the row length of the target, not of the rectangle. There is no
// clipping, and later fills cover earlier ones.
void Fill(std::vector<uint8_t>& pixels, int width, const CockpitRect& r, uint8_t colour) {
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int column = r.left; column <= r.right; ++column) pixels[static_cast<size_t>(row) * width + column] = colour;
  }
}

}  // namespace

std::vector<uint32_t> SampleCockpitPalette() {
  std::vector<uint32_t> palette(256, 0);
  // Packs opaque colours with blue above green above red: rgb(255, 180, 0) is 0xFF00B4FF.
  auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | b << 16 | g << 8 | r; };
  palette[kKey] = rgb(0, 0, 255);  // the colour key (0xFFFF0000 as the images take colours)
  // Starts at 1 to leave the key alone, and gives each index not named below a grey of its own
  // value. The named colours must follow this loop, or it would overwrite them.
  for (uint32_t i = 1; i < 256; ++i) palette[i] = rgb(i, i, i);
  palette[kFrame] = rgb(44, 46, 52);
  palette[kGlare] = rgb(18, 18, 20);
  palette[kConsole] = rgb(72, 78, 84);
  palette[kBezel] = rgb(120, 124, 120);
  palette[kSideConsole] = rgb(90, 84, 70);
  palette[kWhite] = rgb(230, 230, 200);
  // 220 is the value of kLampGreen, so the lit gear lamp and the second square of the template
  // share this entry.
  palette[220] = rgb(40, 255, 40);
  palette[kSky] = rgb(40, 110, 200);
  palette[kGround] = rgb(120, 80, 40);
  palette[kTape] = rgb(30, 30, 34);
  palette[kLampOff] = rgb(50, 40, 30);
  palette[kLampAmber] = rgb(255, 180, 0);
  palette[kLampRed] = rgb(255, 40, 30);
  palette[kDigit] = rgb(255, 150, 40);
  return palette;
}

std::vector<uint8_t> SampleTemplatePixels() {
  // Whatever is not painted stays at the key. The two drawing functions index by the template's
  // width and do not resize, so the vector needs its full size first.
  std::vector<uint8_t> pixels(kTemplateWidth * kTemplateHeight, kKey);
  Fill(pixels, kTemplateWidth, Rect(4, 27, 4, 27), kWhite);
  Fill(pixels, kTemplateWidth, Rect(4, 27, 36, 59), 220);
  // Ten patches, 20 columns wide with gaps of 4, in palette entries 100 to 109; the last ends at
  // column 239.
  for (int i = 0; i < 10; ++i) Fill(pixels, kTemplateWidth, Rect(36, 59, 4 + 24 * i, 23 + 24 * i), static_cast<uint8_t>(100 + i));
  DrawSampleInstrumentArt(pixels);
  DrawSampleButtonArt(pixels);
  return pixels;
}

std::vector<uint8_t> SampleSurfacePixels(int w, int h) {
  const Layout l{w, h};
  // Two screens of rows. Those between the front view and the side console, 768..1135 at 768 rows,
  // are left at the key.
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * 2 * h, kKey);
  Fill(pixels, w, Rect(0, l.barBottom(), 0, w - 1), kFrame);
  Fill(pixels, w, Rect(l.barBottom() + 1, l.glareTop() - 1, 0, l.post() - 1), kFrame);
  Fill(pixels, w, Rect(l.barBottom() + 1, l.glareTop() - 1, w - l.post(), w - 1), kFrame);
  Fill(pixels, w, Rect(l.glareTop(), l.consoleTop() - 1, 0, w - 1), kGlare);
  Fill(pixels, w, Rect(l.consoleTop(), h - 1, 0, w - 1), kConsole);
  // Bezels round the two MFDs, a white rule along the panel's top.
  Fill(pixels, w, Rect(l.Row(510), l.Row(750), l.Column(140), l.Column(410)), kBezel);
  // Painted after the console fill, which would otherwise cover it. The frame extends past the MFD
  // opening of the forward panel on all four sides.
  Fill(pixels, w, Rect(l.Row(510), l.Row(750), l.Column(614), l.Column(884)), kBezel);
  Fill(pixels, w, Rect(l.consoleTop(), l.consoleTop() + 1, 0, w - 1), kWhite);
  Fill(pixels, w, Rect(2 * h - l.sideRows(), 2 * h - 1, 0, w - 1), kSideConsole);
  // The 40 and 120 are plain pixels, so the patch is 81 rows high at either size while its columns
  // scale.
  Fill(pixels, w, Rect(2 * h - l.sideRows() + 40, 2 * h - l.sideRows() + 120, l.Column(100), l.Column(300)), kBezel);
  return pixels;
}

std::vector<CockpitRecord> SampleCockpitRecords(int w, int h) {
  const Layout l{w, h};
  std::vector<CockpitRecord> surfaces = SurfaceRecords(l), panels = PanelRecords(l);
  const std::vector<CockpitRecord> instruments = SampleInstrumentRecords(w, h);
  // The instruments and the kneeboard view.
  const int objects = static_cast<int>(instruments.size()) + 1;
  const std::vector<CockpitRecord> buttons = SampleButtonRecords(w, h);
  CPManagerRecord manager = Manager(l, static_cast<int>(surfaces.size()), static_cast<int>(panels.size()), 2, objects);
  // Each button has exactly one view, so one number serves for both counts.
  manager.buttons = manager.buttonViews = SampleButtonCount();
  std::vector<CockpitRecord> out = {
      {CockpitRecordKind::manager, manager},
      {CockpitRecordKind::sound, CPSoundRecord{1, 116}},
      {CockpitRecordKind::sound, CPSoundRecord{2, 117}},
      {CockpitRecordKind::font, Font(0, "6x4fontorig")},
      {CockpitRecordKind::font, Font(1, "8x6fontorig")},
      {CockpitRecordKind::font, Font(2, "10x7fontorig")},
      {CockpitRecordKind::font, Font(3, "+ckpdigits")},
      Bitmap(l),
  };
  // The pieces are appended before the panels that refer to them by id.
  out.insert(out.end(), surfaces.begin(), surfaces.end());
  out.insert(out.end(), instruments.begin(), instruments.end());
  // This is the extra object counted above, and its id is the one the lower panel lists.
  out.push_back({CockpitRecordKind::kneeView, CPKneeViewRecord{kKneeViewId, 0xFFFF, KneeViewRect(l)}});
  out.insert(out.end(), buttons.begin(), buttons.end());
  out.insert(out.end(), panels.begin(), panels.end());
  return out;
}

std::vector<CockpitRecord> SamplePadlockRecords(int w, int h) {
  const Layout l{w, h};
  std::vector<CockpitRecord> surfaces = SurfaceRecords(l);
  // Cuts by position, so the bar and both posts must stay first in SurfaceRecords.
  surfaces.resize(3);  // the canopy bar and posts
  // The mask starts at the full height h, where the forward panel's starts at the glare shield.
  CPPanelRecord padlock = Panel(100, 0.0f, 0.0f, h);
  padlock.surfaces = {At(1, Rect(0, l.barBottom(), 0, w - 1)),
                      At(2, Rect(l.barBottom() + 1, l.glareTop() - 1, 0, l.post() - 1)),
                      At(3, Rect(l.barBottom() + 1, l.glareTop() - 1, w - l.post(), w - 1))};
  Finish(padlock);
  // The counts are written out by hand: three surfaces, one panel and no sounds. Change them along
  // with the resize above.
  CPManagerRecord manager = Manager(l, 3, 1, 0);
  // Clears the HUD rectangle that Manager filled in, as this view has none.
  manager.viewports[2] = {};
  std::vector<CockpitRecord> out = {{CockpitRecordKind::manager, manager}, Bitmap(l)};
  out.insert(out.end(), surfaces.begin(), surfaces.end());
  out.push_back({CockpitRecordKind::panel, padlock});
  return out;
}

void WriteSampleCockpits(const Installation& data) {
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{800, 600}}) {
    const std::string folder = "Art\\ckptart\\Res_" + std::to_string(w) + "\\V16A50\\Default\\";
    const std::vector<uint32_t> palette = SampleCockpitPalette();
    // The template has the same size and pixels for both resolutions, which is why the source
    // rectangles in the records are never scaled.
    data.WriteBytes(folder + kTemplateName, EncodeGifImage(kTemplateWidth, kTemplateHeight, palette, SampleTemplatePixels()));
    // Both images are encoded with the same palette, and this one must be w x 2h, as the bitmap
    // record states.
    data.WriteBytes(folder + kSurfaceName, EncodeGifImage(w, 2 * h, palette, SampleSurfacePixels(w, h)));
    data.WriteBytes(folder + "bcockpit.dat", EncodeCockpitFile(SampleCockpitRecords(w, h)));
    data.WriteBytes(folder + "bpadlock.dat", EncodeCockpitFile(SamplePadlockRecords(w, h)));
    WriteDigitFont(data, folder);
  }
}
