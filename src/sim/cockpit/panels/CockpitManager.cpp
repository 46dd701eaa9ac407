// The cockpit manager's construction and destruction, the cockpit choice and the queries.
#include "sim/cockpit/panels/CockpitManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/CommandLine.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/loader/TimeManager.h"
#include "platform/desktop/GameWindow.h"
#include "platform/desktop/MessageBox.h"
#include "resmgr/ResMgr.h"
#include "sim/cockpit/instruments/KneeBoard.h"
#include "sim/cockpit/panels/CPButtonObject.h"
#include "sim/cockpit/panels/CPButtonView.h"
#include "sim/cockpit/panels/CockpitRecordReader.h"
#include "sim/cockpit/panels/CockpitTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"

// Defined here and not in the header because the unique_ptr member needs the full ImageBuffer
// type, which the header only declares.
CockpitTemplate::CockpitTemplate() = default;
CockpitTemplate::~CockpitTemplate() = default;

std::unique_ptr<CockpitTemplate> CockpitManager::sharedTemplate;
bool CockpitManager::fallbackFile = false;
bool CockpitManager::fontLoaded[kCockpitFontSlots] = {};
int CockpitManager::loadedFontCount = 0;
int CockpitManager::drawingPanel = 0, CockpitManager::drawingObject = 0, CockpitManager::drawingSurface = 0;

int CockpitButtonState(const CPButtonObject* button) { return button != nullptr ? button->GetCurrentState() : 0; }

// --- Choosing the cockpit ---

namespace {

constexpr const char* kFatalText =
    "Cockpit data file could not be read. This is probably caused by a badinstallation. "
    "Please reinstall the program, or see its README for help.";

// Ignores case, and a null name matches nothing, so a missing wish simply scores as a mismatch.
bool SameName(const std::string& a, const char* b) { return b != nullptr && strcasecmp(a.c_str(), b) == 0; }

}  // namespace

// The terms are tiers that cannot outweigh each other: shape and size add at most 990, less than
// one variant step, and all three at most 2990, less than one aircraft step. A 1280x960 "Default"
// entry of the wanted aircraft, with another variant preferred, scores about 1000 + 111.1 + 10.2 =
// 1121.3 on a 1920x1080 screen. The entry's width and height must not be zero.
double CockpitScore(const CockpitTypeEntry& e, int screenW, int screenH, const char* name, const char* preference) {
  double score = SameName(e.cockpit, name) ? 0 : SameName(e.cockpit, "V16A50") ? 10000 : 20000;
  score += SameName(e.variant, preference) ? 0 : SameName(e.variant, "Default") ? 1000 : 2000;
  const double w = e.width, h = e.height, sw = screenW, sh = screenH;
  // Cross-multiplied in 64-bit integers, so equal shapes compare exactly and add nothing; a
  // division could leave a tiny difference that would cost 100.
  if (static_cast<int64_t>(screenW) * e.height != static_cast<int64_t>(screenH) * e.width) {
    // The larger of the ratio and its inverse is at least 1, so too wide and too narrow cost the
    // same.
    const double r = (sw / sh) / (w / h), m = std::max(r, 1.0 / r);
    score += 100.0 * std::min((1.0 - m) * (1.0 - m) + 1.0, 9.0);
  }
  // The scale at which the whole entry fits the screen. An exact fit still adds 10, and enlarging
  // by 2 costs the same as shrinking by 2.
  const double s = std::min(sw / w, sh / h), m = std::max(s, 1.0 / s);
  score += 10.0 * std::min((m - 1.0) * (m - 1.0) + 1.0, 9.0);
  return score;
}

