/*
 * Sends printf-style diagnostic lines to the debugger output, one thread at a time; the mode is
 * tested before the lock, so a silent call never waits.
 */
#include "app/log/MonoPrint.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/DebugOutput.h"

namespace {

std::atomic<int> gMonoMode{MonoMode::off};
std::mutex gMonoLock;  // keeps the buffer whole while threads print

}  // namespace

void MonoSetMode(int mode) { gMonoMode.store(mode, std::memory_order_relaxed); }

int MonoGetMode() { return gMonoMode.load(std::memory_order_relaxed); }

void MonoPrint(const char* format, ...) {
  if (format == nullptr || MonoGetMode() != MonoMode::debugger) return;
  std::lock_guard lock(gMonoLock);
  char text[1001];
  va_list arguments;
  va_start(arguments, format);
  // At most 999 characters are stored, so the added line end and terminator reach indexes 999 and
  // 1000, the buffer's last.
  std::vsnprintf(text, sizeof text - 1, format, arguments);
  va_end(arguments);
  const size_t length = std::strlen(text);
  if (length == 0 || text[length - 1] != '\n') {
    text[length] = '\n';
    text[length + 1] = '\0';
  }
  platform::DebugOutput(text);
}
