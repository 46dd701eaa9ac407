// The exit menu and the end of the flight. The menu offers up to three choices by the kind of
// game; ending the flight fades the view out over five seconds from a fixed end camera (the
// frame's timers leave the sim when the time passes). The menu is model 4 of the object library
// drawn in front of the camera, one switch per choice and a texture set per language; while the
// library has no such model it is drawn as three labelled lines on the click areas. Its keys are
// the choices' codes.
#include "sim/cockpit/OTWExitMenu.h"

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/objects/ObjectParent.h"
#include "graphics/otw/RenderOTW.h"
#include <cstring>
#include <memory>

#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/cockpit/MiscKeyCommands.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/SimAutoSim.h"
#include "sim/core/SimLoop.h"
#include "sound/VoiceManager.h"
#include "app/Version.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/entities/LocalSession.h"

namespace {

// The state last asked for, and the choices the game offers (set each frame the menu shows).
struct ExitMenuState {
  int wanted = 0;
  ExitChoices offered;
  std::unique_ptr<DrawableBSP> model;  // while shown, when the library has the menu's model
};
ExitMenuState gExitMenu;

constexpr int kExitMenuVisualId = 4;
constexpr uint32_t kEndFlightFadeMs = 5000;
constexpr uint32_t kDeathMenuDelayMs = 15000;

// The click column and the three choices' rows, in fractions of the screen.
constexpr float kColumnLeft = 0.359375f, kColumnRight = 0.390625f;
struct ChoiceRow {
  int choice;
  float top, bottom;
  const char* label;
};
constexpr ChoiceRow kRows[] = {
    {kExitChoiceEnd, 0.41666666f, 0.45833334f, "E  End flight"},
    {kExitChoiceResume, 0.48958334f, 0.53125f, "R  Resume"},
    {kExitChoiceDiscard, 0.5625f, 0.6041667f, "D  End flight and discard"},
};

bool Offered(int choice) { return gExitMenu.offered.Offers(choice); }

bool OnlineGame() { return gCommsMgr != nullptr && gCommsMgr->Online(); }

AircraftClass* FlyingPlayer() {
  auto* aircraft = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  return aircraft != nullptr && !aircraft->IsDead() ? aircraft : nullptr;
}

float RandomFeet(float span) {
  return span * (2.0f * static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax) - 1.0f);
}

bool ExitMenuModelLoaded() {
  const ObjectParent* parent = ObjectParent::IsSetUp() ? ObjectParent::Get(MapVisId(kExitMenuVisualId)) : nullptr;
  return parent != nullptr && parent->nLODs > 0;
}

// The menu model drawn on the full screen from the origin, looking north, with object textures.
void DrawMenuModel(RenderOTW* renderer, DrawableBSP* model) {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  renderer->GetViewport(&left, &top, &right, &bottom);
  double position[3];
  float rotation[3][3];
  for (int i = 0; i < 3; ++i) {
    position[i] = renderer->CameraPosition()[i];
    for (int j = 0; j < 3; ++j) rotation[i][j] = renderer->CameraRotation()[i][j];
  }
  const bool textures = renderer->ObjectTextures();
  renderer->StartFrame();
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  const double origin[3] = {0.0, 0.0, 0.0};
  const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  renderer->SetCamera(origin, identity);
  renderer->SetObjectTextureState(true);
  model->Draw(renderer);
  renderer->SetObjectTextureState(textures);
  renderer->FinishFrame();
  renderer->SetCamera(position, rotation);
  renderer->SetViewport(left, top, right, bottom);
}

}  // namespace

int ExitMenuTextureSet(int language) { return language >= 3 && language <= 7 ? language - 2 : 0; }

const DrawableBSP* ExitMenuModel() { return gExitMenu.model.get(); }

ExitChoices ExitChoicesFor(int gameType, bool playerVehicle, bool trainingMission, bool online) {
  ExitChoices choices;
  choices.end = true;
  if (gameType == GameType::instantAction) {
    choices.resume = playerVehicle;
  } else if (gameType == GameType::tacticalEngagement || gameType == GameType::campaign) {
    choices.resume = true;
    choices.discard = !trainingMission && !online;
  }
  return choices;
}

ExitChoices OfferedExitChoices() { return gExitMenu.offered; }
int WantedExitMenuState() { return gExitMenu.wanted; }

int ExitChoiceAt(float u, float v, const ExitChoices& offered) {
  if (u < kColumnLeft || u > kColumnRight) return 0;
  for (const ChoiceRow& row : kRows) {
    if (v >= row.top && v <= row.bottom && offered.Offers(row.choice)) return row.choice;
  }
  return 0;
}

void OTWDriverClass::ToggleExitMenu(int on) {
  exitMenuTimer = 0;
  gExitMenu.wanted = on;
  if (g_nAutoSIM != 0 && on != 0 && !gMiscKeys.endFlight) {
    LogPrint(LogCat::general, LogLevel::anytime, "AutoSIM: left simulation");
    gExitMenu.offered.end = true;
    ExitMenu(kExitChoiceEnd);
  }
  gMiscKeys.endFlight = false;
  if (on == 0) ShowExitMenu(0);
}

void OTWDriverClass::StartExitMenuTimer() { exitMenuTimer = gRealTimeMs.load() + kDeathMenuDelayMs; }

