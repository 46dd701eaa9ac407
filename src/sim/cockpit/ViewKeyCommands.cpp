// The view and display key commands: view modes, padlock, panels and their variants, MFD steps,
// HUD switches, on-screen flags, renderer switches, scale, detail, pan and zoom, mouse look. Most
// forward to the out-the-window driver, the cockpit manager or the HUD.
#include "sim/cockpit/ViewKeyCommands.h"

#include <algorithm>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/otw/RenderOTW.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/mfd/MFDClass.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/OTWTypes.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/input/KeyCommandTable.h"
#include "sim/input/KeyCommands.h"
#include "sim/input/SimMouse.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

// Rules and options bits the commands test.
constexpr uint16_t kRuleExternalViews = 0x20, kRuleCloudsForced = 0x1;
// Tested against SimFlags, while the two rule bits above belong to GeneralFlags, so the values
// must not be mixed between the two words.
constexpr uint32_t kRuleGlocAllowed = 0x2;
// Only this exact value of MinPadlock keeps the commands from entering the padlock; any other
// value lets them in.
constexpr int kPadlockNotEntered = 2;
// The second bit is inverted: when it is set, GLOC is off.
constexpr uint32_t kDisplayLabels = 0x40, kDisplayNoGloc = 0x2;
// Bits of the driver's onScreenDisplay, not of the player's DisplayFlags.
constexpr int kScoreTacticalEngagement = 256, kScoreDogfight = 512;

// The numbers are the driver's own mode values, passed to SetOTWDisplayMode and compared with what
// GetOTWDisplayMode returns, so they cannot be renumbered here alone.
enum Mode : int {
  kHud = 1, k2D = 2, k3D = 3, kPadlock = 4, kPadlockEfov = 5, kOrbit = 6, kChase = 7, kAirFriendly = 8,
  kGroundFriendly = 9, kAirEnemy = 10, kGroundEnemy = 11, kTarget = 12, kWeapon = 13, kSatellite = 14,
  kIncoming = 15, kFlyby = 16, kTrackExternal = 17, kTargetToWeapon = 18, kTower = 21,
};
enum Filter : int { kAny = 0, kAir = 1, kGround = 2 };
// Panel ids as SetActivePanel takes them. The panels of the cockpit variants are these ids plus an
// offset, such as 1100 + 90000 = 91100.
enum Panel : int { kHudPanel = 0, kDownPanel = 100, kLeftPanel = 600, kRightPanel = 700, kForward = 1100, kGhost = 5000 };

// The state is a set of bits and callbacks also run when a key is released. Commands that should
// act once per press have to ask this first.
bool Down(int state) { return (state & KeyState::down) != 0; }
bool Player() { return SimDriverPlayerHasControl(); }
bool External() { return (gCurrentRules.GeneralFlags & kRuleExternalViews) != 0; }
bool PadlockEntered() { return gCurrentRules.MinPadlock != kPadlockNotEntered; }

OTWDriverClass& Driver() { return OTWDriver; }

// The player's aircraft (for its cockpit variants); null without one.
const AircraftClass* PlayerAircraft() { return dynamic_cast<const AircraftClass*>(SimDriver.PlayerEntity()); }

// The forward panel of the variants: 1100, B 91100, A 151100, both 391100.
int ForwardPanel() {
  // Without an aircraft both flags read as false, so the plain panel 1100 is the answer.
  const AircraftClass* a = PlayerAircraft();
  const bool variantA = a != nullptr && a->cockpitVariantA != 0;
  const bool variantB = a != nullptr && a->cockpitVariantB != 0;
  // The test for both variants has to come first, because either of the single tests below would
  // match as well.
  if (variantA && variantB) return 391100;
  if (variantA) return 151100;
  if (variantB) return 91100;
  return kForward;
}

// --- View modes ---

template <int ModeNumber>
void SelectMode(int, int state, CPButtonObject*) {
  // The modes bound through this template need the rules to allow external views and the player to
  // be in control, and they react to the press only.
  if (External() && Down(state) && Player()) Driver().SetOTWDisplayMode(ModeNumber);
}

// The same as SelectMode without the external view rule, so the HUD, 2D and 3D cockpit views stay
// reachable when the rules forbid the outside ones.
template <int ModeNumber>
void SelectCockpitMode(int, int state, CPButtonObject*) {
  if (Down(state) && Player()) Driver().SetOTWDisplayMode(ModeNumber);
}

