#pragma once
// The key commands that put the weapons and sensors in the player's hands: the pickle, trigger
// and its detents, master arm, the weapon selectors, the bomb settings, jettison, the
// countermeasures and the volume knobs (WeaponKeyCommands.cpp, StoresKeyCommands.cpp); the radar,
// warning receiver, fields of view, designation, cursor and mouse (SensorKeyCommands.cpp); the
// target and display management switches of the stick (TmsKeyCommands.cpp). Each acts on the
// player's aircraft and the systems it carries, and skips what the aircraft lacks.
//
// All run on the sim loop's input poll, between frames; the program-wide values below are theirs.

struct SimKeyState {
  // The countermeasures program the chaff key put aside while it runs program 0 (0: none), and
  // whether the chaff key runs program 0 at all (nothing sets it yet).
  int savedProgram = 0;
  bool programZeroOverride = false;
  // Flipped by every press and release of the radar range keys; the debug text shows them.
  bool rangeUpToggle = false, rangeDownToggle = false;
  // What the emergency jettison key's press put aside for its release: the two MFDs' pages and
  // the stores page's mode, each only when the press changed it.
  bool jettisonSavedPages = false, jettisonSavedMode = false;
  int jettisonPages[2] = {};
  int jettisonMode = 0;
};
extern SimKeyState gSimKeys;

// Registers every command above with the key command table (the program's start-up).
void RegisterSimKeyCommands();
void RegisterWeaponKeyCommands();
void RegisterStoresKeyCommands();
void RegisterSensorKeyCommands();
void RegisterTmsKeyCommands();
// The manual bombing reticle's up and down keys (ReticleKeyCommands.cpp).
void RegisterReticleKeyCommands();
// The radio menus, the channel and the tower, FAC, tanker and AWACS calls (RadioKeyCommands.cpp).
void RegisterRadioKeyCommands();