void OTWDriverClass::SetEndFlightCamera(float x, float y, float z, float dx, float dy, float dz) {
  flybyPos[0] = x;
  flybyPos[1] = y;
  flybyPos[2] = z;
  flybyVel[0] = dx;
  flybyVel[1] = dy;
  flybyVel[2] = dz;
  endCameraPlaced = 1;
}

void OTWDriverClass::ExitMenu(int choice) {
  if (choice == kExitChoiceClose) {
    ToggleExitMenu(0);
  } else if ((choice == kExitChoiceEnd || choice == kExitChoiceDiscard) && Offered(choice)) {
    gTactileStateBlock.endFlight = 1;
    if (uint8_t* area = TactileArea()) std::memcpy(area, &gTactileStateBlock, sizeof gTactileStateBlock);
    if (choice == kExitChoiceDiscard || (simhook::TrainingMission() && !OnlineGame())) otwExitFlag = 1;
    ToggleExitMenu(0);
    const uint32_t now = gRealTimeMs.load();
    if (endFlightTimer == 0 && gTimeCompression.load() != 0) {
      endFlightTimer = now + kEndFlightFadeMs;
      ResetVoices();
    } else {
      endFlightTimer = now;
    }
    SetOTWDisplayMode(ModeChase);
    if (endCameraPlaced == 0) PlaceEndCamera();
    eyeFly = 0;
  } else if (choice == kExitChoiceResume && Offered(choice)) {
    if (LocalGameType() == GameType::instantAction) {
      if (AircraftClass* player = FlyingPlayer(); player != nullptr && player->theAirframe != nullptr) player->theAirframe->FillFuel();
    }
    ToggleExitMenu(0);
  }
  if (g_nAutoSIM != 0) ResetAutoSimState();
}

void OTWDriverClass::PlaceEndCamera() {
  if (const auto* viewed = dynamic_cast<const SimBaseClass*>(viewObject)) {
    const float* nose = viewed->Dmx();
    const float x = static_cast<float>(viewed->XPos() + 2.0 * viewed->XDelta()) + 10.0f * nose[0];
    const float y = static_cast<float>(viewed->YPos() + 2.0 * viewed->YDelta()) + 10.0f * nose[1];
    const float z = static_cast<float>(viewed->ZPos() + 2.0 * viewed->ZDelta()) + 10.0f * nose[2] - 20.0f;
    SetEndFlightCamera(x, y, z, 0.0f, 0.0f, 0.0f);
  } else {
    SetEndFlightCamera(static_cast<float>(focusPoint[0]) + RandomFeet(100.0f),
                       static_cast<float>(focusPoint[1]) + RandomFeet(100.0f),
                       static_cast<float>(focusPoint[2]) - 100.0f, 0.0f, 0.0f, 0.0f);
  }
}

int OTWDriverClass::HandleExitMenuClick(int x, int y) {
  if (exitMenuOn == 0) return 1;
  const float width = renderer != nullptr && renderer->XRes() > 0 ? static_cast<float>(renderer->XRes()) : 1.0f;
  const float height = renderer != nullptr && renderer->YRes() > 0 ? static_cast<float>(renderer->YRes()) : 1.0f;
  const int choice = ExitChoiceAt(static_cast<float>(x) / width, static_cast<float>(y) / height, gExitMenu.offered);
  if (choice != 0) ExitMenu(choice);
  return 0;
}

void OTWDriverClass::ShowExitMenu(int on) {
  if (on == 0) {
    gExitMenu.model.reset();
  } else if (endFlightTimer != 0) {
    endFlightTimer = gRealTimeMs.load();
    return;
  } else if (gExitMenu.model == nullptr && ExitMenuModelLoaded()) {
    const float identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Tpoint at{4.0f * 1.0471975f / fieldOfView, 0.0f, 0.0f};
    gExitMenu.model = std::make_unique<DrawableBSP>(MapVisId(kExitMenuVisualId), at, identity, 1.0f);
    gExitMenu.model->SetTextureSet(ExitMenuTextureSet(kVersionThird));
  }
  exitMenuOn = on;
}

void OTWDriverClass::DrawExitMenu() {
  if (exitMenuOn != gExitMenu.wanted) ShowExitMenu(gExitMenu.wanted);
  if (exitMenuOn == 0) return;
  gExitMenu.offered = ExitChoicesFor(LocalGameType(), FlyingPlayer() != nullptr, simhook::TrainingMission(), OnlineGame());
  if (DrawableBSP* model = gExitMenu.model.get()) {
    model->SetSwitchMask(0, gExitMenu.offered.end ? 1 : 0);
    model->SetSwitchMask(1, gExitMenu.offered.resume ? 1 : 0);
    model->SetSwitchMask(2, gExitMenu.offered.discard ? 1 : 0);
    if (renderer != nullptr) DrawMenuModel(renderer, model);
  }
  // The labels go over the model too: a model whose boxes carry no lettering (the sample's) still
  // tells the player his choices, and without a model they are the menu.
  if (renderer == nullptr) return;
  renderer->StartFrame();
  const ScopedViewport restore(*renderer);
  renderer->SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  const float width = static_cast<float>(renderer->XRes()), height = static_cast<float>(renderer->YRes());
  const uint32_t colour = renderer->GetColor();
  renderer->SetColor(0xffffffffu);
  for (const ChoiceRow& row : kRows) {
    if (!Offered(row.choice)) continue;
    renderer->ScreenText(kColumnLeft * width, 0.5f * (row.top + row.bottom) * height, row.label, 1);
  }
  renderer->SetColor(colour);
  renderer->FinishFrame();
}