CockpitChoice ChooseCockpit(int screenWidth, int screenHeight, const char* cockpitName, const char* preference) {
  CockpitChoice choice;
  // Lies above the worst possible score of 22990, so the first present entry is accepted whatever
  // its score.
  double best = 10000000.0;
  for (size_t i = 0; i < gCockpitTypes.size(); ++i) {
    CockpitTypeEntry& e = gCockpitTypes[i];
    char path[512];
    std::snprintf(path, sizeof path, "%sRes_%d\\%s\\%s\\%s", kCockpitArtFolder, e.width, e.cockpit.c_str(),
                  e.variant.c_str(), "bcockpit.dat");
    // An entry of no size cannot be scaled to the screen: it counts as absent.
    e.present = e.width > 0 && e.height > 0 && ResExistFile(path) ? 1 : 0;
    if (e.present == 0) LogPrint(LogCat::cockpit, LogLevel::warn, "Cockpit '%s' not present!", path);
    const double score = e.present != 0 ? CockpitScore(e, screenWidth, screenHeight, cockpitName, preference) : best * 1000.0;
    // With <= the later of two equally scored entries wins, so the order of the list matters.
    if (e.present != 0 && score <= best) {
      best = score;
      choice.index = static_cast<int>(i);
    }
  }
  // With no present entry the caller gets index -1, scale 1 and no offsets.
  if (choice.index < 0) return choice;
  const CockpitTypeEntry& e = gCockpitTypes[static_cast<size_t>(choice.index)];
  // Compares the two shapes without dividing: wide is the larger when the screen is wider than the
  // entry.
  const int64_t wide = static_cast<int64_t>(e.height) * screenWidth, tall = static_cast<int64_t>(e.width) * screenHeight;
  if (wide == tall) {
    choice.scale = static_cast<float>(screenWidth) / static_cast<float>(e.width);
  } else if (wide > tall) {
    // The height fills the screen and the rest is split left and right. A 1600x1200 entry on
    // 1920x1080 gets scale 0.9, is 1440 wide and starts at x = 240.
    choice.scale = static_cast<float>(screenHeight) / static_cast<float>(e.height);
    choice.xOffset = (screenWidth - static_cast<int>(static_cast<float>(e.width) / static_cast<float>(e.height) *
                                                     static_cast<float>(screenHeight))) / 2;
  } else {
    // The width fills the screen and the rest is split above and below. A 1600x1200 entry on
    // 1280x1024 gets scale 0.8, is 960 high and starts at y = 32.
    choice.scale = static_cast<float>(screenWidth) / static_cast<float>(e.width);
    choice.yOffset = (screenHeight - static_cast<int>(static_cast<float>(e.height) / static_cast<float>(e.width) *
                                                      static_cast<float>(screenWidth))) / 2;
  }
  return choice;
}

// --- Construction ---

CockpitManager::CockpitManager() : kneeBoard_(std::make_unique<KneeBoard>([this] { return KneeFont(); })) {}

// Folder, screen size and file name must be set before Load: it builds its path from folder_ and
// fileName_, and LoadFont picks its resolution by screenWidth_.
CockpitManager::CockpitManager(ImageBuffer* display, int index, int is2D, float scale, int xOffset, int yOffset)
    : display_(display), index_(index), is2D_(is2D), scale_(scale), xOffset_(xOffset), yOffset_(yOffset),
      kneeBoard_(std::make_unique<KneeBoard>([this] { return KneeFont(); })) {
  // A bad index is logged but does not stop construction: folder_ stays empty, and Load tries the
  // bare file name before its fall-back.
  if (index >= 0 && static_cast<size_t>(index) < gCockpitTypes.size()) {
    const CockpitTypeEntry& e = gCockpitTypes[static_cast<size_t>(index)];
    folder_ = std::string(kCockpitArtFolder) + "Res_" + std::to_string(e.width) + "\\" + e.cockpit + "\\" + e.variant + "\\";
  } else {
    LogError("Index is bad in CockpitManager constructor", __LINE__, "cpmanager", kBuildDate);
  }
  if (display_ != nullptr && display_->Width() > 0) {
    screenWidth_ = display_->Width(), screenHeight_ = display_->Height();
  } else {
    screenWidth_ = gDisplayConfig.widths[DisplayConfig::kSimMode];
    screenHeight_ = gDisplayConfig.heights[DisplayConfig::kSimMode];
  }
  if (IsRealisticAvionics()) ilsBars_ = CockpitIlsBars{0.1745329f, 0.03490658f, 1};
  fileName_ = is2D != 0 ? "bcockpit.dat" : "bpadlock.dat";
  // These statics are shared with the padlock manager, which does not reset them. Building a 2D
  // manager wipes whatever a padlock manager set before it, so the order of construction counts.
  if (is2D != 0) {
    // Each flight looks for its files afresh: a fall-back of an earlier flight does not stay.
    fallbackFile = false;
    std::fill(std::begin(fontLoaded), std::end(fontLoaded), false);
    loadedFontCount = 0;
    hsi_ = std::make_unique<HsiData>();
  }
  Load(is2D);
}

