/*
 * Fills and shows two script-made windows, which are found by ID through gMainHandler and reused
 * for each message rather than built anew. Because a window keeps the state of its last use,
 * UIMessageWindow sets the title, close button, both buttons and text again before it shows the
 * window. Text and rules made here carry a tag in a user number, and DeleteDynamicControls goes by
 * that tag to clear the old message before AddWrappedText adds the next. Closing only hides a
 * window, so its contents stay until the next fill.
 */
#include "ui/screens/shared/MessageWindows.h"

#include <algorithm>
#include <cstring>

#include "app/ConfigVars.h"
#include "ui/controls/C_Box.h"
#include "ui/controls/C_Text.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/text/C_FontList.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kTitleText = 5062;
constexpr int32_t kCloseButton = 80001;
constexpr int32_t kOkButton = 19501;
constexpr int32_t kCancelButton = 19502;
// The title that shows the message window without its close button.
constexpr int32_t kTitleWithoutClose = 661;
constexpr int32_t kConfirmText = 248;
constexpr int32_t kMessageClient = 1;
constexpr uint32_t kMessageColour = 0xE0E0E0;
constexpr int32_t kMinimumWrapWidth = 50;

C_Window* FindWindow(int32_t id) { return gMainHandler != nullptr ? gMainHandler->FindWindow(id) : nullptr; }

// A missing control and one that is not a C_Text both end as null in the cast, and the title then
// stays as it was.
void SetTitle(C_Window* window, int32_t titleID) {
  if (auto* title = dynamic_cast<C_Text*>(window->FindControl(kTitleText))) title->SetTextID(titleID);
}

// A given callback enables the button and becomes its callback; a null one disables it, and
// hides it too when asked.
void SetButton(C_Window* window, int32_t id, C_CallbackFunction callback, bool hideWhenNone) {
  C_Base* button = window->FindControl(id);
  if (button == nullptr) return;
  if (callback != nullptr) {
    // Both flags are set back because an earlier message may have disabled and hidden this button
    // in the same window.
    button->SetFlagBitOn(C_BIT_ENABLED);
    button->SetFlagBitOff(C_BIT_INVISIBLE);
    button->SetCallback(callback);
  } else {
    button->SetFlagBitOff(C_BIT_ENABLED);
    if (hideWhenNone) button->SetFlagBitOn(C_BIT_INVISIBLE);
  }
  button->Refresh();
}

// Uses gMainHandler unchecked: the callers pass a window from FindWindow, which is non-null only
// when the handler exists.
void ShowInFront(C_Window* window) {
  gMainHandler->ShowWindow(window);
  gMainHandler->WindowToFront(window);
}

// Falls back to the whole window's width when the client area has no rectangle.
int32_t ClientWidth(const C_Window* window, int32_t client) {
  const platform::Rect* area = window->ClientRect(client);
  return area != nullptr ? area->Width() : window->GetW();
}

}  // namespace

C_Window* UIMessageWindow(int32_t titleID, const char* text, C_CallbackFunction okCB, C_CallbackFunction cancelCB) {
  // Checked before the window is touched, so a null text leaves the message on show unchanged.
  if (text == nullptr) return nullptr;
  C_Window* window = FindWindow(kMessageWindowID);
  if (window == nullptr) return nullptr;
  SetTitle(window, titleID);
  if (C_Base* close = window->FindControl(kCloseButton)) {
    if (titleID == kTitleWithoutClose) {
      close->SetFlagBitOn(C_BIT_INVISIBLE);
    } else {
      close->SetFlagBitOff(C_BIT_INVISIBLE);
    }
    close->Refresh();
  }
  SetButton(window, kCancelButton, cancelCB, true);
  SetButton(window, kOkButton, okCB, true);
  // The previous message must go before the new one is added, or both would lie at (0, 0) in the
  // client area.
  DeleteDynamicControls(window);
  int16_t x = 0, y = 0;
  AddWrappedText(window, &x, &y, 0, static_cast<int16_t>(ClientWidth(window, kMessageClient)), kMessageColour, text,
                 kMessageClient, nullptr);
  window->RefreshWindow();
  ShowInFront(window);
  return window;
}

C_Window* UIMessageWindowById(int32_t titleID, int32_t textID, C_CallbackFunction okCB, C_CallbackFunction cancelCB) {
  if (gStringTable == nullptr) return nullptr;
  // A null string needs no check here, as UIMessageWindow turns it down.
  return UIMessageWindow(titleID, gStringTable->GetString(textID), okCB, cancelCB);
}

C_Window* UIConfirmMessage(int32_t titleID, C_CallbackFunction okCB, C_CallbackFunction cancelCB) {
  return UIMessageWindowById(titleID, kConfirmText, okCB, cancelCB);
}

