#pragma once
// The keyboard LCD page: the program's logo and, in the sim, the data entry display.

class LcdPanel {
 public:
  static LcdPanel* Create();  // created and started with the debug window
  void ShowLogo();
};

extern LcdPanel* gLcdPanel;
