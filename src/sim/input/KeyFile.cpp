/*
 * Turns key file text into key map bindings, and binding records back into text. LoadKeyFile
 * empties the map, opens the named file or the fallback, and passes each line through
 * ParseKeyFileLine into a KeyFileLine, which ApplyKeyFileLine checks and binds. In the other
 * direction FormatKeyFileLine renders a record, and KeyFileWriter gathers the lines in memory
 * until Save. Joystick lines find their device number by looking up the id in DeviceGuidTable, so
 * the table has to be filled before a file is loaded.
 */
#include "sim/input/KeyFile.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/ErrorBox.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "datafile/SimlibFile.h"
#include "platform/files/FileSystem.h"
#include "sim/input/DeviceSlots.h"
#include "sim/input/Input.h"
#include "sim/input/KeyMap.h"
#include "sim/input/ScanCodes.h"

// Indexed by device number, so an entry's position is the number that joystick bindings are stored
// under.
platform::DeviceGuid DeviceGuidTable[InputDeviceTable::kDevices];

KeyFileLine KeyFileLine::Keyboard(const std::string& command, int32_t cockpitButton, int32_t mouseSide, int32_t key,
                                  int32_t modifiers, int32_t comboKey, int32_t comboModifiers, int32_t editorValue,
                                  const std::string& description) {
  KeyFileLine line;
  line.command = command;
  line.field2 = cockpitButton;
  line.field3 = mouseSide;
  line.key = key;
  line.modifiers = modifiers;
  line.comboKey = comboKey;
  line.comboModifiers = comboModifiers;
  line.editorValue = editorValue;
  line.description = description;
  return line;
}

// The cockpit button goes into `field3` here, while a keyboard line has it in `field2`.
KeyFileLine KeyFileLine::Button(const std::string& command, int32_t button, int32_t cockpitButton,
                                const platform::DeviceGuid& device) {
  KeyFileLine line;
  line.command = command;
  line.field2 = button;
  line.field3 = cockpitButton;
  line.key = kButtonLine;
  line.device = device;
  return line;
}

// A button line with another marker in `key`; the direction takes the modifiers' place, as it does
// in the file.
KeyFileLine KeyFileLine::Hat(const std::string& command, int32_t hat, int32_t direction, int32_t cockpitButton,
                             const platform::DeviceGuid& device) {
  KeyFileLine line = Button(command, hat, cockpitButton, device);
  line.key = kHatLine;
  line.modifiers = direction;
  return line;
}

std::string FormatKeyFileLine(const KeyFileLine& line) {
  char text[512];
  const char* name = line.command.c_str();
  if (line.key == KeyFileLine::kButtonLine) {
    // The -2 is written in decimal, yet ParseHex reads it back as kButtonLine because it takes a
    // minus sign.
    std::snprintf(text, sizeof text, "%s %d %d -2 0 0x0 0 %s\n", name, line.field2, line.field3,
                  FormatGuid(line.device).c_str());
  } else if (line.key == KeyFileLine::kHatLine) {
    // The direction is printed in decimal but read as hexadecimal, which agrees for the valid
    // values 0 to 7.
    std::snprintf(text, sizeof text, "%s %d %d -3 %d 0x0 0 %s\n", name, line.field2, line.field3, line.modifiers,
                  FormatGuid(line.device).c_str());
  } else {
    const std::string quoted = "\"" + line.description + "\"";
    // Negative values come out as 32-bit patterns: a comboKey of -1 is written as 0XFFFFFFFF, and
    // ParseHex turns that into -1 again. A zero gets no 0X prefix.
    std::snprintf(text, sizeof text, "%s %d %d %#X %X %#X %X %d %s\n", name, line.field2, line.field3,
                  static_cast<unsigned>(line.key), static_cast<unsigned>(line.modifiers),
                  static_cast<unsigned>(line.comboKey), static_cast<unsigned>(line.comboModifiers), line.editorValue,
                  quoted.c_str());
  }
  return text;
}