void OTWSelectOrbitMode(int, int state, CPButtonObject*) {
  if (!External() || !Down(state)) return;
  // A second press while already in orbit reverses the turn, so a direction of 1 becomes -1.
  // Coming from another mode leaves the direction as it was. This must read the mode before the
  // next line sets it.
  if (Driver().GetOTWDisplayMode() == kOrbit) Driver().orbitDirection = -Driver().orbitDirection;
  Driver().SetOTWDisplayMode(kOrbit);
}

void OTWSelectFlybyMode(int, int state, CPButtonObject*) {
  if (!External() || !Down(state) || !Player()) return;
  // Raised before the mode change, so the driver already finds the flag set when it handles the
  // flyby mode.
  Driver().flybyFlag = 1;
  Driver().SetOTWDisplayMode(kFlyby);
}

void OTWToggleActionCamera(int, int state, CPButtonObject*) {
  if (Down(state) && External()) Driver().ToggleActionCamera();
}

template <int Step>
void StepCameraObject(int, int state, CPButtonObject*) {
  // Only leaves a request in the driver; no object is stepped here. A later press overwrites a
  // request still waiting, so 1 followed by -1 leaves -1 and does not cancel out.
  if (Down(state) && External()) Driver().cameraStepRequest = Step;
}

// The padlock step keys: in a padlock view (or where the rules keep the commands out of it) they
// step the padlock's target; otherwise they enter the padlock with their filter.
template <int FilterNumber, int Direction>
void StepPadlock(int, int state, CPButtonObject*) {
  if (!Down(state) || !Player()) return;
  const int mode = Driver().GetOTWDisplayMode();
  // Stepping leaves the filter alone: the air-only key pressed in a padlock view entered with the
  // ground filter still steps under the ground filter. When the rules bar entering, this branch is
  // taken in every view mode.
  if (!PadlockEntered() || mode == kPadlock || mode == kPadlockEfov) {
    if (Direction > 0) {
      Driver().StepPadlockNext();
    } else {
      Driver().StepPadlockPrev();
    }
    return;
  }
  // The first press outside a padlock view only enters it, and the next press steps. The filter is
  // set before the mode, so the padlock starts with it in place.
  Driver().SetPadlockFilter(FilterNumber);
  Driver().SetOTWDisplayMode(kPadlock);
}

// Unlike the step keys, these do nothing at all when the rules bar the padlock. Pressed inside a
// padlock view, they change its filter and may switch between the normal and EFOV modes.
template <int FilterNumber, int ModeNumber>
void SelectPadlock(int, int state, CPButtonObject*) {
  if (!PadlockEntered() || !Down(state) || !Player()) return;
  Driver().SetPadlockFilter(FilterNumber);
  Driver().SetOTWDisplayMode(ModeNumber);
}

// --- On-screen flags ---

void OTWToggleScoreDisplay(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  const int game = LocalGameType();
  // Each of the two game types has a score bit of its own. In any other game the bit is 0 and the
  // key is ignored.
  const int bit = game == GameType::dogfight ? kScoreDogfight : game == GameType::tacticalEngagement ? kScoreTacticalEngagement : 0;
  if (bit == 0) return;
  Driver().onScreenDisplay ^= bit;
  Driver().scoreShown = 1;
}

void OTWToggleSidebar(int, int state, CPButtonObject*) {
  if (!Player() || !Down(state)) return;
  Driver().sidebar = Driver().sidebar != 0 ? 0 : 1;
  // Turning the sidebar on puts its cockpit on panel 100. Turning it off leaves that panel as it
  // is, and without a padlock cockpit only the flag changes.
  if (Driver().sidebar != 0 && Driver().padlockCockpit != nullptr) Driver().padlockCockpit->SetActivePanel(kDownPanel);
}

// The driver's label flag and the model drawables' switch that draws those labels, together.
template <int OTWDriverClass::*Flag, bool* Switch>
void ToggleLabelFlag(int, int state, CPButtonObject*) {
  // Only the flip depends on the press and the label option. The switch below is set on every
  // call, key releases included, so it ends up matching the driver's flag even when nothing was
  // flipped.
  if (Down(state) && (gPlayerOptions.DisplayFlags & kDisplayLabels) != 0) Driver().*Flag = Driver().*Flag != 0 ? 0 : 1;
  *Switch = Driver().*Flag != 0;
}

