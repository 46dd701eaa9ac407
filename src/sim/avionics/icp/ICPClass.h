#pragma once
// ICPClass: the player's up-front control panel and its data entry display (DED), five rows of 25
// characters with an attribute per character (0 normal, 2 inverse video). It holds which page the
// DED shows (the flag word's family and override flags with the page id), the digits being typed
// and the values the pilot enters through it. The cockpit manager owns one; the fire control
// computer and the HUD read it through AvionicsHooks.
//
// With realistic avionics the keys run the page system: the CNI home page, the LIST and MISC
// families, the COMM and IFF overrides and typed entry (ICPKeys.cpp, ICPEntry.cpp); without it
// they go to the basic panel. Exec refreshes the rows before they are drawn (ICPRefresh.cpp); the
// pages themselves are drawn by their own files as they are built, and until then report
// themselves and leave the rows as they are. ICPState.cpp holds the state, the row writers and
// the values the cockpit defaults file keeps.
//
// Threads: the sim loop's (key commands, Exec and the drawing).
#include <cstddef>
#include <cstdint>

class AircraftClass;
class WayPointClass;

namespace platform {
class ProfileText;
}

class ICPClass {
 public:
  static constexpr int kRows = 5;
  // Each row holds 25 characters and the T-ILS page's bracket at position 25.
  static constexpr int kColumns = 26;
  static constexpr int kTextColumns = 25;
  // Attributes and the DED font's two symbols.
  static constexpr uint8_t kNormal = 0, kInverse = 2;
  static constexpr char kArrowGlyph = 1, kBracketGlyph = 4;

  // The flag word.
  enum Flag : uint32_t {
    ICP_AA = 0x1, ICP_AG = 0x2, ICP_LIST = 0x4, ICP_MISC = 0x8, ICP_IFF = 0x10, ICP_UHF = 0x20, ICP_VHF = 0x40,
    ICP_CNI = 0x80, ICP_DLINK = 0x100, ICP_HOLD = 0x200, ICP_EWS_CH = 0x400, ICP_EWS_FL = 0x800, ICP_ERROR = 0x1000,
    ICP_DEST_LAT = 0x4000, ICP_DEST_LNG = 0x8000, ICP_REQJAM = 0x10000, ICP_EWS_BINGO = 0x20000,
    ICP_VHF_ARROW = 0x40000, ICP_UHF_ARROW = 0x80000, ICP_STPT_ARROW = 0x100000,
  };
  // Key numbers.
  enum Key : int {
    kStpt = 1, kLink = 2, kMark = 3, kTils = 4, kCrus = 5, kComm1 = 6, kComm2 = 7, kFaultAck = 8, kAlow = 9,
    kNavMode = 10, kAAMode = 11, kAGMode = 12, kPrevious = 13, kNext = 14, kEnter = 15, kIff = 20, kList = 21,
    kThree = 22, kSix = 23, kEight = 24, kNine = 25, kZero = 26, kReturn = 27, kRockerUp = 28, kRockerDown = 29,
    kRecall = 30, kSequence = 31,
  };
  static constexpr int kNoOverride = 27;
  static constexpr int kEntrySlots = 7;
  static constexpr int kEmptySlot = 25;
  // EWS programs: four chaff and four flare programs.
  static constexpr int kEwsPrograms = 4;
  struct EwsProgram {
    int burstQuantity;
    float burstInterval;  // seconds
    int salvoQuantity;
    float salvoInterval;  // seconds
  };
  static constexpr float kLongestBurstInterval = 10.0f, kLongestSalvoInterval = 150.0f;

  // Primary mode 10 with override 0 with realistic avionics, else 11 with override 6; then
  // InitState.
  ICPClass();

  // State (ICPState.cpp).
  void InitState();
  // The sim driver's player vehicle when it is an aircraft, else none.
  void SetOwnship();
  AircraftClass* Ownship() const { return ownship_; }
  void ClearStrings();
  // Copies the text into the row from the column, each character with the attribute, up to
  // position 24 (25 with `bracket`); a row outside 0..4 is ignored.
  void WriteDED(int row, int column, const char* text, uint8_t attribute = kNormal, bool bracket = false);
  void SetInverse(int row, int first, int end);
  void ClearInverse(int row, int first, int end);
  void WriteStptNumber(int row, int column);
  void ResetToCNI();
  bool ShowsCNIOrComm() const;
  void ClearCNISelections();
  void ClearPageState();
  // "hh:mm:ss" of the seconds of the day; "00:00:00" for a duration of nothing.
  static void FormatTime(long seconds, char* text, size_t size);
  static void FormatDuration(long seconds, char* text, size_t size);

  // Keys (ICPKeys.cpp). Returns 0.
  int HandleButton(int key, void* cockpitButton = nullptr);

  // Data entry (ICPEntry.cpp).
  bool KeySwallowed();
  bool EntryFieldReady();
  void KeyDigit(int key);
  void DrawField(int row, int left, int right);
  void KeyRecall();
  void KeyEnter();
  void KeyRocker(int key);
  void EndEntry();
  void ClearDigits();
  void ClearScratchpad();
  int GetEntryValue() const;
  float GetEntryFloat() const;

  // The refresh of the rows before they are drawn (ICPRefresh.cpp).
  void Exec();
  void UpdateDEDText() { Exec(); }
  void UpdatePFLText();

