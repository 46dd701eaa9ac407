#pragma once
// The small debug window beside the game window. It is never shown on this platform; it keeps
// its menu, whose items the game flow enables, disables and checks by their text.
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/GameWindow.h"

class DebugWindow {
 public:
  struct MenuItem {
    bool enabled = true;
    bool checked = false;
  };

  // Creates the window; false when it cannot be created.
  bool Create();
  void Destroy() { window_.reset(); }
  platform::WindowHandle Window() const { return window_.get(); }

  void EnableItem(const std::string& text, bool enabled) { menu_[text].enabled = enabled; }
  void CheckItem(const std::string& text, bool checked) { menu_[text].checked = checked; }
  MenuItem Item(const std::string& text) const;

 private:
  std::unique_ptr<platform::Window> window_;
  std::map<std::string, MenuItem> menu_;
};

extern DebugWindow gDebugWindow;

// Creates the debug window and the keyboard LCD page; false when the window cannot be created.
bool CreateDebugWindow();
