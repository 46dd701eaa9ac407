#pragma once
// The line reader of the campaign scripts ("<scenario>.tri"): the script's text read whole, then
// handed out line by line the way every reader of the script sees it. Empty lines and comment
// lines (beginning with "/") are skipped; a line is cut to 255 characters, its leading blanks are
// dropped and it is kept to 119 characters. The words of a line are separated by blanks.
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

class ScriptLineReader {
 public:
  static constexpr size_t kMaxRead = 255;
  static constexpr size_t kMaxKept = 119;

  explicit ScriptLineReader(std::string text) : text_(std::move(text)) {}

  // Passes over the text's next line whatever it holds.
  void SkipRawLine() {
    const size_t end = text_.find('\n', pos_);
    pos_ = end == std::string::npos ? text_.size() : end + 1;
  }
  // The next line, false at the end of the text.
  bool Next(std::string* line) {
    while (pos_ < text_.size()) {
      size_t end = text_.find('\n', pos_);
      if (end == std::string::npos) end = text_.size();
      std::string_view raw(text_.data() + pos_, end - pos_);
      pos_ = end + 1;
      raw = raw.substr(0, kMaxRead);
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      if (raw.empty() || raw.front() == '/') continue;
      const size_t first = raw.find_first_not_of(" \t");
      if (first == std::string_view::npos) continue;
      raw = raw.substr(first, kMaxKept);
      *line = std::string(raw);
      return true;
    }
    return false;
  }

 private:
  std::string text_;
  size_t pos_ = 0;
};

// The words after the keyword: the blank-separated words of the line after its first.
inline std::vector<std::string> ScriptArguments(const std::string& line) {
  std::vector<std::string> words;
  size_t pos = line.find_first_of(" \t");
  while (pos != std::string::npos) {
    const size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string::npos) break;
    pos = line.find_first_of(" \t", start);
    words.push_back(line.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
  }
  return words;
}

// The number a word starts with (0 for none), as the scripts' numbers are read.
inline int ScriptNumber(const std::vector<std::string>& words, size_t i) {
  return i < words.size() ? std::atoi(words[i].c_str()) : 0;
}
// The first letter of a word (0 for a missing word).
inline char ScriptLetter(const std::vector<std::string>& words, size_t i) {
  return i < words.size() && !words[i].empty() ? words[i][0] : '\0';
}
// The text after the first blank, whole (a name).
inline std::string ScriptRest(const std::string& line) {
  const size_t blank = line.find_first_of(" \t");
  if (blank == std::string::npos) return {};
  const size_t start = line.find_first_not_of(" \t", blank);
  return start == std::string::npos ? std::string() : line.substr(start);
}