  // The values the cockpit defaults file keeps, with its load rules (ICPState.cpp).
  // 0 NAV, 1 A-G, 2 A-A.
  int GetMasterModeSetting() const;
  // Realistic avionics and 0..2 only: the master-mode keys as needed, then the CNI page.
  void LoadMasterModeSetting(int mode);
  int FlareBingo() const { return flareBingo_; }
  int ChaffBingo() const { return chaffBingo_; }
  void SetFlareBingo(int count);
  void SetChaffBingo(int count);
  bool ReqJam() const { return reqJam_; }
  bool EwsBingo() const { return ewsBingo_; }
  // On only for 1.
  void LoadReqJam(int value) { reqJam_ = value == 1; }
  void LoadEwsBingo(int value) { ewsBingo_ = value == 1; }
  const EwsProgram& ChaffProgram(int i) const { return chaff_[Program(i)]; }
  const EwsProgram& FlareProgram(int i) const { return flare_[Program(i)]; }
  // The file's quantities and intervals (ms); a count outside 0..99 or an interval outside its
  // page's limit keeps the value the panel has.
  void LoadEwsProgram(bool flare, int i, int burstQuantity, int burstIntervalMs, int salvoQuantity,
                      int salvoIntervalMs);
  bool BullseyeFlag() const { return bullseyeFlag; }
  void LoadBullseyeFlag(int value);
  int LaserStartTime() const { return laserStartTime_; }
  // Into 8..176: below 0 becomes 8.
  void LoadLaserStartTime(int seconds);
  int LaserCode() const { return laserCode_; }
  // The cockpit defaults file's sections "ICP", "EWS", "Bullseye" and "Laser" through the load
  // rules above; a key the file lacks keeps the panel's value. The EWS bingo counts are read only
  // for an aircraft's panel (ICPDefaults.cpp).
  void LoadDefaults(const platform::ProfileText& file, bool ownshipIsAircraft);

  bool IsAA() const { return (flags & ICP_AA) != 0; }
  bool IsAG() const { return (flags & ICP_AG) != 0; }

  // The page state.
  int primaryMode = 10;
  int page = 0;
  int overrideMode = 0;
  int returnOverride = kNoOverride;
  uint32_t flags = 0;
  uint8_t aaSelected = 1, agSelected = 0;
  uint8_t modeHighlight = 0;

  // Data entry.
  int entryDigits[kEntrySlots] = {};
  uint8_t digitPending = 0;
  uint8_t entryActive = 0;
  int digitsTyped = 0;
  int fieldDigitLimit = 0;
  int recallPresses = 0;
  float savedFieldValue = 0.0f;
  char scratchpad[16] = {};
  int blinkPhase = 0;

  // Values the HUD and the fire control computer read.
  bool commandSteering = true;
  // 0 the required speed, 1 and 3 reference speeds, 2 the approach.
  int speedCueMode = 0;
  // The selected landing point (feet), for the approach cue.
  float landingX = 0.0f, landingY = 0.0f;
  bool bullseyeFlag = false;

  // The pages' values: steerpoints, T-ILS, presets, IFF, manual bombing, laser.
  int steerpointNumber = 0, steerpointCount = 0;
  uint8_t steerpointSequencing = 1;  // 1 MAN, 0 AUTO
  bool tilsChannelSelected = true;
  int uhfPreset = 4, vhfPreset = 4;
  int commRadio = 0;  // 0 UHF, 1 VHF
  uint8_t iffModes = 0;
  int iffCodeM1 = 22, iffCodeM2 = 3412, iffCodeM3 = 1234;
  float wingspan = 35.0f;
  int homePoint = 1;
  uint8_t firstPass = 1;

  // Each row text is kColumns characters and a terminator.
  char dedRows[kRows][kColumns + 1] = {};
  uint8_t dedAttributes[kRows][kColumns] = {};
  char pflRows[kRows][kColumns + 1] = {};
  uint8_t pflAttributes[kRows][kColumns] = {};

 private:
  static int Program(int i) { return i < 0 || i >= kEwsPrograms ? 0 : i; }
  // Keys and families (ICPKeys.cpp).
  bool Powered() const;
  void MasterModeKey(int key);
  void OverrideKey(int key);
  void EnterOverride(int key);
  void ReturnFromOverride();
  void StepKey(int key);
  void DigitKey(int key);
  void PageKey(int key);
  void CniPage(int key);
  void ListPage(int key);
  void MiscPage(int key);
  void OpenDataLink();
  void ClearSelections();
  void ResetFieldSelections();
  void SetSteerpointSource(int source, uint8_t request) const;
  // Data entry (ICPEntry.cpp).
  void ShiftDigits();
  bool EntryBecomesActive() const;
  void FullRecall();
  void EntryError();
  // The page drawn by family and id (ICPRefresh.cpp).
  void DrawPage();
  void DrawCniPage();
  void DrawListPage();
  void DrawMiscPage();

  AircraftClass* ownship_ = nullptr;
  WayPointClass* firstWaypoint_ = nullptr;
  int flareBingo_ = 10, chaffBingo_ = 10;
  bool reqJam_ = true, ewsBingo_ = true;
  EwsProgram chaff_[kEwsPrograms] = {};
  EwsProgram flare_[kEwsPrograms] = {};
  int laserCode_ = 1123;
  int laserStartTime_ = 8;
  bool laserCodeRow_ = true;
  bool oa1Shown_ = false, oa2Shown_ = false;
};
