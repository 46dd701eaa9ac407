// The scanner every script parser shares: tokens, parameters, numbers and names.
#include <array>
#include <cctype>
#include <cstring>
#include <limits>

#include "app/LogFile.h"
#include "ui/toolkit/C_Hash.h"
#include "ui/toolkit/C_Parser.h"
#include "ui/toolkit/Keywords.h"

namespace {

// The position of a name is the token number FindToken returns, and the script parsers switch on
// these numbers, so a name added in the middle would shift the ones after it.
constexpr std::array<const char*, 27> kObjectKeywords = {
    "[NOTHING]", "[WINDOW]",  "[BUTTON]",     "[TEXT]",       "[EDITBOX]",   "[LISTBOX]",    "[SCROLLBAR]",
    "[TREELIST]", "[MAKEFONT]", "[IMAGE]",    "[BITMAP]",     "[LINE]",      "[BOX]",        "[MARQUE]",
    "[ANIMATION]", "[LOCATOR]", "[SOUND]",    "[SLIDER]",     "[POPUPMENU]", "[PANNER]",     "[ANIM]",
    "[STRINGLIST]", "[MOVIE]",  "[FILL]",     "[TREELIST]",   "[CLOCK]",     "[TILE]",
};

// Spaces, tabs, line ends and commas separate values; so does a NUL the file may hold.
bool Separates(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '\0'; }

// A word also ends where a token, a comment or a text begins, so 12"abc" reads as the value 12 and
// the text abc without a space between them.
bool EndsWord(char c) { return Separates(c) || c == '[' || c == '#' || c == '"'; }

bool StartsNumber(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-'; }

}  // namespace

// Copies the next bracketed token, brackets included, into token_ and leaves position_ just behind
// it, where ReadParameters goes on. Brackets in comments and quoted texts are passed over. At the
// end of the script, or at a [ that is never closed, token_ is left empty, which WindowParser
// takes as the end.
bool C_Parser::NextToken() {
  bool comment = false, quoted = false;
  for (; position_ < length_; ++position_) {
    const char c = buffer_[position_];
    if (comment) {
      comment = c != '\n' && c != '\r';
      continue;
    }
    if (c == '"') {
      quoted = !quoted;
    } else if (c == '#' && !quoted) {
      comment = true;
    } else if (c == '[' && !quoted) {
      const void* close = std::memchr(buffer_.data() + position_, ']', length_ - position_);
      if (close == nullptr) break;
      const size_t end = static_cast<size_t>(static_cast<const char*>(close) - buffer_.data()) + 1;
      token_.assign(buffer_.data() + position_, end - position_);
      position_ = end;
      return true;
    }
  }
  position_ = length_;
  token_.clear();
  return false;
}

int16_t C_Parser::FindToken() const { return FindKeywordIn(kObjectKeywords, token_.c_str()); }

// Reads an optional minus and then digits up to the first other character: 12ab gives 12, a lone
// minus gives 0. What does not fit is clamped to the 32-bit range and logged.
int32_t C_Parser::NumberOf(const char* word, size_t length) {
  size_t at = 0;
  const bool negative = length > 0 && word[0] == '-';
  if (negative) ++at;
  int64_t value = 0;
  bool saturated = false;
  for (; at < length && std::isdigit(static_cast<unsigned char>(word[at])) != 0; ++at) {
    value = value * 10 + (word[at] - '0');
    // The running value stops at 2147483648, one above the largest int32_t, so that -2147483648
    // can still be formed. Holding it there also keeps a long run of digits from overflowing the
    // 64-bit value.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
      saturated = true;
      value = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    }
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) {
    value = std::numeric_limits<int32_t>::max();
    saturated = true;
  }
  if (saturated) {
    LogPrint(LogCat::gui, LogLevel::warn, "%s: the number %.*s does not fit 32 bits and reads as %ld",
             fileName_.c_str(), static_cast<int>(std::min<size_t>(length, 40)), word, static_cast<long>(value));
  }
  return static_cast<int32_t>(value);
}

// Without an ID table an unknown name gives -1 in each mode. With one, newID adds the name, while
// noID gives -2 and keeps the first unknown name of the token for ParseStringScript to bind later.
int32_t C_Parser::ValueOfName(const std::string& name, UnknownName unknown) {
  const int32_t id = FindID(name.c_str());
  if (id != -1 || idTable_ == nullptr) return id;
  switch (unknown) {
    case UnknownName::newID: return AddNewID(name.c_str());
    case UnknownName::noID:
      if (unknownName_.empty()) unknownName_ = name;
      return -2;
    case UnknownName::minusOne: break;
  }
  return -1;
}

// Stops in front of the next [ or #, so values that follow a comment no longer count for the
// token. The buffer is changed in place: text_ points into it and the closing quote becomes a NUL,
// so text_ lasts only as long as the loaded script. Of several texts the last one stays.
void C_Parser::ReadParameters(UnknownName unknown) {
  while (position_ < length_) {
    const char c = buffer_[position_];
    if (c == '[' || c == '#') return;
    if (Separates(c)) {
      ++position_;
      continue;
    }
    if (c == '"') {
      char* text = buffer_.data() + position_ + 1;
      void* close = std::memchr(text, '"', length_ - position_ - 1);
      text_ = text;
      if (close == nullptr) {
        position_ = length_;
        return;
      }
      *static_cast<char*>(close) = '\0';
      position_ = static_cast<size_t>(static_cast<char*>(close) - buffer_.data()) + 1;
      continue;
    }
    const size_t start = position_;
    while (position_ < length_ && !EndsWord(buffer_[position_])) ++position_;
    const char* word = buffer_.data() + start;
    const size_t size = position_ - start;
    const int32_t value =
        StartsNumber(word[0]) ? NumberOf(word, size) : ValueOfName(std::string(word, size), unknown);
    // Values beyond kMaxValues are counted but not stored, so valueCount_ may exceed the array
    // here; it must not be used as a bound for values_.
    if (valueCount_ < kMaxValues) values_[valueCount_] = value;
    if (valueCount_ < std::numeric_limits<int16_t>::max()) ++valueCount_;
  }
}

// Takes the values of one line and the line end behind it. A CR LF pair therefore yields an extra
// empty line, which ParseGroupList ignores because valueCount_ stays 0.
void C_Parser::ReadLineValues() {
  while (position_ < length_) {
    const char c = buffer_[position_];
    if (c == '\n' || c == '\r') {
      ++position_;
      return;
    }
    if (c == '#') {
      while (position_ < length_ && buffer_[position_] != '\n' && buffer_[position_] != '\r') ++position_;
      continue;
    }
    // Quotes and brackets have no meaning in these lists and are stepped over like separators;
    // without that step the word loop below would not advance on them.
    if (EndsWord(c)) {
      ++position_;
      continue;
    }
    const size_t start = position_;
    while (position_ < length_ && !EndsWord(buffer_[position_])) ++position_;
    const char* word = buffer_.data() + start;
    const size_t size = position_ - start;
    const int32_t value =
        StartsNumber(word[0]) ? NumberOf(word, size) : ValueOfName(std::string(word, size), UnknownName::minusOne);
    if (valueCount_ < kMaxValues) values_[valueCount_++] = value;
  }
}

// Keywords read fixed positions of values_ without looking at the count, so the zeros make an
// omitted parameter read as 0 instead of a leftover from the token before.
void C_Parser::ClearParameters() {
  valueCount_ = 0;
  std::fill(std::begin(values_), std::end(values_), 0);
  text_ = nullptr;
  unknownName_.clear();
}
