#include "app/ErrorBox.h"

#include <cstdarg>
#include <cstdio>

#include "platform/desktop/MessageBox.h"

void ShowErrorBox(const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  platform::ShowMessageBox("ERROR", text, platform::MessageBoxIcon::kError);
}
