#include "platform/desktop/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/desktop/Display.h"

namespace platform {
namespace {

std::mutex gObserverMutex;
MessageBoxObserver& Observer() {
  static MessageBoxObserver observer;
  return observer;
}
MessageBoxObserver& Logger() {
  static MessageBoxObserver logger;
  return logger;
}

MessageBoxAnswer HeadlessAnswer(MessageBoxButtons buttons, MessageBoxAnswer defaultAnswer) {
  if (buttons != MessageBoxButtons::kYesNo) return MessageBoxAnswer::kOk;
  if (const char* scripted = std::getenv("CALIX_MESSAGEBOX_ANSWER")) {
    if (std::strcmp(scripted, "yes") == 0) return MessageBoxAnswer::kYes;
    if (std::strcmp(scripted, "no") == 0) return MessageBoxAnswer::kNo;
  }
  return defaultAnswer == MessageBoxAnswer::kYes ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
}

Uint32 SdlFlags(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::kError: return SDL_MESSAGEBOX_ERROR;
    case MessageBoxIcon::kWarning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

void SetMessageBoxLogger(MessageBoxObserver logger) {
  std::lock_guard lock(gObserverMutex);
  Logger() = std::move(logger);
}

void SetMessageBoxObserver(MessageBoxObserver observer) {
  std::lock_guard lock(gObserverMutex);
  Observer() = std::move(observer);
}

MessageBoxAnswer ShowMessageBox(std::string_view caption, std::string_view text, MessageBoxIcon icon,
                                MessageBoxButtons buttons, MessageBoxAnswer defaultAnswer) {
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  {
    std::lock_guard lock(gObserverMutex);
    if (Logger()) Logger()(caption, text);
    if (Observer()) Observer()(caption, text);
  }
  if (!HasDisplay()) return HeadlessAnswer(buttons, defaultAnswer);

  const std::string title(caption);
  const std::string message(text);
  if (buttons == MessageBoxButtons::kOk) {
    SDL_ShowSimpleMessageBox(SdlFlags(icon), title.c_str(), message.c_str(), nullptr);
    return MessageBoxAnswer::kOk;
  }
  const SDL_MessageBoxButtonData choices[] = {
      {defaultAnswer == MessageBoxAnswer::kNo ? 0u : static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT),
       1, "Yes"},
      {defaultAnswer == MessageBoxAnswer::kNo ? static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) : 0u,
       0, "No"},
  };
  const SDL_MessageBoxData data{SdlFlags(icon), nullptr, title.c_str(), message.c_str(), 2, choices, nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0) return HeadlessAnswer(buttons, defaultAnswer);
  return pressed == 1 ? MessageBoxAnswer::kYes : MessageBoxAnswer::kNo;
}

}  // namespace platform
