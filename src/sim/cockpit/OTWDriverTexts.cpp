// The text layer over each frame: time compression, recording, the dogfight result with the chat
// history, the message lines, the chat entry box, the status line, the debug pages, the battery
// warning, the frame rate or the debug lines and the network wait notice, in that order.
#include "sim/cockpit/OTWDriverTexts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "acmi/recorder/ACMIRecorder.h"
#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/files/CampaignText.h"
#include "campaign/modes/Dogfight.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/FontTable.h"
#include "graphics/terrain/TViewPoint.h"
#include "graphics/terrain/TerrainTextures.h"
#include "sim/avionics/Hud.h"
#include "sim/cockpit/BatteryText.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWDriverNetworkStats.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "sim/input/KeyEntryLine.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/Vu.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

const char OTWDriverClass::cameraNames[kCameraNames][kCameraNameLength] = {
    "FLY-BY CAMERA",         "CHASE CAMERA",           "ORBIT CAMERA",           "TOWER CAMERA",
    "SATELLITE CAMERA",      "WEAPON CAMERA",          "TARGET TO WEAPON CAMERA", "ENEMY AIRCRAFT CAMERA",
    "FRIENDLY AIRCRAFT CAMERA", "ENEMY GROUND UNIT CAMERA", "FRIENDLY GROUND UNIT CAMERA",
    "INCOMING MISSILE CAMERA", "TARGET CAMERA",        "TARGET TO SELF CAMERA",  "ACTION CAMERA",
    "RECORDING"};

namespace {

constexpr int kSteps = 11;  // 1 .. 1024
constexpr uint32_t kRecordingColour = 0xff00c8ffu, kWaitGrey = 0x80008080u;
constexpr uint32_t kBatteryIntervalMs = 5000;
constexpr int kChatHistoryLines = 10;

std::atomic<int (*)(OnScreenChatLine lines[10])> gChatHistory{nullptr};

bool Blink(uint32_t clock, uint32_t bit) { return (clock & bit) != 0; }

int StepBit(int step) {
  for (int n = 0; n < kSteps; ++n) {
    if ((1 << n) == step) return n;
  }
  return -1;
}

bool OnlineGame() { return gCommsMgr != nullptr && gCommsMgr->Online(); }

// The requests of the other players of the local session's game: bit n for step 2^n.
uint32_t OtherPlayersRequests() {
  VuSessionEntity* local = vuLocalSessionEntity;
  VuGameEntity* game = local != nullptr ? local->Game() : nullptr;
  if (game == nullptr) return 0;
  uint32_t mask = 0;
  VuSessionsIterator sessions(game);
  for (VuEntity* entity = sessions.GetFirst(); entity != nullptr; entity = sessions.GetNext()) {
    const auto* session = dynamic_cast<const VortanSessionEntity*>(entity);
    if (session == nullptr || session == local) continue;
    const int bit = StepBit(session->TimeCompression());
    if (bit >= 0) mask |= 1u << bit;
  }
  return mask;
}

int LocalRequest() {
  const auto* local = dynamic_cast<const VortanSessionEntity*>(static_cast<VuSessionEntity*>(vuLocalSessionEntity));
  return local != nullptr ? local->TimeCompression() : 0;
}

void FilledBox(RenderOTW* r, float left, float top, float right, float bottom) {
  r->Triangle(left, top, right, top, right, bottom);
  r->Triangle(left, top, right, bottom, left, bottom);
}

void OutlinedBox(RenderOTW* r, float left, float top, float right, float bottom) {
  r->Line(left, top, right, top);
  r->Line(right, top, right, bottom);
  r->Line(right, bottom, left, bottom);
  r->Line(left, bottom, left, top);
}

}  // namespace

std::vector<CompressionItem> CompressionIndicator(const CompressionInputs& in) {
  std::vector<CompressionItem> items;
  const bool requestPending = in.otherRequests != 0 || (in.localRequest != 0 && in.localRequest != in.current);
  for (int n = 0; n < kSteps; ++n) {
    const int step = 1 << n;
    const bool asked = (in.otherRequests & (1u << n)) != 0;
    if (step != in.current && step != in.localRequest && !asked) continue;
    if (step == 1 && (!(requestPending || in.current != 1) || !(in.statusLine || in.online))) continue;
    uint32_t colour = in.localRequest == step ? kTextGreen : kTextYellow;
    if (step == in.current && !in.online) colour = kTextRed;
    items.push_back({step, colour});
  }
  return items;
}

