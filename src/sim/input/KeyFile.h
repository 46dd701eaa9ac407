#pragma once
// Key files: text files that bind key command names to keys and two-stroke combinations, to
// joystick buttons and to hat directions, and name the cockpit button that shows each press.
// LoadKeyFile reads config\<name>.key under the data folder (else config\keystrokes.key) into
// the key map; the key set-up screen and calix-mkdata write them through KeyFileWriter.
//
// One binding per line, fields separated by blanks; empty lines and lines starting with ";" or
// "#" are comments. Numbers in hexadecimal may carry a 0X prefix and may be negative.
//
//   keyboard:  name cockpitButton mouseSide key modifiers comboKey comboModifiers editor "text"
//              %s %d %d %#X %X %#X %X %d "%s"
//     key: the scan code (0-255) of the stroke, -1 for an unbound line; modifiers: 1 Shift,
//     2 Ctrl, 4 Alt; comboKey and comboModifiers: the first stroke of a two-stroke combination
//     (0 for none). comboKey -1 (0XFFFFFFFF) is the radio menu form: the binding goes on Esc,
//     the main-row keys 1 to 0 and Print Screen, each as the second stroke after key/modifiers.
//     The editor value and the text belong to the key set-up screen.
//   button:    name button cockpitButton -2 0 0x0 0 {device}
//   hat:       name hat cockpitButton -3 direction 0x0 0 {device}
//     button 0-31, hat 0-3, direction 0-7; {device} the joystick's instance id as
//     {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, all zero for the first joystick (device 2).
//
// Example:
//   SimPickle -1 0 0X39 0 0 0 0 "Pickle"
//   AFGearToggle 1020 0 0X22 0 0 0 0 "Gear handle"
//   OTWViewZoomIn -1 0 0X1B 2 0X2E 2 0 "Zoom in (Ctrl-C, Ctrl-])"
//   RadioWingCommand -1 0 0X12 0 0XFFFFFFFF 0 0 "Wingman radio menu"
//   SimTrigger 0 -1 -2 0 0x0 0 {00000000-0000-0000-0000-000000000000}
//   OTWViewUp 0 -1 -3 0 0x0 0 {00000000-0000-0000-0000-000000000000}
//
// A line that is malformed, names no key command, or holds a number out of range (a key, button,
// hat or direction), and a joystick line whose device is not plugged in, is skipped with a log
// line naming the file and the line.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/InputDevices.h"

// One line of a key file, as its fields stand.
struct KeyFileLine {
  static constexpr int32_t kButtonLine = -2;
  static constexpr int32_t kHatLine = -3;
  static constexpr int32_t kRadioMenuCombo = -1;

  static KeyFileLine Keyboard(const std::string& command, int32_t cockpitButton, int32_t mouseSide, int32_t key,
                              int32_t modifiers, int32_t comboKey, int32_t comboModifiers, int32_t editorValue,
                              const std::string& description);
  static KeyFileLine Button(const std::string& command, int32_t button, int32_t cockpitButton,
                            const platform::DeviceGuid& device);
  static KeyFileLine Hat(const std::string& command, int32_t hat, int32_t direction, int32_t cockpitButton,
                         const platform::DeviceGuid& device);

  std::string command;
  int32_t field2 = 0;  // keyboard: cockpit button; button and hat lines: the button or hat number
  int32_t field3 = 0;  // keyboard: mouse side; button and hat lines: the cockpit button
  int32_t key = 0;     // the scan code, -1, kButtonLine or kHatLine
  int32_t modifiers = 0;  // the hat direction in a hat line
  int32_t comboKey = 0;
  int32_t comboModifiers = 0;
  int32_t editorValue = 0;
  std::string description;   // keyboard lines, without its quotes
  platform::DeviceGuid device;  // button and hat lines
};

// The line as the key set-up screen writes it, with its line end.
std::string FormatKeyFileLine(const KeyFileLine& line);
// Reads a line's fields; false when it is malformed (fewer than seven fields, a field that is
// not a number, a number that does not fit 32 bits).
bool ParseKeyFileLine(const char* text, KeyFileLine& line);

// Collects lines (and comment lines) and writes them as one file.
class KeyFileWriter {
 public:
  void Comment(const std::string& text);  // written as "# text"
  void Add(const KeyFileLine& line);
  std::string Text() const { return text_; }
  // Writes the file (a path of the data's form, "\" separating folders); false when it cannot.
  bool Save(const std::string& path) const;

 private:
  std::string text_;
};

// Binds the line in the key map; false (and a log line naming the file and the line) when the
// line is skipped for a reason other than being unbound.
bool ApplyKeyFileLine(const KeyFileLine& line, const char* file, int lineNumber);

// The instance id as "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", and back: text
// that does not give all eleven fields reads as the all-zero id.
std::string FormatGuid(const platform::DeviceGuid& guid);
platform::DeviceGuid ParseGuidText(const char* text);
// The id of a device number as text (empty for a number outside 0-15).
std::string FormatDeviceGuid(int device);
// The first device number whose id equals the (non-zero) id; -1 when none.
int FindDeviceByGuid(const platform::DeviceGuid& guid);

// "<data>\config\<name>.key", the name made fit to be a file name.
std::string KeyFilePath(const char* name);
