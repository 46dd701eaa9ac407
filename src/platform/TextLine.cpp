#include "platform/TextLine.h"

namespace platform {

namespace {

// True when c, just read, is the carriage return of a line end (which is then read past).
bool EndsLine(FILE* file, int c) {
  if (c != '\r') return false;
  const int next = std::fgetc(file);
  if (next == '\n' || next == EOF) return true;
  std::ungetc(next, file);
  return false;
}

}  // namespace

bool ReadTextLine(FILE* file, TextLine& line, size_t limit) {
  line.text.clear();
  line.cut = false;
  if (file == nullptr) return false;
  int c = std::fgetc(file);
  if (c == EOF) return false;
  ++line.number;
  for (; c != EOF && c != '\n' && !EndsLine(file, c); c = std::fgetc(file)) {
    if (line.text.size() < limit) {
      line.text += static_cast<char>(c);
    } else {
      line.cut = true;
    }
  }
  return true;
}

}  // namespace platform
