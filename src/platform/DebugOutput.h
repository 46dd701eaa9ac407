#pragma once
// The debugger output channel. Text goes to standard error when CALIX_DEBUG_OUTPUT is set in the
// environment, and to the sink installed by a test.
#include <functional>
#include <string_view>

namespace platform {

void DebugOutput(std::string_view text);
// printf-style text of at most 1023 characters to the same channel.
void DebugOutputF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Installs (or, with an empty function, removes) a receiver of every debug output text.
void SetDebugOutputSink(std::function<void(std::string_view)> sink);

}  // namespace platform
