#pragma once
// Message boxes. The text always goes to standard error; with a display an SDL box shows it and
// waits for the user. Headless, a box never waits: it answers with its default button, or with
// CALIX_MESSAGEBOX_ANSWER ("yes" or "no") from the environment for a Yes/No box.
#include <cstddef>
#include <functional>
#include <string>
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

// The text broken into lines of at most `columns` characters: at blanks, and a word longer than a
// line after its last folder separator that fits (else where the line ends). Line breaks of the
// text stay.
std::string WrapMessageText(std::string_view text, size_t columns);

// Receivers of every box before it is shown: the program's log, and a test.
using MessageBoxObserver = std::function<void(std::string_view caption, std::string_view text)>;
void SetMessageBoxLogger(MessageBoxObserver logger);
void SetMessageBoxObserver(MessageBoxObserver observer);

}  // namespace platform
