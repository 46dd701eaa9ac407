/*
 * Builds a page of text lines with a logo over them, connects it through an LcdOutput and switches
 * it between the logo and the data entry display. The constructor lays out the objects and runs
 * the first Update, the only one that tries to connect. After that, ShowLogo and ShowDed set what
 * is visible and end in Update, which passes time and drawing to the output. The soft button
 * handlers change current_, Update keeps the former state in previous_, and ShowDed turns the
 * difference into calls of the registered hook.
 */
#include "app/lcd/LcdPanel.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "platform/Time.h"

LcdPanel* gLcdPanel = nullptr;

namespace {

// Empty until SetLcdDedButtonHook is called. It is atomic, so the hook may be set on one thread
// while ShowDed reads it on another.
std::atomic<void (*)(int)> gPressButton{nullptr};

struct TextSize {
  int height, originY, points, weight;
  const char* face;
};
// Indexed by AddText's textSize, which is clamped to 0-4, so a new row also needs a wider clamp. A
// negative originY is passed on as the logical origin of the text object.
constexpr TextSize kTextSizes[] = {
    {13, -2, 8, 400, "COURIER NEW"},
    {5, 0, 4, 400, "Small Fonts"},
    {12, -3, 7, 400, "Microsoft Sans Serif"},
    {13, -2, 8, 400, "Microsoft Sans Serif"},
    {20, -4, 12, 700, "Microsoft Sans Serif"},
};
// Indexed by soft button, 0 to 3; the values go to the hook unchanged.
constexpr int kDedButtons[4] = {27, 28, 29, 31};
constexpr int kLogoResource = 218;

// The logo: the product's name in the large text over a frame.
LcdPicture MakeLogo(int width, int height, const char* name) {
  // Draws on a temporary surface and keeps only a picture of it. At 160 x 43 the name starts at
  // row (43 - 14) / 2 = 14, since glyphs of seven rows at scale 2 are 14 pixels high. Each grey
  // value is then reduced to 0 or 1 at the surface's own threshold of 128.
  LcdSurface surface;
  surface.Initialize(width, height);
  surface.BeginDraw();
  surface.ClearScreen();
  surface.Fill(LcdRect{0, 0, width, 1}, LcdSurface::kWhite);
  surface.Fill(LcdRect{0, height - 1, width, height}, LcdSurface::kWhite);
  surface.DrawText(name, LcdRect{0, (height - 14) / 2, width, height}, LcdTextFormat::center, 2, LcdSurface::kWhite);
  surface.EndDraw();
  LcdPicture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.pixels.push_back(surface.Pixel(x, y) > 128 ? 1 : 0);
  }
  return picture;
}

// A terminator counts as blank, so columns behind the end of a short line do not hold up the
// squeezing.
bool IsBlank(char c) { return c == ' ' || c == '\0'; }

// The one column that stays: the waypoint page whose layout needs it.
bool KeepsColumnFour(const char lines[5][26]) { return lines[0][0] == 'U' && lines[4][3] == '3' && lines[4][5] == 'C'; }

}  // namespace

void SetLcdDedButtonHook(void (*press)(int button)) { gPressButton.store(press); }

// Works in place on fixed 26-character rows, which need no terminator.
void SqueezeDedLines(char lines[LcdPanel::kDedLines][LcdPanel::kDedColumns]) {
  constexpr int rows = LcdPanel::kDedLines, columns = LcdPanel::kDedColumns;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (lines[r][c] >= 1 && lines[r][c] <= 31) lines[r][c] = ' ';
    }
  }
  // w is the last column with a visible character in one of the rows. It drops by one with each
  // column taken out, so text reaching column 25 loses at most three columns before the loop stops
  // at 22.
  int w = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (!IsBlank(lines[r][c])) w = std::max(w, c);
    }
  }
  // Decided before a column moves, because the test looks at fixed positions in the lines.
  const bool keepFour = KeepsColumnFour(lines);
  for (int j = 0; j < columns && w > 22; ++j) {
    // The top row must hold a real space here, while the other rows may also hold a terminator.
    bool empty = lines[0][j] == ' ';
    for (int r = 1; r < rows && empty; ++r) empty = IsBlank(lines[r][j]);
    if (!empty || (j == 4 && keepFour)) continue;
    // Source and target overlap, hence memmove. All rows shift together, which keeps the columns
    // aligned with each other. The scan then goes on to j + 1, so the column that has just moved
    // into j is not examined.
    for (int r = 0; r < rows; ++r) std::memmove(&lines[r][j], &lines[r][j + 1], static_cast<size_t>(columns - 1 - j));
    --w;
  }
}

LcdPanel::LcdPanel(const void* module, const char* applicationName, int width, int height)
    : applicationName_(applicationName != nullptr ? applicationName : "") {
  // Without a module no objects are made and lines_ and logoObject_ stay null, which ShowLogo and
  // ShowDed check for.
  SetSize(LcdSize{width, height});
  CreateSurface();
  if (module != nullptr) {
    const int rows[kDedLines] = {-2, 7, 16, 25, 34};
    for (int i = 0; i < kDedLines; ++i) {
      lines_[i] = AddText(LcdObjectType::staticText, 0, LcdTextFormat::left, width);
      lines_[i]->SetOrigin(0, rows[i]);
    }
    (void)kLogoResource;  // the picture the program carries as its resource 218
    // The bitmap object is given the address of logo_, so the picture has to be a member that
    // lives as long as the page. It is filled before that address is handed out, and added after
    // the lines so that it covers them.
    logo_ = MakeLogo(width, height, applicationName_.c_str());
    logoObject_ = AddBitmap(&logo_, width, height);
  }
  Update();
}

