#pragma once
// The token reading both AI data files share: the next token of a SimlibFile or, at the end of
// the file (where the token reader would hand back its previous token), a reason naming the
// element that is missing.
#include <cstdlib>
#include <optional>
#include <string>

#include "datafile/SimlibFile.h"

namespace aidata {

// The next token, or nothing with error set to "<file>: ends before <what>".
inline std::optional<std::string> NextToken(SimlibFile& file, const std::string& what, std::string* error) {
  const char* token = file.GetNext();
  if (!file.TokenFound()) {
    if (error != nullptr) *error = std::string(file.Path()) + ": ends before " + what;
    return std::nullopt;
  }
  return std::string(token);
}

// Decimal integers and reals as the files hold them; a token that is not a number gives 0.
inline long ToInteger(const std::string& token) { return std::strtol(token.c_str(), nullptr, 10); }
inline float ToReal(const std::string& token) { return std::strtof(token.c_str(), nullptr); }

}  // namespace aidata
