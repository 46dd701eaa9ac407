/*
 * Looks menus up by ID, opens one at a time and remembers what it was opened for. OpenMenu and
 * OpenWindowMenu close the current menu first, and OpenFor relies on that. The open menu is held
 * as a plain pointer into the owned list, so it has to be dropped before that menu is deleted;
 * Cleanup and AddMenu do this through CloseMenu.
 */
#include "ui/toolkit/C_PopupManager.h"

#include <algorithm>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_PopupMenu.h"
#include "ui/toolkit/C_Window.h"

C_PopupManager* gPopupMgr = nullptr;

namespace {
constexpr int32_t kOpenOffsetX = 20, kOpenOffsetY = 5;
}

C_PopupManager::C_PopupManager() = default;

C_PopupManager::~C_PopupManager() { Cleanup(); }

void C_PopupManager::Setup(C_Handler* handler) {
  handler_ = handler;
  setUp_ = true;
}

void C_PopupManager::Cleanup() {
  if (!setUp_) return;
  CloseMenu();
  for (auto& menu : menus_) menu->Cleanup();
  menus_.clear();
  setUp_ = false;
}

void C_PopupManager::AddMenu(C_PopupMenu* menu) {
  if (menu == nullptr) return;
  const auto listed = [menu](const std::unique_ptr<C_PopupMenu>& m) { return m.get() == menu; };
  // Adding a listed pointer again must do nothing, since a second unique_ptr to it would delete
  // the menu twice.
  if (std::any_of(menus_.begin(), menus_.end(), listed)) return;
  // The menus are read once at start-up, before the texts their items name, and again with the
  // main screen: a menu read again replaces the one of its ID, which look-ups would find first.
  for (auto& old : menus_) {
    if (old->GetID() != menu->GetID()) continue;
    if (old.get() == open_) CloseMenu();
    old->Cleanup();
    old.reset(menu);
    return;
  }
  menus_.emplace_back(menu);
}

C_PopupMenu* C_PopupManager::FindMenu(int32_t id) const {
  for (const auto& menu : menus_) {
    if (menu->GetID() == id) return menu.get();
  }
  return nullptr;
}

// A menu can lose its window without CloseMenu, through its own CloseWindow. Until this runs,
// GetOpenMenu may still return such a menu.
int C_PopupManager::IsOpen() {
  if (open_ == nullptr) return 0;
  if (open_->GetMenuWindow() != nullptr) return 1;
  open_ = nullptr;
  control_ = nullptr;
  return 0;
}

void C_PopupManager::CloseMenu() {
  if (open_ == nullptr) return;
  C_PopupMenu* menu = open_;
  // Cleared before the windows close, so a call back into the manager during the closing finds no
  // open menu.
  open_ = nullptr;
  control_ = nullptr;
  menu->CloseSubMenus();
  menu->CloseWindow();
}

int C_PopupManager::OpenMenu(int32_t id, int32_t x, int32_t y, C_Base* control) {
  if (id == 0) return 0;
  CloseMenu();
  C_PopupMenu* menu = FindMenu(id);
  if (menu == nullptr) return 0;
  open_ = menu;
  reason_ = kForControl;
  control_ = control;
  // The callback runs before OpenAt measures the menu, so items it shows, hides or relabels count
  // in the window's size.
  if (menu->GetOpenCallback() != nullptr) menu->GetOpenCallback()(menu, control);
  // A fixed place counts only when both coordinates are nonzero. The offsets are taken off it as
  // well: fixed at 100, 80 the menu opens at 80, 75, while x_ and y_ keep 100 and 80.
  if (menu->GetFixedX() != 0 && menu->GetFixedY() != 0) {
    x = menu->GetFixedX();
    y = menu->GetFixedY();
  }
  menu->OpenAt(x - kOpenOffsetX, y - kOpenOffsetY, C_TYPE_RIGHT);
  x_ = static_cast<int16_t>(x);
  y_ = static_cast<int16_t>(y);
  return 1;
}

bool C_PopupManager::OpenFor(int32_t menuID, C_Window*, int32_t x, int32_t y, int16_t client) {
  C_PopupMenu* menu = menuID != 0 ? FindMenu(menuID) : nullptr;
  if (menu == nullptr) return false;
  open_ = menu;
  reason_ = kForWindow;
  client_ = client;
  control_ = nullptr;
  menu->OpenAt(x - kOpenOffsetX, y - kOpenOffsetY, C_TYPE_RIGHT);
  x_ = static_cast<int16_t>(x);
  y_ = static_cast<int16_t>(y);
  return true;
}

int C_PopupManager::OpenWindowMenu(C_Window* window, int32_t x, int32_t y) {
  if (window == nullptr || window->IsPopup()) return 0;
  CloseMenu();
  // Client rectangles are relative to the window, so the screen point is converted before the
  // test.
  const int32_t px = x - window->GetX(), py = y - window->GetY();
  for (int32_t n = 0; n < C_Window::WIN_MAX_CLIENTS; ++n) {
    const platform::Rect* area = window->ClientRect(n);
    if (area == nullptr || px < area->left || px >= area->right || py < area->top || py >= area->bottom) continue;
    if ((window->GetClientFlags(n) & C_BIT_ENABLED) == 0) continue;
    // An area without a menu does not end the search: a later area under the point, or at last the
    // window's own menu with client -1, can still open.
    if (OpenFor(window->GetClientMenu(n), window, x, y, static_cast<int16_t>(n))) return 1;
  }
  return OpenFor(window->GetMenu(), window, x, y, -1) ? 1 : 0;
}