LcdObject* LcdPanel::AddText(int kind, int textSize, uint32_t alignment, int width) {
  // A size outside 0-4 takes the nearest row of the table. A kind other than scrolling text gives
  // a static text. Either way the object moves into the page through Add, and the caller gets a
  // plain pointer that it must not delete.
  const TextSize& size = kTextSizes[std::clamp(textSize, 0, 4)];
  if (kind == LcdObjectType::scrollingText) {
    auto text = std::make_unique<LcdStreamingText>();
    text->SetFontFaceName(textSize == 0 ? "Courier New" : textSize == 1 ? "Small Fonts" : "Microsoft Sans Serif");
    text->SetFontPointSize(size.points);
    text->SetGapText("       ");
    text->SetSpeed(7);
    text->SetScrollingStep(7);
    text->SetStartDelay(2000);
    text->SetAlignment(alignment);
    text->SetSize(LcdSize{width, size.height});
    text->SetLogicalOrigin(0, size.originY);
    return Add(std::move(text));
  }
  auto text = std::make_unique<LcdText>();
  text->SetFontFaceName(size.face);
  text->SetFontPointSize(size.points);
  text->SetFontWeight(size.weight);
  text->SetText(" ");
  text->SetAlignment(alignment);
  text->SetBackgroundMode(LcdBackground::opaque);
  text->SetSize(LcdSize{width, size.height});
  text->SetLogicalOrigin(0, size.originY);
  return Add(std::move(text));
}

LcdObject* LcdPanel::AddBitmap(const LcdPicture* picture, int width, int height) {
  auto bitmap = std::make_unique<LcdBitmap>();
  bitmap->SetBitmap(picture);
  bitmap->SetSize(LcdSize{width, height});
  return Add(std::move(bitmap));
}

uint32_t LcdPanel::SetText(LcdObject* object, const std::string& text) {
  // The membership test comes before object is dereferenced. An object that is neither kind of
  // text is left alone, and the answer is still 0.
  if (!Contains(object)) return kNotOnPage;
  if (object->GetObjectType() == LcdObjectType::staticText) static_cast<LcdText*>(object)->SetText(text);
  if (object->GetObjectType() == LcdObjectType::scrollingText) static_cast<LcdStreamingText*>(object)->SetText(text);
  return 0;
}

uint32_t LcdPanel::SetOrigin(LcdObject* object, int x, int y) {
  if (!Contains(object)) return kNotOnPage;
  object->SetOrigin(x, y);
  return 0;
}

uint32_t LcdPanel::SetVisible(LcdObject* object, bool visible) {
  if (!Contains(object)) return kNotOnPage;
  object->SetVisible(visible);
  return 0;
}

bool LcdPanel::ButtonReleased(int button) const {
  // True from the Update that saw the button go up until the next one copies current_ over
  // previous_. An index outside 0-3 gives false without touching the arrays.
  return button >= 0 && button < 4 && previous_[button] && !current_[button];
}

void LcdPanel::Update() {
  if (firstUpdate_) {
    // Cleared before the attempt, so a failed connection is not tried again and later updates
    // return at the check below.
    firstUpdate_ = false;
    SetExpiration(kNever, platform::GetTickCount());
    output_.AddPage(this);
    if (output_.Initialize(applicationName_.c_str(), false, false)) {
      output_.LockScreen(this);
      connected_ = true;
    }
  }
  if (!connected_) return;
  // The copy must come before OnUpdate: a button handler that runs during it then leaves current_
  // different from previous_. Copied afterwards, the two would be equal and ButtonReleased would
  // never report anything.
  std::copy(std::begin(current_), std::end(current_), std::begin(previous_));
  output_.OnUpdate(platform::GetTickCount());
  output_.Draw();
}

uint32_t LcdPanel::ShowLogo() {
  if (logoObject_ != nullptr) logoObject_->SetVisible(true);
  Update();
  return 0;
}

uint32_t LcdPanel::ShowDed(const char lines[kDedLines][kDedColumns]) {
  // With no open device or null lines, only the Update at the end runs, and the logo and texts
  // stay as they were.
  if (output_.DeviceOpen() && lines != nullptr) {
    if (logoObject_ != nullptr) logoObject_->SetVisible(false);
    char shown[kDedLines][kDedColumns];
    // SqueezeDedLines edits its argument, so it works on a copy and the caller's lines stay
    // untouched.
    std::memcpy(shown, lines, sizeof shown);
    SqueezeDedLines(shown);
    for (int i = 0; i < kDedLines; ++i) {
      // A row may use all 26 characters with no terminator, so its length is bounded by strnlen.
      if (lines_[i] != nullptr) SetText(lines_[i], std::string(shown[i], strnlen(shown[i], kDedColumns)));
    }
    // Loaded once, so the pointer tested is the pointer called. The releases reported here were
    // seen by the previous Update, because this call's own Update comes last.
    void (*press)(int) = gPressButton.load();
    for (int button = 0; button < 4; ++button) {
      if (ButtonReleased(button) && press != nullptr) press(kDedButtons[button]);
    }
  }
  Update();
  return 0;
}

void LcdPanel::OnSoftButtonDown(int bit) {
  // bit is a mask with a single bit set: 1, 2, 4 and 8 mean buttons 0 to 3, so 4 sets current_[2].
  // Other values match nothing.
  for (int button = 0; button < 4; ++button) {
    if (bit == 1 << button) current_[button] = true;
  }
}

void LcdPanel::OnSoftButtonUp(int bit) {
  for (int button = 0; button < 4; ++button) {
    if (bit == 1 << button) current_[button] = false;
  }
}
