/*
 * Puts MonoPrint in debugger mode and appends what reaches the debug output sink to one string.
 */
#pragma once
// Everything written to the debug output (MonoPrint) while it lives.
#include <string>
#include <string_view>

#include "app/log/MonoPrint.h"
#include "platform/DebugOutput.h"

class DebugCapture {
 public:
  DebugCapture() {
    MonoSetMode(MonoMode::debugger);
    // The sink captures `this`, so copying is deleted and the destructor clears it before text_
    // goes.
    platform::SetDebugOutputSink([this](std::string_view t) { text_ += t; });
  }
  ~DebugCapture() {
    platform::SetDebugOutputSink(nullptr);
    MonoSetMode(MonoMode::off);
  }
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};