// The member pointer is a template argument, so each flag gets a plain function of its own that
// fits the key table. Any nonzero value counts as on and becomes 0.
template <int OTWDriverClass::*Flag>
void ToggleFlag(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().*Flag = Driver().*Flag != 0 ? 0 : 1;
}

// The flags of the on-screen texts: the display's text step that draws them is not built yet, so
// turning one on says so.
void ToggleTextFlag(int state, int OTWDriverClass::*flag, const char* text) {
  if (!Down(state)) return;
  Driver().*flag = Driver().*flag != 0 ? 0 : 1;
  if (Driver().*flag != 0) NotBuiltYet(text);
}
// The callback signature has no room for a flag or a text, so each of these keys needs a small
// function that supplies both.
void ToggleFrameRateText(int, int state, CPButtonObject*) {
  ToggleTextFlag(state, &OTWDriverClass::showFrameRate, "OTWDriverClass::DisplayFrame frame-rate text");
}
void ToggleLocationText(int, int state, CPButtonObject*) {
  ToggleTextFlag(state, &OTWDriverClass::showLocation, "OTWDriverClass::DisplayFrame location text");
}
void ToggleAeroText(int, int state, CPButtonObject*) {
  ToggleTextFlag(state, &OTWDriverClass::showAero, "OTWDriverClass::DisplayFrame flight-model text");
}

void OTWToggleGLOC(int, int state, CPButtonObject*) {
  if (!Down(state) || (gCurrentRules.SimFlags & kRuleGlocAllowed) == 0 || !Player()) return;
  Driver().glocOn = Driver().glocOn != 0 ? 0 : 1;
  // The driver's flag and the player's option are kept opposite to each other: turning GLOC on
  // takes DisplayFlags from 0x42 to 0x40, and turning it off sets 0x2 again.
  if (Driver().glocOn != 0) {
    gPlayerOptions.DisplayFlags &= ~kDisplayNoGloc;
  } else {
    gPlayerOptions.DisplayFlags |= kDisplayNoGloc;
  }
}

template <int Version>
void ShowVersion(int, int state, CPButtonObject*) {
  // Both version keys share one field. Key 2 pressed while version 1 is showing switches straight
  // to 2, and pressing 2 again goes to 0.
  if (Down(state)) Driver().versionDisplay = Driver().versionDisplay == Version ? 0 : Version;
}

// --- MFDs and the HUD ---

template <int Index>
void StepMfd(int, int state, CPButtonObject*) {
  // The index counts from 0, so the key for MFD1 passes 0 and the one for MFD4 passes 3.
  if (Down(state) && Player()) MFDStepPage(Index);
}

void OTWSwapMFDS(int, int state, CPButtonObject*) {
  if (Down(state) && Player()) MFDSwapDisplays();
}

// Turns a HUD action into a key callback. The check for a missing HUD is made here once, which is
// why the actions can take a reference.
template <void (*Action)(HudClass&)>
void OnHud(int, int state, CPButtonObject*) {
  if (Down(state) && Player() && TheHud != nullptr) Action(*TheHud);
}

void StepScales(HudClass& hud) {
  const int now = hud.GetScalesSwitch();
  // The switch goes round 0, 1, 3 and back to 0. The value 2 is left out of the round, and a HUD
  // found at 2 goes to 1.
  hud.SetScalesSwitch(now == 1 ? 3 : now == 3 ? 0 : 1);
}
void StepLadder(HudClass& hud) {
  const int now = hud.GetFPMSwitch();
  // Goes round 0, 1, 2 and back to 0; any unexpected value also returns to 0.
  hud.SetFPMSwitch(now == 0 ? 1 : now == 1 ? 2 : 0);
}
void StepHeading(HudClass& hud) { hud.StepHeadingScale(); }
void StepColour(HudClass& hud) { hud.HudColorStep(); }

// --- Renderer switches ---

template <int Bit, int RenderOTW::*Switch>
void ToggleTerrainOption(int, int state, CPButtonObject*) {
  if (!Down(state)) return;
  // The player's option flips even when there is no renderer. With one, its switch flips as well,
  // and the terrain states are updated only after the switch has its new value.
  gPlayerOptions.ObjectFlags ^= Bit;
  if (RenderOTW* renderer = Driver().renderer; renderer != nullptr) {
    renderer->*Switch = renderer->*Switch != 0 ? 0 : 1;
    renderer->UpdateTerrainStates();
  }
}

