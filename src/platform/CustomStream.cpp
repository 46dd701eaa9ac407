/*
 * Presents a set of callbacks as a read-only stdio stream through glibc's fopencookie. The
 * functions and the caller's cookie are kept in a heap object that each adapter gets back as its
 * first argument; it lives until fclose runs CloseAdapter.
 */
#include "platform/CustomStream.h"

#include <stdio.h>
#include <sys/types.h>

namespace platform {
namespace {

// The cookie glibc passes back to the adapters below.
struct Adapter {
  void* cookie;
  CustomStreamFunctions functions;
};

ssize_t ReadAdapter(void* adapter, char* buffer, size_t size) {
  auto* self = static_cast<Adapter*>(adapter);
  // Unlike seek and close, read is called without a null test and must be provided.
  return self->functions.read(self->cookie, buffer, size);
}

int SeekAdapter(void* adapter, off64_t* offset, int whence) {
  auto* self = static_cast<Adapter*>(adapter);
  int64_t position = *offset;
  // A stream without a seek function reports failure, and offset is written only after a
  // successful seek.
  if (self->functions.seek == nullptr || self->functions.seek(self->cookie, &position, whence) != 0) return -1;
  *offset = position;
  return 0;
}

int CloseAdapter(void* adapter) {
  auto* self = static_cast<Adapter*>(adapter);
  const int result = self->functions.close != nullptr ? self->functions.close(self->cookie) : 0;
  // Frees only the adapter, whatever close returned; the cookie is the close function's business.
  delete self;
  return result;
}

}  // namespace

FILE* OpenCustomStream(void* cookie, const CustomStreamFunctions& functions) {
  auto* adapter = new Adapter{cookie, functions};
  cookie_io_functions_t io{};
  io.read = ReadAdapter;
  io.seek = SeekAdapter;
  io.close = CloseAdapter;
  FILE* stream = ::fopencookie(adapter, "r", io);
  // No stream means no later CloseAdapter, so the adapter is freed here; the caller's close
  // function is not called.
  if (stream == nullptr) delete adapter;
  return stream;
}

}  // namespace platform
