#pragma once
// The running program's shared flight-data area as the outside reader sees it: each field's name
// and value, read by the Python peer of the area's layout.
#include <map>
#include <sstream>
#include <string>

#include "ExternalTool.h"

namespace testsupport {

inline std::map<std::string, std::string> ReadSharedFlightArea() {
  const std::string out =
      RunTool(std::string(SYSTEM_PYTHON) + " " + CALIX_SOURCE + "/tests/sim/shared_flight_reader.py read 2>/dev/null");
  std::map<std::string, std::string> fields;
  std::istringstream lines(out);
  std::string name, value;
  while (lines >> name >> value) fields[name] = value;
  return fields;
}

}  // namespace testsupport
