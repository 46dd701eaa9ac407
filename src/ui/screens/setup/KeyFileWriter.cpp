/*
 * Turns the page's rows, the hidden lines and the joystick bindings into key-file text, writes it,
 * and runs the dialogs that pick a name to save or load. Row bindings are unpacked from the user
 * data of each row's key button, while joystick lines come straight from TheKeyMap. A save goes
 * from the dialog's OK through the name check and, for an existing file, an overwrite question
 * before it reaches the disk. The shared keyFileChanged flag decides whether anything is written,
 * so the dialog path sets it first. The name is kept in the options and on the page after a save
 * or reload succeeds.
 */
#include "ui/screens/setup/KeyFileWriter.h"

#include <cstdio>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "platform/files/FileSystem.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/KeyFile.h"
#include "sim/input/KeyMap.h"
#include "ui/controls/C_EditBox.h"
#include "ui/controls/C_Text.h"
#include "ui/screens/core/ScreenControls.h"
#include "ui/screens/core/ScreenLoaders.h"
#include "ui/screens/core/WindowGroups.h"
#include "ui/screens/logbook/FileWindows.h"
#include "ui/screens/setup/KeyCapture.h"
#include "ui/screens/setup/KeyMappingRows.h"
#include "ui/screens/setup/SetupScreen.h"
#include "ui/screens/shared/MessageWindows.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr int32_t kFileNameBox = 501;
constexpr int32_t kSaveTitle = 230, kLoadTitle = 229, kFileTitle = 243, kOverwriteText = 241, kBadNameText = 514;
constexpr const char* kKeyFilePattern = "config\\*.KEY";

C_Window* SetupWindow() { return screens::Find(kSetupWindowID); }

// The result is cut at 511 characters, the buffer less its terminator.
std::string Format(const char* format, auto... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

const char* CommandName(KeyCommandCallback callback) {
  const char* name = FindKeyCommandName(callback);
  return name != nullptr ? name : "";
}

// Undoes PackKeyRowModifiers: a packed value of 0x041D02 gives modifiers 2, combination key 0x1D
// and combination modifiers 4.
std::string RowLine(C_Window& window, int row, const C_Button& button) {
  const auto packed = static_cast<uint32_t>(button.GetUserNumber(1));
  int32_t comboKey = static_cast<int32_t>((packed >> 8) & 0xff);
  int32_t comboModifiers = static_cast<int32_t>((packed >> 16) & 0xff);
  // Packing a combination key of -1 sets bits 8 to 31, so the modifiers byte reads 0xff here as
  // well and has to be reset to 0 along with the key.
  if (comboKey == 0xff) {
    comboKey = -1;
    comboModifiers = 0;
  }
  const C_Text* text = KeyRowDescription(window, row);
  const char* description = text != nullptr && text->GetText() != nullptr ? text->GetText() : "";
  // Character 34 is the double quote. The row keeps its description without quotes, so they are
  // put back here; an empty description writes none.
  const std::string quoted = description[0] != '\0' ? Format("%c%s%c", 34, description, 34) : "";
  return Format("%s %d %d %#X %X %#X %X %d %s\n", CommandName(reinterpret_cast<KeyCommandCallback>(button.GetUserPtr(5))),
                button.GetUserNumber(2), button.GetUserNumber(3), static_cast<unsigned>(button.GetUserNumber(0)),
                static_cast<unsigned>(packed & 0xff), static_cast<unsigned>(comboKey),
                static_cast<unsigned>(comboModifiers), button.GetUserNumber(4), quoted.c_str());
}

// The description goes out without added quotes because ReadKeyRowLine leaves the original ones in
// a hidden line's text.
std::string HiddenLine(const HiddenKeyLine& line) {
  return Format("%s %d %d %#X %d %#X %d %d %s\n", CommandName(line.callback), line.cockpitButton, line.mouseSide,
                static_cast<unsigned>(line.key), line.modifiers, static_cast<unsigned>(line.comboKey),
                line.comboModifiers, line.flag, line.description.c_str());
}

std::string JoystickLines() {
  std::string text;
  for (int device = InputDeviceTable::kFirstJoystick; device < InputDeviceTable::kDevices; ++device) {
    if (DeviceGuidTable[device].IsZero()) continue;
    const std::string guid = FormatDeviceGuid(device);
    for (int button = 0; button < KeyMap::kButtons; ++button) {
      const KeyBinding binding = TheKeyMap.GetButtonBinding(button, device);
      // A button without a command gets no line.
      if (binding.callback == nullptr) continue;
      text += Format("%s %d %d -2 0 0x0 0 %s\n", CommandName(binding.callback), button, binding.cockpitButton, guid.c_str());
    }
  }
  // A second pass over the devices keeps all button lines ahead of all hat lines.
  for (int device = InputDeviceTable::kFirstJoystick; device < InputDeviceTable::kDevices; ++device) {
    if (DeviceGuidTable[device].IsZero()) continue;
    const std::string guid = FormatDeviceGuid(device);
    for (int hat = 0; hat < KeyMap::kHats; ++hat) {
      for (int direction = 0; direction < KeyMap::kDirections; ++direction) {
        const KeyBinding binding = TheKeyMap.GetPOVBinding(hat, direction, device);
        if (binding.callback == nullptr) continue;
        text += Format("%s %d %d -3 %d 0x0 0 %s\n", CommandName(binding.callback), hat, binding.cockpitButton, direction,
                       guid.c_str());
      }
    }
  }
  return text;
}

// The name typed in the file window, cut at its first ".".
std::string TypedName() {
  const auto* box = dynamic_cast<const C_EditBox*>(screens::Find(kFileWindowID, kFileNameBox));
  std::string name = box != nullptr && box->GetText() != nullptr ? box->GetText() : "";
  const size_t dot = name.find('.');
  // "pilot.old.key" gives "pilot", and a name without a dot stays whole. A leading dot is not cut,
  // as that would leave an empty name: ".key" stays ".key".
  return dot == 0 ? name : name.substr(0, dot);
}

// Changes the options in memory and the name shown on the page; it does not write the options to
// disk.
void KeepKeyFileName(const std::string& name) {
  std::snprintf(gPlayerOptions.KeyFile, sizeof gPlayerOptions.KeyFile, "%s", name.c_str());
  if (auto* text = dynamic_cast<C_Text*>(screens::Find(kSetupWindowID, kKeyFileNameText))) {
    text->SetText(name.c_str());
    text->Refresh();
  }
}

void HideWindow(C_Window* window) {
  if (window != nullptr && window->GetHandler() != nullptr) window->GetHandler()->HideWindow(window);
}

// Returns true when the name is refused, after putting up the message, so callers just return.
bool RefuseName(const std::string& name) {
  if (AcceptableKeyFileName(name)) return false;
  UIMessageWindowById(kFileTitle, kBadNameText, CloseParentWindowCB, nullptr);
  return true;
}

}  // namespace

