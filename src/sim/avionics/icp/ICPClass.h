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
// pages are drawn by their families' files: IcpCni.cpp (CNI, STPT, TIME, ALOW, FIX, ACAL and the
// steerpoint sequencing), IcpComm.cpp (UHF, VHF, IFF, T-ILS), IcpList.cpp, IcpMisc.cpp, IcpEws.cpp
// (the EWS faces and the countermeasures program table), IcpCruise.cpp (CRUS) and IcpMark.cpp
// (MARK and DLINK). ICPState.cpp holds the state, the row writers and the values the cockpit
// defaults file keeps.
//
// Threads: the sim loop's (key commands, Exec and the drawing).
#include <cstddef>
#include <cstdint>

#include "sim/aircraft/AircraftCountermeasures.h"
#include "sim/avionics/navigation/Ins.h"

class AircraftClass;
class CockpitManager;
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
  // InitState. The cockpit manager that makes the panel owns it (none for a panel of its own).
  explicit ICPClass(CockpitManager* manager = nullptr);
  // The program table stops being the aircraft's when its panel goes.
  ~ICPClass();

  // State (ICPState.cpp).
  void InitState();
  // The sim driver's player vehicle when it is an aircraft, else none.
  // Also makes this panel's program table the one the aircraft read.
  void SetOwnship();
  AircraftClass* Ownship() const { return ownship_; }
  CockpitManager* Manager() const { return manager_; }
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
  // The home page's fields: the wind ("270*012"); the steerpoint number in two cells after the
  // arrow when selected, then a blank (manual) or "A"; the TACAN channel ("T 75X"). The last two
  // need 40 characters of room.
  static void WindText(int heading, float speed, char* text, size_t size);
  static void SteerpointField(bool arrow, int number, bool manual, char* text);
  static void TacanField(const int digits[3], char band, char* text);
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
  // The brackets, the blink of a refused value and the inverse of an active entry around `text`,
  // which ends at the right bracket.
  void DrawFieldText(int row, int left, int right, const char* text);

  // The refresh of the rows before they are drawn (ICPRefresh.cpp).
  void Exec();
  void UpdateDEDText() { Exec(); }
  // The rows refreshed once for all who show them in one display frame: the shared flight data
  // and the panel's pass. A key, the next frame's start and the end of a panel pass make them
  // stale again.
  void RefreshRows() {
    if (rowsCurrent_) return;
    Exec();
    rowsCurrent_ = true;
  }
  void MarkRowsStale() { rowsCurrent_ = false; }
  void UpdatePFLText() { RefreshFaultList(); }

  // The values the cockpit defaults file keeps, with its load rules (ICPState.cpp).
  // 0 NAV, 1 A-G, 2 A-A.
  int GetMasterModeSetting() const;
  // Realistic avionics and 0..2 only: the master-mode keys as needed, then the CNI page.
  void LoadMasterModeSetting(int mode);
  int FlareBingo() const { return ewsTable_.flareBingo; }
  int ChaffBingo() const { return ewsTable_.chaffBingo; }
  void SetFlareBingo(int count);
  void SetChaffBingo(int count);
  bool ReqJam() const { return ewsTable_.jammerOption; }
  bool EwsBingo() const { return ewsTable_.bingoOption; }
  // On only for 1.
  void LoadReqJam(int value) { ewsTable_.jammerOption = value == 1; }
  void LoadEwsBingo(int value) { ewsTable_.bingoOption = value == 1; }
  EwsProgram ChaffProgram(int i) const;
  EwsProgram FlareProgram(int i) const;
  void SetChaffProgram(int i, const EwsProgram& program);
  void SetFlareProgram(int i, const EwsProgram& program);
  const EwsProgramTable& ProgramTable() const { return ewsTable_; }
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
  // The pilot's cockpit settings file's countermeasures, bullseye and laser keys (sections "EWS",
  // "Bullseye" and "Laser"; intervals as milliseconds), through the load rules above. A missing
  // key keeps the panel's value, but for BullseyeInfoOnMFD (0) and LaserST (8). The bingo counts
  // and the jammer and bingo switches are read only for the player's aircraft (ICPDefaults.cpp).
  void SaveDefaults(platform::ProfileText& file) const;
  void LoadDefaults(const platform::ProfileText& file, bool playerAircraft);
  // The basic panel's buttons of "PrimaryId" .. "TertiaryMode" pressed again with their keys.
  void LoadBasicButtons(const platform::ProfileText& file);

  // The CNI family and what several pages share (IcpCni.cpp).
  void ComputeWind();
  void StepSteerpoint(int key);
  void AutoSequence();
  // The hack clock's keys on the TIME page (13 resets, 14 runs, stops and runs again).
  void HackClockKey(int key);
  bool StoreAltitudeWarning(int value);
  // "N %3d* %2.2f'" / "E %3d* %2.2f'" of a position (x north, y east, feet).
  static void LatLongTexts(float x, float y, char* latText, size_t latSize, char* lngText, size_t lngSize);
  // "%3d*%2.2f'" of degrees (a minute part below 10 gets its leading 0).
  static void DegreesText(float degrees, char* text, size_t size);
  // The COMM pages, the IFF page and T-ILS (IcpComm.cpp).
  void StepPreset(int key);
  void StepRadioChannel(int key);
  static const char* ChannelName(int channel);
  static double PresetFrequency(bool vhf, int preset);
  static const char* BackupFrequency(int channel);
  // The LIST family (IcpList.cpp).
  void FillINSTexts();
  bool EnterINS();
  bool EnterDestination();
  bool EnterOffsetRow();
  bool EnterVisualPointRow();
  void ApplyModeChoice();
  void SequenceDestPage();
  void ComputeOffsetPoint(int which);
  void ComputeVisualPoints();
  // The INS knob's page: the rows cleared, the CNI page and its arrows dropped for LIST page 23 on
  // `row` (nothing for a refused setter's -1).
  void ShowInsPage(int row);
  // The MISC family (IcpMisc.cpp).
  bool HarmAvailable() const;
  // The EWS faces (IcpEws.cpp): SEQ, the rocker, previous/next, the digit keys and ENTR.
  enum EwsFace : int { kEwsControl = 0, kEwsChaff = 1, kEwsFlare = 2 };
  enum CmdsRow : int { kBurstQuantity = 0, kBurstInterval = 1, kSalvoQuantity = 2, kSalvoInterval = 3 };
  void StepEwsFace();
  void StepEwsField(bool up);
  void StepEwsProgram(int key);
  // Whether the EWS page takes the digit key itself (a toggle, or swallowed on the CMDS faces).
  bool EwsDigitKey();
  void EnterEwsValue();
  void RestoreEwsInterval();
  // The cruise pages (IcpCruise.cpp).
  enum CruiseFace : int { kCruiseTos = 0, kCruiseRng = 1, kCruiseHome = 2, kCruiseEdr = 3 };
  // Fuel (pounds) left after flying `distance` feet at the aircraft's speed and fuel flow.
  int FuelAt(float distance) const;
  int HomeFuel() const;
  void StepCruisePage();
  void SelectCruiseOption();
  void StepHomePoint(int key);
  void CruiseStepKey(int key);
  // "%02d %02d:%02d" or "   %02d:%02d" of an arrival time (ms).
  static void DesiredTimeText(uint32_t arrivalMs, char* text, size_t size);
  // The required ground speed (knots, 0..9999) of the HUD's required speed.
  static float RequiredGroundSpeed();
  void CruiseWindText(char* text, size_t size);
  // The MARK and data-link pages (IcpMark.cpp).
  void DrawMarkPage();
  void SetMark();
  void StepMark(int key);
  void DrawDLinkPage();
  void StepDLink(int key);
  // The pilot fault list (IcpFaultList.cpp): its rows, the fault-acknowledge key, the refresh the
  // displays call each frame they draw (a press keeps the rows of the pass before for one refresh)
  // and the basic panel's fault page and cursor.
  void ClearFaultList();
  void WriteFaultList(int row, int column, const char* text, uint8_t attribute = kNormal);
  void DrawNoFaults();
  void DrawFault(int subsystem, int faultTypeIndex);
  void FaultAcknowledge();
  void RefreshFaultList();
  void UpdateFaultPage();
  void StepFault(int key);
  // The basic panel (IcpBasicButtons.cpp, IcpBasicReadouts.cpp): the cockpit's buttons are the
  // cockpit's objects, held here only to light them and to know which is pressed.
  void HandleBasicButton(int key, void* button);
  void SetMasterButton(void* button);
  void SetCommButton(void* button);
  void* GetCommButton() const { return commButton_; }
  void* GetModeButton() const { return modeButton_; }
  void* GetMasterButton() const { return masterButton_; }
  // The readout of the readout mode (the page member).
  void DrawBasicReadout();
  // At most 25 characters of each line into texts of at least 26.
  void GetBasicLines(char* line1, char* line2, char* line3) const;
  // Lines 1, 2 and 3 into DED rows 0, 2 and 4.
  void WriteBasicLines();
  void ClearBasicLines();
  void StepCruiseCursor(int key);
  void UpdateBasicFaultPage();
  // The airframe's optimum cruise altitude (feet) and Mach.
  static float OptimumAltitude();
  static float OptimumMach();
  void RedrawSteppedDLink();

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
  // The cruise option the HUD reads: -1 none, 0 TOS, 1 RNG, 2 HOME, 3 EDR; the face shown and the
  // EDR face's bingo fuel.
  int cruiseOption = 0;
  int cruiseFace = kCruiseTos;
  int enduranceBingo = 0;
  // EWS: the face, the CMDS row, the programs the CMDS faces show (0..3) and the last CH or FL
  // count typed (kept when refused).
  int ewsFace = kEwsControl;
  int cmdsRow = kBurstQuantity;
  int chaffProgramShown = 0, flareProgramShown = 0;
  int lastEnteredCount = 0;
  // The basic panel's refresh flags (0x2 DLINK, 0x4 MARK, 0x100 all).
  uint32_t basicRefresh = 0x100;
  // The fault list: shown or not, its cursor and the basic panel's (subsystem 0..27, fault-type
  // index = bit + 1, 0 none chosen).
  uint8_t faultListActive = 0;
  int faultSubsystem = 0, faultType = 0;
  int basicFaultSubsystem = 0, basicFaultType = 0;
  // The basic panel's lines and its cruise cursor (source 0 steerpoints, 1 MARK points; the
  // waypoint and its 0-based index; the MARK cursor 0..9) and the ILS readout's pass counter.
  char basicLine1[60] = {}, basicLine2[60] = {};
  char basicLine3[80] = {};
  int cruiseSource = 0;
  WayPointClass* cruiseWaypoint = nullptr;
  int cruiseIndex = 0, markCursor = 0;
  int ilsPass = 0;
  uint8_t firstPass = 1;

  // CNI: the wind line and its values, the hack clock (sim ms), the ALOW row (0 CARA ALOW, 1 MSL
  // FLOOR, 2 TF ADV) and the TACAN digits of control source 0 (hundreds, tens, ones).
  bool windLine = true;
  int windHeading = 0;
  float windSpeed = 0.0f;
  bool hackRunning = false, hackStopped = false;
  uint32_t hackStart = 0, hackElapsed = 0;
  int alowRow = 0;
  int tacanDigits[3] = {};
  // COMM, T-ILS and IFF.
  int radioChannel = 0;
  // The COMM1 and COMM2 volumes the key commands step (0 loudest; 8 and above is off).
  int commVolume[2] = {};
  double uhfFrequency = 123.62, vhfFrequency = 45.62;
  int tacanChannel = 0;
  char tacanBand = 'X';
  int ilsOn = 0;
  char frequencyText[8] = {};
  int course = 0;
  // LIST: the OA pages' row (0 RNG, 1 BRG, 2 ELEV) and values (0 OA1, 1 OA2); VIP and VRP (row 0
  // TBRG, 1 RNG, 2 ELEV; 0 VIP, 1 VRP); bingo, the typed wingspan and the INS page's values.
  int oaRow = 0;
  int oaRange[2] = {}, oaElevation[2] = {};
  float oaBearing[2] = {};
  int visualRow[2] = {};
  int visualRange[2] = {}, visualElevation[2] = {};
  float visualBearing[2] = {};
  int bingoValue = 0;
  float wingspanEntry = 35.0f;
  InsEntryValues insEntry;

  // Each row text is kColumns characters and a terminator.
  char dedRows[kRows][kColumns + 1] = {};
  uint8_t dedAttributes[kRows][kColumns] = {};
  char pflRows[kRows][kColumns + 1] = {};
  uint8_t pflAttributes[kRows][kColumns] = {};

 private:
  bool rowsCurrent_ = false;
  static int Program(int i) { return i < 0 || i >= kEwsPrograms ? 0 : i; }
  void RegisterProgramTable() const;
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
  static bool OnBackupSource();
  void StepCniArrow(bool up);
  // The page drawn by family and id (ICPRefresh.cpp).
  void DrawPage();
  void DrawCniPage();
  void DrawListPage();
  void DrawMiscPage();
  // The pages (IcpCni.cpp, IcpComm.cpp, IcpList.cpp, IcpMisc.cpp).
  void DrawCni();
  void DrawBackupCni();
  void DrawRadioLine(int row, int radio);
  void DrawStpt();
  void DrawTime();
  void DrawAlow();
  void DrawFix();
  void DrawAcal();
  void DrawUhf();
  void DrawVhf();
  void DrawIff();
  void DrawTils();
  void DrawBackupTils();
  void DrawListMenu();
  void DrawDest();
  void DrawDestDir();
  void DrawOffset(int which);
  void DrawBingo();
  void DrawVisualPoint(int which);
  void DrawNavStatus();
  void DrawMan();
  void DrawIns();
  void DrawInsOff();
  void DrawMode();
  void DrawIntg();
  void DrawMiscMenu();
  void DrawCorr();
  void DrawMagv();
  void DrawOfp();
  void DrawInsm();
  void DrawLaser();
  void DrawGps();
  void DrawDrng();
  void DrawBull();
  void DrawTgtToWpt();
  void DrawHarm();
  void DrawEws();
  void DrawEwsControl();
  void DrawCmds(bool flare);
  void DrawCruise();
  void DrawCruiseTitle(int column, const char* option, int number);
  void DrawCruiseTos();
  void DrawCruiseRng();
  void DrawCruiseHome();
  void DrawCruiseEdr();
  void BasicModeButton(int key, void* button);
  void BasicStep(int key);
  void StepBasicAlow(int key);
  void DrawBasicComm();
  void DrawBasicStpt();
  void DrawBasicDLink();
  void DrawBasicMark();
  void DrawBasicIls();
  void IlsAirbaseLine(const VU_ID& id);
  void DrawBasicCruise();
  void DrawBasicAlow();
  // A value right-aligned so that its last character is in column `last`.
  void WriteRight(int row, int last, const char* text, uint8_t attribute = kNormal);
  uint32_t HackSeconds();
  long TimeOverSteerpoint() const;

  CockpitManager* manager_ = nullptr;
  AircraftClass* ownship_ = nullptr;
  WayPointClass* firstWaypoint_ = nullptr;
  bool dlinkStepPending_ = false;
  void* commButton_ = nullptr;
  void* modeButton_ = nullptr;
  void* masterButton_ = nullptr;
  EwsProgramTable ewsTable_;
  int laserCode_ = 1123;
  int laserStartTime_ = 8;
  bool laserCodeRow_ = true;
  bool oa1Shown_ = false, oa2Shown_ = false;
};
