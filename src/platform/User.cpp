/*
 * Takes the effective user's name from the password database, else a non-empty USER variable, else
 * a fixed word.
 */
#include "platform/User.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

std::string LoginName() {
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr) {
    return entry->pw_name;
  }
  if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') return user;
  return "unknown";
}

}  // namespace platform