namespace {

// The next blank-separated token from `at`; empty at the end of the text.
std::string NextToken(const char*& at) {
  while (*at == ' ' || *at == '\t') ++at;
  const char* start = at;
  while (*at != '\0' && *at != ' ' && *at != '\t') ++at;
  return std::string(start, at);
}

// The whole token has to be a number that fits 32 bits, so "12x" fails. On failure the value is
// left untouched.
bool ParseDecimal(const std::string& token, int32_t& value) {
  if (token.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long number = std::strtoll(token.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || number < INT32_MIN || number > INT32_MAX) return false;
  value = static_cast<int32_t>(number);
  return true;
}

// Hexadecimal as the C library reads it: a 0X prefix allowed, a minus sign negating the value
// in 32 bits ("-2" reads as 0xFFFFFFFE).
bool ParseHex(const std::string& token, int32_t& value) {
  if (token.empty()) return false;
  const bool negative = token[0] == '-';
  const char* digits = token.c_str() + (negative || token[0] == '+' ? 1 : 0);
  // strtoull would take a sign of its own, so a second one, as in "--2", has to be refused here.
  if (*digits == '-' || *digits == '+' || *digits == '\0') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long number = std::strtoull(digits, &end, 16);
  if (*end != '\0' || end == digits || errno != 0 || number > UINT32_MAX) return false;
  // Negating as unsigned wraps by definition: "-3" becomes 0xFFFFFFFD, which is kHatLine once
  // signed.
  const uint32_t bits = negative ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
  value = static_cast<int32_t>(bits);
  return true;
}

std::string Unquoted(const char* at) {
  while (*at == ' ' || *at == '\t') ++at;
  std::string text(at);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  // Only the outer pair goes, and only when both quotes are there; quotes inside the text stay.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

// The command is stored before any number is read, so after a failure the caller can still name it
// in the log.
bool ParseKeyFileLine(const char* text, KeyFileLine& line) {
  line = KeyFileLine{};
  const char* at = text;
  line.command = NextToken(at);
  if (line.command.empty()) return false;
  int32_t* const decimal[] = {&line.field2, &line.field3};
  for (int32_t* field : decimal) {
    if (!ParseDecimal(NextToken(at), *field)) return false;
  }
  int32_t* const hex[] = {&line.key, &line.modifiers, &line.comboKey, &line.comboModifiers};
  for (int32_t* field : hex) {
    if (!ParseHex(NextToken(at), *field)) return false;
  }
  const std::string eighth = NextToken(at);
  // `key` decides what the eighth field means: a device id for buttons and hats, the editor value
  // otherwise. A missing or unreadable id becomes all zero, which ApplyKeyFileLine takes as the
  // first joystick.
  if (line.key == KeyFileLine::kButtonLine || line.key == KeyFileLine::kHatLine) {
    line.device = ParseGuidText(eighth.c_str());
    return true;
  }
  // The editor value and the text are the key set-up screen's; a line without them still binds.
  if (!ParseDecimal(eighth, line.editorValue)) line.editorValue = 0;
  line.description = Unquoted(at);
  return true;
}

// The text must not hold a line break, as what follows it would be read as a binding.
void KeyFileWriter::Comment(const std::string& text) { text_ += "# " + text + "\n"; }

void KeyFileWriter::Add(const KeyFileLine& line) { text_ += FormatKeyFileLine(line); }

// Hands over everything collected in one call and keeps it, so more lines can be added and saved
// again.
bool KeyFileWriter::Save(const std::string& path) const {
  return platform::fs::ReplaceFile(path, text_.data(), text_.size());
}

std::string FormatGuid(const platform::DeviceGuid& guid) {
  // The id takes 38 characters with its braces, plus the terminator.
  char text[40];
  const uint8_t* d = guid.data4;
  std::snprintf(text, sizeof text, "{%08" PRIX32 "-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.data1,
                guid.data2, guid.data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
  return text;
}

platform::DeviceGuid ParseGuidText(const char* text) {
  unsigned int f[11] = {};
  // The count reaches 11 as soon as the last field is read, so a missing closing brace goes
  // unnoticed. Small hexadecimal letters are read as well.
  if (text == nullptr ||
      std::sscanf(text, "{%8X-%4X-%4X-%2X%2X-%2X%2X%2X%2X%2X%2X}", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6],
                  &f[7], &f[8], &f[9], &f[10]) != 11) {
    return {};
  }
  platform::DeviceGuid guid;
  guid.data1 = f[0];
  // The field widths in the format cap each number at 4 or 2 digits, so narrowing loses nothing.
  guid.data2 = static_cast<uint16_t>(f[1]);
  guid.data3 = static_cast<uint16_t>(f[2]);
  for (int i = 0; i < 8; ++i) guid.data4[i] = static_cast<uint8_t>(f[3 + i]);
  return guid;
}

std::string FormatDeviceGuid(int device) {
  if (device < 0 || device >= InputDeviceTable::kDevices) return {};
  return FormatGuid(DeviceGuidTable[device]);
}

int FindDeviceByGuid(const platform::DeviceGuid& guid) {
  // An all-zero id would match the first table entry that is itself all zero.
  if (guid.IsZero()) return -1;
  for (int device = 0; device < InputDeviceTable::kDevices; ++device) {
    if (DeviceGuidTable[device] == guid) return device;
  }
  return -1;
}

std::string KeyFilePath(const char* name) {
  return gFolders.data + "\\config\\" + platform::fs::SafeFileNameComponent(name != nullptr ? name : "") + ".key";
}

namespace {

// A line the file's damage or its author got wrong: the player loses the binding and hears of it.
bool Skip(const char* file, int lineNumber, const char* command, const char* reason) {
  // Returns false so that ApplyKeyFileLine can log and give its result in one expression.
  LogDataFileProblem(LogCat::input, true, "%s, line %d: %s %s: line skipped", platform::fs::NativePath(file).c_str(),
                     lineNumber, command, reason);
  return false;
}

// A binding of a joystick that is not plugged in today: nothing is wrong with the file.
bool SkipUnplugged(const char* file, int lineNumber, const char* command) {
  // Logged as a notice rather than a data file problem, since the same line binds again once the
  // device is back.
  LogPrint(LogCat::input, LogLevel::notice, "%s, line %d: %s names a device that is not plugged in: line skipped",
           platform::fs::NativePath(file).c_str(), lineNumber, command);
  return false;
}

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// The radio menu form: the command answers Esc, the main-row keys 1 to 0 and Print Screen
// pressed after the line's own stroke.
void BindRadioMenuKeys(const KeyFileLine& line, KeyCommandCallback callback) {
  // The roles swap compared with an ordinary line: the line's own key and modifiers are the first
  // stroke, and comboModifiers belong to the second. A line with key 0X12 and comboKey 0XFFFFFFFF
  // makes twelve bindings behind 0X12 and none on 0X12 itself.
  const int32_t value = KeyComboValue(line.comboModifiers, line.key, line.modifiers);
  for (int key = Scan::key1; key <= Scan::key0; ++key) TheKeyMap.AddBinding(key, value, line.field2, line.field3, callback);
  TheKeyMap.AddBinding(Scan::escape, value, line.field2, line.field3, callback);
  TheKeyMap.AddBinding(Scan::printScreen, value, line.field2, line.field3, callback);
}

int JoystickLineDevice(const KeyFileLine& line) {
  return line.device.IsZero() ? InputDeviceTable::kFirstJoystick : FindDeviceByGuid(line.device);
}

}  // namespace

bool ApplyKeyFileLine(const KeyFileLine& line, const char* file, int lineNumber) {
  const char* name = line.command.c_str();
  // Looked up before anything else, so an unknown command is reported even on an unbound line.
  const KeyCommandCallback callback = FindKeyCommand(name);
  if (callback == nullptr) return Skip(file, lineNumber, name, "is no key command");
  if (line.key == KeyFileLine::kButtonLine || line.key == KeyFileLine::kHatLine) {
    const int device = JoystickLineDevice(line);
    // Only a non-zero id can fail here; an all-zero one has already become the first joystick.
    if (device < 0) return SkipUnplugged(file, lineNumber, name);
    const bool bound = line.key == KeyFileLine::kButtonLine
                           ? TheKeyMap.SetButtonBinding(line.field2, callback, line.field3, device)
                           : TheKeyMap.SetPOVBinding(line.field2, line.modifiers, callback, line.field3, device);
    return bound || Skip(file, lineNumber, name, "names a button, hat or direction out of range");
  }
  // Has to come before the range check, which would report -1 as a bad key code. In the radio menu
  // form a key of -1 does go on to that check, because the form needs an opening stroke.
  if (line.key == -1 && line.comboKey != KeyFileLine::kRadioMenuCombo) return true;  // unbound
  const bool comboValid = InRange(line.comboKey, 0, 255) || line.comboKey == KeyFileLine::kRadioMenuCombo;
  if (!InRange(line.key, 0, 255) || !comboValid) return Skip(file, lineNumber, name, "has a key code out of range");
  // The first stroke's key and modifiers share bits 8-23 of the combination value, so each must
  // fit in 8 bits.
  if (!InRange(line.modifiers, 0, 255) || !InRange(line.comboModifiers, 0, 255)) {
    return Skip(file, lineNumber, name, "has modifiers out of range");
  }
  if (line.comboKey == KeyFileLine::kRadioMenuCombo) {
    BindRadioMenuKeys(line, callback);
  } else {
    // Built the way the dispatcher builds its look-up value. For key 0X1B with Ctrl after 0X2E
    // with Ctrl, this is KeyComboValue(2, 0x2E, 2), which is what the dispatcher computes while
    // 0X2E with Ctrl is pending.
    const int32_t value = KeyComboValue(line.modifiers, line.comboKey, line.comboModifiers);
    TheKeyMap.AddBinding(line.key, value, line.field2, line.field3, callback);
  }
  return true;
}

void LoadKeyFile(const char* name) {
  // Old bindings go first, so if neither file opens the map stays empty.
  TheKeyMap.Clear();
  const std::string named = KeyFilePath(name);
  std::string path = named;
  std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::read));
  if (file == nullptr) {
    path = KeyFilePath("keystrokes");
    file.reset(SimlibFile::Open(path.c_str(), SimlibFlag::read));
    // Reports the fallback only when it differs from the file asked for; a player whose key file
    // is "keystrokes" has lost nothing.
    if (file != nullptr && path != named) {
      LogDataFileProblem(LogCat::input, true, "%s, the key file of the player options, cannot be opened; the "
                         "bindings of %s are used", platform::fs::NativePath(named).c_str(),
                         platform::fs::NativePath(path).c_str());
    }
  }
  if (file == nullptr) {
    ShowErrorBox("No Function Table File\n");
    return;
  }
  char text[260];
  int lines = 0;
  while (file->ReadLine(text, sizeof text) == 0) {
    // Only a warning: the unfinished line is still parsed below and binds if its fields are whole.
    if (!file->LineEnded()) {
      LogDataFileProblem(LogCat::input, true, "%s, line %d: the last line has no line end: the file is cut short",
                         platform::fs::NativePath(path).c_str(), file->LineNumber());
    }
    if (text[0] == '#') continue;
    // Counted before parsing, so malformed lines count too; the message after the loop is for a
    // file with nothing but comments or nothing at all.
    ++lines;
    KeyFileLine line;
    if (!ParseKeyFileLine(text, line)) {
      // A line that fails to parse may simply start with a word that is no command, and the log
      // then says so instead of calling it malformed.
      const bool known = FindKeyCommand(line.command.c_str()) != nullptr;
      Skip(path.c_str(), file->LineNumber(), line.command.c_str(), known ? "is malformed" : "is no key command");
      continue;
    }
    // The result is ignored on purpose: a bad line has been logged already and costs only its own
    // binding.
    ApplyKeyFileLine(line, path.c_str(), file->LineNumber());
  }
  file->Close();
  if (lines == 0) {
    LogDataFileProblem(LogCat::input, true, "%s: binds no key (the file is empty or cut short)",
                       platform::fs::NativePath(path).c_str());
  }
}

void FreeKeyMaps() { TheKeyMap.Clear(); }
