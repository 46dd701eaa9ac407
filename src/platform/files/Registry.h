#pragma once
// The registry stand-in: typed values under named keys, kept in one text file,
// $XDG_CONFIG_HOME/calix/registry.ini (or ~/.config/calix/registry.ini), created on the first write.
//
//   [Software\Meridane\Tessaro\Vortan]
//   baseDir=s:/home/pilot/calix
//   PilotName=b:41424300
//   HostIDX=d:0
//
// Each key is a section; a value is s: text to the end of the line, b: hexadecimal bytes, or
// d: a 32-bit unsigned number. Reading a missing file, key or value gives "not found".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

std::optional<std::string> ReadString(std::string_view key, std::string_view name);
std::optional<std::vector<uint8_t>> ReadBinary(std::string_view key, std::string_view name);
std::optional<uint32_t> ReadDword(std::string_view key, std::string_view name);

bool WriteString(std::string_view key, std::string_view name, std::string_view value);
bool WriteBinary(std::string_view key, std::string_view name, const std::vector<uint8_t>& value);
bool WriteDword(std::string_view key, std::string_view name, uint32_t value);

// True when the key has a section in the file.
bool KeyExists(std::string_view key);

// The file that holds the values.
std::string FilePath();

}  // namespace platform::registry
