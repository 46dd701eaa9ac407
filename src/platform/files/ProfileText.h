#pragma once
// Profile files ("ini" files) read the way the Windows profile functions read them, for the data
// files written in that format (AI input profiles and the like):
//
//   ; a comment
//   [ATM]
//   AirPlanTime=60
//   MinDeadPct = "0.6"
//
// Sections and keys are found without regard to case; the first section of a name and the first
// key of a name in it count. Blanks around a key and a value are dropped, and a value enclosed in
// double quotes loses them. Lines outside a section, without "=" or starting with ";" are ignored.
// The text is parsed once; look-ups cost a walk of the section's keys.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class ProfileText {
 public:
  ProfileText() = default;
  explicit ProfileText(std::string_view text);

  // GetPrivateProfileInt: the number at the start of the value (an optional sign, then decimal
  // digits, or "0x" and hexadecimal ones; the rest of the value is ignored); `fallback` when the
  // section or key is missing or the value is empty, 0 when the value does not start with one.
  // Longer numbers wrap to 32 bits, as they do there.
  int32_t GetInt(std::string_view section, std::string_view key, int32_t fallback) const;
  // The same number read whole, for range checks: a longer one is held at the largest 64-bit
  // magnitude; none when the section or key is missing or the value is empty.
  std::optional<int64_t> GetWholeInt(std::string_view section, std::string_view key) const;
  // The number read whole when it lies in [low, high]; none otherwise (for values used as indices).
  std::optional<int> GetIntWithin(std::string_view section, std::string_view key, int low, int high) const;
  // GetPrivateProfileString into a buffer of `capacity` bytes: the value, cut to capacity - 1
  // characters; `fallback` (cut the same way) when the section or key is missing.
  std::string GetString(std::string_view section, std::string_view key, std::string_view fallback,
                        size_t capacity) const;
  // Whether the section has the key.
  bool Has(std::string_view section, std::string_view key) const;

  // WritePrivateProfileString: the key's value replaced where the key is, else the key added at
  // the end of its section, the section added at the end when missing.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // The file's text: each section's "[name]" line, then its "key=value" lines, in their order
  // (comments and blank lines of a parsed text are not kept).
  std::string Text() const;

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
  };
  const std::string* Find(std::string_view section, std::string_view key) const;

  std::vector<Section> sections_;
};

}  // namespace platform
