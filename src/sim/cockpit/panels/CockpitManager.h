#pragma once
// One drawn cockpit: the 2D cockpit (full-screen panels of cockpit art with instruments over the
// outside view) or the padlock view's cockpit frame. The out-the-window driver makes one of each
// at sim entry. The manager reads the cockpit data file (CockpitRecords.h), owns its surfaces,
// panels and instrument objects, keeps the one 8-bit template image every piece is cut from,
// switches panels (requests under the lock, the swap at the start of a display frame), runs and
// draws the active panel each frame, darkens it with the time of day and answers the display's
// queries (viewports, pan and tilt, fonts).
//
// Cost: loading reads the file once and cuts every piece once; a frame runs the objects of one
// sixteenth of the cycle, copies the panel's surfaces and draws its objects. Relighting rewrites
// the palette and the pieces, only when the light moved by more than 0.1 or night vision changed.
//
// Split by concern: CockpitManager.cpp (construction, queries), CockpitManagerRead.cpp (the data
// file), CockpitManagerFrame.cpp (panels and the display frame), CockpitFonts.cpp (fonts).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/cockpit/panels/CPPanel.h"
#include "sim/cockpit/panels/CPSurface.h"
#include "sim/cockpit/panels/CockpitRecords.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/instruments/CockpitHost.h"
#include "sim/cockpit/instruments/CockpitSwitches.h"
#include "sim/cockpit/instruments/HsiData.h"

class CPButtonObject;
class CPButtonView;
class CockpitRecordReader;
class KneeBoard;
class DrawableBSP;
class RenderOTW;
class ImageBuffer;
class Render2D;
class SimVehicleClass;
struct NamedCriticalSection;

// The current state of a cockpit button (0 for none).
int CockpitButtonState(const CPButtonObject* button);
// The pilot's cockpit settings file names: "<cockpit folder>CP-<pilot>.ini" and
// "<data folder>\config\<pilot>.ini". A folder separator, a drive colon or ".." in the typed
// name becomes "_", so the name cannot reach outside the two folders.
std::string CockpitDefaultsPilotPart(const char* pilot);

// The cockpit list entry for a screen: index (-1 when no entry is present), scale and offsets.
struct CockpitChoice {
  int index = -1;
  float scale = 1.0f;
  int xOffset = 0, yOffset = 0;
};
struct CockpitTypeEntry;
// The 2D cockpit's airframe model of the manager record's object ids: in a dogfight the team's
// object, textured by the player's team; null when the object library has no such object. Made at
// ten times its size, so that it surrounds the eye.
std::unique_ptr<DrawableBSP> CreateAirframeModel(int objectId, int teamObjectId, int gameType, int team);
// The penalty of a present entry for a screen and the wanted cockpit (lower is better): 0, 10000
// (the sample fighter's) or 20000 by aircraft, 0, 1000 ("Default") or 2000 by variant, up to 900
// for another shape and 10 to 90 for another size.
double CockpitScore(const CockpitTypeEntry& entry, int screenWidth, int screenHeight, const char* cockpitName,
                    const char* preference);
// Scores every entry of gCockpitTypes (marking each present or absent) and picks the best.
CockpitChoice ChooseCockpit(int screenWidth, int screenHeight, const char* cockpitName, const char* preference);

// The template every piece is cut from, shared by the managers (the first one to read a manager
// record makes it; a manager's destruction removes it).
struct CockpitTemplate {
  CockpitTemplate();
  ~CockpitTemplate();
  std::unique_ptr<ImageBuffer> image;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint32_t> palette;  // 256 entries, red in the low byte
  float litLevel = -1.0f;         // the light the image was last rewritten for
  bool litNvg = false;
};

class CockpitManager : public CockpitHost {
 public:
  enum Kind { kPadlock = 0, k2D = 1 };
  // The sticky state of all managers (one each), named after what reads it.
  static std::unique_ptr<CockpitTemplate> sharedTemplate;
  static bool fallbackFile;          // a manager read its fall-back file
  static bool fontLoaded[kCockpitFontSlots];
  static int loadedFontCount;
  static int drawingPanel, drawingObject, drawingSurface;  // ids while drawn, else 0