C_Window* UITwoButtonWindow(int32_t titleID, C_CallbackFunction okCB, C_CallbackFunction cancelCB) {
  C_Window* window = FindWindow(kTwoButtonWindowID);
  if (window == nullptr) return nullptr;
  SetTitle(window, titleID);
  // With false the button stays visible when disabled, so the window keeps its two-button look.
  SetButton(window, kCancelButton, cancelCB, false);
  SetButton(window, kOkButton, okCB, false);
  window->RefreshWindow();
  ShowInFront(window);
  return window;
}

void CloseParentWindowCB(int32_t, int16_t event, C_Base* control) {
  if (event != C_TYPE_LMOUSEUP || control == nullptr || control->GetParent() == nullptr) return;
  if (gMainHandler != nullptr) gMainHandler->HideWindow(control->GetParent());
}

void DeleteDynamicControls(C_Window* window) {
  if (window == nullptr) return;
  // The lock is held to the end of the function, covering both the walk through the list and the
  // rescan.
  C_WindowLock lock(window);
  for (C_Window::ControlEntry* entry = window->GetControlList(); entry != nullptr;) {
    if (entry->control->GetUserNumber(kDynamicTagIndex) == DynamicControlTag) {
      // The walk goes on from the entry the removal returns, since the removed entry's next must
      // not be read any more.
      entry = window->RemoveControlEntry(entry);
    } else {
      entry = entry->next;
    }
  }
  window->ScanClientAreas();
}

int AddWrappedText(C_Window* window, int16_t* x, int16_t* y, int16_t, int16_t right, uint32_t colour, const char* text,
                   int32_t client, C_Text* existing) {
  if (window == nullptr || text == nullptr) return 0;
  // Keeps a usable width when x is near or past the right edge: x 180 with right 200 leaves 20, so
  // 50 is used and the text may reach beyond right.
  const int32_t width = std::max<int32_t>(right - *x, kMinimumWrapWidth);
  const auto length = static_cast<int32_t>(std::strlen(text));
  C_Text* shown = existing;
  if (shown != nullptr) {
    // A given control keeps its own colour, font, client area and user numbers, so the colour and
    // client arguments have no effect here. It is not added to the window either.
    shown->SetFlagBitOn(C_BIT_WORDWRAP | C_BIT_LEFT | C_BIT_FIXEDSIZE);
    shown->SetFixedWidth(length + 1);
    shown->SetXY(*x, *y);
    shown->SetW(width);
    shown->SetText(text);
  } else {
    shown = new C_Text;
    shown->Setup(NID, C_TYPE_NORMAL);
    // One more than the text's length, for the terminating zero.
    shown->SetFixedWidth(length + 1);
    shown->SetXY(*x, *y);
    shown->SetW(width);
    shown->SetFGColor(colour);
    shown->SetFont(window->GetFont());
    shown->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
    shown->SetFlagBitOn(C_BIT_WORDWRAP | C_BIT_LEFT);
    shown->SetClient(static_cast<int16_t>(client));
    shown->SetText(text);
    window->AddControl(shown);
  }
  const int32_t font = shown->GetFont();
  const int32_t textWidth = gFontList != nullptr ? gFontList->StrWidth(font, text) : 0;
  // Decides by the unwrapped width. From (10, 0) with right 210 the width is 200: a text 120 wide
  // moves x to 130 and leaves y. One 450 wide, shown 36 high in a 12-high font, moves y to 24 and
  // x to 210. Without a font list the text counts as 0 wide and neither moves.
  if (textWidth <= width) {
    *x = static_cast<int16_t>(*x + textWidth);
  } else {
    const int32_t line = gFontList != nullptr ? gFontList->FontHeight(font) : 0;
    *y = static_cast<int16_t>(*y + shown->GetH() - line);
    *x = static_cast<int16_t>(*x + shown->GetW());
  }
  return 1;
}

void AddSeparatorLine(C_Window* window, int16_t* y, int16_t x, int16_t width, int32_t client) {
  if (window == nullptr || y == nullptr) return;
  auto* line = new C_Box;
  line->SetupSimple(NID, C_TYPE_NORMAL);
  // The box has height 0, and y then moves on by 2: a rule at y 40 leaves y at 42.
  line->SetXYWH(x, *y, width, 0);
  line->SetColor(static_cast<uint32_t>(g_nUIColor));
  line->SetClient(static_cast<int16_t>(client));
  line->SetUserNumber(kDynamicTagIndex, DynamicControlTag);
  window->AddControl(line);
  *y = static_cast<int16_t>(*y + 2);
}
