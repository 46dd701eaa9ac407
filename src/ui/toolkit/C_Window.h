#pragma once
// One menu window: a rectangle on the menu screen holding a list of controls (drawing order and
// hit order: the last hit wins), up to eight client areas that can scroll, the pending update
// rectangles, the keyboard focus and the hot keys.
//
// Coordinates: a control's rectangle is relative to the origin of its client area (client
// coordinates plus the origin give window coordinates), or to the window with C_BIT_ABSOLUTE;
// window coordinates plus the window's position give screen (back-surface) coordinates. Every
// drawing primitive clips to its client area (or the window) and to the surface, so nothing is
// drawn outside the window or the surface whatever a caller passes; client-area indexes outside
// 0 to 7 draw, hit and scroll nothing.
//
// Locking: while the window is shown it holds the handler's lock, and every change to it (geometry,
// controls, update rectangles, timers) takes that lock through EnterCritical, so the output thread
// never draws a half-changed window. A hidden window is changed without a lock; it is not drawn.
// A window still listed with a handler when it is destroyed is first removed from it.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/Rect.h"
#include "ui/resources/C_Hash.h"

class C_Base;
class C_Handler;
class C_ScrollBar;
struct C_DragInfo;
struct NamedCriticalSection;
struct UISurface;

class C_Window {
 public:
  static constexpr int WIN_MAX_CLIENTS = 8;
  static constexpr int WIN_MAX_RECTS = 200;
  // The control that shows the window's active state (1 active, 0 inactive).
  static constexpr int32_t kActiveStateControl = 67676767;
  // The answer of FindHotSpot that lets a click pass through to the controls below.
  static constexpr int32_t kPassThrough = 5553000;

  // (key, character, shift state, repeat) -> non-zero when the hook took the key.
  using KeyHook = int (*)(uint32_t key, uint32_t character, uint32_t shiftState, uint32_t repeat);
  using MoveCallback = void (*)(C_Window* window);

  struct ControlEntry {
    C_Base* control = nullptr;
    ControlEntry* prev = nullptr;
    ControlEntry* next = nullptr;
  };

  C_Window();
  ~C_Window();
  C_Window(const C_Window&) = delete;
  C_Window& operator=(const C_Window&) = delete;

