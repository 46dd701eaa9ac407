#pragma once
// The pop-up radio menu as the out-the-window driver and the key dispatch reach it. The menu
// itself lives above the cockpit (sim/cockpit/radiomenu); the program registers its factory here
// at start-up, and the driver makes one menu per flight with it (popupMenu).
#include <cstdint>
#include <memory>

// The colours of the boxes and texts over the frame: the status line, the chat entry box and the
// dogfight score box. The pop-up menus' file gives them; these are the values without a menu.
struct OnScreenTextColours {
  uint32_t statusBox = 0xbf7b5200u, statusText = 0xffe0e0e0u;
  uint32_t chatBox = 0xbf7b5200u, chatText = 0xffe0e0e0u;
  uint32_t scoreBox = 0xbf7b5200u, scoreText = 0xffe0e0e0u;
};

class PopupMenu {
 public:
  virtual ~PopupMenu() = default;
  // Frees the menu data (the driver's exit, before the object goes).
  virtual void Release() = 0;
  // Draws the box when it is up (once a frame, after the cockpit).
  virtual void Draw() = 0;
  virtual bool IsShown() const = 0;
  // The key combination handed to the input as the pending first stroke at the last opening.
  virtual void GetSavedKey(int& key, int& modifiers) const = 0;
  // Closes the box and clears the input's pending key combination.
  virtual void Close() = 0;
  // The frame took the screenshot that a Print Screen on the open box asked for.
  virtual void ScreenshotTaken() = 0;
  // The on-screen texts' colours the menu file gives.
  virtual OnScreenTextColours TextColours() const = 0;
};

// Makes the menu for the cockpit's size, scale and offsets (pixels).
using PopupMenuFactory = std::unique_ptr<PopupMenu> (*)(int width, int height, float scale, int xOffset, int yOffset);
void SetPopupMenuFactory(PopupMenuFactory factory);
bool PopupMenuFactorySet();
// The registered factory's menu; null (reported once as not built yet) without one.
std::unique_ptr<PopupMenu> CreatePopupMenu(int width, int height, float scale, int xOffset, int yOffset);

// True while a radio menu is open.
bool RadioMenuIsOpen();
// The key code and modifiers of the stroke that opened the open menu.
void RadioMenuOpeningKey(int& key, int& modifiers);
void RadioMenuClose();
