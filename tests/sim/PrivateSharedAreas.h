#pragma once
// The out-the-window driver's shared-memory areas under names of this test program alone: flights
// of other programs on the machine (other tests among them) write the program's own areas each frame.

#include <unistd.h>

#include <string>

#include "sim/cockpit/OTWDriver.h"

namespace simtest {

inline const std::string& PrivateSharedAreaName() {
  static const std::string name = std::string(OTWDriverClass::kSharedAreaName) + ".test" + std::to_string(::getpid());
  return name;
}
inline const std::string& PrivateTactileAreaName() {
  static const std::string name = std::string(OTWDriverClass::kTactileAreaName) + ".test" + std::to_string(::getpid());
  return name;
}

// Opens the private areas for its lifetime, then the program's own again.
class PrivateSharedAreas {
 public:
  PrivateSharedAreas() { OTWDriver.OpenSharedAreas(PrivateSharedAreaName().c_str(), PrivateTactileAreaName().c_str()); }
  ~PrivateSharedAreas() { OTWDriver.OpenSharedAreas(OTWDriverClass::kSharedAreaName, OTWDriverClass::kTactileAreaName); }
  PrivateSharedAreas(const PrivateSharedAreas&) = delete;
  PrivateSharedAreas& operator=(const PrivateSharedAreas&) = delete;
};

}  // namespace simtest