  // ---- Set-up and script keywords (C_Window.cpp) ----
  void Setup(int32_t id, int16_t type, int32_t w, int32_t h);
  static int16_t FindKeyword(const char* text);
  // The values are 12 signed 32-bit parameters; 16-bit fields take their low 16 bits.
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler);
  // Frees the controls it owns (C_BIT_REMOVE) unless the window has C_BIT_NOCLEANUP, every entry
  // and the ID table.
  void Cleanup();

  // ---- Geometry (C_Window.cpp) ----
  void SetX(int32_t x);
  void SetY(int32_t y);
  void SetW(int32_t w);
  void SetH(int32_t h);
  void SetXY(int32_t x, int32_t y);
  void SetRanges(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t minW, int32_t minH);
  void SetClientArea(int32_t x, int32_t y, int32_t w, int32_t h, int32_t n);
  void SetVirtualArea(int32_t x, int32_t y, int32_t w, int32_t h, int32_t n);
  void SetClientScrollY(int32_t position, int32_t n);
  // The scroll origin of area n (window coordinates where its content origin lies).
  void SetClientOriginX(int32_t n, int32_t x);
  void SetClientOriginY(int32_t n, int32_t y);
  void Minimize();
  void Maximize();
  // The size toggle: maximised windows are minimised, others maximised.
  void Reduce();
  int Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* under);
  void SetMoveCallback(MoveCallback callback) { moveCallback_ = callback; }

  // ---- Controls (C_WindowControls.cpp) ----
  // Appends the control; a control whose positive ID the window holds already is refused
  // ("Duplicate control ID %d" in the log) and deleted. False when refused.
  bool AddControl(C_Base* control);
  bool AddControlTop(C_Base* control);
  bool AddScrollBar(C_ScrollBar* bar);
  void RemoveControl(int32_t id);
  ControlEntry* RemoveControlEntry(ControlEntry* entry);
  // Unlinks the control, then deletes it.
  void UnlinkControl(C_Base* control);
  C_Base* FindControl(int32_t id);
  ControlEntry* FindControlEntry(C_Base* control);
  ControlEntry* GetControlList() const { return controls_; }

  void ShowGroup(int32_t group);
  void HideGroup(int32_t group);
  void ShowCluster(int32_t cluster);
  void HideCluster(int32_t cluster);
  void ClearClusterHidden(int32_t cluster);
  void SetClusterHidden(int32_t cluster);
  void SetClusterState(int32_t cluster, int16_t state);
  void ClearClusterState(int32_t cluster);
  void SetGroupState(int32_t group, int16_t state);

  // Runs TimerUpdate on every C_BIT_TIMER control; non-zero when any changed.
  int CheckTimers();
  void RefreshTimers();

  // ---- Hit testing, focus and keys (C_WindowInput.cpp) ----
  C_Base* GetControlAt(int32_t x, int32_t y, int32_t* id, bool firstOnly);
  C_Base* MouseOverControl(int32_t x, int32_t y, C_Base* previous);
  // The first client area from `first` that is not the whole window and strictly holds the
  // screen point; -1 when none.
  int32_t GetClientAt(int32_t x, int32_t y, int32_t first) const;
  C_ScrollBar* GetClientScrollBar(int32_t n) const;
  int IsVisibleY(int32_t top, int32_t bottom, int32_t n) const;

  void SetControl(int32_t id);
  void DeactivateCurrentControl();
  void ForgetControl(C_Base* control);
  void SetNextControl();
  void SetPrevControl();
  C_Base* GetFocusControl() const { return focus_; }
  void Activate();
  void Deactivate();
  int ProcessKey(uint32_t key, uint32_t character, uint32_t shiftState, uint32_t repeat);
  int CheckHotKeys(uint32_t scan, uint32_t character, uint32_t shiftState, uint32_t repeat);
  int GetInsertMode() const;
  void SetKeyHook(KeyHook hook) { keyHook_ = hook; }

  // ---- Update rectangles (C_WindowRects.cpp) ----
  // Marks a rectangle dirty: in client coordinates of area n (the origin added, clipped to the
  // client rectangle), or with C_BIT_ABSOLUTE in window coordinates (clipped to the window).
  // Nothing happens while the window is not listed with a handler.
  void SetUpdateRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t flags, int32_t n);
  // 1 when something was stored, 0 when nothing was left, -1 when every slot is handed out.
  int InsertUpdateRect(platform::Rect rect);
  void SubtractUpdateRect(const platform::Rect& rect);
  void RemoveUpdateRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void RefreshWindow();
  void RefreshClient(int32_t n);
  // The pending rectangles (window coordinates).
  int PendingRectCount() const;
  template <typename F>
  void ForEachPendingRect(F&& f) const {
    for (int i = 0; i < rectsHanded_; ++i) {
      if (rectUsed_[static_cast<size_t>(i)]) f(rects_[static_cast<size_t>(i)]);
    }
  }
  // Drops every pending rectangle and clears the update flags.
  void ClearUpdates();

  // Every control draws itself once per pending rectangle.
  void Draw(UISurface* surface);

  // ---- Client areas (C_WindowControls.cpp) ----
  void ScanClientArea(int32_t n);
  void ScanClientAreas();
  void RefreshScrollBars(int32_t n);
  void SetVerticalScroll(int32_t n, int32_t offset);

  // ---- Drawing primitives (C_WindowDraw.cpp, C_WindowLines.cpp) ----
  // Rectangles are client-relative unless flags hold C_BIT_ABSOLUTE; the window's position is
  // added to reach the surface. `clip` is in window coordinates (normally the rectangle being
  // drawn). Colours are 0x00BBGGRR; percentages 0 to 200.
  static void FillSurfaceRect(UISurface* surface, uint16_t value, const platform::Rect& rect);
  void BlitFill(UISurface* surface, uint32_t colour, const platform::Rect& rect, uint32_t flags, int32_t n);
  void FillRect(UISurface* surface, uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t flags,
                int32_t n, const platform::Rect* clip);
  void DrawHLine(UISurface* surface, uint32_t colour, int32_t x, int32_t y, int32_t length, uint32_t flags,
                 int32_t n, const platform::Rect* clip);
  void DrawVLine(UISurface* surface, uint32_t colour, int32_t x, int32_t y, int32_t length, uint32_t flags,
                 int32_t n, const platform::Rect* clip);
  void BlitShadedFill(UISurface* surface, uint32_t colour, int32_t percent, const platform::Rect& rect,
                      uint32_t flags, int32_t n);
  void BlitTranslucent(UISurface* surface, uint32_t colour, int32_t percent, const platform::Rect& rect,
                       uint32_t flags, int32_t n);
  void BlitTranslucentSoft(UISurface* surface, uint32_t colour, int32_t percent, const platform::Rect& rect,
                           uint32_t flags, int32_t n);
  // A square pattern of size x size signed brightness offsets, tiled in window coordinates (row
  // and column each taken with the mask size - 1).
  void BlitPatternFill(UISurface* surface, uint32_t colour, int32_t percent, int32_t size, const int8_t* pattern,
                       const platform::Rect& rect, uint32_t flags, int32_t n);
  void DrawLine(UISurface* surface, uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t flags,
                int32_t n, const platform::Rect* clip);
  void DrawCircle(UISurface* surface, uint32_t colour, int32_t x, int32_t y, float radius, uint32_t flags, int32_t n,
                  const platform::Rect* clip);
  // A line in surface coordinates, both ends included, clipped to `clip` (surface coordinates).
  static void DrawRawLine(UISurface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          const platform::Rect& clip, uint16_t value);
  static bool LineBoxTest(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const platform::Rect& box);

  // ---- Locking ----
  // The handler's lock, taken, while the window is shown; null otherwise.
  NamedCriticalSection* EnterCritical();
  static void LeaveCritical(NamedCriticalSection* lock);
  // Given and taken back by the handler when it shows and hides the window.
  void SetCritical(NamedCriticalSection* lock) { critical_.store(lock); }

  void InitColorInfo();

  // ---- Fields ----
  int32_t GetID() const { return id_; }
  uint32_t GetFlags() const { return flags_; }
  void SetFlags(uint32_t flags) { flags_ = flags; }
  void SetFlagBitOn(uint32_t bits) { flags_ |= bits; }
  void SetFlagBitOff(uint32_t bits) { flags_ &= ~bits; }
  int32_t GetSection() const { return section_; }
  void SetSection(int32_t section) { section_ = section; }
  int32_t GetGroup() const { return group_; }
  void SetGroup(int32_t group) { group_ = group; }
  int32_t GetMenu() const { return menuID_; }
  int32_t GetClientMenu(int32_t n) const;
  uint32_t GetClientFlags(int32_t n) const;
  void SetClientFlags(int32_t n, uint32_t flags);
  int32_t GetCursorID() const { return cursorID_; }
  bool IsPopup() const { return popup_; }
  void SetPopup(bool popup) { popup_ = popup; }
  uint32_t GetUpdateFlags() const { return updateFlags_; }
  void SetUpdateFlagBits(uint32_t bits) { updateFlags_ |= bits; }
  int32_t GetFont() const { return fontID_; }
  int16_t GetType() const { return type_; }
  int16_t GetDepth() const { return depth_; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetW() const { return w_; }
  int32_t GetH() const { return h_; }
  int32_t GetDragHeight() const { return dragHeight_; }
  platform::Rect ScreenRect() const { return {x_, y_, x_ + w_, y_ + h_}; }
  const platform::Rect& WindowRect() const { return windowRect_; }
  // Null for an index outside 0 to 7.
  const platform::Rect* ClientRect(int32_t n) const;
  int32_t ClientOriginX(int32_t n) const;
  int32_t ClientOriginY(int32_t n) const;
  C_Base* GetOwner() const { return owner_; }
  void SetOwner(C_Base* owner) { owner_ = owner; }
  C_Handler* GetHandler() const { return handler_; }
  void SetHandler(C_Handler* handler) { handler_ = handler; }

  // Update flag bits.
  static constexpr uint32_t kDirty = 0x1;
  static constexpr uint32_t kNewlyShown = 0x2;
  static constexpr uint32_t kPending = 0x10000000;

 private:
  struct ClientArea {
    platform::Rect rect;
    int32_t originX = 0, originY = 0;
    int32_t virtualW = 0, virtualH = 0;
    int32_t menuID = 0;
    uint32_t flags = 0;
    C_ScrollBar* vertical = nullptr;
    C_ScrollBar* horizontal = nullptr;
  };

  static bool ValidClient(int32_t n) { return n >= 0 && n < WIN_MAX_CLIENTS; }
  int MaxSurfaceWidth() const;
  int MaxSurfaceHeight() const;
  // The window-coordinate rectangle of a drawing request: client-relative (origin added, clipped
  // to the client rectangle and the window) or absolute (clipped to the window). False when
  // nothing is left.
  bool ToWindowRect(const platform::Rect& rect, uint32_t flags, int32_t n, platform::Rect& out) const;
  // Window to surface coordinates, clipped to the surface.
  bool ToSurfaceRect(const UISurface* surface, const platform::Rect& windowRect, platform::Rect& out) const;
  // The clip rectangle of line drawing in surface coordinates.
  bool LineClip(const UISurface* surface, uint32_t flags, int32_t n, const platform::Rect* clip,
                platform::Rect& out) const;

  void AddUpdateRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void ResetUpdatesToWindow();
  bool SubtractOnce(const platform::Rect& rect);
  void SetClusterFlag(int32_t cluster, bool invisible);
  void ShowBy(bool byGroup, int32_t number, bool show);
  void SetAreaVirtualSize(C_Base* control);
  void Adopt(ControlEntry* entry, bool refresh);
  void ScanAreaAxis(ClientArea& area, C_ScrollBar* bar, bool horizontal);
  ControlEntry* NextSelectable(ControlEntry* from, bool forwards) const;
  void Unlink(ControlEntry* entry);

  int32_t id_ = 0;
  uint32_t flags_ = 0;
  int32_t section_ = 0;
  int32_t group_ = 0;
  uint32_t defaultFlags_;
  int32_t menuID_ = 0;
  int32_t cursorID_ = 0;
  bool popup_ = false;
  uint32_t updateFlags_ = 0;
  int32_t fontID_ = 1;
  platform::Rect windowRect_;
  int16_t type_ = 0;
  int16_t depth_ = 10;
  int16_t x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  int16_t minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  int16_t minW_ = 0, minH_ = 0, maxW_ = 0, maxH_ = 0;
  int16_t dragHeight_ = 0;
  uint16_t redMask_ = 0, redShift_ = 0, redMax_ = 0;
  uint16_t greenMask_ = 0, greenShift_ = 0, greenMax_ = 0;
  uint16_t blueMask_ = 0, blueShift_ = 0, blueMax_ = 0;
  std::array<ClientArea, WIN_MAX_CLIENTS> clients_;
  int32_t setupW_ = 0, setupH_ = 0;

  std::array<platform::Rect, WIN_MAX_RECTS> rects_;
  std::array<bool, WIN_MAX_RECTS> rectUsed_{};
  int rectsHanded_ = 0;

  C_Base* owner_ = nullptr;
  C_Hash idHash_;
  ControlEntry* controls_ = nullptr;
  ControlEntry* lastControl_ = nullptr;
  C_Base* focus_ = nullptr;
  MoveCallback moveCallback_ = nullptr;
  std::atomic<NamedCriticalSection*> critical_{nullptr};
  KeyHook keyHook_ = nullptr;
  C_Handler* handler_ = nullptr;
};