  // An empty manager (no file read): no panels, the default answers.
  CockpitManager();
  // Builds and loads the cockpit of list entry `index` (-1: none fits), 2D or padlock.
  CockpitManager(ImageBuffer* display, int index, int is2D, float scale, int xOffset, int yOffset);
  ~CockpitManager() override;
  CockpitManager(const CockpitManager&) = delete;
  CockpitManager& operator=(const CockpitManager&) = delete;

  // --- Reading (CockpitManagerRead.cpp) ---
  void ReadBinaryFile(CockpitRecordReader& reader, int version);
  void ResolveReferences();
  void LoadTemplateBitmap(const std::string& name);
  // Copies the rectangle (right and bottom exclusive) out of an 8-bit image: -1 without a buffer
  // (logged), 0 when it does not fit or is empty, 1 when copied.
  static int ImageCopy(const uint8_t* source, uint8_t* dest, int width, int height, const CockpitRect& rect);

  // --- Panels and the frame (CockpitManagerFrame.cpp) ---
  // The up-front controls follow the ownship.
  void SetOwnship(SimVehicleClass* vehicle) {
    ownship_ = vehicle;
    icp_->SetOwnship();
  }
  SimVehicleClass* Ownship() const { return ownship_; }
  // The panel's up-front controls, made with it.
  ICPClass* Icp() const { return icp_.get(); }
  // The main renderer the drawing pass and the 3D-device path draw with (not owned); when it draws
  // the outside scene too, the airframe model is drawn with it.
  void SetRenderer(Render2D* renderer);
  void SetActivePanel(int id);
  void ActivatePendingPanel();
  int StepToNextPanel(int direction, int mouseX, int mouseY);
  int HandleMouseEvent(int flags, int mouseX, int mouseY);
  void Exec();
  void DisplayBlit();
  void DisplayBlit3D();
  void DisplayDraw();
  // After the scene, under a panel that shows the airframe (2D cockpit only): the player's own
  // model around the eye, with his stores on it at the higher airframe details.
  void DrawAirframeModel();
  const DrawableBSP* AirframeModel() const { return airframeModel_.get(); }
  void SetLightLevel(float level);
  static void TimeUpdateCallback(void* manager);

