// The sample key file config\keystrokes.key: a keyboard layout for flying, two radio menus and a
// two-stroke combination, and the first joystick's buttons and hat.
#include "SampleKeys.h"

#include <iterator>
#include <string>

#include "Installation.h"
#include "sim/input/KeyFile.h"
#include "sim/input/ScanCodes.h"

namespace {

// One keyboard binding of the tables below. The strings point at literals, which lets the tables
// be constexpr; WriteSampleKeyFile supplies the remaining fields, such as the row kind and the
// first stroke of a combination.
struct Key {
  const char* command;
  // A scan code, so it stands for a place on the keyboard and not for a character.
  int key;
  // Any mix of the three bits below; 0 means the key alone.
  int modifiers;
  const char* description;
};

// Separate bits, so they join with |: kCtrl | kShift is 3, kShift | kAlt is 5 and kCtrl | kAlt is
// 6.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// No key and modifier pair occurs twice in this table, kMoreKeys and kAvionicsKeys taken together,
// so look through all three before adding one. The bare number keys stay free for the open radio
// menus, Ctrl-Alt with a number belongs to the MFD buttons, and Alt-C begins the combinations. The
// six radio menu commands must stay in this table, because FindKey looks nowhere else. The up
// arrow lowers the nose and the down arrow raises it, like pushing and pulling a stick, and the
// trim keys follow suit.
constexpr Key kKeys[] = {
    // Flight controls
    {"AFElevatorDown", Scan::up, 0, "Pitch down"},
    {"AFElevatorUp", Scan::down, 0, "Pitch up"},
    {"AFAileronLeft", Scan::left, 0, "Roll left"},
    {"AFAileronRight", Scan::right, 0, "Roll right"},
    {"AFRudderLeft", Scan::z, 0, "Rudder left"},
    {"AFRudderRight", Scan::x, 0, "Rudder right"},
    {"AFThrottleUp", Scan::equals, 0, "Throttle up"},
    {"AFThrottleDown", Scan::minus, 0, "Throttle down"},
    {"AFABOn", Scan::equals, kShift, "Afterburner"},
    {"AFIdle", Scan::minus, kShift, "Throttle idle"},
    {"AFElevatorTrimUp", Scan::down, kCtrl, "Trim nose up"},
    {"AFElevatorTrimDown", Scan::up, kCtrl, "Trim nose down"},
    {"AFAileronTrimLeft", Scan::left, kCtrl, "Trim left wing down"},
    {"AFAileronTrimRight", Scan::right, kCtrl, "Trim right wing down"},
    {"AFResetTrim", Scan::t, kCtrl, "Reset trim"},
    {"AFGearToggle", Scan::g, 0, "Landing gear"},
    {"AFBrakesToggle", Scan::b, 0, "Speed brake"},
    {"SimWheelBrakes", Scan::k, 0, "Wheel brakes"},
    {"SimParkingBrakeToggle", Scan::k, kShift, "Parking brake"},
    {"AFIncFlap", Scan::f, kShift, "Flaps down a step"},
    {"AFDecFlap", Scan::f, kCtrl, "Flaps up a step"},
    {"SimToggleAutopilot", Scan::a, 0, "Autopilot"},
    {"SimEject", Scan::e, kCtrl, "Eject"},
    {"SimJfsStart", Scan::j, kCtrl, "Jet fuel starter"},
    // Weapons and countermeasures
    {"SimTrigger", Scan::space, 0, "Gun trigger"},
    {"SimPickle", Scan::enter, 0, "Weapon release"},
    {"SimMissileStep", Scan::slash, 0, "Next missile"},
    {"SimFCCSubModeStep", Scan::slash, kShift, "Heat or radar missiles"},
    {"SimNextAAWeapon", Scan::n, kShift, "Air-to-air mode"},
    {"SimNextAGWeapon", Scan::n, kCtrl, "Air-to-ground mode"},
    {"SimSelectSRMOverride", Scan::d, kShift, "Dogfight override"},
    {"SimSelectMRMOverride", Scan::m, kShift, "Missile override"},
    {"SimDeselectOverride", Scan::d, kCtrl, "Cancel override"},
    {"SimArmMasterArm", Scan::m, kCtrl, "Master arm on"},
    {"SimDropChaff", Scan::insert, 0, "Chaff"},
    {"SimDropFlare", Scan::del, 0, "Flare"},
    {"SimECMOn", Scan::j, kShift, "Jammer"},
    {"SimEmergencyJettison", Scan::j, kAlt, "Emergency jettison"},
    // Sensors
    {"SimRadarRangeStepUp", Scan::f9, 0, "Radar range up"},
    {"SimRadarRangeStepDown", Scan::f10, 0, "Radar range down"},
    {"SimRadarAAModeStep", Scan::f11, 0, "Radar air mode"},
    {"SimRadarAGModeStep", Scan::f12, 0, "Radar ground mode"},
    {"SimRadarNextTarget", Scan::pageDown, 0, "Next radar target"},
    {"SimRadarPrevTarget", Scan::pageUp, 0, "Previous radar target"},
    {"SimDesignate", Scan::home, 0, "Designate"},
    {"SimDropTrack", Scan::end, 0, "Drop track"},
    {"SimCursorUp", Scan::up, kShift, "Cursor up"},
    {"SimCursorDown", Scan::down, kShift, "Cursor down"},
    {"SimCursorLeft", Scan::left, kShift, "Cursor left"},
    {"SimCursorRight", Scan::right, kShift, "Cursor right"},
    {"OTWStepMFD1", Scan::key1, kCtrl, "Left display page"},
    {"OTWStepMFD2", Scan::key2, kCtrl, "Right display page"},
    // Views
    {"OTWSelect2DCockpitMode", Scan::f1, 0, "2D cockpit"},
    {"OTWSelect3DCockpitMode", Scan::f2, 0, "3D cockpit"},
    {"OTWSelectF3PadlockMode", Scan::f3, 0, "Padlock"},
    {"OTWSelectChaseMode", Scan::f4, 0, "Chase view"},
    {"OTWSelectOrbitMode", Scan::f5, 0, "Orbit view"},
    {"OTWSelectSatelliteMode", Scan::f6, 0, "Satellite view"},
    {"OTWSelectFlybyMode", Scan::f7, 0, "Fly-by view"},
    {"OTWSelectTargetMode", Scan::f8, 0, "Target view"},
    {"OTWViewUp", Scan::pad8, 0, "Look up"},
    {"OTWViewDown", Scan::pad2, 0, "Look down"},
    {"OTWViewLeft", Scan::pad4, 0, "Look left"},
    {"OTWViewRight", Scan::pad6, 0, "Look right"},
    {"OTWViewUpLeft", Scan::pad7, 0, "Look up and left"},
    {"OTWViewUpRight", Scan::pad9, 0, "Look up and right"},
    {"OTWViewDownLeft", Scan::pad1, 0, "Look down and left"},
    {"OTWViewDownRight", Scan::pad3, 0, "Look down and right"},
    {"OTWViewReset", Scan::pad5, 0, "Look ahead"},
    {"OTWViewZoomIn", Scan::padPlus, 0, "Zoom in"},
    {"OTWViewZoomOut", Scan::padMinus, 0, "Zoom out"},
    {"OTWCheckSix", Scan::pad0, 0, "Check six"},
    {"OTWStepHudColor", Scan::h, kCtrl, "HUD colour"},
    {"ScreenShot", Scan::printScreen, 0, "Screen shot"},
    // Radio
    {"RadioWingCommand", Scan::w, 0, "Wingman radio menu"},
    {"RadioElementCommand", Scan::e, 0, "Element radio menu"},
    {"RadioFlightCommand", Scan::r, 0, "Flight radio menu"},
    {"RadioTowerCommand", Scan::t, 0, "Tower radio menu"},
    {"RadioAWACSCommand", Scan::q, 0, "AWACS radio menu"},
    {"RadioTankerCommand", Scan::y, 0, "Tanker radio menu"},
    {"OTWRadioMenuStep", Scan::tab, 0, "Next radio menu page"},
    {"OTWRadioMenuStepBack", Scan::tab, kShift, "Previous radio menu page"},
    {"SimOpenChatBox", Scan::grave, 0, "Chat message"},
    // Simulation
    {"SimTogglePaused", Scan::p, 0, "Pause"},
    {"TimeAccelerate", Scan::a, kAlt, "Time acceleration"},
    {"SimEndFlight", Scan::escape, 0, "End flight"},
    {"SimMotionFreeze", Scan::f, kAlt, "Freeze motion"},
};

// The flight, view and simulation keys beyond the basic set: coarse throttle steps, gear, chute,
// hook, canopy and fuel dump; the HUD view, field of view, display scale and object detail; time
// compression steps.
constexpr Key kMoreKeys[] = {
    {"AFCoarseThrottleUp", Scan::equals, kCtrl, "Throttle up a quarter"},
    {"AFCoarseThrottleDown", Scan::minus, kCtrl, "Throttle down a quarter"},
    {"AFABFull", Scan::equals, kAlt, "Full afterburner"},
    {"AFGearUp", Scan::g, kShift, "Gear up"},
    {"AFGearDown", Scan::g, kCtrl, "Gear down"},
    {"AFAlternateGear", Scan::g, kAlt, "Alternate gear extension"},
    {"AFFullFlap", Scan::v, kShift, "Full flaps"},
    {"AFNoFlap", Scan::v, kCtrl, "Flaps up"},
    {"AFDragChute", Scan::c, kShift, "Drag chute"},
    {"SimHookToggle", Scan::h, kShift, "Tail hook"},
    {"AFCanopyToggle", Scan::c, kCtrl, "Canopy"},
    {"AFWingToggle", Scan::w, kAlt, "Wing fold"},
    {"SimFuelDump", Scan::u, kShift, "Fuel dump"},
    {"SimTrimNoseUp", Scan::down, kAlt, "Trim nose up a step"},
    {"AFRudderTrimLeft", Scan::z, kCtrl, "Trim rudder left"},
    {"AFRudderTrimRight", Scan::x, kCtrl, "Trim rudder right"},
    {"OTWSelectHUDMode", Scan::f1, kShift, "HUD only"},
    {"OTWSelectTowerCamMode", Scan::f6, kShift, "Tower view"},
    {"OTWToggleActionCamera", Scan::f5, kShift, "Action camera"},
    {"OTWStepNextPadlockAA", Scan::f3, kShift, "Padlock next air target"},
    {"FOVToggle", Scan::v, 0, "Field of view"},
    {"OTWScaleUp", Scan::period, kCtrl, "Display scale up"},
    {"OTWScaleDown", Scan::comma, kCtrl, "Display scale down"},
    {"OTWSetScale", Scan::key1, kAlt, "Display scale 1"},
    {"OTWObjDetailUp", Scan::period, kAlt, "More object detail"},
    {"OTWObjDetailDown", Scan::comma, kAlt, "Less object detail"},
    {"OTWSetObjDetail", Scan::key1, kShift | kAlt, "Object detail 0"},
    {"OTWToggleFrameRate", Scan::f, kCtrl | kShift, "Frame rate"},
    {"TimeAccelerateInc", Scan::a, kCtrl | kAlt, "Faster time"},
    {"TimeAccelerateDec", Scan::a, kShift | kAlt, "Slower time"},
    {"TimeAccelerateMaxToggle", Scan::a, kCtrl | kShift, "Fastest time"},
    {"SoundOff", Scan::s, kCtrl, "Sound on and off"},
    {"IncreaseAlow", Scan::l, kCtrl, "Low altitude warning up"},
    {"DecreaseAlow", Scan::l, kShift, "Low altitude warning down"},
    {"SimCycleDebugLabels", Scan::l, kCtrl | kAlt, "Debug labels"},
    {"SimToggleInvincible", Scan::i, kCtrl, "Invincible"},
    {"SimStepMasterArm", Scan::m, kAlt, "Master arm step"},
    {"SimLaserArmToggle", Scan::l, kAlt, "Laser arm"},
    {"SimRadarGainUp", Scan::f11, kShift, "Radar gain up"},
    {"SimRadarGainDown", Scan::f12, kShift, "Radar gain down"},
    {"SimRangeKnobUp", Scan::f9, kShift, "Range knob up"},
    {"SimRangeKnobDown", Scan::f10, kShift, "Range knob down"},
    // The radio channel, the direct calls and a row of orders to the flight
    {"SimCycleRadioChannel", Scan::c, kCtrl | kShift, "Next radio channel"},
    {"ATCRequestTakeoff", Scan::t, kCtrl | kShift, "Tower: request take-off"},
    {"ATCRequestClearance", Scan::l, kCtrl | kShift, "Tower: request landing"},
    {"TankerRequestFuel", Scan::y, kCtrl | kShift, "Tanker: request fuel"},
    {"AWACSRequestPicture", Scan::q, kCtrl | kShift, "AWACS: request picture"},
    {"WingmanBreakLeft", Scan::left, kCtrl | kShift, "Wingman: break left"},
    {"WingmanBreakRight", Scan::right, kCtrl | kShift, "Wingman: break right"},
    {"WingmanRejoin", Scan::j, kCtrl | kShift, "Wingman: rejoin"},
    {"WingmanClearSix", Scan::s, kCtrl | kShift, "Wingman: clear my six"},
    {"FlightDesignateTarget", Scan::d, kCtrl | kShift, "Flight: attack my target"},
    {"ElementWedge", Scan::w, kCtrl | kShift, "Element: wedge"},
};

// The up-front controls' master-mode buttons, the HUD's brightness rocker and symbology wheel, and
// the cockpit's main switches.
constexpr Key kAvionicsKeys[] = {
    {"SimICPAA", Scan::i, 0, "Air-to-air master mode"},
    {"SimICPAG", Scan::o, 0, "Air-to-ground master mode"},
    {"SimICPNav", Scan::u, 0, "Navigation master mode"},
    {"SimHUDBrightnessUp", Scan::h, kAlt, "HUD brighter"},
    {"SimHUDBrightnessDown", Scan::h, kCtrl | kAlt, "HUD dimmer"},
    {"SimSymWheelUp", Scan::s, kAlt, "HUD symbology brighter"},
    {"SimSymWheelDn", Scan::s, kCtrl | kAlt, "HUD symbology dimmer"},
    {"SimHsiCourseInc", Scan::f7, kShift, "HSI course right"},
    {"SimHsiCourseDec", Scan::f8, kShift, "HSI course left"},
    {"SimHsiHeadingInc", Scan::f7, kCtrl, "HSI heading right"},
    {"SimHsiHeadingDec", Scan::f8, kCtrl, "HSI heading left"},
    // The cockpit's switches
    {"SimMainPowerInc", Scan::period, 0, "Main power up"},
    {"SimMainPowerDec", Scan::comma, 0, "Main power down"},
    {"SimEpuToggle", Scan::j, 0, "EPU switch"},
    {"SimLandingLightToggle", Scan::l, 0, "Landing light"},
    {"SimPBOn", Scan::k, kCtrl, "Parking brake on"},
    {"SimPBOff", Scan::k, kAlt, "Parking brake off"},
    {"SimRightAPUp", Scan::pageUp, kCtrl, "Autopilot: altitude hold"},
    {"SimRightAPMid", Scan::home, kCtrl, "Autopilot off"},
    {"SimRightAPDown", Scan::pageDown, kCtrl, "Autopilot: attitude hold"},
    {"SimAPOverride", Scan::backspace, 0, "Autopilot override (hold)"},
    {"SimAVTRToggle", Scan::r, kCtrl, "Flight recorder"},
};
// The first five option select buttons of the left MFD on Ctrl-Alt-1 to 5, of the right on
// Ctrl-Alt-6 to 0.
constexpr int kOsbKeys = 5;

// After their menu's key, the number keys reach these commands.
constexpr const char* kRadioMenus[] = {"RadioWingCommand", "RadioElementCommand", "RadioFlightCommand",
                                       "RadioTowerCommand", "RadioAWACSCommand", "RadioTankerCommand"};

// Alt-C begins two-stroke combinations: Alt-C then F shows the frame rate, then N the names.
constexpr Key kSecondStrokes[] = {
    {"OTWToggleFrameRate", Scan::f, 0, "Frame rate (Alt-C, F)"},
    {"OTWToggleNames", Scan::n, 0, "Names (Alt-C, N)"},
};

// One joystick binding, shared by buttons and hats; the loop that writes the buttons doesn't read
// the direction.
struct Control {
  const char* command;
  // Counted from 0: button 0 is the first button and hat 1 the second hat.
  int number;
  int direction;  // hats only
};

// The first three commands have a key in kKeys as well: a command may be bound in several places.
constexpr Control kButtons[] = {
    {"SimTrigger", 0, 0}, {"SimPickle", 1, 0}, {"SimMissileStep", 2, 0}, {"SimDropProgrammed", 3, 0}};

// Target management on the second hat: up, right, down, left.
constexpr Control kHatDirections[] = {{"SimTMSUp", 1, 0}, {"SimTMSRight", 1, 2}, {"SimTMSDown", 1, 4}, {"SimTMSLeft", 1, 6}};

// The key set-up screen's row kinds.
constexpr int kHiddenRow = -2, kSectionRow = -1, kFixedRow = 0, kEditableRow = 1;

// Searches kKeys alone, so a command found only in the other tables gives null. The pointer leads
// into a constant table and stays valid for the whole run.
const Key* FindKey(const char* command) {
  for (const Key& key : kKeys) {
    // The std::string makes this compare characters; == on two const char* would compare
    // addresses.
    if (std::string(key.command) == command) return &key;
  }
  return nullptr;
}

}  // namespace

