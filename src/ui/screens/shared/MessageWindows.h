#pragma once
// The menus' ready-made message windows and the text helpers they share. The windows come from
// the menu scripts; the code only fills and shows them:
//   19500  message window: title text 5062, close button 80001, OK 19501, cancel 19502; the
//          message is added by code, word-wrapped, into client area 1;
//   19550  two-button (yes/no) window: title text 5062, OK 19501, cancel 19502.
// A button callback closes its window itself (CloseParentWindowCB hides the pressed control's
// window). Controls made by code carry DynamicControlTag under user number 7 so that
// DeleteDynamicControls can remove them again. Main thread only, inside menu callbacks.
#include <cstdint>

#include "ui/toolkit/C_Base.h"

class C_Text;
class C_Window;

inline constexpr int32_t DynamicControlTag = 5551212;
inline constexpr int32_t kDynamicTagIndex = 7;
inline constexpr int32_t kMessageWindowID = 19500;
inline constexpr int32_t kTwoButtonWindowID = 19550;

// The message window with the title text, the text and the buttons whose callbacks are given (a
// null callback disables and hides its button). Null when the text is null or window 19500 is
// missing.
C_Window* UIMessageWindow(int32_t titleID, const char* text, C_CallbackFunction okCB, C_CallbackFunction cancelCB);
// The same with the text from the string table; null when there is no string table.
C_Window* UIMessageWindowById(int32_t titleID, int32_t textID, C_CallbackFunction okCB, C_CallbackFunction cancelCB);
// The message window asking to confirm (text 248).
C_Window* UIConfirmMessage(int32_t titleID, C_CallbackFunction okCB, C_CallbackFunction cancelCB);
// Window 19550: a null callback disables its button, which stays visible. Null when the window is
// missing.
C_Window* UITwoButtonWindow(int32_t titleID, C_CallbackFunction okCB, C_CallbackFunction cancelCB);
// A button callback: on a release hides the pressed control's window.
void CloseParentWindowCB(int32_t id, int16_t event, C_Base* control);

// Removes every control of the window tagged DynamicControlTag.
void DeleteDynamicControls(C_Window* window);
// Adds a word-wrapped text from (x, y) up to the right edge, in client area `client`, into the
// given text control or into a new tagged one. Advances x and y past the text: after a one-line
// text x moves by its width; after a wrapped text y points at its last line and x moves by the
// control's width. 0 when the window or the text is null.
int AddWrappedText(C_Window* window, int16_t* x, int16_t* y, int16_t unused, int16_t right, uint32_t colour,
                   const char* text, int32_t client, C_Text* existing);
// Adds a tagged rule of the given width at (x, y) in the menus' colour (g_nUIColor); y moves past it.
void AddSeparatorLine(C_Window* window, int16_t* y, int16_t x, int16_t width, int32_t client);