// Appends to bytes, so the caller passes an empty vector. A file that opens but is empty still
// returns true; Load's size check rejects it.
bool CockpitManager::ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) const {
  FILE* file = ResFOpen(path.c_str(), "rb");
  if (file == nullptr) return false;
  uint8_t chunk[8192];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(file);
  return true;
}

// Does not return, and Load relies on that: after the call it goes on as if it had valid bytes.
void CockpitManager::FatalFileError(const std::string& path) const {
  LogPrint(LogCat::cockpit, LogLevel::warn, "Can't open cockpit file %s", path.c_str());
  platform::PostMessage(gDisplayConfig.Window(), GameFlow::kCloseMenus);
  platform::ShowMessageBox("Vortan - Error", kFatalText, platform::MessageBoxIcon::kError);
  // A cockpit that cannot be read is a failed start of the flight, never a clean exit.
  const std::string text = std::string(kFatalText) + "\n" + path;
  ErrorExit(text.c_str(), __LINE__, "cpmanager", kBuildDate);
}

// Tries the chosen cockpit's file, then the fall-back, checks the 8-byte header, and hands the
// rest to the record reader before Finish links it all.
void CockpitManager::Load(int is2D) {
  std::string path = folder_ + fileName_;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) {
    LogPrint(LogCat::cockpit, LogLevel::warn, "Can't open cockpit file %s", path.c_str());
    const std::string fallback = is2D != 0 ? "8_ckpit.dat" : "8_plock.dat";
    // Reports the path first asked for, not the fall-back's name.
    if (!ReadFileBytes(fallback, bytes)) FatalFileError(path);
    // From here on the pan, tilt, mask and viewport bounds queries of all managers ignore the
    // active panel.
    fallbackFile = true;
    path = fallback;
  }
  uint32_t magic = 0, version = 0;
  if (bytes.size() >= 4) std::memcpy(&magic, bytes.data(), 4);
  // The size test also guards the copy of the version from bytes 4 to 7 below. A file under 4
  // bytes leaves magic at 0.
  if (bytes.size() < 8 || magic != kCockpitFileMagic) {
    LogDataFileProblem(LogCat::cockpit, true, "%s: %s", path.c_str(),
                       bytes.size() < 8 ? "shorter than its 8-byte header" : "not a cockpit file (bad magic)");
    FatalFileError(path);
  }
  std::memcpy(&version, bytes.data() + 4, 4);
  // Another version is not fatal: the manager stays empty, with Finish not run, loaded_ false and
  // no time callback registered.
  if (version != static_cast<uint32_t>(kCockpitFileVersion)) {
    LogDataFileProblem(LogCat::cockpit, true, "%s: version %u is not read (only 2)", path.c_str(), version);
    return;
  }
  CockpitRecordReader reader(std::vector<uint8_t>(bytes.begin() + 8, bytes.end()));
  ReadBinaryFile(reader, static_cast<int>(version));
  Finish();
}

// Runs once after a successful read. It sets loaded_ near its end, and the destructor uses that
// flag to decide whether to remove the shared template.
void CockpitManager::Finish() {
  surfaceBitmap_.clear();
  // clear() alone keeps the capacity; this asks for the memory back.
  surfaceBitmap_.shrink_to_fit();
  ResolveReferences();
  soundMap_.clear();
  active_ = pending_ = nullptr;
  needsRelight_ = true;
  lock_ = CreateNamedCriticalSection("mpCockpitCritSec");
  // Called once by hand, so the manager has been through its callback before the time manager
  // first makes the call.
  TimeUpdateCallback(this);
  TheTimeManager.RegisterTimeUpdateCB(&CockpitManager::TimeUpdateCallback, this);
  // The time manager now holds a raw pointer to this object; the flag makes the destructor take it
  // back.
  timeRegistered_ = true;
  if (is2D_ != 0) {
    // Without a local session the team passed on is 0.
    const VortanSessionEntity* session = LocalSession();
    airframeModel_ = CreateAirframeModel(airframeId_, airframeTeamId_, LocalGameType(), session != nullptr ? session->GetTeam() : 0);
  }
  loaded_ = true;
  if (gCommandLine.cockpitVerifier) {
    platform::ShowMessageBox("Cockpit verifier", VerifierText(), platform::MessageBoxIcon::kInformation);
  }
}

