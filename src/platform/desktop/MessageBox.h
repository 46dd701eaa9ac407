#pragma once
// Message boxes. The text always goes to standard error; with a display an SDL box shows it and
// waits for the user. Headless, a box never waits: it answers with its default button, or with
// CALIX_MESSAGEBOX_ANSWER ("yes" or "no") from the environment for a Yes/No box.
#include <functional>
#include <string_view>

namespace platform {

enum class MessageBoxIcon { kNone, kError, kWarning, kInformation };
enum class MessageBoxButtons { kOk, kYesNo };
enum class MessageBoxAnswer { kOk, kYes, kNo };

MessageBoxAnswer ShowMessageBox(std::string_view caption, std::string_view text, MessageBoxIcon icon,
                                MessageBoxButtons buttons = MessageBoxButtons::kOk,
                                MessageBoxAnswer defaultAnswer = MessageBoxAnswer::kOk);

// The box of an error the program ends on (OK only). With a display it waits for the user or for
// a termination request (SIGTERM, SIGINT), which closes it; the caller then ends the program.
void ShowFatalMessageBox(std::string_view caption, std::string_view text);

// Receivers of every box before it is shown: the program's log, and a test.
using MessageBoxObserver = std::function<void(std::string_view caption, std::string_view text)>;
void SetMessageBoxLogger(MessageBoxObserver logger);
void SetMessageBoxObserver(MessageBoxObserver observer);

}  // namespace platform