  // --- Queries ---
  float GetPan() const;
  float GetTilt() const;
  float GetCockpitMaskTop() const;
  bool ShowHud() const { return HasViewport(0); }
  bool ShowRwr() const { return HasViewport(1); }
  bool GetViewportBounds(int index, CockpitViewport* out) const;
  int ActivePanelId() const { return active_ != nullptr ? active_->idNum : -1; }
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  const CPPanel* GetPanel(int n) const;
  const CPPanel* GetActivePanel() const { return active_; }
  CPPanel* PendingPanel() const { return pending_; }
  float Scale() const { return scale_; }
  int XOffset() const { return xOffset_; }
  int YOffset() const { return yOffset_; }
  int Entry() const { return index_; }
  int EdgeWidth() const { return edgeWidth_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  const std::string& Folder() const { return folder_; }
  const std::string& TemplateName() const { return templateName_; }
  ImageBuffer* Display() const { return display_; }
  bool Loaded() const { return loaded_; }
  bool Primed() const { return primed_; }
  int CycleBit() const { return cycleBit_; }
  float LightLevel() const { return lightLevel_; }
  bool DrawnThrough3D() const { return through3D_; }
  void SetDrawnThrough3D(bool on) { through3D_ = on; }
  // Counted while reading, and as the manager record declared: surfaces, panels, the fourth kind,
  // objects, buttons, button views.
  const int* Tallies() const { return tallies_; }
  const int* Declared() const { return declared_; }
  const std::vector<std::unique_ptr<CPObject>>& Objects() const { return objects_; }
  // Some object is a data entry display or fault list (the frame's flight data copies their texts).
  bool HasDataEntryDisplay() const { return hasDataEntryDisplay_; }
  const std::vector<std::unique_ptr<CPSurface>>& Surfaces() const { return surfaces_; }
  const std::vector<std::unique_ptr<CPButtonObject>>& Buttons() const { return buttons_; }
  const std::vector<std::unique_ptr<CPButtonView>>& ButtonViews() const { return buttonViews_; }

  // --- Buttons (CockpitManagerButtons.cpp) ---
  // The first button of the id, or null.
  CPButtonObject* GetButtonPointer(int id) const;
  // A keyboard-made press of the first button of the id: its event path with 18 when the flags
  // hold 2 (else 16), plus 4 when they hold 4.
  void PressButton(int id, int flags);
  // Every button's state function with flags 0.
  void ResetButtons();

  // --- The pilot's settings file (CockpitDefaults.cpp) ---
  void SaveCockpitDefaults();
  void LoadCockpitDefaults();
  // Where they go for a pilot: the cockpit folder's file, else the data folder's config file.
  std::string DefaultsFileInCockpit(const char* pilot) const;
  static std::string DefaultsFileInConfig(const char* pilot);
  // The manager's kneeboard (made with it; a kneeboard view of the file sets it up).
  KneeBoard* GetKneeBoard() const { return kneeBoard_.get(); }
  NamedCriticalSection* Lock() const { return lock_; }

  // --- What the instruments ask (CockpitHost) ---
  Render2D* HostRenderer() const override { return renderer_; }
  bool HostDrawnThrough3D() const override { return through3D_; }
  int HostSABoxFont() override { return SABoxFont(); }
  int HostDEDFont() override { return DEDFont(); }
  ICPClass* HostIcp() const override { return icp_.get(); }
  CockpitIlsBars& HostIlsBars() override { return ilsBars_; }
  uint32_t HostCueColour() const override { return cueColour; }
  const std::vector<uint8_t>* HostTemplatePixels(int* width, int* height) const override;
  HsiData* HostHsi() override { return hsi_.get(); }
  CockpitSwitches* HostSwitches() override { return &switches_; }
  CockpitClockHands* HostClockHands() override { return &clockHands_; }
  // The HSI's numbers (2D cockpit only, else null), the switch state and the clock hands.
  HsiData* Hsi() const { return hsi_.get(); }
  CockpitSwitches& Switches() { return switches_; }
  const CockpitClockHands& ClockHands() const { return clockHands_; }
  // The colour of the view cues (the out-the-window driver's).
  uint32_t cueColour = 0xFF0096FFu;

  // --- Fonts (CockpitFonts.cpp) ---
  void LoadFont(const std::string names[4], int number);
  static int GetResolutionIndex(int screenWidth);
  int HudFont();
  int MFDFont();
  int DEDFont();
  int GeneralFont() { return CheckedFont(fonts_[kGeneral], "GeneralFont"); }
  int PopUpFont() { return CheckedFont(fonts_[kPopUp], "PopUpFont"); }
  int KneeFont() { return CheckedFont(fonts_[kKnee], "KneeFont"); }
  int SABoxFont() { return CheckedFont(fonts_[kSABox], "SABoxFont"); }
  int LabelFont() { return CheckedFont(fonts_[kLabel], "LabelFont"); }
  int MFDOffFont() { return CheckedFont(fonts_[kMfdOff], "MFDOffFont"); }
  int WarnFont() { return CheckedFont(fonts_[kWarn], "WarnFont"); }
  int BERangeFont() { return CheckedFont(fonts_[kBERange], "BERangeFont"); }
  // The stored index of a font (the order below), for tests and the verifier.
  enum FontIndex { kHud, kMfd, kDed, kGeneral, kPopUp, kKnee, kSABox, kLabel, kMfdOff, kWarn, kFurther, kBERange };
  int StoredFont(int which) const { return fonts_[which]; }
  void SetStoredFont(int which, int value) { fonts_[which] = value; }

  // Tallies the test of "-cockpitverifier" shows.
  std::string VerifierText() const;

 private:
  friend class CPPanel;
  bool HasViewport(int index) const;
  // Steps 6 to 9 of construction: open, check, read, link.
  void Load(int is2D);
  void Finish();
  [[noreturn]] void FatalFileError(const std::string& path) const;
  bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) const;
  // One record of each kind (CockpitManagerRead.cpp).
  void ReadRecord(CockpitRecordReader& reader, int version);
  void BadRecord(const CockpitRecordReader& reader, const char* why) const;
  void ParseManager(const CPManagerRecord& r);
  void ParseSurface(const CPSurfaceRecord& r);
  void ParseSound(const CPSoundRecord& r);
  void ParseBitmap(const CPBitmapRecord& r);
  void ParsePanel(const CPPanelRecord& r);
  void ParseFont(const CPFontRecord& r);
  void AddObject(std::unique_ptr<CPObject> object);
  CPObjectInit Init(int idNum, int cycleBits, int callbackSlot, int persistence, int transparency,
                    const CockpitRect& dest) const;
  template <class R>
  void ReadObject(CockpitRecordReader& reader);
  void ReadKneeView(CockpitRecordReader& reader);
  int CheckedFont(int& stored, const char* name);
  int PanelFont(int panelValue, int which, const char* name);
  CPPanel* FindPanel(int id) const;
  // After a switch: the pending panel's hover cursor at the mouse, and the switch's sound.
  int PanelSwitched(int mouseX, int mouseY);

