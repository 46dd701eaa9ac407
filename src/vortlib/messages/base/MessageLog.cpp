/*
 * Appends activated messages to one shared file; gLogLock guards the file pointer, while the
 * recorder query is an atomic read without the lock. A record is built in memory first and written
 * with a single call, so records from several threads cannot interleave.
 */
#include "vortlib/messages/base/MessageLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "resmgr/CampFile.h"
#include "vortlib/messages/base/VortanMessage.h"

namespace {

std::mutex gLogLock;
FILE* gLog = nullptr;
std::atomic<bool (*)()> gRecording{nullptr};

bool Recording() {
  // Loaded once, so the null test and the call use the same pointer even if the query is replaced
  // meanwhile.
  bool (*const recording)() = gRecording.load();
  return recording != nullptr && recording();
}

}  // namespace

bool OpenMessageLog() {
  const std::lock_guard<std::mutex> hold(gLogLock);
  if (gLog == nullptr) gLog = OpenCampFile("lastflt", "acm", "wb");
  return gLog != nullptr;
}

void CloseMessageLog() {
  const std::lock_guard<std::mutex> hold(gLogLock);
  CloseCampFile(gLog);
  gLog = nullptr;
}

bool MessageLogOpen() {
  const std::lock_guard<std::mutex> hold(gLogLock);
  return gLog != nullptr;
}

void SetFlightRecorderQuery(bool (*recording)()) { gRecording.store(recording); }

void WriteToMessageLog(VortanMessage& message) {
  if (!MessageLogOpen() || !Recording()) return;
  const int size = message.Size();
  // The size must fit the 16-bit header field; a body of 10 bytes makes a record of 14.
  if (size < 0 || size > 0xFFFF) return;
  std::vector<VU_BYTE> record(4 + static_cast<size_t>(size));
  platform::ByteWriter out(record.data(), record.size());
  out.U16(static_cast<uint16_t>(size));
  out.U16(message.Type());
  if (message.Encode(out) != size) return;
  const std::lock_guard<std::mutex> hold(gLogLock);
  // Tested again because the log may have been closed while the record was being encoded without
  // the lock.
  if (gLog != nullptr) std::fwrite(record.data(), 1, record.size(), gLog);
}
