#pragma once
// The simple pages the MFDs own: the menu (page 1), blank (0), test (4), DTE (5) and FLCS (6).
// Each draws its button labels with the page services and, in the lower left, the bullseye symbol
// or the steering cue. With realistic avionics they follow menu and test tables and the common
// bottom row; without it a small fixed set of page buttons. Their state (the menu page, the test
// selection, the DTE load) lives in the one shared object, the same on whichever MFD shows it.
#include <cstdint>
#include <memory>

#include "sim/sensors/Drawable.h"

class SimVehicleClass;

// The base of the MFD-owned pages: the own green renderer on the MFD's image.
class MfdPage : public DrawableClass {
 public:
  static constexpr uint32_t kGreen = 0xff00ff00u;
  void DisplayInit(ImageBuffer* image) override;

 protected:
  // The platform of the MFD the page is on (null when none).
  SimVehicleClass* MfdPlatform() const;
  // The player's radar; a missing one is reported once.
  bool HasRadar(const char* source);

 private:
  bool radarReported_ = false;
};

class MenuMfd : public MfdPage {
 public:
  // A menu entry's action: a page number, or one of these.
  static constexpr int kOtherMenu = -1, kBottomRow = -2, kLabelOnly = -3;
  struct Entry {
    const char* text;
    const char* secondText;
    int action;
  };
  static const Entry kMenus[2][20];

  void Display(Display2D* renderer) override;
  void PushButton(int button, int mfd) override;
  // The bingo fuel after one press of the bingo button (0 after 10000 and more).
  static float NextBingo(float bingo);

  int previousPage = 0;
  int menuPage = 0;

 private:
  void DisplayTable();
  void DisplayBasic();
};

class BlankMfd : public MfdPage {
 public:
  void Display(Display2D* renderer) override;
  void PushButton(int button, int mfd) override;
};

class TestMfd : public MfdPage {
 public:
  enum Kind : int { kLabel = 0, kBottomRow = 1, kToPage0 = 2, kToPage1 = 3, kTimedValue = 4, kTimed = 5, kClear = 6 };
  struct Entry {
    const char* text;
    const char* secondText;
    int kind;
  };
  static const Entry kTests[2][20];
  static constexpr uint32_t kHighlightMs = 5000;

  void Display(Display2D* renderer) override;
  void PushButton(int button, int mfd) override;
  bool Highlighted(int button) const;

  int testPage = 0;
  uint32_t testEndTime = 0;
  int testButton = -1;

 private:
  void DrawFaultHistory();
};

class DteMfd : public MfdPage {
 public:
  static constexpr int kLastItem = 7;
  static constexpr uint32_t kItemMs = 1000;
  void Display(Display2D* renderer) override;
  void PushButton(int button, int mfd) override;
  // The load walk's step at `now`: the next item once its second is over, idle after the last.
  void AdvanceLoad(uint32_t now);

  int loadStep = 0;
  uint32_t nextStepTime = 0;
};

class FlcsMfd : public MfdPage {
 public:
  void Display(Display2D* renderer) override;
  void PushButton(int button, int mfd) override;
};

// The page object of an MFD-owned page number 0..8 (the TFR and FLIR pages are in NavPodPages.h).
std::unique_ptr<DrawableClass> MakeMfdPage(int page);

// The fixed page buttons without realistic avionics: OSB 1 HSD, 2 FCR, 3 SMS, 11 RWR, 12 HUD.
void BasicPageButton(int button, int mfd);