  ImageBuffer* display_ = nullptr;
  int index_ = -1;
  int is2D_ = 1;
  float scale_ = 1.0f;
  int xOffset_ = 0, yOffset_ = 0;
  int screenWidth_ = 1024, screenHeight_ = 768;
  std::string folder_;
  std::string fileName_;
  std::string templateName_;
  int tallies_[6] = {};
  int declared_[6] = {};
  int fonts_[kCockpitFontSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::vector<std::unique_ptr<CPSurface>> surfaces_;
  std::vector<std::unique_ptr<CPPanel>> panels_;
  std::vector<std::unique_ptr<CPObject>> objects_;
  bool hasDataEntryDisplay_ = false;
  std::vector<CPButtonRecord> buttonRecords_;  // as read, until the buttons are made
  std::vector<std::unique_ptr<CPButtonObject>> buttons_;
  std::vector<std::unique_ptr<CPButtonView>> buttonViews_;
  CPPanel* active_ = nullptr;
  CPPanel* pending_ = nullptr;
  float lightLevel_ = 1.0f;
  bool lightNvg_ = false;
  bool primed_ = false, changeRequested_ = false, needsRelight_ = false;
  int cycleBit_ = 1;
  std::vector<uint8_t> surfaceBitmap_;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  int templateWidth_ = 0, templateHeight_ = 0;
  int edgeWidth_ = 0;
  std::vector<CPSoundRecord> soundMap_;
  int declaredSounds_ = 0;
  bool managerRead_ = false;
  NamedCriticalSection* lock_ = nullptr;
  bool timeRegistered_ = false;
  std::unique_ptr<CockpitViewport> viewports_[4];
  int airframeId_ = 0, airframeTeamId_ = 0;
  std::unique_ptr<DrawableBSP> airframeModel_;
  RenderOTW* scene_ = nullptr;
  SimVehicleClass* ownship_ = nullptr;
  std::unique_ptr<ICPClass> icp_ = std::make_unique<ICPClass>(this);
  Render2D* renderer_ = nullptr;
  bool loaded_ = false;
  bool through3D_ = false;
  CockpitIlsBars ilsBars_;
  std::unique_ptr<KneeBoard> kneeBoard_;
  std::unique_ptr<HsiData> hsi_;
  CockpitSwitches switches_;
  CockpitClockHands clockHands_;
};
