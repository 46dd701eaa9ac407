#pragma once
// For readers that end the program on a file they cannot use (ErrorExit: its message box, then
// the end): the box's observer throws the box's text instead, so the target takes the ending as
// the reader's refusal and goes on with the next input. Only the fatal box throws: its caption is
// ErrorExit's "Error:  <line>  <source>  <date>"; the other boxes are shown (logged) as usual.
#include <string>
#include <string_view>

#include "platform/desktop/MessageBox.h"

struct FuzzFatalExit {
  std::string text;
};

inline void ThrowOnFatalBox() {
  platform::SetMessageBoxObserver([](std::string_view caption, std::string_view text) {
    if (caption.substr(0, 6) == "Error:") throw FuzzFatalExit{std::string(text)};
  });
}
