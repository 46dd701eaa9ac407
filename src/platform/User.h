#pragma once
#include <string>

namespace platform {

// The login name of the user running the program ("unknown" when it cannot be found).
std::string LoginName();

}  // namespace platform
