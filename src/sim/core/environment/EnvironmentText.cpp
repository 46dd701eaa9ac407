/*
 * Reads a data file whole into memory through the resource manager, then hands its text out piece
 * by piece. Both file readers share one template. The token methods share one position that only
 * moves forward, except that a refused number puts it back. TextTokens holds a view, so the text
 * must outlive it.
 */
#include "sim/core/environment/EnvironmentText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "resmgr/ResMgr.h"

namespace {

struct StreamCloser {
  void operator()(FILE* file) const { ResFClose(file); }
};

template <class Buffer>
bool ReadStream(const std::string& path, Buffer* out) {
  const std::unique_ptr<FILE, StreamCloser> file(ResFOpen(path.c_str(), "rb"));
  if (!file) return false;
  // Cleared only once the file is open, so a failed open leaves the caller's buffer as it was.
  out->clear();
  char chunk[16384];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) out->insert(out->end(), chunk, chunk + got);
  // fread returns 0 both at the end and on an error, and ferror tells them apart. After an error
  // the buffer keeps the part already read.
  return std::ferror(file.get()) == 0;
}

// The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool ReadEnvironmentFile(const std::string& path, std::string* text) { return ReadStream(path, text); }

bool ReadEnvironmentBytes(const std::string& path, std::vector<uint8_t>* bytes) { return ReadStream(path, bytes); }

void TextTokens::SkipBlanks() {
  while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
}

bool TextTokens::Next(std::string* token) {
  SkipBlanks();
  if (at_ >= text_.size()) return false;
  const size_t start = at_;
  while (at_ < text_.size() && !IsBlank(text_[at_])) ++at_;
  token->assign(text_.substr(start, at_ - start));
  return true;
}

bool TextTokens::Number(double* value) {
  const size_t before = at_;
  std::string token;
  char* end = nullptr;
  if (Next(&token)) {
    const double number = std::strtod(token.c_str(), &end);
    // The whole token must convert: "12abc" is refused, and so are "inf" and "nan", which strtod
    // accepts.
    if (end != token.c_str() && *end == '\0' && std::isfinite(number)) {
      *value = number;
      return true;
    }
  }
  at_ = before;
  return false;
}

bool TextTokens::Integer(long* value) {
  const size_t before = at_;
  std::string token;
  char* end = nullptr;
  if (Next(&token)) {
    const long number = std::strtol(token.c_str(), &end, 10);
    if (end != token.c_str() && *end == '\0') {
      *value = number;
      return true;
    }
  }
  at_ = before;
  return false;
}

// The first loop stops at the newline, so an empty rest gives an empty string instead of the next
// line's text.
std::string TextTokens::RestOfLine() {
  while (at_ < text_.size() && text_[at_] != '\n' && IsBlank(text_[at_])) ++at_;
  const size_t start = at_;
  while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  size_t end = at_;
  while (end > start && IsBlank(text_[end - 1])) --end;
  if (at_ < text_.size()) ++at_;
  return std::string(text_.substr(start, end - start));
}

bool TextTokens::AtEnd() {
  SkipBlanks();
  return at_ >= text_.size();
}

size_t TextTokens::Line() const {
  const std::string_view read = text_.substr(0, at_);
  return 1 + static_cast<size_t>(std::count(read.begin(), read.end(), '\n'));
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}
