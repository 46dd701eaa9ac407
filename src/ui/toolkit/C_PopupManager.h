#pragma once
// The one pop-up menu manager: owns every menu the scripts describe and keeps track of the one
// open menu, opened for a control (reason 101) or for a window's client area or the window
// itself (reason 100). Opening a menu closes the open one. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

class C_Base;
class C_Handler;
class C_PopupMenu;
class C_Window;

class C_PopupManager {
 public:
  static constexpr int16_t kForWindow = 100, kForControl = 101;

  C_PopupManager();
  ~C_PopupManager();
  C_PopupManager(const C_PopupManager&) = delete;
  C_PopupManager& operator=(const C_PopupManager&) = delete;

  void Setup(C_Handler* handler);
  // Runs each menu's Cleanup and deletes it (only once set up).
  void Cleanup();
  // Takes the menu unless it is listed already; a menu of a listed ID replaces that one.
  void AddMenu(C_PopupMenu* menu);
  C_PopupMenu* FindMenu(int32_t id) const;
  // 1 while the open menu has its window; a menu whose window went is forgotten.
  int IsOpen();
  void CloseMenu();
  // 1 when the menu opened at (x - 20, y - 5), or at its fixed place, for the control.
  int OpenMenu(int32_t id, int32_t x, int32_t y, C_Base* control);
  // 1 when the menu of the client area under the point, or else of the window, opened.
  int OpenWindowMenu(C_Window* window, int32_t x, int32_t y);

  C_PopupMenu* GetOpenMenu() const { return open_; }
  C_Base* GetControl() const { return control_; }
  int16_t GetReason() const { return reason_; }
  int16_t GetClient() const { return client_; }
  int16_t GetOpenX() const { return x_; }
  int16_t GetOpenY() const { return y_; }

 private:
  bool OpenFor(int32_t menuID, C_Window* window, int32_t x, int32_t y, int16_t client);

  int16_t reason_ = 0;
  int16_t client_ = -1;
  int16_t x_ = 0, y_ = 0;
  bool setUp_ = false;
  std::vector<std::unique_ptr<C_PopupMenu>> menus_;
  C_PopupMenu* open_ = nullptr;
  C_Base* control_ = nullptr;
  C_Handler* handler_ = nullptr;
};

// The menus' pop-up manager while the menus run; null otherwise.
extern C_PopupManager* gPopupMgr;