void OTWToggleAlpha(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().OTWToggleAlpha();
}

void OTWToggleClouds(int, int state, CPButtonObject*) {
  if (Down(state) && (gCurrentRules.GeneralFlags & kRuleCloudsForced) == 0) Driver().OTWToggleClouds();
}

// --- Scale and detail ---

void OTWScaleDown(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().ScaleDown();
}
void OTWScaleUp(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().ScaleUp();
}

// The main-row digits: 1 gives scale 1 (key code 2). The scale never reaches 0, which the next
// re-scaling divides by.
void OTWSetScale(int key, int state, CPButtonObject*) {
  if (!Down(state)) return;
  // Key code 5, the digit 4, gives scale 4. Key code 1 would give 0 and is lifted to 0.01.
  Driver().objectScale = std::max(static_cast<float>(key - 1), 0.01f);
  Driver().ApplyObjectScale();
}

void OTWToggleAutoScale(int, int state, CPButtonObject*) {
  if (Down(state)) NotBuiltYet("game window auto-scale toggle");
}

// The main-row digits: 1 gives detail 0; held to the detail levels 0-5.
void OTWSetObjDetail(int key, int state, CPButtonObject*) {
  // Key code 2 gives detail 0 and key code 7 gives 5. Key code 10, the digit 9, would give 8 and
  // is held at 5.
  if (Down(state)) Driver().SetObjectDetail(std::clamp(key - 2, 0, 5));
}
void OTWObjDetailDown(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().OTWObjDetailDown();
}
void OTWObjDetailUp(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().OTWObjDetailUp();
}
void OTWTextureIncrease(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().OTWTextureIncrease();
}
void OTWTextureDecrease(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().OTWTextureDecrease();
}

void OTWToggleEyeFly(int, int state, CPButtonObject*) {
  if (Down(state) && Player()) Driver().ToggleEyeFly();
}
void OTWEnterPosition(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().StartEnterPosition();
}

// --- Pan, zoom and glances ---

enum Direction : int { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

// The directions are bits, so one key can move both axes: up and right together are 1 + 8 = 9. A
// press moves the view at g_fPOVSpeed and a release stops it, so this callback must see both.
template <int Directions>
void ViewKey(int, int state, CPButtonObject*) {
  OTWDriverClass& driver = Driver();
  if (Down(state)) {
    if ((Directions & kUp) != 0) driver.ViewUp(g_fPOVSpeed);
    if ((Directions & kDown) != 0) driver.ViewDown(g_fPOVSpeed);
    if ((Directions & kLeft) != 0) driver.ViewLeft(g_fPOVSpeed);
    if ((Directions & kRight) != 0) driver.ViewRight(g_fPOVSpeed);
    return;
  }
  // A release stops only the axes its own key moves. Letting go of the up key ends the tilt, while
  // a pan still held by another key goes on.
  if ((Directions & (kUp | kDown)) != 0) driver.StopViewTilt();
  if ((Directions & (kLeft | kRight)) != 0) driver.StopViewPan();
}

void OTWViewReset(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().ResetViewAngles();
}
void OTWViewZoomIn(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().ZoomIn();
}
void OTWViewZoomOut(int, int state, CPButtonObject*) {
  if (Down(state)) Driver().ZoomOut();
}
// Both glance keys pass on the press and the release: the driver gets 1 when the key goes down and
// 0 when it comes up. Testing only for the press would never end the glance.
void OTWGlanceForward(int, int state, CPButtonObject*) { Driver().GlanceForward(Down(state) ? 1 : 0); }
void OTWCheckSix(int, int state, CPButtonObject*) { Driver().CheckSix(Down(state) ? 1 : 0); }

// The camera object's next status value (0-3), its status bits 7 cleared first.
void OTWStateStep(int, int state, CPButtonObject*) {
  if (!Down(state) || !Player()) return;
  // The cast gives null both for a missing view object and for one that is not a sim object, and
  // the key is then ignored.
  auto* object = dynamic_cast<SimBaseClass*>(Driver().viewObject);
  if (object == nullptr) return;
  // Read before the bits are cleared, since the step starts from the old value: status 2 gives 3,
  // and 3 wraps round to 0.
  const int32_t next = (object->Status() + 1) & 3;
  object->ClearStatusBit(7);
  object->SetStatusBit(next);
}

// --- Panels ---

CockpitManager* Cockpit() { return Driver().cockpit; }

// For panels whose id is the same whatever the cockpit variant; the cockpit may not exist yet, so
// it is checked on every press.
template <int PanelNumber>
void SelectPanel(int, int state, CPButtonObject*) {
  if (Player() && Down(state) && Cockpit() != nullptr) Cockpit()->SetActivePanel(PanelNumber);
}

void OTW1200View(int, int state, CPButtonObject*) {
  // The forward panel depends on the aircraft's variant flags, so it is worked out at the press
  // and not fixed in the table.
  if (Player() && Down(state) && Cockpit() != nullptr) Cockpit()->SetActivePanel(ForwardPanel());
}

// Variant B's panel set on or off: the ghost MFDs go to the forward panel of the new set; any
// other panel moves by the set's offset (240000 with variant A, else 90000).
void SimToggleCockpit(int, int state, CPButtonObject*) {
  if (!Player() || !Down(state) || Cockpit() == nullptr) return;
  auto* aircraft = dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity());
  if (aircraft == nullptr) return;
  const int panel = Cockpit()->ActivePanelId();
  // The offsets fit the ids of ForwardPanel: 1100 + 90000 = 91100 without variant A, and 151100 +
  // 240000 = 391100 with it.
  const int offset = aircraft->cockpitVariantA != 0 ? 240000 : 90000;
  // Holds the state from before the toggle. In the choices below, true therefore means that the
  // set is being switched off and the offset is taken away.
  const bool variantB = aircraft->cockpitVariantB != 0;
  aircraft->cockpitVariantB = variantB ? 0 : 1;
  if (panel == kGhost) {
    Cockpit()->SetActivePanel(variantB ? kForward : 91100);
  } else {
    Cockpit()->SetActivePanel(variantB ? panel - offset : panel + offset);
  }
}