// One C_Window lock held for a scope (nothing while the window is hidden).
class C_WindowLock {
 public:
  explicit C_WindowLock(C_Window* window) : lock_(window->EnterCritical()) {}
  ~C_WindowLock() { C_Window::LeaveCritical(lock_); }
  C_WindowLock(const C_WindowLock&) = delete;
  C_WindowLock& operator=(const C_WindowLock&) = delete;

 private:
  NamedCriticalSection* lock_;
};

// The lock of the window that holds a control, while the window is shown; nothing before the
// control is in a window or while the window is hidden.
class OwnerLock {
 public:
  explicit OwnerLock(const C_Base* owner);
  ~OwnerLock() { C_Window::LeaveCritical(lock_); }
  OwnerLock(const OwnerLock&) = delete;
  OwnerLock& operator=(const OwnerLock&) = delete;

 private:
  NamedCriticalSection* lock_;
};

// ClipToArea(source, destination, clip): each edge of the destination outside the clip is moved
// onto it and the same edge of the source by the same amount; true when something is left.
bool ClipToArea(platform::Rect* source, platform::Rect* destination, const platform::Rect& clip);
// Clips a line's ends into the rectangle (right and bottom outside); true when both ends then lie
// inside.
bool UI_ClipLine(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2, const platform::Rect& rect);
