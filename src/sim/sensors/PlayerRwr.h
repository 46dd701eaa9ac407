#pragma once
// PlayerRwrClass: the warning receiver of the player's aircraft. On the contact list of RwrClass it
// searches the aircraft's target list and the campaign's emitters for radars that illuminate it,
// draws the threat scope (RwrScope.cpp), sounds the contacts' cues, the new-threat repeats and the
// launch tone (PlayerRwrCues.cpp), answers the cockpit's light queries and the RWR keys, publishes
// its contacts in the shared flight-data block and runs the EWS programs and the jammer automation
// (PlayerRwrEws.cpp). As a side effect an enemy radar site that sees the aircraft's flight reports
// it to the campaign, which may send an intercept.
//
// MfdRwrClass is the same receiver for the higher avionics levels: priority mode off at start,
// lethality without the relation and identification terms, its own MFD buttons and the automatic
// countermeasures key.
//
// The own search re-examines an emitter only once per 0.95 of its sweep period; the campaign list
// is walked at most every 500 ms. SimLoop thread only.
#include <cstdint>

#include "sim/sensors/Rwr.h"

class AircraftClass;
class SimTargetEntry;

class PlayerRwrClass : public RwrClass {
 public:
  static constexpr uint32_t kGreen = 0xFF00FF00u;
  static constexpr uint32_t kFlashBit = 0x200;
  static constexpr int kPriorityContacts = 5;
  static constexpr int kTargetSepMs = 5000;
  static constexpr int kNewThreatSound = 62;
  static constexpr int kLaunchToneSound = 59;
  static constexpr int kProgramStartSound = 180;
  static constexpr int kSemiJammerSound = 50;

  PlayerRwrClass(int dataIndex, SimMoverClass* platform);

  int GetPower() const override;
  bool IsPowered() const override { return isOn != 0; }
  SimTargetEntry* Exec(SimTargetEntry* targetList) override;
  void Display(Display2D* renderer) override;
  int RwrLampValue(int which) const override;
  void ResetDispense() override { ResetPrograms(); }

  void ResetPrograms() override;
  int IsPlayerRwr() const override { return 1; }
  int GetChaffWait() const override { return chaffWait; }
  int GetFlareWait() const override { return flareWait; }
  void SetChaffWait(int v) override { chaffWait = static_cast<uint8_t>(v); }
  void SetFlareWait(int v) override { flareWait = static_cast<uint8_t>(v); }
  void SetManualProgram(int v) override { manualProgram = v & 0xFF; }

  // The RWR keys (a key-down each).
  void SetPriority(int key, int state) override;
  void SetTargetSep(int key, int state) override;
  void SetUnknowns(int key, int state) override;
  void SetNaval(int key, int state) override;
  void SetGroundPriority(int key, int state) override;
  void SetSearch(int key, int state) override;
  void Handoff(int key, int state) override;

  virtual void TogglePriority() { priorityMode = priorityMode != 0 ? 0 : 1; }
  virtual void TargetSeparate();
  virtual void ToggleUnknowns() { showUnknowns = showUnknowns != 0 ? 0 : 1; }
  virtual void ToggleNaval() { showNaval = showNaval != 0 ? 0 : 1; }
  virtual void ToggleSearch() { showSearch = showSearch != 0 ? 0 : 1; }
  // Moves the selection to the next shown contact (to the first after the last).
  virtual void Handoff();
  virtual void ToggleGroundPriority() { groundPriority = groundPriority != 0 ? 0 : 1; }
  virtual void ToggleAutoCountermeasures() {}
  // Without realistic avionics: ground priority on below 5000 ft above the ground, off above 6000.
  virtual void AutoGroundPriority();

  // 1 when the object is hidden from the scope, the shared block and the handoff.
  int IsFiltered(VuEntity* object) const;
  int IsFiltered(VuEntity* object, float lethality) const;
  // The cockpit's RWR lights 0-9: 0 handoff, 1 launch (flashing), 2 priority, 3 naval, 4 target
  // separation, 5 unknowns, 6 search, 7 a contact in the first position, 8 power, 9 ground priority.
  int LightQuery(int light) const;
  int IsHandoffLit() const;
  int IsUnknownLit() const;
  int IsSearchLit() const;

  // A contact's cue and the new-threat repeats (PlayerRwrCues.cpp).
  void PlayContactSound(Contact& contact);
  // The countermeasure programs and the jammer automation (PlayerRwrEws.cpp).
  void RunEws();

  // The radar mode of an emitter (its campaign unit's for a sim object that has one).
  static int EmitterMode(const VuEntity* object);

  uint8_t programRunning = 0;
  uint8_t semiCuePlayed = 0;
  int32_t manualProgram = 0;
  uint8_t programTriggered = 0;
  uint8_t chaffWait = 0;
  uint8_t flareWait = 0;
  int32_t orientation = 1;
  int32_t drawScope = 1;
  int32_t priorityMode = 1;
  int32_t targetSepTime = 0;
  int32_t showUnknowns = 0;
  int32_t showNaval = 0;
  int32_t showSearch = 0;
  int32_t launchWarning = 0;
  int32_t newThreat = -1;
  SimTargetEntry* newThreatEntry = nullptr;
  int32_t newThreatCount = 0;
  float newThreatTimer = 0.0f;
  float newThreatInterval = 0.5f;
  Contact* newThreatContact = nullptr;
  // The emitter of the pending new threat, compared only (its contact is found again each frame).
  VuEntity* newThreatObject = nullptr;
  // The flash bit as the scope last sampled it (the unknown and search lights blink with it).
  uint32_t flashBit = 0;

 protected:
  AircraftClass* Aircraft() const;
  // The number of contacts the scope and the handoff consider.
  int ShownLimit() const;

 private:
  void OwnSearch(SimTargetEntry* targetList, uint32_t now);
  void CampaignSearch(uint32_t now);
  void CockpitFrame(uint32_t now);
  void WriteSharedBlock() const;
  void CountDownTargetSep();
  void NewThreatCue(uint32_t now);
  // The platform as an aircraft, once found (asked for by every heard emitter's power test).
  mutable AircraftClass* aircraft_ = nullptr;
  void RunProgram(AircraftClass& aircraft);
  void RunJammer(AircraftClass& aircraft);
  void DrawScope(Display2D& display) const;
  void DrawContact(Display2D& display, const Contact& contact) const;
  void UpdateOrientation();
};

class MfdRwrClass : public PlayerRwrClass {
 public:
  MfdRwrClass(int dataIndex, SimMoverClass* platform);
  void PushButton(int button, int mfd) override;
  float GetLethality(VuEntity* object) const override;
  void ToggleAutoCountermeasures() override { autoCountermeasures = autoCountermeasures != 0 ? 0 : 1; }
};