void SimToggleGhostMFDs(int, int state, CPButtonObject*) {
  if (!Player() || !Down(state) || Cockpit() == nullptr) return;
  // The panel left for the ghost MFDs is not remembered: going from panel 600 to the ghost panel
  // and back ends on the forward panel.
  Cockpit()->SetActivePanel(Cockpit()->ActivePanelId() == kGhost ? ForwardPanel() : kGhost);
}

// --- Mouse look ---

void SimMouseLook(int, int state, CPButtonObject*) { gMouseLookKey = Down(state) != g_bMouseLookKeyInversed; }
// The key above writes the flag on press and release alike, so it follows the key. This one and
// the two below act on the press alone, and the flag keeps its value after the key is let go.
void SimMouseLookOn(int, int state, CPButtonObject*) {
  if (Down(state)) gMouseLookKey = true;
}
void SimMouseLookOff(int, int state, CPButtonObject*) {
  if (Down(state)) gMouseLookKey = false;
}
void SimMouseLookToggle(int, int state, CPButtonObject*) {
  if (Down(state)) gMouseLookKey = !gMouseLookKey;
}

// The callback is a plain function pointer without data of its own, which is why modes, filters
// and panel numbers are bound as template arguments.
struct Row {
  int id;
  KeyCommandCallback callback;
};

using D = OTWDriverClass;

