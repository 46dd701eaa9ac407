// OTWDriverClass: the 3D cockpit: finding and reading 3dckpit.dat, the panels and dials made from
// it, and the cockpit model drawn around the eye in mode 3 and behind the padlock view.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "graphics/device/TimeOfDayLight.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/PanelDisplay3D.h"
#include "resmgr/ResMgr.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/avionics/mfd/MFDLayout.h"
#include "sim/cockpit/Cockpit3DFile.h"
#include "sim/cockpit/CockpitDial3D.h"
#include "sim/cockpit/HeadRotation.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/panels/CockpitTypes.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/SimLoop.h"
#include "sim/core/base/SharedFlightData.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

// Turns the text of a cockpit file into panels, dials, colours and model ids, then draws them from
// the pilot's eye. Load3DCockpit takes the first path that opens, and Apply3DCockpit drops the old
// panels and dials before it builds new ones. Draw3DCockpit swaps the renderer's camera for one at
// the origin, draws the model, HUD, MFDs, needle, dials and helmet cue in that order, and puts the
// old camera back. The global geometry carries the HUD corners from loading to drawing.
Cockpit3DGeometry TheCockpit3DGeometry;

namespace {

constexpr const char* kArtFolder = "art\\ckptart\\";
// The ownship DOFs the model takes, in this order; ids 0 and 1 are negated.
constexpr int kModelDofs[] = {0, 1, 2, 3, 4, 9, 10, 15, 16, 17, 18, 30, 28, 29, 40, 42, 43, 44, 0, 1,
                              6, 7, 8, 11, 12, 13, 14, 19, 20, 21, 22, 23, 24, 25, 26, 27};
// These switches are copied from the ownship with their masks unchanged.
constexpr int kModelSwitches[] = {6, 7, 8};
constexpr int kFaultSwitch = 2;
constexpr float kAirspeedTurn = 0.006283186f;  // one needle turn per 1000
// In degrees: tan 30 is 0.57735, a quarter of it is 0.14434, and the arctangent of that is 8.2132.
constexpr float kDefaultHudHalfAngle = 8.2132f;  // atan(tan(30 degrees) x 0.25)

// Reads the whole file in blocks of up to 4096 bytes. When the file does not open, *text keeps its
// old content; an empty file succeeds with an empty text.
bool ReadText(const std::string& path, std::string* text) {
  FILE* file = ResFOpen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char chunk[4096];
  size_t n = 0;
  text->clear();
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text->append(chunk, n);
  std::fclose(file);
  return true;
}

// The zero position and identity rotation leave the corners in the aircraft's own axes, the ones
// Draw3DCockpit draws in.
std::unique_ptr<PanelDisplay3D> MakePanel(const float corners[3][3], Render3D* renderer) {
  auto panel = std::make_unique<PanelDisplay3D>();
  panel->Setup(renderer);
  panel->SetPanelCorners(corners);
  const float zero[3] = {};
  const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  panel->Update(zero, identity);
  return panel;
}

// Cleanup has to run before the object goes. The pointer ends up null, which is what the drawing
// methods test to skip a panel the file did not give.
void ReleasePanel(std::unique_ptr<PanelDisplay3D>& panel) {
  if (panel == nullptr) return;
  panel->Cleanup();
  panel.reset();
}

}  // namespace

// Lists the candidates from the most specific to the most general. An entry of width 1600, cockpit
// X and variant Y gives Res_1600\X\Y\Common first, then Res_1600\Common, then the plain Common
// folder.
std::vector<std::string> OTWDriverClass::Cockpit3DPaths() const {
  std::vector<std::string> paths;
  char path[512];
  const int width = gDisplayConfig.widths[DisplayConfig::kSimMode], height = gDisplayConfig.heights[DisplayConfig::kSimMode];
  const CockpitChoice choice = ChooseCockpit(width, height, cockpitName, cockpitPreference);
  // A choice outside the table adds nothing here, so the general path alone is left.
  if (choice.index >= 0 && choice.index < static_cast<int>(gCockpitTypes.size())) {
    const CockpitTypeEntry& entry = gCockpitTypes[static_cast<size_t>(choice.index)];
    std::snprintf(path, sizeof path, "%sRes_%d\\%s\\%s\\Common\\3dckpit.dat", kArtFolder, entry.width,
                  entry.cockpit.c_str(), entry.variant.c_str());
    paths.emplace_back(path);
    std::snprintf(path, sizeof path, "%sRes_%d\\Common\\3dckpit.dat", kArtFolder, entry.width);
    paths.emplace_back(path);
  }
  // Added whatever the choice was, so the list is never empty.
  std::snprintf(path, sizeof path, "%sCommon\\3dckpit.dat", kArtFolder);
  paths.emplace_back(path);
  return paths;
}

