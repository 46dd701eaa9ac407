#include "platform/files/CustomStream.h"

#include <stdio.h>
#include <sys/types.h>

namespace platform {
namespace {

// How glibc seeks a custom stream, and why the adapter steps in. fseek to an absolute position
// first seeks the functions to the start of the buffer-sized block that holds the target; when
// the target lies inside that block it then fills its buffer from there and, when the fill comes
// up short, seeks on by the rest from the current position. When the functions refuse that last
// seek (a target past the end), fseek fails with the buffer refilled and the position moved to
// the end of the fill: the next read would deliver bytes from the wrong place.
//
// So the adapter answers that fill (told apart from an ordinary buffer fill below) with no bytes
// and leaves the buffer alone: glibc then always seeks on by the whole rest, and when that is
// refused the adapter only has to put the position back to where it was before the first seek.
// A refused fseek thus leaves the stream as it was; an accepted one ends with an empty buffer at
// the target, which the next read fills as usual.
struct SeekSteps {
  enum class Step { none, sought, fillSkipped };
  Step step = Step::none;
  int64_t before = 0;  // the position before the absolute seek
};

// The cookie glibc passes back to the adapters below.
struct Adapter {
  void* cookie;
  CustomStreamFunctions functions;
  FILE* stream = nullptr;
  SeekSteps seek;
};

bool Seek(Adapter& self, int64_t& offset, int whence) {
  return self.functions.seek != nullptr && self.functions.seek(self.cookie, &offset, whence) == 0;
}

// An ordinary fill (the stream's buffer ran dry) asks for the whole buffer after glibc has
// emptied it; the fill inside fseek asks for less (the buffer was empty: just the bytes up to the
// target) or runs while the buffer still holds bytes.
bool IsFillInsideSeek(const FILE* stream, const char* buffer, size_t size) {
  return buffer == stream->_IO_buf_base &&
         (size < static_cast<size_t>(stream->_IO_buf_end - stream->_IO_buf_base) ||
          stream->_IO_read_end != stream->_IO_buf_base);
}

ssize_t ReadAdapter(void* adapter, char* buffer, size_t size) {
  auto* self = static_cast<Adapter*>(adapter);
  const bool afterSeek = self->seek.step == SeekSteps::Step::sought;
  self->seek.step = SeekSteps::Step::none;
  if (afterSeek && size > 0 && IsFillInsideSeek(self->stream, buffer, size)) {
    self->seek.step = SeekSteps::Step::fillSkipped;
    return 0;
  }
  return self->functions.read(self->cookie, buffer, size);
}

int SeekAdapter(void* adapter, off64_t* offset, int whence) {
  auto* self = static_cast<Adapter*>(adapter);
  SeekSteps& steps = self->seek;
  const bool restOfAbsoluteSeek = steps.step == SeekSteps::Step::fillSkipped && whence == SEEK_CUR;
  steps.step = SeekSteps::Step::none;
  int64_t before = 0;
  const bool beforeKnown = whence == SEEK_SET && Seek(*self, before, SEEK_CUR);
  int64_t position = *offset;
  if (!Seek(*self, position, whence)) {
    if (restOfAbsoluteSeek) Seek(*self, steps.before, SEEK_SET);
    return -1;
  }
  if (beforeKnown) {
    steps.step = SeekSteps::Step::sought;
    steps.before = before;
  }
  *offset = position;
  return 0;
}

int CloseAdapter(void* adapter) {
  auto* self = static_cast<Adapter*>(adapter);
  const int result = self->functions.close != nullptr ? self->functions.close(self->cookie) : 0;
  delete self;
  return result;
}

}  // namespace

FILE* OpenCustomStream(void* cookie, const CustomStreamFunctions& functions) {
  auto* adapter = new Adapter{cookie, functions, nullptr, {}};
  cookie_io_functions_t io{};
  io.read = ReadAdapter;
  io.seek = SeekAdapter;
  io.close = CloseAdapter;
  FILE* stream = ::fopencookie(adapter, "r", io);
  if (stream == nullptr) {
    delete adapter;
    return nullptr;
  }
  adapter->stream = stream;
  return stream;
}

}  // namespace platform