// A command in this group works only through its row here, which ties the id to a function.
// Functions made from one template differ only in the arguments given in the row. The ids of panel
// commands need not match the panel numbers: OTW1000View shows panel 500.
constexpr Row kRows[] = {
    {KeyCommandId::OTWTrackExternal, SelectMode<kTrackExternal>},
    {KeyCommandId::OTWTrackTargetToWeapon, SelectMode<kTargetToWeapon>},
    {KeyCommandId::OTWToggleScoreDisplay, OTWToggleScoreDisplay},
    {KeyCommandId::OTWToggleSidebar, OTWToggleSidebar},
    {KeyCommandId::OTWStepNextAC, StepCameraObject<1>},
    {KeyCommandId::OTWStepPrevAC, StepCameraObject<-1>},
    {KeyCommandId::OTWStepNextPadlock, StepPadlock<kAny, 1>},
    {KeyCommandId::OTWStepNextPadlockAA, StepPadlock<kAir, 1>},
    {KeyCommandId::OTWStepNextPadlockAG, StepPadlock<kGround, 1>},
    {KeyCommandId::OTWStepPrevPadlock, StepPadlock<kAny, -1>},
    {KeyCommandId::OTWStepPrevPadlockAA, StepPadlock<kAir, -1>},
    {KeyCommandId::OTWStepPrevPadlockAG, StepPadlock<kGround, -1>},
    {KeyCommandId::OTWSelectF3PadlockMode, SelectPadlock<kAny, kPadlock>},
    {KeyCommandId::OTWSelectF3PadlockModeAA, SelectPadlock<kAir, kPadlock>},
    {KeyCommandId::OTWSelectF3PadlockModeAG, SelectPadlock<kGround, kPadlock>},
    {KeyCommandId::OTWSelectEFOVPadlockMode, SelectPadlock<kAny, kPadlockEfov>},
    {KeyCommandId::OTWSelectEFOVPadlockModeAA, SelectPadlock<kAir, kPadlockEfov>},
    {KeyCommandId::OTWSelectEFOVPadlockModeAG, SelectPadlock<kGround, kPadlockEfov>},
    {KeyCommandId::OTWToggleNames, ToggleLabelFlag<&D::showNames, &DrawableBSP::drawLabels>},
    {KeyCommandId::OTWToggleCampNames, ToggleLabelFlag<&D::showCampNames, &DrawableBSP::drawFarLabels>},
    {KeyCommandId::OTWToggleActionCamera, OTWToggleActionCamera},
    {KeyCommandId::OTWSelectHUDMode, SelectCockpitMode<kHud>},
    {KeyCommandId::OTWSelect2DCockpitMode, SelectCockpitMode<k2D>},
    {KeyCommandId::OTWSelect3DCockpitMode, SelectCockpitMode<k3D>},
    {KeyCommandId::OTWSelectOrbitMode, OTWSelectOrbitMode},
    {KeyCommandId::OTWSelectChaseMode, SelectMode<kChase>},
    {KeyCommandId::OTWSelectAirFriendlyMode, SelectMode<kAirFriendly>},
    {KeyCommandId::OTWSelectGroundFriendlyMode, SelectMode<kGroundFriendly>},
    {KeyCommandId::OTWSelectAirEnemyMode, SelectMode<kAirEnemy>},
    {KeyCommandId::OTWSelectGroundEnemyMode, SelectMode<kGroundEnemy>},
    {KeyCommandId::OTWSelectTargetMode, SelectMode<kTarget>},
    {KeyCommandId::OTWSelectWeaponMode, SelectMode<kWeapon>},
    {KeyCommandId::OTWSelectSatelliteMode, SelectMode<kSatellite>},
    {KeyCommandId::OTWSelectIncomingMode, SelectMode<kIncoming>},
    {KeyCommandId::OTWSelectTowerCamMode, SelectMode<kTower>},
    {KeyCommandId::OTWSelectFlybyMode, OTWSelectFlybyMode},
    {KeyCommandId::OTWStepMFD1, StepMfd<0>},
    {KeyCommandId::OTWStepMFD2, StepMfd<1>},
    {KeyCommandId::OTWStepMFD3, StepMfd<2>},
    {KeyCommandId::OTWStepMFD4, StepMfd<3>},
    {KeyCommandId::OTWSwapMFDS, OTWSwapMFDS},
    {KeyCommandId::OTWToggleScales, OnHud<StepScales>},
    {KeyCommandId::OTWTogglePitchLadder, OnHud<StepLadder>},
    {KeyCommandId::OTWStepHeadingScale, OnHud<StepHeading>},
    {KeyCommandId::OTWStepHudColor, OnHud<StepColour>},
    {KeyCommandId::OTWToggleGLOC, OTWToggleGLOC},
    {KeyCommandId::OTWShowVersion, ShowVersion<1>},
    {KeyCommandId::OTWShowTestVersion, ShowVersion<2>},
    {KeyCommandId::OTWToggleBilinearFilter, ToggleTerrainOption<kGraphicsBilinear, &RenderOTW::bilinearFilter>},
    {KeyCommandId::OTWToggleShading, ToggleTerrainOption<kGraphicsSmoothShading, &RenderOTW::smoothShading>},
    {KeyCommandId::OTWToggleHaze, ToggleTerrainOption<kGraphicsHazing, &RenderOTW::hazing>},
    {KeyCommandId::OTWToggleAlpha, OTWToggleAlpha},
    {KeyCommandId::OTWToggleClouds, OTWToggleClouds},
    {KeyCommandId::OTWToggleRoof, ToggleFlag<&D::roofOn>},
    {KeyCommandId::OTWToggleLocationDisplay, ToggleLocationText},
    {KeyCommandId::OTWToggleStatusLine, ToggleFlag<&D::showStatusLine>},
    {KeyCommandId::OTWToggleAeroDisplay, ToggleAeroText},
    {KeyCommandId::OTWToggleFrameRate, ToggleFrameRateText},
    {KeyCommandId::OTWScaleDown, OTWScaleDown},
    {KeyCommandId::OTWScaleUp, OTWScaleUp},
    {KeyCommandId::OTWSetScale, OTWSetScale},
    {KeyCommandId::OTWToggleAutoScale, OTWToggleAutoScale},
    {KeyCommandId::OTWSetObjDetail, OTWSetObjDetail},
    {KeyCommandId::OTWObjDetailDown, OTWObjDetailDown},
    {KeyCommandId::OTWObjDetailUp, OTWObjDetailUp},
    {KeyCommandId::OTWTextureIncrease, OTWTextureIncrease},
    {KeyCommandId::OTWTextureDecrease, OTWTextureDecrease},
    {KeyCommandId::OTWToggleEyeFly, OTWToggleEyeFly},
    {KeyCommandId::OTWEnterPosition, OTWEnterPosition},
    {KeyCommandId::OTWViewUp, ViewKey<kUp>},
    {KeyCommandId::OTWViewDown, ViewKey<kDown>},
    {KeyCommandId::OTWViewLeft, ViewKey<kLeft>},
    {KeyCommandId::OTWViewRight, ViewKey<kRight>},
    {KeyCommandId::OTWViewUpRight, ViewKey<kUp | kRight>},
    {KeyCommandId::OTWViewUpLeft, ViewKey<kUp | kLeft>},
    {KeyCommandId::OTWViewDownRight, ViewKey<kDown | kRight>},
    {KeyCommandId::OTWViewDownLeft, ViewKey<kDown | kLeft>},
    {KeyCommandId::OTWViewReset, OTWViewReset},
    {KeyCommandId::OTWViewZoomIn, OTWViewZoomIn},
    {KeyCommandId::OTWViewZoomOut, OTWViewZoomOut},
    {KeyCommandId::OTWGlanceForward, OTWGlanceForward},
    {KeyCommandId::OTWCheckSix, OTWCheckSix},
    {KeyCommandId::OTWStateStep, OTWStateStep},
    {KeyCommandId::OTW1200DView, SelectPanel<kDownPanel>},
    {KeyCommandId::OTW1200HUDView, SelectPanel<kHudPanel>},
    {KeyCommandId::OTW1200LView, SelectPanel<kLeftPanel>},
    {KeyCommandId::OTW1200RView, SelectPanel<kRightPanel>},
    {KeyCommandId::OTW1200View, OTW1200View},
    {KeyCommandId::OTW1000View, SelectPanel<500>},
    {KeyCommandId::OTW200View, SelectPanel<200>},
    {KeyCommandId::OTW300View, SelectPanel<300>},
    {KeyCommandId::OTW400View, SelectPanel<400>},
    {KeyCommandId::OTW800View, SelectPanel<800>},
    {KeyCommandId::OTW900View, SelectPanel<900>},
    {KeyCommandId::SimToggleCockpit, SimToggleCockpit},
    {KeyCommandId::SimToggleGhostMFDs, SimToggleGhostMFDs},
    {KeyCommandId::SimMouseLook, SimMouseLook},
    {KeyCommandId::SimMouseLookOn, SimMouseLookOn},
    {KeyCommandId::SimMouseLookOff, SimMouseLookOff},
    {KeyCommandId::SimMouseLookToggle, SimMouseLookToggle},
};

}  // namespace

// Hands every row to the key command table. Until it has run, none of the callbacks above is
// registered from here.
void RegisterViewKeyCommands() {
  for (const Row& row : kRows) RegisterKeyCommand(row.id, row.callback);
}