std::string CompressionStepText(int step) {
  const int bit = StepBit(step);
  if (bit >= 0 && bit <= 2) {
    std::string text = IndexedString(75 + bit);
    return text.empty() ? "x" + std::to_string(step) : text;
  }
  return "x" + std::to_string(step);
}

bool RecordingIndicatorShown(int mode, bool recording, uint32_t now, uint32_t started, uint32_t stopped) {
  if (mode == 1) return recording;
  if (mode != 2) return false;
  if (recording) return now - started < 2048;
  const uint32_t since = now - stopped;
  return stopped != 0 && since < 3072 && (since & 512) == 0;
}

std::vector<std::string> WrapAtSpaces(const std::string& text, float width, float (*measure)(const char*)) {
  std::vector<std::string> lines;
  std::string rest = text, current;
  while (!rest.empty()) {
    const size_t space = rest.find(' ');
    const std::string word = rest.substr(0, space);
    rest = space == std::string::npos ? "" : rest.substr(space + 1);
    const std::string tried = current.empty() ? word : current + " " + word;
    if (!current.empty() && measure(tried.c_str()) > width) {
      lines.push_back(current);
      current = word;
    } else {
      current = tried;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

void SetChatHistorySource(int (*source)(OnScreenChatLine lines[10])) { gChatHistory = source; }

int ReadChatHistory(OnScreenChatLine lines[10]) {
  const auto source = gChatHistory.load();
  return source != nullptr ? std::clamp(source(lines), 0, kChatHistoryLines) : 0;
}

int OTWDriverClass::StatusCameraIndex() const {
  if (actionCamera != 0) return 14;
  switch (viewMode) {
    case ModeChase:
      return flybyTimeout != 0 ? 0 : 1;
    case ModeFlyby:
      return 0;
    case ModeOrbit:
      return 2;
    case ModeTowerCam:
      return 3;
    case ModeSatellite:
      return 4;
    case ModeWeapon:
      return 5;
    case ModeTargetToWeapon:
      return 6;
    case ModeAirEnemy:
      return 7;
    case ModeAirFriendly:
      return 8;
    case ModeGroundEnemy:
      return 9;
    case ModeGroundFriendly:
      return 10;
    case ModeIncoming:
      return 11;
    case ModeTarget:
      return 12;
    case ModeTargetToSelf:
      return 13;
    default:
      return 1;
  }
}

namespace {

void DrawCompression(RenderOTW* r, const OTWDriverClass& driver) {
  CompressionInputs in;
  in.current = gTimeCompression.load();
  in.localRequest = LocalRequest();
  in.otherRequests = OtherPlayersRequests();
  in.online = OnlineGame();
  in.statusLine = driver.showStatusLine != 0;
  const std::vector<CompressionItem> items = CompressionIndicator(in);
  if (items.empty()) return;
  // Several steps stand side by side, the row centred (one text alone at W / 2 - (w + 15) / 2).
  std::vector<std::string> texts;
  float total = 0.0f;
  for (const CompressionItem& item : items) {
    texts.push_back(CompressionStepText(item.step));
    total += Display2D::ScreenTextWidth(texts.back().c_str()) + 15.0f;
  }
  float x = static_cast<float>(r->XRes()) / 2.0f - total / 2.0f;
  if (in.current > 1) {
    const std::string compressed = IndexedString(79);
    r->SetColor(kTextRed);
    r->ScreenText(x - Display2D::ScreenTextWidth(compressed.c_str()) - 15.0f, 5.0f, compressed.c_str());
  }
  for (size_t i = 0; i < items.size(); ++i) {
    r->SetColor(items[i].colour);
    r->ScreenText(x, 5.0f, texts[i].c_str());
    x += Display2D::ScreenTextWidth(texts[i].c_str()) + 15.0f;
  }
}

void DrawRecording(RenderOTW* r, OTWDriverClass& driver, uint32_t now) {
  const bool recording = simhook::Recording();
  if (recording && !driver.recorderWasOn) driver.recorderStarted = now;
  if (!recording && driver.recorderWasOn) driver.recorderStopped = now;
  driver.recorderWasOn = recording;
  const int mode = g_nShowAVTRStatus;
  if (!RecordingIndicatorShown(mode, recording, now, driver.recorderStarted, driver.recorderStopped)) return;
  r->SetColor(mode == 1 ? kTextRed : kRecordingColour);
  r->TextTopCentre(0.0f, 0.95f, OTWDriverClass::cameraNames[15]);
  // The recorder's meter: its first fill-level characters marked, and as many "+" drawn below.
  const int filled = std::clamp(gACMIRec.GetTapePercent(), 0, ACMIRecorder::kMeterLength);
  std::memset(gACMIMeterText, '+', static_cast<size_t>(filled));
  if (filled > 0) r->TextTopCentre(0.0f, 0.92f, std::string(static_cast<size_t>(filled), '+').c_str());
}

void DrawDogfightBox(RenderOTW* r, OTWDriverClass& driver, int flags) {
  const OnScreenTextColours& colours = driver.onScreenColours;
  r->SetColor(colours.scoreBox);
  FilledBox(r, -0.95f, 0.95f, 0.95f, -0.95f);
  r->SetColor(colours.scoreText);
  r->TextTopLeft(0.75f, 0.85f, (flags & OTWDriverClass::kShowSierraHotel) != 0 ? "Sierra Hotel" : "Game Over");
  if (!driver.dogfightResultPassed) {
    driver.dogfightResultPassed = true;
    NotBuiltYet("DogfightClass game result");
  }
  OnScreenChatLine lines[kChatHistoryLines];
  const int count = ReadChatHistory(lines);
  for (int i = 0; i < count && i < kChatHistoryLines; ++i) {
    const float y = 0.8f - 0.05f * static_cast<float>(i);
    r->SetColor(lines[i].colour);
    r->TextTopLeft(0.6f, y, lines[i].sender);
    r->TextTopLeft(0.9f, y, lines[i].text);
  }
}

void DrawMessageLines(RenderOTW* r, const OTWDriverClass::MessageCopy& messages) {
  const uint32_t colour = TheHud != nullptr ? TheHud->CurrentColor() : kTextGreen;
  r->SetColor(colour != 0 ? colour : kTextGreen);
  for (int i = 0; i < OTWDriverClass::kMessageLines; ++i) {
    if (messages.lines[i][0] == '\0') continue;
    r->TextTopLeft(-0.99f, 0.3f - 0.035f * static_cast<float>(i), messages.lines[i]);
  }
}

void DrawViewLabel(RenderOTW* r, const OTWDriverClass& driver, int camera) {
  const auto* viewed = dynamic_cast<const SimBaseClass*>(driver.viewObject);
  const SimDrawable* drawable = viewed != nullptr ? viewed->Drawable() : nullptr;
  if (!g_bActivateDebugStuff || drawable == nullptr || drawable->Label() == nullptr || drawable->Label()[0] == '\0') return;
  const std::string line = std::string(OTWDriverClass::cameraNames[camera]) + ": " + drawable->Label();
  r->SetColor(driver.onScreenColours.statusText);
  const float wrap = static_cast<float>(g_nLabelWrapWidth);
  if (Display2D::ScreenTextWidth(line.c_str()) <= wrap || wrap <= 0.0f || r->ScaleX() <= 0.0f) {
    r->TextTopCentre(0.0f, 0.89f, line.c_str());
    return;
  }
  float y = 0.89f;
  const float step = 2.0f * Display2D::ScreenTextHeight() / static_cast<float>(r->YRes() > 0 ? r->YRes() : 1);
  for (const std::string& part : WrapAtSpaces(line, wrap, &Display2D::ScreenTextWidth)) {
    r->TextTopCentre(0.0f, y, part.c_str());
    y -= step;
  }
}

void DrawBattery(RenderOTW* r, OTWDriverClass& driver, uint32_t now) {
  if (driver.lastBatteryUpdate == 0 || now - driver.lastBatteryUpdate >= kBatteryIntervalMs) {
    UpdateBatteryText();
    driver.lastBatteryUpdate = now != 0 ? now : 1;
  }
  if (!Blink(now, 512) || driver.batteryText[0] == '\0') return;
  r->SetColor(driver.batteryState == BatteryState::critical ? kTextRed : kTextYellow);
  r->TextTopLeft(-0.97f, 0.9f, driver.batteryText);
}

template <class... Args>
std::string Formatted(const char* format, Args... args) {
  char line[256];
  std::snprintf(line, sizeof line, format, args...);
  return line;
}

void AddViewDebugLines(OTWDriverClass& driver, const SimBaseClass& viewed, std::vector<std::string>& lines) {
  constexpr double kDegrees = 57.29578;
  lines.push_back(Formatted("chaseAz: %f  chaseEl: %f", driver.chaseAz * kDegrees, driver.chaseEl * kDegrees));
  lines.push_back(Formatted("Object X: %.2f Y: %.2f Z: %.2f", viewed.XPos(), viewed.YPos(), viewed.ZPos()));
  const double cx = driver.focusPoint[0] + driver.cameraOffset[0], cy = driver.focusPoint[1] + driver.cameraOffset[1];
  const double cz = driver.focusPoint[2] + driver.cameraOffset[2];
  const double range = std::sqrt(driver.cameraOffset[0] * driver.cameraOffset[0] +
                                 driver.cameraOffset[1] * driver.cameraOffset[1] +
                                 driver.cameraOffset[2] * driver.cameraOffset[2]);
  const bool below = cz > driver.GetGroundLevel(static_cast<float>(cx), static_cast<float>(cy));
  lines.push_back(Formatted("%scamera X: %.2f Y: %.2f Z: %.2f range %.1f", below ? "BELOW " : "", cx, cy, cz, range));
  losFromCamera = true;
  const bool clear = driver.CheckLOS(driver.viewObject, driver.viewObject) != 0;
  losFromCamera = false;
  const TerrainLOSRecord walk = LastLOSRecord();
  lines.push_back(Formatted(
      "LOD: %d LOS: %s %sOctant: %d Px %d Py %d Qx %d Qy %d deltax: %d deltay: %d lastZ: %.1f", walk.level,
      clear ? "Yes" : "No", below ? "BELOW " : "", walk.octant, walk.startX, walk.startY, walk.endX, walk.endY,
      walk.endX - walk.startX, walk.endY - walk.startY, static_cast<double>(walk.lastZ)));
}

// The first debug line; the peaks start again each time the page opens.
std::string DebugTimingLine(OTWDriverClass& driver) {
  OTWDriverClass::DebugPeaks& peaks = driver.debugPeaks;
  if (!driver.debugPageShown) peaks = {};
  driver.debugPageShown = true;
  const CampaignCore& campaign = CurrentCampaign();
  const int32_t camp = campaign.LastPassMs.load(), sim = gSimCycleMs.load(), graphics = gDisplayCycleMs.load();
  peaks.campaign = std::max(peaks.campaign, camp);
  peaks.sim = std::max(peaks.sim, sim);
  peaks.graphics = std::max(peaks.graphics, graphics);
  return Formatted(
      "%.2f SFX=%3d PObjs=%3d DObjs=%3d Camp T=%3d AVE=%3d MAX=%4d; Sim T=%3d MAX=%4d; Graphics T=%3d AVE=%3d "
      "MAX=%4d O%d F%d U%d V%d LOS%d",
      static_cast<double>(driver.frameRate), static_cast<int>(driver.ActiveSfxCount()), driver.ObjectsSeenThisFrame(),
      driver.ObjectsPlacedThisFrame(), camp, campaign.AveragePassMs.load(), peaks.campaign, sim, peaks.sim, graphics,
      gAverageFrameMs.load(), peaks.graphics, 0, 0, 0, 0, static_cast<int>(driver.lineOfSightCalls.load()));
}

}  // namespace

std::vector<std::string> DebugDataLines(OTWDriverClass& driver) {
  std::vector<std::string> lines{DebugTimingLine(driver)};
  if (g_bActivateDebugStuff) {
    lines.push_back(Formatted("Textures Terr %4d, far %4d Lods %d LodTex %d", gTerrainTextures.LoadedTextureCount(),
                              gFarTextures.LoadedTextureCount(), 0, 0));
  }
  if (const auto* viewed = dynamic_cast<const SimBaseClass*>(driver.viewObject)) AddViewDebugLines(driver, *viewed, lines);
  if (OnlineGame()) {
    for (std::string& line : NetworkStatisticsLines()) lines.push_back(std::move(line));
  }
  return lines;
}

namespace {

void DrawDebugData(RenderOTW* r, OTWDriverClass& driver) {
  const float step = 2.0f * Display2D::ScreenTextHeight() / static_cast<float>(r->YRes() > 0 ? r->YRes() : 1);
  float y = 0.95f;
  r->SetColor(kTextYellow);
  for (const std::string& line : DebugDataLines(driver)) {
    r->TextTopLeft(-0.95f, y, line.c_str());
    y -= step;
  }
}

void DrawWaitNotice(RenderOTW* r, OTWDriverClass& driver, uint32_t now) {
  const int state = TheDogfight.readyStatus;
  if (state == DogfightReady::none) return;
  const char* text = state == DogfightReady::pleaseWait ? "PLEASE WAIT" : "CURRENTLY NO OTHER PLAYERS IN 3D WORLD";
  const int font = gFontTable.currentFont;
  if (driver.cockpit != nullptr) Display2D::SetFont(driver.cockpit->PopUpFont());
  r->SetColor((now & 768) != 0 ? kTextRed : kWaitGrey);
  r->ScreenText(static_cast<float>(r->XRes()) / 2.0f - Display2D::ScreenTextWidth(text) / 2.0f,
                static_cast<float>(r->YRes()) / 10.0f, text);
  Display2D::SetFont(font);
}

}  // namespace

void OTWDriverClass::DrawChatEntry() {
  if (renderer == nullptr) return;
  RenderOTW* r = renderer;
  const float h = r->TextHeight();
  r->SetColor(onScreenColours.chatBox);
  FilledBox(r, -0.75f, 0.75f * h, 0.75f, -0.75f * h);
  r->SetColor(onScreenColours.chatText);
  OutlinedBox(r, -0.75f, 0.75f * h, 0.75f, -0.75f * h);
  const char* typed = TheKeyEntryLine.Text();
  r->TextMiddleLeft(-0.7125f, 0.0f, typed);
  if (Blink(gRealTimeMs.load(), 256)) {
    const size_t caret = std::min(static_cast<size_t>(std::max(TheKeyEntryLine.Cursor(), 0)), std::strlen(typed));
    const std::string before(typed, caret);
    const float x = -0.7125f + (before.empty() ? 0.0f : r->TextWidth(before.c_str()));
    r->Line(x, 0.5f * h, x, -0.5f * h);
  }
}

void OTWDriverClass::DrawTexts() {
  if (renderer == nullptr) return;
  RenderOTW* r = renderer;
  const uint32_t now = gRealTimeMs.load();
  const int font = gFontTable.currentFont;
  if (cockpit != nullptr) Display2D::SetFont(cockpit->GeneralFont());
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  r->GetViewport(&left, &top, &right, &bottom);
  r->StartFrame();
  r->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  r->ResetTransform();
  const uint32_t colour = r->GetColor();

  if (Blink(now, 512)) DrawCompression(r, *this);
  DrawRecording(r, *this, now);
  MessageCopy messages;
  CopyMessages(&messages);
  if ((messages.flags & (kShowGameOver | kShowSierraHotel)) != 0) DrawDogfightBox(r, *this, messages.flags);
  if ((messages.flags & kShowMessages) != 0 && messages.lines[0][0] != '\0') DrawMessageLines(r, messages);
  if ((messages.flags & kShowChatEntry) != 0) DrawChatEntry();
  if (!InCockpit()) {
    const int camera = StatusCameraIndex();
    if (showStatusLine != 0) {
      DrawViewLabel(r, *this, camera);
      DrawStatusBox(camera);
    }
  }
  if (showLocation != 0) ShowCameraDebug();
  if (showAero != 0) ShowAeroDebug();
  ShowFlapsDebug();
  if (versionDisplay != 0) ShowVersion();
  if (enterPosition != 0) EnterPositionText();
  DrawBattery(r, *this, now);
  frameRate = frameTimeMs != 0 ? 1000.0f / static_cast<float>(frameTimeMs) : 0.0f;
  if (g_bDisplayDebugData) {
    DrawDebugData(r, *this);
  } else {
    debugPageShown = false;
  }
  if (!g_bDisplayDebugData && showFrameRate != 0) {
    char line[32];
    std::snprintf(line, sizeof line, "FPS %5.1f", static_cast<double>(frameRate));
    r->SetColor(kTextYellow);
    r->TextTopLeft(-0.95f, 0.95f, line);
  }
  DrawWaitNotice(r, *this, now);

  r->SetColor(colour);
  r->FinishFrame();
  r->SetViewport(left, top, right, bottom);
  Display2D::SetFont(font);
}
