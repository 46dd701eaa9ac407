/*
 * Walks a bracketed script in one private buffer: a shared position moves from keyword to keyword,
 * and the values, names and quoted text between them are collected on the way. A caller loads the
 * bytes, then for each keyword calls NextToken, reads the parameters and clears them, because
 * values pile up until ClearParameters. Texts are handed out as pointers into the buffer, so they
 * last only until the next Load or Clear. At most one cut-short message is logged per load.
 */
#include "ui/parser/ScriptScanner.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "app/log/LogFile.h"
#include "ui/resources/C_Hash.h"

namespace {

// Spaces, tabs, line ends and commas separate values; so does a NUL the file may hold.
bool Separates(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '\0'; }

bool EndsWord(char c) { return Separates(c) || c == '[' || c == '#' || c == '"'; }

// The first character alone decides: "12ab" is read as the number 12 and a lone "-" as 0, while
// "+5" is looked up as a name.
bool StartsNumber(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-'; }

// The keywords that take no values: adding the font described so far.
bool TakesNoValues(const std::string& keyword) { return keyword == "[ADDFONT]"; }

}  // namespace

void ScriptScanner::Load(std::vector<char> bytes, std::string name) {
  Clear();
  name_ = std::move(name);
  length_ = bytes.size();
  // The padding lies past length_, so it ends an unclosed text but is never scanned as script.
  bytes.resize(length_ + 5, '\0');
  buffer_ = std::move(bytes);
}

void ScriptScanner::Clear() {
  buffer_.clear();
  position_ = length_ = tokenAt_ = 0;
  toldCutShort_ = false;
  token_.clear();
  // text_ points into the buffer just emptied, so it has to be dropped together with it.
  ClearParameters();
}

// The quote state starts afresh on each call, so the position must be outside a quoted text;
// ReadParameters keeps to this by moving past the closing quote.
bool ScriptScanner::NextToken() {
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
      // The search covers the rest of the script, line ends included. For "[ADDFONT]" at 10 the
      // "]" is at 18, and reading goes on at 19.
      const void* close = std::memchr(buffer_.data() + position_, ']', length_ - position_);
      if (close == nullptr) {
        TellCutShort("a keyword's \"[\" is not closed", position_);
        break;
      }
      const size_t end = static_cast<size_t>(static_cast<const char*>(close) - buffer_.data()) + 1;
      token_.assign(buffer_.data() + position_, end - position_);
      tokenAt_ = position_;
      position_ = end;
      return true;
    }
  }
  position_ = length_;
  token_.clear();
  return false;
}

// "a\rb\r" passes because the "\r" after "a" stands alone; "a\r\nb\r" fails, and so does "a\r",
// which has no earlier line to judge by.
bool ScriptScanner::EndsWithLineEnd(const char* bytes, size_t size) {
  if (size == 0) return false;
  if (bytes[size - 1] == '\n') return true;
  if (bytes[size - 1] != '\r') return false;
  // A file of "\r" lines shows one before its last; a "\r\n" line that lost its "\n" shows none.
  for (size_t at = 0; at + 1 < size - 1; ++at) {
    if (bytes[at] == '\r' && bytes[at + 1] != '\n') return true;
  }
  return false;
}

