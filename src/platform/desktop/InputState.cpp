/*
 * The modifier, lock and left-button flags live packed in one atomic word, and the menu cursors in
 * a table behind a mutex. The single setters replace just their own bits, while SetInputState
 * replaces the whole word with the state a message carried. Cursor pixels are kept when set and
 * become an SDL cursor only when shown with video running, so the table also works without a
 * display. The scan code lookup uses constant tables and touches no shared state.
 */
#include "platform/desktop/InputState.h"

#include <SDL.h>

#include <atomic>
#include <map>
#include <mutex>

namespace platform {
namespace {

constexpr uint32_t kCaps = 0x100, kNum = 0x200, kLeft = 0x400, kModifiers = 7;
std::atomic<uint32_t> gState{0};

// The exchange succeeds only if the word still equals `old`; otherwise it reloads `old` and the
// new value is worked out again, so a concurrent change to other bits is not lost. With old 0x105,
// mask 7 and bits 2 the result is 0x102.
void SetBits(uint32_t mask, uint32_t bits) {
  uint32_t old = gState.load();
  while (!gState.compare_exchange_weak(old, (old & ~mask) | (bits & mask))) {
  }
}

constexpr uint32_t kDoubleClickTime = 500;
constexpr int kWheelScrollLines = 3;

struct CursorEntry {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0, hotX = 0, hotY = 0;
  SDL_Cursor* cursor = nullptr;  // made when first shown with video up
};

struct CursorTable {
  std::mutex mutex;
  std::map<int32_t, CursorEntry> entries;
  int32_t shown = 0;
};

CursorTable& Cursors() {
  static CursorTable* const table = new CursorTable();  // never destroyed: cursors outlive statics
  return *table;
}

// The caller holds the table's mutex. A null result is not remembered as a failure, so the next
// show tries again.
SDL_Cursor* MakeCursor(CursorEntry& entry) {
  if (entry.cursor != nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0 || entry.pixels.empty()) return entry.cursor;
  // The surface borrows the entry's pixels instead of copying them, so they must stay in place
  // until it is freed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(entry.pixels.data(), entry.width, entry.height, 32,
                                                            entry.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  entry.cursor = SDL_CreateColorCursor(surface, entry.hotX, entry.hotY);
  SDL_FreeSurface(surface);
  return entry.cursor;
}

// Set-1 scan code -> virtual key, the keys without a character or letter of their own.
struct KeyName {
  uint8_t scan;
  uint8_t vk;
};
constexpr KeyName kVirtualKeys[] = {
    {1, 0x1b},    {14, 0x08},   {15, 0x09},   {28, 0x0d},   {29, 0x11},   {42, 0x10},   {54, 0x10},
    {56, 0x12},   {57, 0x20},   {58, 0x14},   {69, 0x90},   {70, 0x91},   {12, 0xbd},   {13, 0xbb},
    {26, 0xdb},   {27, 0xdd},   {39, 0xba},   {40, 0xde},   {41, 0xc0},   {43, 0xdc},   {51, 0xbc},
    {52, 0xbe},   {53, 0xbf},   {55, 0x6a},   {74, 0x6d},   {78, 0x6b},   {83, 0x6e},   {71, 0x67},
    {72, 0x68},   {73, 0x69},   {75, 0x64},   {76, 0x65},   {77, 0x66},   {79, 0x61},   {80, 0x62},
    {81, 0x63},   {82, 0x60},   {87, 0x7a},   {88, 0x7b},   {156, 0x0d},  {157, 0x11},  {181, 0x6f},
    {183, 0x2c},  {184, 0x12},  {197, 0x13},  {199, 0x24},  {200, 0x26},  {201, 0x21},  {203, 0x25},
    {205, 0x27},  {207, 0x23},  {208, 0x28},  {209, 0x22},  {210, 0x2d},  {211, 0x2e},  {219, 0x5b},
    {220, 0x5c},  {221, 0x5d},
};
// The zeros fill scan codes without a letter, which fall through to kVirtualKeys. 'A' is at index
// 14, so scan code 30 finds it.
constexpr char kLetterRows[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";  // from scan 16

}  // namespace

uint32_t GetModifierState() { return gState.load() & kModifiers; }
bool IsCapsLockOn() { return (gState.load() & kCaps) != 0; }
bool IsNumLockOn() { return (gState.load() & kNum) != 0; }
bool IsLeftButtonDown() { return (gState.load() & kLeft) != 0; }
void SetModifierState(uint32_t modifiers) { SetBits(kModifiers, modifiers); }
void SetLockState(bool capsLock, bool numLock) { SetBits(kCaps | kNum, (capsLock ? kCaps : 0) | (numLock ? kNum : 0)); }
void SetLeftButtonDown(bool down) { SetBits(kLeft, down ? kLeft : 0); }
uint32_t GetInputState() { return gState.load(); }
void SetInputState(uint32_t packed) {
  // The marker has all bits set; storing it would turn every key, lock and button on.
  if (packed != kNoInputState) gState.store(packed & (kModifiers | kCaps | kNum | kLeft));
}

uint32_t GetDoubleClickTime() { return kDoubleClickTime; }
int GetSystemWheelScrollLines() { return kWheelScrollLines; }

uint32_t VirtualKeyOfScanCode(uint8_t scanCode) {
  // Scan code 2 gives '1' and 10 gives '9'; the 0 key follows the 9, so it needs its own case.
  if (scanCode >= 2 && scanCode <= 10) return '1' + (scanCode - 2);
  if (scanCode == 11) return '0';
  if (scanCode >= 16 && scanCode <= 50 && kLetterRows[scanCode - 16] != 0) {
    return static_cast<uint8_t>(kLetterRows[scanCode - 16]);
  }
  // Scan code 68 gives 0x79; F11 and F12 do not continue this run and come from the table.
  if (scanCode >= 59 && scanCode <= 68) return 0x70 + (scanCode - 59);  // F1 to F10
  for (const KeyName& key : kVirtualKeys) {
    if (key.scan == scanCode) return key.vk;
  }
  return 0;
}

void SetMenuCursor(int32_t id, const std::vector<uint32_t>& pixels, int width, int height, int hotX, int hotY) {
  // Multiplying as size_t avoids int overflow, and the match keeps SDL from reading past the
  // pixels.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return;
  std::lock_guard lock(Cursors().mutex);
  CursorEntry& entry = Cursors().entries[id];
  // Replacing the entry would otherwise leak the old SDL cursor. The new picture appears at the
  // next ShowMenuCursor for this ID.
  if (entry.cursor != nullptr) SDL_FreeCursor(entry.cursor);
  entry = CursorEntry{pixels, width, height, hotX, hotY, nullptr};
}

bool ShowMenuCursor(int32_t id) {
  std::lock_guard lock(Cursors().mutex);
  auto found = Cursors().entries.find(id);
  if (found == Cursors().entries.end()) return false;
  if (SDL_Cursor* cursor = MakeCursor(found->second)) SDL_SetCursor(cursor);
  // Recorded even when no SDL cursor could be made, so without video the last known ID is still
  // reported.
  Cursors().shown = id;
  return true;
}

int32_t GetShownMenuCursor() {
  std::lock_guard lock(Cursors().mutex);
  return Cursors().shown;
}

void ClearMenuCursors() {
  std::lock_guard lock(Cursors().mutex);
  for (auto& [id, entry] : Cursors().entries) {
    if (entry.cursor != nullptr) SDL_FreeCursor(entry.cursor);
  }
  Cursors().entries.clear();
  Cursors().shown = 0;
}

}  // namespace platform
