#pragma once
// The base of every object a menu window holds: identity (ID, group, cluster), the C_BIT_ flags,
// the class code and the behaviour sub-type (a C_TYPE_ value), the rectangle (relative to the
// origin of its client area, or to the window with C_BIT_ABSOLUTE), the client-area index, the
// ready flag, user data and the parent window.
//
// Every class has the same 62 virtual operations in the same order; windows, the handler and the
// script parser drive every object through them. What C_Base does is the default; C_Control and
// the control classes replace what they need. Nothing here takes a lock: Draw runs on the output
// thread with the handler's lock held, input on the main thread, and class setters that change
// what a shown control draws take their window's lock (C_Window::EnterCritical).
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/Rect.h"

class C_Base;
class C_Handler;
class C_Hash;
class C_Window;
struct C_DragInfo;
struct SOUND_RES;
struct UISurface;

// A control's only notification to the program: (control ID, a C_TYPE_ event, the control).
using C_CallbackFunction = void (*)(int32_t id, int16_t event, C_Base* control);

class C_Base {
 public:
  C_Base();
  virtual ~C_Base();
  C_Base(const C_Base&) = delete;
  C_Base& operator=(const C_Base&) = delete;

  virtual void SetFlags(uint32_t flags);
  virtual void SetFlagBitOn(uint32_t bits);
  virtual void SetFlagBitOff(uint32_t bits);
  virtual void SetX(int32_t x);
  virtual void SetY(int32_t y);
  virtual void SetW(int32_t w);
  virtual void SetH(int32_t h);
  virtual void SetXY(int32_t x, int32_t y);
  virtual void SetWH(int32_t w, int32_t h);
  virtual void SetXYWH(int32_t x, int32_t y, int32_t w, int32_t h);
  virtual void SetRelX(int32_t) {}
  virtual void SetRelY(int32_t) {}
  virtual void SetRelXY(int32_t, int32_t) {}
  virtual void SetState(int16_t) {}
  virtual void SetHotKey(uint16_t) {}
  virtual void SetMenu(int32_t) {}
  virtual void SetFont(int32_t) {}
  // 1 when the sound was found and set.
  virtual int SetSound(int32_t, int16_t) { return 0; }
  virtual void SetCursorID(int32_t) {}
  virtual void SetDragCursorID(int32_t) {}
  virtual void SetHelpText(int32_t) {}
  virtual void SetMouseOver(int16_t) {}
  virtual void SetOverColor(uint32_t) {}
  virtual void SetOverPerc(int16_t) {}
  virtual void SetCallback(C_CallbackFunction) {}
  virtual int32_t GetRelX() const { return 0; }
  virtual int32_t GetRelY() const { return 0; }
  virtual int16_t GetState() const { return 0; }
  virtual uint16_t GetHotKey() const { return 0; }
  virtual int32_t GetMenu() const { return 0; }
  virtual int32_t GetFont() const { return 0; }
  virtual int32_t GetHelpText() const { return 0; }
  virtual const char* GetHelpString() const { return nullptr; }
  virtual SOUND_RES* GetSound(int16_t) const { return nullptr; }
  virtual int16_t GetMouseOver() const { return 0; }
  virtual int32_t GetCursorID() const { return 0; }
  virtual int32_t GetDragCursorID() const { return 0; }
  virtual C_CallbackFunction GetCallback() const { return nullptr; }
  virtual int IsBase() const { return 1; }
  virtual int IsControl() const { return 0; }
  // Asks the window to redraw the object's area.
  virtual void Refresh() {}
  // Draws the part inside the clip rectangle (window coordinates).
  virtual void Draw(UISurface*, const platform::Rect*) {}
  virtual void DrawMouseOver(UISurface*, const platform::Rect*) {}
  // Called once the window holds the object, so it can size itself for the window.
  virtual void SetParent(C_Window*) {}
  // Frees what the object owns; the destructor follows.
  virtual void Cleanup() {}
  // For C_BIT_TIMER objects, every control-thread tick: 1 when the object changed.
  virtual int TimerUpdate() { return 0; }
  virtual void Activate() {}
  virtual void Deactivate() {}
  // The ID of what lies under the point (client coordinates), 0 for nothing.
  virtual int32_t FindHotSpot(int32_t, int32_t) { return 0; }
  virtual int ProcessKey(uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }
  virtual int Process(int32_t, int16_t) { return 0; }
  virtual int CloseWindow() { return 0; }
  virtual int MouseOver(int32_t, int32_t, C_Base*) { return 0; }
  virtual C_Base* GetHitControl() { return this; }
  virtual int Dragable(int32_t) { return 0; }
  virtual void GetItemXY(int32_t, int32_t*, int32_t*) {}
  virtual int Drag(C_DragInfo*, int32_t, int32_t, C_Window*) { return 0; }
  virtual int Drop(C_DragInfo*, int32_t, int32_t, C_Window*) { return 0; }
  virtual int16_t FindKeyword(const char*) { return -1; }
  virtual void ApplyKeyword(int16_t, const int32_t*, const char*, C_Handler*) {}
  virtual void Reserved(void*, void*) {}