size_t ScriptScanner::LineAt(size_t position) const {
  return 1 + static_cast<size_t>(std::count(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

// A script whose last line has no line end was already named as cut short when it was read;
// one that ends well but leaves a keyword or a text open lost its end too.
void ScriptScanner::TellCutShort(const std::string& what, size_t at) {
  if (toldCutShort_ || length_ == 0) return;
  // Set before the line-end test, so a problem that is kept quiet there also silences the later
  // ones.
  toldCutShort_ = true;
  if (!EndsWithLineEnd(buffer_.data(), length_)) return;
  LogDataFileProblem(LogCat::gui, true, "%s, line %zu: %s: the file is cut short", name_.c_str(), LineAt(at),
                     what.c_str());
}

int32_t ScriptScanner::NumberOf(const char* word, size_t length, const std::string& file) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  size_t at = 0;
  const bool negative = length > 0 && word[0] == '-';
  if (negative) ++at;
  int64_t value = 0;
  bool saturated = false;
  for (; at < length && std::isdigit(static_cast<unsigned char>(word[at])) != 0; ++at) {
    value = value * 10 + (word[at] - '0');
    // Clamping at every digit keeps the 64-bit value from overflowing however long the word is.
    // The limit is 2147483648, one above the largest positive result, so that -2147483648 still
    // reads exactly and without a warning.
    if (value > kMax + 1) {
      saturated = true;
      value = kMax + 1;
    }
  }
  if (negative) value = -value;
  if (value > kMax) {
    value = kMax;
    saturated = true;
  }
  if (saturated) {
    // The word is not NUL-terminated, so the precision bounds what is printed, to 40 characters at
    // most.
    LogPrint(LogCat::gui, LogLevel::warn, "%s: the number %.*s does not fit 32 bits and reads as %ld", file.c_str(),
             static_cast<int>(std::min<size_t>(length, 40)), word, static_cast<long>(value));
  }
  return static_cast<int32_t>(value);
}

// Without a table every name gives -1, whatever `unknown` asks for. With noID only the first
// missing name is kept until ClearParameters.
int32_t ScriptScanner::ValueOfName(const std::string& name, C_Hash* ids, UnknownName unknown) {
  const int32_t id = ids != nullptr ? ids->FindText(name.c_str()) : -1;
  if (id != -1 || ids == nullptr) return id;
  switch (unknown) {
    case UnknownName::newID: return ids->AddText(name.c_str(), 0);
    case UnknownName::noID:
      if (unknownName_.empty()) unknownName_ = name;
      return -2;
    case UnknownName::minusOne: break;
  }
  return -1;
}

// Values past the twelfth are dropped but counted; the count stops at 32767 so that it cannot wrap
// to a negative number.
void ScriptScanner::Store(int32_t value) {
  if (count_ < kMaxValues) values_[count_] = value;
  if (count_ < std::numeric_limits<int16_t>::max()) ++count_;
}

// The position must be on a character that does not end a word, as both callers check first.
// Otherwise the word would be empty and their loops would not advance.
int32_t ScriptScanner::ReadWord(C_Hash* ids, UnknownName unknown) {
  const size_t start = position_;
  while (position_ < length_ && !EndsWord(buffer_[position_])) ++position_;
  const char* word = buffer_.data() + start;
  const size_t size = position_ - start;
  return StartsNumber(word[0]) ? NumberOf(word, size, name_) : ValueOfName(std::string(word, size), ids, unknown);
}

void ScriptScanner::ReadParameters(C_Hash* ids, UnknownName unknown) {
  while (position_ < length_) {
    const char c = buffer_[position_];
    // The "[" or "#" is left in place for NextToken, which skips the comment or takes the keyword.
    // Returning here also bypasses the check for missing values, which is meant for the end of the
    // script.
    if (c == '[' || c == '#') return;
    if (Separates(c)) {
      ++position_;
      continue;
    }
    if (c == '"') {
      char* text = buffer_.data() + position_ + 1;
      void* close = std::memchr(text, '"', length_ - position_ - 1);
      // A later text of the same keyword replaces an earlier one.
      text_ = text;
      if (close == nullptr) {
        // The text runs to the end of the script, which the buffer's NULs end.
        TellCutShort("a quoted text is not closed", position_);
        position_ = length_;
        return;
      }
      *static_cast<char*>(close) = '\0';
      position_ = static_cast<size_t>(static_cast<char*>(close) - buffer_.data()) + 1;
      continue;
    }
    Store(ReadWord(ids, unknown));
  }
  if (count_ == 0 && text_ == nullptr && !token_.empty() && !TakesNoValues(token_)) {
    TellCutShort("the keyword " + token_ + " has no values", tokenAt_);
  }
}

void ScriptScanner::ReadLineValues(C_Hash* ids) {
  while (position_ < length_) {
    const char c = buffer_[position_];
    if (c == '\n' || c == '\r') {
      // Only one character is taken, so after "\r\n" the next call stops at once on the "\n" and
      // adds no values.
      ++position_;
      return;
    }
    if (c == '#') {
      while (position_ < length_ && buffer_[position_] != '\n' && buffer_[position_] != '\r') ++position_;
    } else if (EndsWord(c)) {
      // Brackets and quotes count as mere separators here, so the words inside them are read as
      // values.
      ++position_;
    } else {
      Store(ReadWord(ids, UnknownName::minusOne));
    }
  }
}

void ScriptScanner::ClearParameters() {
  count_ = 0;
  std::fill(std::begin(values_), std::end(values_), 0);
  text_ = nullptr;
  unknownName_.clear();
}
