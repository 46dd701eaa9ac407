/*
 * Sends text to standard error, if enabled, and to one replaceable sink guarded by a mutex.
 */
#include "platform/DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {
std::mutex gSinkMutex;
std::function<void(std::string_view)>& Sink() {
  static std::function<void(std::string_view)> sink;
  return sink;
}
// Read once during static initialization; later changes to the environment have no effect.
const bool gToStandardError = std::getenv("CALIX_DEBUG_OUTPUT") != nullptr;
}  // namespace

void DebugOutput(std::string_view text) {
  if (gToStandardError) std::fwrite(text.data(), 1, text.size(), stderr);
  std::lock_guard lock(gSinkMutex);
  // Runs with the mutex held, so the sink must not call DebugOutput or SetDebugOutputSink itself.
  if (Sink()) Sink()(text);
}

void DebugOutputF(const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  DebugOutput(text);
}

void SetDebugOutputSink(std::function<void(std::string_view)> sink) {
  std::lock_guard lock(gSinkMutex);
  Sink() = std::move(sink);
}

}  // namespace platform
