#include "comms/ComHandleList.h"

#include <algorithm>

#include "app/log/LogFile.h"
#include "comms/ComHandle.h"

namespace {
constexpr const char* kRule = "================================";
}  // namespace

bool ComHandleList::Contains(const ComHandle* handle) const {
  return handle != nullptr && std::find(nodes_.begin(), nodes_.end(), handle) != nodes_.end();
}

void ComHandleList::Log() const {
  if (!TheLogFile.Passes(LogCat::mp, LogLevel::debug)) return;
  LogPrint(LogCat::mp, LogLevel::debug, "%s", kRule);
  LogPrint(LogCat::mp, LogLevel::debug, "%s", title_);
  for (const ComHandle* handle : nodes_) {
    if (handle != nullptr) LogPrint(LogCat::mp, LogLevel::debug, "  \"%s\"", handle->name.c_str());
  }
  LogPrint(LogCat::mp, LogLevel::debug, "%s", kRule);
}

// Both lists live as long as the process: handles may still be closed while it ends.
ComHandleList& GlobalListHead() {
  static auto* list = new ComHandleList("GlobalListHead");
  return *list;
}

ComHandleList& GroupListHead() {
  static auto* list = new ComHandleList("GroupListHead");
  return *list;
}
