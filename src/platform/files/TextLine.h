#pragma once
// Reading a text file line by line, each line whole however long it is: a line longer than the
// reader's limit keeps its start and the rest is read past, so it never comes back as further
// lines. Works on any stdio stream, also the resource manager's streams over archives.
#include <cstddef>
#include <cstdio>
#include <string>

namespace platform {

struct TextLine {
  std::string text;  // without its line end; a carriage return before it is dropped
  bool cut = false;  // longer than the limit: text holds its first `limit` characters
  int number = 0;    // line number in the file, from 1, counted by the reader over its calls
  bool ended = false;  // its line end was read: false for a last line that stops at the file's end
};

inline constexpr size_t kTextLineLimit = 4096;

// Reads the next line into `line` (its number one more than before); false at the end of the
// stream when nothing was left to read.
bool ReadTextLine(FILE* file, TextLine& line, size_t limit = kTextLineLimit);

}  // namespace platform