void OTWDriverClass::Load3DCockpit() {
  std::string text;
  for (const std::string& path : Cockpit3DPaths()) {
    // The first file that opens ends the search, whatever it holds; the later paths are tried only
    // when opening fails.
    if (!ReadText(path, &text)) continue;
    LogPrint(LogCat::general, LogLevel::debug, "Using 3d cockpit at %s", path.c_str());
    Apply3DCockpit(Cockpit3DFile::Parse(text, &TheCockpit3DGeometry.scale));
    return;
  }
  LogPrint(LogCat::cockpit, LogLevel::fatal, "Can't find a valid 3d cockpit!");
  ErrorExit("Can't find a valid 3d cockpit!", 577, "vcock", kBuildDate);
}

// Panels and dials are rebuilt from nothing, so those absent from the file disappear. Colours,
// model ids, HUD corners and MFD corners are overwritten only when the file gives them, and
// otherwise keep the values of the file before.
void OTWDriverClass::Apply3DCockpit(const Cockpit3DFile& file) {
  Release3DCockpit();
  Render3D* target = renderer;
  // The order must match the panel numbers from kHud to kMachAsi, because i indexes this array and
  // file.panels alike.
  std::unique_ptr<PanelDisplay3D>* panels[] = {&hudPanel, &rwrPanel, &dedPanel, &machAsiPanel};
  for (int i = Cockpit3DFile::kHud; i <= Cockpit3DFile::kMachAsi; ++i) {
    if (file.hasPanel[i]) *panels[i] = MakePanel(file.panels[i], target);
  }
  // DrawHudOnPanel works out the HUD's half angle and boresight from this copy, so it must change
  // together with the panel.
  if (file.hasPanel[Cockpit3DFile::kHud]) {
    std::memcpy(TheCockpit3DGeometry.hudCorners, file.panels[Cockpit3DFile::kHud], sizeof TheCockpit3DGeometry.hudCorners);
  }
  for (int id = 0; id < 2; ++id) {
    if (file.hasPanel[Cockpit3DFile::kMfdLeft + id]) mfdlayout::SetPanelCorners(id, file.panels[Cockpit3DFile::kMfdLeft + id]);
  }
  for (int i = 0; i < Cockpit3DFile::kColors; ++i) {
    if (!file.hasColor[i]) continue;
    // Slot 0 is the normal colour and slot 1 the night vision one; Cockpit3DColor picks between
    // them.
    padlockColors[i][0] = file.colors[i];
    padlockColors[i][1] = NVGColor(file.colors[i]);
  }
  if (file.hasLiftLineColor) liftLineColor = file.liftLineColor;
  // Same order as file.models; a swapped pair would load the wrong model without any error.
  int* models[] = {&cockpitModelId, &cockpitDogfightModelId, &mainModelId, &damagedModelId};
  for (int i = 0; i < Cockpit3DFile::kModels; ++i) {
    if (file.hasModel[i]) *models[i] = file.models[i];
  }
  for (const Dial3DSpec& spec : file.dials) dials.push_back(std::make_unique<CockpitDial3D>(spec, target));
}

// Uses the ids as they stand now, so a model made before Apply3DCockpit does not follow a later
// change of id.
void OTWDriverClass::MakeCockpitModel() {
  const int id = LocalGameType() == GameType::dogfight ? cockpitDogfightModelId : cockpitModelId;
  cockpitModel = std::make_unique<DrawableBSP>(MapVisId(id), Tpoint{0.0f, 0.0f, 0.0f}, Pmatrix::Identity(), 1.0f);
  // Without something drawable the pointer goes back to null, and Draw3DCockpit then draws nothing
  // at all, HUD and dials included.
  if (!cockpitModel->instance.Drawable()) cockpitModel.reset();
}

// Can be called again without harm, since ReleasePanel skips null panels. The cockpit model, the
// colours and the MFD corners are not touched.
void OTWDriverClass::Release3DCockpit() {
  dials.clear();
  ReleasePanel(hudPanel);
  ReleasePanel(rwrPanel);
  ReleasePanel(machAsiPanel);
  ReleasePanel(dedPanel);
}

// The index is not checked and must lie inside padlockColors. Night vision is looked up on each
// call, so a switch shows at the next draw.
uint32_t OTWDriverClass::Cockpit3DColor(int index) const {
  return padlockColors[index][CurrentTimeOfDayLight().nightVision ? 1 : 0];
}

// Both ownship and cockpitModel must be non-null; Draw3DCockpit tests them first.
void OTWDriverClass::SetCockpitModelParts(SimBaseClass* ownship) {
  for (const int dof : kModelDofs) {
    const float value = ownship->GetDOFValue(dof);
    cockpitModel->SetDOFangle(dof, dof == 0 || dof == 1 ? -value : value);
  }
  for (const int n : kModelSwitches) cockpitModel->SetSwitchMask(n, ownship->GetSwitch(n));
  const auto* aircraft = dynamic_cast<const AircraftClass*>(ownship);
  // An ownship that is no aircraft, or has no fault object, counts as free of faults and clears
  // the switch.
  const bool faulted = aircraft != nullptr && aircraft->mFaults != nullptr && aircraft->mFaults->GetFault(0) != 0;
  cockpitModel->SetSwitchMask(kFaultSwitch, faulted ? 1u : 0u);
}

