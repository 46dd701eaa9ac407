#pragma once
// SmsDrawable: the stores page of the MFDs (page 11), one per stores management system, which
// makes it (SMSClass::SetDisplay through the page hooks the avionics register). Its display modes:
// OFF (no power), the inventory (INV), the weapon page (its content by the fire-control master
// mode and the class of the selected store), selective jettison (S-J), emergency jettison (E-J)
// and the data-input pages on which the release settings are typed with the buttons as a keypad.
// It also keeps a view entity that follows the last released weapon.
//
// The files: SmsDrawable.cpp (life, modes, power, the renderers, the weapon view),
// SmsDrawableFrame.cpp (top row, bottom rows, store line), SmsWeaponPages.cpp (the weapon pages
// and E-J), SmsButtons.cpp (the buttons of every mode but data input), SmsInventory.cpp (the
// station table, the inventory and the gun page) and DataInput.cpp (the data-input pages).
//
// Cost: a frame is a few dozen labels. Threads: the SimLoop thread.
#include <cstdint>

#include "sim/sensors/Drawable.h"
#include "vu/core/VuEntity.h"

class AircraftClass;
class FireControlComputer;
class SMSClass;
class SimWeapon;
class WeaponStation;

class SmsDrawable : public DrawableClass {
 public:
  enum DisplayMode : int { Off = 0, Inventory = 1, Weapon = 2, SelJet = 3, EmergJet = 4, DataInput = 5 };
  // The aircraft's power bit of the page.
  static constexpr uint32_t kSmsPowerBit = 0x1;
  static constexpr uint32_t kGreen = 0xff00ff00u;
  // flags: the release-mode sub-page of the air-to-ground weapon page is open.
  static constexpr int32_t kReleaseModeOpen = 0x1;
  // The station layout: text and box positions; flag bits.
  static constexpr int kStations = 9;
  static constexpr uint32_t kRackAlways = 0x1, kTwoLines = 0x2, kNotJettisoned = 0x4;
  struct StationLayout {
    float textX, textY, boxX, boxY;
    uint32_t flags;
  };
  static const StationLayout kLayout[kStations + 1];
  // Data-input kinds and the empty digit slot.
  enum InputKind : int {
    kPulses = 1, kSpacing = 2, kControl = 3, kAngle = 6, kCat1 = 7, kCat2 = 8, kCat3 = 9, kCat4 = 10, kLadd = 11,
  };
  static constexpr int kDigitSlots = 7;
  static constexpr uint8_t kEmptySlot = 25;
  static constexpr int kMaxReleaseAngle = 45;
  // The field-of-view boundary of the seeker and pod labels (radians).
  static constexpr float kWideFov = 0.061086517f;

  // A page without an SMS (the key-command tests') draws nothing and only keeps its modes.
  explicit SmsDrawable(SMSClass* owner = nullptr);
  ~SmsDrawable() override;

  void Display(Display2D* renderer) override;
  void DisplayInit(ImageBuffer* image) override;
  void DisplayExit() override;
  Display2D* GetDisplay() override;
  void PushButton(int button, int mfd) override;

  void SetDisplayMode(int mode);
  // Back one page: the weapon page to INV, S-J to the mode it was opened from, others to the
  // weapon page.
  void StepPageBack();
  // Follows the last released weapon with the view entity (the SMS calls it every frame).
  void UpdateWeaponView();
  // Opens the data-input page of a weapon-page button (4 CNTL, 8 spacing, 9 pulses).
  void OpenDataInput(int button);

  // The page's parts a test or the MFD frame reads.
  SMSClass* Sms() const { return sms; }
  VuEntity* ViewEntity() const { return viewEntity; }
  // The character of station n on the store line (' ', 'F', a digit or 'M').
  char StationChar(int n) const;

  int32_t aux = 0;
  uint32_t jettisonMask = 0;
  uint32_t savedJettisonMask = 0;
  int32_t flags = 0;
  // Data input.
  int32_t returnMode = Inventory;
  int32_t inputKind = 0;
  int32_t maxDigits = 0;
  int32_t digitsEntered = 0;
  uint8_t digits[kDigitSlots] = {kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot};
  int32_t subField = 0;
  int32_t subFieldCount = 1;
  uint8_t entryStarted = 0;
  uint8_t entryError = 0;
  char entryText[13] = "            ";
  uint8_t catHighlight[4] = {};
  // The weapon the view entity follows.
  SimWeapon* trackedWeapon = nullptr;
  int32_t viewValid = 0;
  int32_t viewSend = 0;
  int32_t frameReady = 0;
  int32_t displayMode = Inventory;
  int32_t savedDisplayMode = Inventory;
  // Where the seeker's camera was placed last (world feet): 5 ft ahead of the station.
  float seekerCamera[3] = {};

 private:
  // What the page reads of the SMS's stations.
  struct StationInfo {
    int type = 12;
    int weaponClass = 11;
    int count = 0;
    bool rack = false;
    bool cluster = false;
    char name[9] = {};
  };
  StationInfo Station(int n) const;
  int StationCount() const;
  AircraftClass* Aircraft() const;
  FireControlComputer* Fcc() const;
  int MasterMode() const;
  int Group() const;
  int SubMode() const;
  bool StationOk(int n) const;
  bool Jettisonable(int n) const;
  const char* ArmText() const;
  void LoadProfile();
  void OffPage();
  void CloseSubPage() { flags &= ~kReleaseModeOpen; }

  // Frame pieces (SmsDrawableFrame.cpp).
  void DrawTopRow(bool inventory);
  void DrawBottomRows();
  void DrawStoreLine(int button);
  void DrawStationChars(float y);
  // The weapon pages (SmsWeaponPages.cpp).
  void WeaponDisplay();
  void MissileDisplay();
  void MissileLabels();
  void DogfightDisplay();
  void MissileOverrideDisplay();
  void BombDisplay();
  void ReleaseModeLabels();
  void CameraDisplay();
  void PodDisplay();
  void HtsDisplay();
  void AgmDisplay();
  void SeekerDisplay();
  void RangeScale();
  void EmergencyJettisonDisplay();
  void NoStationDisplay();
  // Buttons (SmsButtons.cpp).
  void WeaponButton(int button, int mfd);
  void SelJetButton(int button, int mfd);
  void AaButton(int button);
  void OverrideButton(int button);
  void AgButton(int button);
  void ReleaseModeButton(int button);
  void MissileSettingButton(int button);
  void StepGunSubMode();
  void SwitchAaMissile();
  void ReselectAaStore();
  // Inventory and gun page (SmsInventory.cpp).
  void DrawInventory(bool jettisonForm);
  void DrawStation(int n, bool jettisonForm);
  void InventoryButton(int button, int mfd);
  void GunDisplay();
  int GunRounds(int station) const;
  // Data input (DataInput.cpp).
  void DataInputDisplay();
  void ControlPageDisplay();
  void KeypadDisplay();
  void ValuePageDisplay();
  void DataInputButton(int button, int mfd);
  void EnterDigit(int digit);
  void ClearEntry();
  void Enter();
  void NextSubField();
  void OpenKind(int kind, int digitCount, int fields);
  int TypedNumber() const;
  void FormatEntryText();
  const char* InputTitle() const;

  SMSClass* sms;
  VuEntity* viewEntity = nullptr;
  VuScopedReference viewRef_;
  VuScopedReference trackedRef_;
  bool radarReported_ = false;
};
