#include "platform/files/TextLine.h"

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
  line.ended = false;
  if (file == nullptr) return false;
  int c = std::fgetc(file);
  if (c == EOF) return false;
  ++line.number;
  for (;; c = std::fgetc(file)) {
    if (c == EOF) return true;
    if (c == '\n' || EndsLine(file, c)) break;
    if (line.text.size() < limit) {
      line.text += static_cast<char>(c);
    } else {
      line.cut = true;
    }
  }
  line.ended = true;
  return true;
}

}  // namespace platform
