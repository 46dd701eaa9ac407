#pragma once
// The environment's text data files (the time-of-day tables, the star catalogue): read whole
// through the resource manager, then taken apart into whitespace-separated tokens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The whole file; false when it cannot be opened or read.
bool ReadEnvironmentFile(const std::string& path, std::string* text);
// The whole file as bytes, read in binary; false when it cannot be opened or read.
bool ReadEnvironmentBytes(const std::string& path, std::vector<uint8_t>* bytes);

// Whitespace-separated tokens of a text, in turn.
class TextTokens {
 public:
  explicit TextTokens(std::string_view text) : text_(text) {}

  // The next token; false at the end of the text.
  bool Next(std::string* token);
  // The next token as a number; false (and the token stays next) when there is none or it is
  // no finite number.
  bool Number(double* value);
  bool Integer(long* value);
  // What is left of the current line, without its surrounding blanks; the next token starts on
  // the following line.
  std::string RestOfLine();
  bool AtEnd();
  // The line (from 1) the reading has reached, for messages about the text.
  size_t Line() const;

 private:
  void SkipBlanks();
  std::string_view text_;
  size_t at_ = 0;
};

// The text in upper case (keywords compare so).
std::string UpperCase(std::string_view text);