  // User data under an index: a number (kind 1), a pointer the object does not own (kind 2) or
  // one it owns and deletes when the index is set again or the object goes (kind 3). Negative
  // indexes hold nothing (an owned pointer given for one is deleted at once).
  int32_t SetUserNumber(int32_t index, int32_t number);
  void SetUserPtr(int32_t index, void* pointer);
  template <typename T>
  void SetUserCleanupPtr(int32_t index, T* pointer) {
    SetUserCleanupPtr(index, pointer, [](void* owned) { delete static_cast<T*>(owned); });
  }
  void SetUserCleanupPtr(int32_t index, void* pointer, void (*deleter)(void*));
  // The number of a kind-1 entry, else 0; the pointer of a kind-2 or kind-3 entry, else null.
  int32_t GetUserNumber(int32_t index) const;
  void* GetUserPtr(int32_t index) const;

  // The simple controls' set-up: the class's default flags (SetFlags), the ID and the sub-type;
  // ready.
  void SetupSimple(int32_t id, int16_t type);
  uint32_t GetDefaultFlags() const { return defaultFlags_; }

  int32_t GetID() const { return id_; }
  void SetID(int32_t id) { id_ = id; }
  int32_t GetGroup() const { return group_; }
  void SetGroup(int32_t group) { group_ = group; }
  int32_t GetCluster() const { return cluster_; }
  void SetCluster(int32_t cluster) { cluster_ = cluster; }
  uint32_t GetFlags() const { return flags_.load(std::memory_order_relaxed); }
  uint16_t GetClassCode() const { return classCode_; }
  int16_t GetType() const { return type_; }
  void SetType(int16_t type) { type_ = type; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetW() const { return w_; }
  int32_t GetH() const { return h_; }
  int16_t GetClient() const { return client_; }
  void SetClient(int16_t client) { client_ = client; }
  int16_t GetReady() const { return ready_; }
  void SetReady(int16_t ready) { ready_ = ready; }
  bool HelpChanged() const { return helpChanged_ != 0; }
  void SetHelpChanged(bool changed) { helpChanged_ = changed ? 1 : 0; }
  C_Window* GetParent() const { return parent_; }
  // The window that holds the object (before SetParent is called).
  void SetParentWindow(C_Window* window) { parent_ = window; }

 protected:
  void SetClassCode(uint16_t code) { classCode_ = code; }
  void SetDefaultFlags(uint32_t flags) { defaultFlags_ = flags; }
  // Marks the object's rectangle, grown by `grow` to the right and below, dirty in its window
  // (with its flags and client area); nothing outside a window.
  void MarkRectDirty(int32_t grow = 0) const;

 private:
  struct UserData;
  UserData* FindUserData(int32_t index) const;
  UserData* UserDataFor(int32_t index);

  int32_t id_ = 0;
  int32_t group_ = 0;
  int32_t cluster_ = 0;
  // Changed under the shown window's lock (the output thread changes a button's while drawing it);
  // read on any thread without it, by the input's hit tests among others.
  std::atomic<uint32_t> flags_{0};
  uint16_t classCode_ = 0;
  uint32_t defaultFlags_ = 0;
  int16_t type_ = 0;
  int32_t x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  int16_t client_ = 0;
  int16_t ready_ = 0;
  std::unique_ptr<C_Hash> userData_;
  uint8_t helpChanged_ = 0;
  C_Window* parent_ = nullptr;
};