void OTWDriverClass::DrawAirspeedNeedle(SimBaseClass* ownship) {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(ownship);
  if (machAsiPanel == nullptr || aircraft == nullptr || aircraft->theAirframe == nullptr) return;
  // The remainder makes the needle start over every 1000: 250 and 1250 both give 1.5708, a quarter
  // turn. The line then runs from the centre to (0, -0.85), while speed 0 points it to (0.85, 0).
  const float angle = FloatMod(aircraft->theAirframe->vcas, 1000.0f) * kAirspeedTurn;
  machAsiPanel->SetColor(Cockpit3DColor(kNeedleColor1));
  machAsiPanel->Line(0.0f, 0.0f, 0.85f * std::cos(angle), -0.85f * std::sin(angle));
  lastAirspeedNeedleAngle = angle;
}

// Borrows the one shared HUD object, so the placement set for the panel must be undone before
// returning.
void OTWDriverClass::DrawHudOnPanel() {
  float halfAngle = 0.0f, boresight = 0.0f;
  if (hudPanel == nullptr || TheHud == nullptr ||
      !Cockpit3DFile::HudPlacement(TheCockpit3DGeometry.hudCorners, &halfAngle, &boresight)) {
    return;
  }
  // Read as a window coordinate, hence restored through SetBoresightWindowY and not through
  // SetBoresightY.
  const float keptBoresight = TheHud->BoresightWindowY();
  TheHud->SetHalfAngle(halfAngle);
  TheHud->SetBoresightY(boresight);
  hudPanel->SetColor(TheHud->GetHudColor());
  {
    const ScopedFont font(avionicshook::HudFont());
    TheHud->Display(hudPanel.get());
  }
  // The half angle is not saved beforehand; it returns to the default, not to whatever it was
  // before the call.
  TheHud->SetHalfAngle(kDefaultHudHalfAngle);
  TheHud->SetBoresightWindowY(keptBoresight);
}

void OTWDriverClass::Draw3DCockpit() {
  auto* ownship = static_cast<SimBaseClass*>(SimDriver.PlayerEntity());
  if (cockpitModel == nullptr || ownship == nullptr || renderer == nullptr) return;
  // The cockpit is drawn in the aircraft's own axes: the model at the origin (the pilot's eye),
  // the camera there turned by the head alone.
  cockpitModel->Update(Tpoint{0.0f, 0.0f, 0.0f}, Pmatrix::Identity());
  SetCockpitModelParts(ownship);
  // Copied by value, because SetCamera replaces the renderer's camera before these are needed
  // again.
  double kept[3];
  float keptRotation[3][3];
  for (int i = 0; i < 3; ++i) {
    kept[i] = renderer->CameraPosition()[i];
    for (int j = 0; j < 3; ++j) keptRotation[i][j] = renderer->CameraRotation()[i][j];
  }
  double head[3] = {0.0, 0.0, 0.0};
  const uint32_t now = gRealTimeMs.load();
  if (g_b3dDynamicPilotHead) {
    // Half the elapsed seconds: 40 ms gives 0.02.
    const float dt = static_cast<float>(now - lastCockpitFrame) / 2000.0f;
    const PilotHeadOffset offset =
        DynamicPilotHead(pilotHead, eyePan, eyeTilt, gSharedFlightBlock.yaw, gSharedFlightBlock.gs, dt);
    // The head is shifted sideways and vertically; head[0] stays 0, so there is no fore and aft
    // movement.
    head[1] = offset.sideways;
    head[2] = offset.vertical;
  }
  // Updated even when the moving head is off, so turning it on does not start with one huge time
  // step.
  lastCockpitFrame = now;
  renderer->SetCamera(head, headMatrix);
  if (g_b3dCockpit) {
    const bool textures = renderer->ObjectTextures();
    // Textures are forced on for the model alone, and the earlier state is put back for whatever
    // is drawn next.
    renderer->SetObjectTextureState(true);
    cockpitModel->Draw(renderer);
    renderer->SetObjectTextureState(textures);
  }
  // Outside the g_b3dCockpit test: the HUD, displays and dials are still drawn when the model is
  // switched off.
  DrawHudOnPanel();
  const bool onPanel[2] = {g_b3dMFDLeft, g_b3dMFDRight};
  for (int i = 0; i < 2; ++i) {
    if (!onPanel[i] || MfdDisplay[i] == nullptr) continue;
    MfdDisplay[i]->SetPanelRenderer(renderer);
    MfdDisplay[i]->Exec(0, 1);
  }
  DrawAirspeedNeedle(ownship);
  const bool nightVision = CurrentTimeOfDayLight().nightVision;
  for (const auto& dial : dials) dial->Draw(dynamic_cast<SimVehicleClass*>(ownship), nightVision);
  DrawHelmetCue(ownship);
  renderer->SetCamera(kept, keptRotation);
}