std::string KeyFileText() {
  C_Window* window = SetupWindow();
  if (window == nullptr) return {};
  std::string text;
  // Row button IDs run without gaps, so the first missing one ends the list.
  for (int row = 0;; ++row) {
    const C_Button* button = KeyRowButton(*window, row);
    if (button == nullptr) break;
    text += RowLine(*window, row, *button);
  }
  for (const HiddenKeyLine& line : HiddenKeyLines()) text += HiddenLine(line);
  return text + JoystickLines();
}

int SaveKeyFile(const char* name) {
  C_Window* window = SetupWindow();
  if (window == nullptr) return 0;
  KeyCaptureState& capture = KeyCapture();
  // With no change pending this counts as success and the disk is left alone. A save under a new
  // name must therefore set keyFileChanged beforehand.
  if (!capture.keyFileChanged) return 1;
  capture.keyFileChanged = false;
  capture.captureChanged = false;
  // The text is built before the file is opened, since opening with "wt" empties an existing file.
  const std::string text = KeyFileText();
  platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(KeyFilePath(name), "wt");
  if (file == nullptr) return 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  // Buffered data may reach the disk only at fclose, so its result counts too. release() hands
  // over the handle to prevent a second close; after a short write fclose is skipped here and the
  // UniqueFile closes the file.
  return written && std::fclose(file.release()) == 0 ? 1 : 0;
}

bool AcceptableKeyFileName(const std::string& name) {
  // The size must stay below kNameSize to leave room for the terminator in the options.
  return !name.empty() && name.size() < PlayerOptionsClass::kNameSize && name.find('\\') == std::string::npos &&
         name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

void SaveKeyFileCB(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  SetFileListMenuCallback(DeleteKeyFileCB);
  OpenSaveFileWindow(kSaveTitle, kKeyFilePattern, nullptr, SaveKeyFileOkCB, CloseWindowGroupCB, "");
}

void SaveKeyFileOkCB(int32_t id, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  const std::string name = TypedName();
  // With g_bEmptyFilenameFix set an empty name brings up the message; otherwise the click is
  // ignored and the dialog stays open.
  if (name.empty() && g_bEmptyFilenameFix) {
    UIMessageWindowById(kFileTitle, kBadNameText, CloseParentWindowCB, nullptr);
    return;
  }
  if (name.empty() || RefuseName(name)) return;
  // Opening for reading tests whether the file exists. If it does, the message's own button calls
  // SaveKeyFileAsCB, so this path must stop here.
  if (platform::fs::UniqueFile existing = platform::fs::OpenUniqueFile(KeyFilePath(name.c_str()), "rt")) {
    UIMessageWindowById(kFileTitle, kOverwriteText, SaveKeyFileAsCB, CloseWindowGroupCB);
    return;
  }
  SaveKeyFileAsCB(id, event, control);
}

// Reached directly from the file window's OK or from the overwrite question. Hiding both the file
// window and the control's parent covers the two cases.
void SaveKeyFileAsCB(int32_t, int16_t event, C_Base* control) {
  if (!screens::Released(event)) return;
  HideWindow(screens::Find(kFileWindowID));
  if (control != nullptr) HideWindow(control->GetParent());
  // The name is read from the edit box and checked again, because the overwrite question passes no
  // name along.
  const std::string name = TypedName();
  if (name.empty() || RefuseName(name)) return;
  KeyCapture().keyFileChanged = true;
  if (SaveKeyFile(name.c_str()) != 0) KeepKeyFileName(name);
}

void LoadKeyFileCB(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  SetFileListMenuCallback(DeleteKeyFileCB);
  OpenLoadFileWindow(kLoadTitle, kKeyFilePattern, nullptr, LoadKeyFileOkCB, CloseWindowGroupCB);
}

void LoadKeyFileOkCB(int32_t, int16_t event, C_Base*) {
  if (!screens::Released(event)) return;
  HideWindow(screens::Find(kFileWindowID));
  const std::string name = TypedName();
  if (name.empty() || RefuseName(name)) return;
  // Leaves a write pending, so the next SaveKeyFile writes the page even if no binding is edited
  // after the load.
  KeyCapture().keyFileChanged = true;
  // The flag 1 asks for the file by this name; a result of 0 leaves the remembered name as it was.
  if (ReloadKeyMapping(name.c_str(), 1) != 0) KeepKeyFileName(name);
}