// Collects the lines in a KeyFileWriter, block by block, and writes the file in one go at the end.
// The blocks are the basic keys, the further keys, the avionics, the MFD buttons, the radio menus,
// the combinations and last the joystick. Each keyboard line carries a row kind for the key set-up
// screen.
void WriteSampleKeyFile(const Installation& data) {
  KeyFileWriter writer;
  writer.Comment("keystrokes.key: the key bindings of the sample installation.");
  // Names the fields in the order KeyFileLine::Keyboard takes them, which explains the bare
  // numbers in the calls below.
  writer.Comment("name cockpitButton mouseSide key modifiers comboKey comboModifiers editor \"text\"");
  for (const Key& key : kKeys) {
    // -1 and 0 fill the cockpit button and mouse side. The two zeros after the modifiers are the
    // combination's key and modifiers: no stroke has to come before this one.
    writer.Add(KeyFileLine::Keyboard(key.command, -1, 0, key.key, key.modifiers, 0, 0, kEditableRow, key.description));
  }
  // The second block begins a section of the key list; its last two lines stay out of the list.
  const size_t moreKeys = std::size(kMoreKeys);
  for (size_t n = 0; n < moreKeys; ++n) {
    const Key& key = kMoreKeys[n];
    // The row kind follows from the position, so the order of kMoreKeys matters.
    // AFCoarseThrottleUp comes first and gets kSectionRow; FlightDesignateTarget and ElementWedge
    // come last and get kHiddenRow, since at n = size - 2 the sum n + 2 reaches the size. A row
    // appended to the table would itself be hidden and bring FlightDesignateTarget into the list.
    // Adding to n also avoids size - 2, which would wrap for an unsigned size under two.
    const int editor = n == 0 ? kSectionRow : (n + 2 >= moreKeys ? kHiddenRow : kEditableRow);
    writer.Add(KeyFileLine::Keyboard(key.command, -1, 0, key.key, key.modifiers, 0, 0, editor, key.description));
  }
  // Has a loop of its own, so new avionics keys leave the hidden tail of kMoreKeys as it is.
  for (const Key& key : kAvionicsKeys) {
    writer.Add(KeyFileLine::Keyboard(key.command, -1, 0, key.key, key.modifiers, 0, 0, kEditableRow, key.description));
  }
  for (int side = 0; side < 2; ++side) {
    for (int n = 1; n <= kOsbKeys; ++n) {
      // Command names count from 1 and end in the side's letter: SimCBEOSB_1L to SimCBEOSB_5L,
      // then SimCBEOSB_1R to SimCBEOSB_5R.
      const std::string name = "SimCBEOSB_" + std::to_string(n) + (side == 0 ? "L" : "R");
      const std::string text = std::string(side == 0 ? "Left" : "Right") + " MFD button " + std::to_string(n);
      // The sum relies on the number row's scan codes being consecutive from 1 to 9 and then 0.
      // For the right display's third button it is key1 + 5 + 3 - 1 = key1 + 7, the 8 key; for its
      // fifth it is key1 + 9, the 0 key. Five buttons a side use up all ten number keys, so a
      // larger kOsbKeys would run past them.
      writer.Add(KeyFileLine::Keyboard(name, -1, 0, Scan::key1 + side * kOsbKeys + n - 1, kCtrl | kAlt, 0, 0, kEditableRow, text));
    }
  }
  for (const char* menu : kRadioMenus) {
    // Reads the key from kKeys, so moving a menu to another key there moves this line with it.
    // Each name in kRadioMenus has a row in kKeys and must keep it, because the pointer is used at
    // once.
    const Key* opener = FindKey(menu);
    // A second line for a command that kKeys has already bound. kRadioMenuCombo stands in the
    // field for the combination's key and marks the line as the menu's number keys. The wingman's
    // line has W, no modifiers and the text "Wingman radio menu keys".
    writer.Add(KeyFileLine::Keyboard(menu, -1, 0, opener->key, opener->modifiers, KeyFileLine::kRadioMenuCombo, 0, kFixedRow,
                                     std::string(opener->description) + " keys"));
  }
  // The first stroke needs a binding of its own. Its key and modifiers must equal the pair given
  // to the second strokes below, or the two halves no longer meet.
  writer.Add(KeyFileLine::Keyboard("CommandsSetKeyCombo", -1, 0, Scan::c, kAlt, 0, 0, kSectionRow, "Begin a combination"));
  for (const Key& key : kSecondStrokes) {
    // The row's key and modifiers are the second stroke, and Scan::c with kAlt fills the fields
    // for the first. OTWToggleFrameRate is thus bound twice: to Ctrl-Shift-F in kMoreKeys and to
    // Alt-C, F here.
    writer.Add(KeyFileLine::Keyboard(key.command, -1, 0, key.key, key.modifiers, Scan::c, kAlt, kEditableRow, key.description));
  }
  writer.Comment("The first joystick's buttons and its second hat (the first pans the view).");
  for (const Control& button : kButtons) writer.Add(KeyFileLine::Button(button.command, button.number, -1, {}));
  for (const Control& hat : kHatDirections) {
    // A hat takes one line for each direction; the four lines share hat number 1.
    writer.Add(KeyFileLine::Hat(hat.command, hat.number, hat.direction, -1, {}));
  }
  // Until this call the lines exist only in the writer.
  data.WritePlayerText("config\\keystrokes.key", writer.Text());
}
