#include "app/ErrorBox.h"

#include <cstdarg>
#include <cstdio>

#include "app/log/LogFile.h"
#include "platform/desktop/GameWindow.h"
#include "platform/desktop/MessageBox.h"

void ShowErrorBox(const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  LogPrint(LogCat::general, LogLevel::warn, "ERROR: %s", text);
  // A modal box would stop the sim's threads, which raise most of these: only the main thread
  // shows one.
  if (platform::IsMainThread()) platform::ShowMessageBox("ERROR", text, platform::MessageBoxIcon::kError);
}
