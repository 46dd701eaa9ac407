#pragma once
// The in-flight pop-up radio menus: a translucent box with a menu title, a page title and up to
// ten numbered items. A radio key opens the menu of its message type and extent, two keys page,
// a digit picks an item, which closes the box and sends the item's request (RadioRequests.h).
// The menus, pages, items, colours and the box's place for each screen size come from one text
// file, art\ckptart\Common\menu.dat (MenuFile.cpp documents its syntax).
//
// One MenuManager per flight: the out-the-window driver makes it at entry (through the factory
// the program registers, RadioMenuManager.h) and draws it once a frame. Everything runs on the
// sim loop's thread; construction runs before the first frame. No locks.
//
// Colours are 0xAABBGGRR words.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/cockpit/RadioMenuManager.h"
#include "vu/base/VU_ID.h"

class VuEntity;

// The extents of a wingman order, by their names in the file.
namespace MenuExtent {
enum : int { wingman = 0, element = 1, flight = 2, package = 3, leader = 4, allButSender = 5, noExtent = 6 };
}

// The game message types the menus act on.
namespace MenuMessage {
enum : int { none = 0, wingman = 37, awacs = 44, atc = 46, tanker = 63, menu = 89 };
}

struct MenuItem {
  std::string text;
  int messageCode = 0;
  float lineStep = 0.0f;
  uint32_t colour = 0xFFFFFFFFu;
  uint32_t currentColour = 0xFFFFFFFFu;
  int condition = 0;
  int enabled = 0;
  int live = 0;
};

struct MenuPage {
  std::string title;
  int itemCount = 0;
  std::vector<MenuItem> items;  // itemCount entries, filled in file order
  int filled = 0;               // ITEM lines read so far
  int reserved = 0;
  uint32_t colour = 0xFFFFFFFFu;
};

struct MenuRecord {
  std::string title;
  int messageType = MenuMessage::none;
  int extent = MenuExtent::noExtent;
  int pageCount = 0;
  std::vector<MenuPage> pages;
  int filled = 0;  // PAGE lines read so far
  int reserved = 0;
  uint32_t colour = 0xFFFFFFFFu;
};

// Screen size and the box's inclusive edges, pixels.
struct MenuResolution {
  int width = 0, height = 0, left = 0, top = 0, right = 0, bottom = 0;
};

// The 14 colours of the file (their keywords in MenuFile.cpp).
struct MenuColours {
  uint32_t background = 0x99505050u, border = 0xFF000000u, active = 0xFF00FF00u, inactive = 0xFF999999u;
  uint32_t statusLineBackground = 0x99505050u, statusLineText = 0xFFE0E0E0u;
  uint32_t chatboxBackground = 0x99505050u, chatboxOutline = 0xFF000000u, chatboxCursor = 0xFFFEFEFEu,
           chatboxText = 0xFFE0E0E0u;
  uint32_t scoresBackground = 0x99505050u, scoresBorder = 0xFF000000u, scoresTitle = 0xFFFEFEFEu,
           scoresText = 0xFFFEFEFEu;
};

// The colour names of the file, compared without regard to case.
struct MenuColorName {
  const char* name;
  uint32_t value;
};
extern const MenuColorName MenuColorNames[10];

// What the menus need to know of the player at an opening or a page change.
struct MenuPlayerState {
  int slot = 0;
  int flightSize = 0;
  bool onGround = false;
  bool exists = false;
  bool promote = false;
  bool facMode = false;
};

class MenuManager : public PopupMenu {
 public:
  // Reads the file through the resource manager and places the box for the cockpit's size,
  // scale and offsets (pixels).
  MenuManager(int cockpitWidth, int cockpitHeight, float scale, int xOffset, int yOffset);
  // Reads the given text instead of the file (the sample data and the tests).
  MenuManager(const std::string& fileText, int cockpitWidth, int cockpitHeight, float scale, int xOffset, int yOffset);
  ~MenuManager() override = default;

  void Release() override;
  void Draw() override;
  bool IsShown() const override { return shown != 0; }
  void GetSavedKey(int& key, int& modifiers) const override;
  void Close() override;
  void ScreenshotTaken() override { shown = 0; }
  OnScreenTextColours TextColours() const override;

  void KeyPress(int key, int state, int messageType, int extent);
  void NextPage(int state);
  void PreviousPage(int state);
  void PreparePage();
  void EvaluateItems(int mode);
  void Dispatch(int messageType, int messageCode, int extent, VU_ID target);

  // A colour field: a colour name, else hexadecimal with or without "0x"; false when neither.
  static bool ParseColor(const char* token, uint32_t* colour);

  const MenuColours& Colours() const { return colours; }
  const std::vector<MenuRecord>& Menus() const { return menus; }
  const std::vector<MenuResolution>& Resolutions() const { return resolutions; }
  void GetBox(int* l, int* t, int* r, int* b) const {
    *l = box[0], *t = box[1], *r = box[2], *b = box[3];
  }
  void GetNormalisedBox(float* l, float* r, float* t, float* b) const {
    *l = normalisedBox[0], *r = normalisedBox[1], *t = normalisedBox[2], *b = normalisedBox[3];
  }
  int CurrentMenu() const { return currentMenu; }
  int CurrentPageIndex() const { return currentPage; }
  MenuPage* CurrentPage() const { return page; }
  VU_ID Target() const { return target; }

  // The player's state as PreparePage reads it; a test may fix it instead (FixPlayerState).
  void FixPlayerState(const MenuPlayerState& state) {
    fixedPlayer_ = state;
    playerFixed_ = true;
  }

  // Public as the run-time pages and the conditions read them.
  int shown = 0;
  int evaluationMode = 0;
  int menuCount = 0;
  std::vector<MenuRecord> menus;
  int box[4] = {0, 0, 1, 1};  // left, top, right, bottom; right and bottom one past the box
  std::vector<MenuResolution> resolutions;
  int textSize = 0;
  int resolutionCount = 0;
  int resolutionFill = 0;
  MenuColours colours;
  int currentMenu = 0;
  int currentPage = 0;
  float normalisedBox[4] = {};  // left, right, top, bottom
  VU_ID target;
  int playerSlot = 0;
  int flightSize = 0;
  int extent = 0;
  int pageItemCount = 0;
  MenuPage* page = nullptr;
  int onGround = 0;
  int awacsAvailable = 0;
  int savedKey[2] = {0, 0};
  int facWaypoint = 0, facCheckIn = 0, facCheckOut = 0;

 private:
  void ReadFile();
  void ReadText(const std::string& text, const char* fileName);
  void ReadLine(const std::string& line, int lineNumber, const char* fileName);
  void PlaceBox(int cockpitWidth, int cockpitHeight, float scale, int xOffset, int yOffset);
  void RecordPendingKey(int key, int state);
  void Reopen();
  MenuPlayerState PlayerState() const;
  bool ItemEnabled(const MenuItem& item) const;
  bool AwacsFlightUp() const;

  // The run-time pages (OcaTargetPage.cpp, FacPages.cpp).
  void BuildOcaTargetPage();
  void BuildFacRequestPage();
  void BuildFacFlightsPage();

  int filledMenus_ = 0;
  MenuPlayerState fixedPlayer_;
  bool playerFixed_ = false;
};

// The menu manager the out-the-window driver holds; null outside a flight.
MenuManager* ThePopupMenu();
// The factory the program registers with the out-the-window driver (RegisterRadioMenu).
std::unique_ptr<PopupMenu> CreateMenuManager(int cockpitWidth, int cockpitHeight, float scale, int xOffset, int yOffset);
void RegisterRadioMenu();
