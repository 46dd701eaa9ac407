#pragma once
// The program's page on the keyboard's 160 x 43 panel: the logo while the menus run, and in
// flight a mirror of the cockpit's data entry display (five lines of 26 characters) whose four
// soft buttons act as the display's reset, rocker and sequence keys. Without a keyboard LCD
// manager (always so on Linux) the panel never connects and every call returns at once.
#include <cstdint>
#include <string>

#include "app/lcd/LcdObjects.h"
#include "app/lcd/LcdOutput.h"

class LcdPanel : public LcdPage {
 public:
  static constexpr int kDedLines = 5;
  static constexpr int kDedColumns = 26;
  static constexpr uint32_t kNotOnPage = 0x80004005;

  // With a module (the program itself), five text lines and the logo over them; then the first
  // update, which tries to connect.
  LcdPanel(const void* module, const char* applicationName, int width, int height);

  LcdObject* AddText(int kind, int textSize, uint32_t alignment, int width);
  LcdObject* AddBitmap(const LcdPicture* picture, int width, int height);
  uint32_t SetText(LcdObject* object, const std::string& text);
  using LcdPage::SetOrigin;
  using LcdPage::SetVisible;
  uint32_t SetOrigin(LcdObject* object, int x, int y);
  uint32_t SetVisible(LcdObject* object, bool visible);
  bool ButtonReleased(int button) const;
  void Update();
  uint32_t ShowLogo();
  uint32_t ShowDed(const char lines[kDedLines][kDedColumns]);
  void OnSoftButtonDown(int bit) override;
  void OnSoftButtonUp(int bit) override;

  bool Connected() const { return connected_; }
  LcdOutput& Output() { return output_; }
  LcdObject* Line(int i) const { return lines_[i]; }
  LcdObject* Logo() const { return logoObject_; }

 private:
  LcdOutput output_;
  std::string applicationName_;
  bool firstUpdate_ = true;
  bool connected_ = false;
  bool current_[4] = {}, previous_[4] = {};
  LcdPicture logo_;
  LcdObject* logoObject_ = nullptr;
  LcdObject* lines_[kDedLines] = {};
};

// The data entry display's lines as the panel shows them: control codes become blanks, and while
// the text reaches past column 22 blank columns are taken out (one scan from the left), so the
// lines fit the panel's width.
void SqueezeDedLines(char lines[LcdPanel::kDedLines][LcdPanel::kDedColumns]);

// The up-front control panel's buttons that the soft buttons press (27 reset, 28 rocker up,
// 29 rocker down, 31 sequence), registered by the avionics.
void SetLcdDedButtonHook(void (*press)(int button));

extern LcdPanel* gLcdPanel;