std::string CockpitManager::VerifierText() const {
  // Tallies are kept as surfaces, panels, fourth, objects, buttons, button views.
  constexpr int kShown[5] = {0, 3, 1, 4, 5};
  constexpr const char* kDeclaredNames[5] = {"NumSurfaces:", "NumObjects:", "NumPanels:", "NumButtons:", "NumButtonViews:"};
  constexpr const char* kTallyNames[5] = {"SurfaceTally:", "ObjectTally:", "PanelTally:", "ButtonTally:", "ButtonViewTally:"};
  bool same = true;
  // Index 2, the fourth kind, is left out of the comparison and of the printed rows.
  for (const int k : kShown) same = same && declared_[k] == tallies_[k];
  if (same) return "No errors.";
  std::string text = "Verify error detected!";
  for (int i = 0; i < 5; ++i) {
    char line[128];
    // kShown turns the row into the tally index: row 1, the objects, reads element 3. "%.3d" pads
    // with zeros, so 7 prints as 007.
    std::snprintf(line, sizeof line, "\n%s\t%.3d\t%s\t%.3d", kDeclaredNames[i], declared_[kShown[i]], kTallyNames[i],
                  tallies_[kShown[i]]);
    text += line;
  }
  return text;
}

// The callback is released first so that it cannot reach a half-destroyed manager, and the active
// panel drops its lit pieces while panels_ still owns it. After panels_.clear() active_ dangles,
// so nothing below may use it.
CockpitManager::~CockpitManager() {
  if (timeRegistered_) TheTimeManager.ReleaseTimeUpdateCB(&CockpitManager::TimeUpdateCallback, this);
  if (active_ != nullptr) active_->DiscardLit();
  // The template is shared, so the first loaded manager to go removes it for the others too; the
  // null test covers those that follow.
  if (loaded_ && sharedTemplate != nullptr) {
    if (sharedTemplate->image != nullptr) sharedTemplate->image->Cleanup();
    sharedTemplate.reset();
  }
  panels_.clear();
  objects_.clear();
  hasDataEntryDisplay_ = false;
  surfaces_.clear();
  airframeModel_.reset();
  DestroyNamedCriticalSection(lock_);
}

// --- Queries ---

const std::vector<uint8_t>* CockpitManager::HostTemplatePixels(int* width, int* height) const {
  // Leaves width and height untouched when it returns null. The returned pointer is valid only
  // until a loaded manager is destroyed.
  if (sharedTemplate == nullptr || sharedTemplate->pixels.empty()) return nullptr;
  *width = sharedTemplate->width, *height = sharedTemplate->height;
  return &sharedTemplate->pixels;
}

const CPPanel* CockpitManager::GetPanel(int n) const {
  // n is a position in the list, not a panel id.
  if (n < 0 || n >= PanelCount()) return nullptr;
  return panels_[static_cast<size_t>(n)].get();
}

float CockpitManager::GetPan() const { return active_ != nullptr && !fallbackFile ? active_->pan : 0.0f; }
float CockpitManager::GetTilt() const { return active_ != nullptr && !fallbackFile ? active_->tilt : 0.0f; }
float CockpitManager::GetCockpitMaskTop() const {
  return active_ != nullptr && !fallbackFile ? active_->maskTop : -1.0f;
}

// Either the manager's own viewport or the active panel's is enough, and fallbackFile plays no
// part here.
bool CockpitManager::HasViewport(int index) const {
  if (index < 0 || index > 3) return false;
  return viewports_[index] != nullptr || (active_ != nullptr && active_->viewports[index] != nullptr);
}

// One source is chosen and there is no second try: if the active panel lacks this viewport the
// answer is false, even when the manager has one. A null out just asks whether it exists.
bool CockpitManager::GetViewportBounds(int index, CockpitViewport* out) const {
  if (index < 0 || index > 3) return false;
  const CockpitViewport* v =
      active_ != nullptr && !fallbackFile ? active_->viewports[index].get() : viewports_[index].get();
  if (v == nullptr) return false;
  if (out != nullptr) *out = *v;
  return true;
}
