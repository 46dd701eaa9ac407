/*
 * Formats text and copies memory using only stack or static storage and direct system calls. One
 * formatter feeds characters to a Sink, which either fills a SafeWriter's buffer, written out when
 * full, or a caller's bounded buffer. Memory that may be unreadable is never touched here: its
 * address is handed to the kernel, through a pipe for SafeCopy and straight to the file for
 * SafeWriteMemory. PrepareSafeCopy must have made the pipe before SafeCopy can succeed.
 */
#include "platform/SafeOutput.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Read end, then write end, shared by all SafeCopy calls; -1 means not ready.
int gCopyPipe[2] = {-1, -1};

// Straight to the kernel: memory that may be unreadable (or that a sanitizer watches) is read by
// the kernel alone, which answers EFAULT instead of faulting.
ssize_t RawWrite(int fd, const void* data, size_t size) { return ::syscall(SYS_write, fd, data, size); }
ssize_t RawRead(int fd, void* data, size_t size) { return ::syscall(SYS_read, fd, data, size); }

// A write may take only part of the bytes, so the loop goes on from where it stopped; an
// interrupted one is retried, and any other error or a zero result gives up.
bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t wrote = ::write(fd, bytes, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes += wrote;
    size -= static_cast<size_t>(wrote);
  }
  return true;
}

// A sink of characters for the one formatter both the writer and SafeFormat use.
struct Sink {
  virtual void Put(char c) = 0;
};

// Digits come out lowest first and are put in reverse; 24 places hold the 20 decimal digits of the
// largest 64-bit value. The sign goes before zero padding but after spaces: -42 in width 6 gives
// "-00042" with zero, "   -42" without, and "-42   " with left.
void FormatNumber(Sink& sink, uint64_t value, bool negative, int base, bool upper, int width, bool zero, bool left) {
  char digits[24];
  int count = 0;
  const char* table = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // The test comes last so that zero still yields one digit.
  do {
    digits[count++] = table[value % static_cast<uint64_t>(base)];
    value /= static_cast<uint64_t>(base);
  } while (value != 0);
  int length = count + (negative ? 1 : 0);
  if (negative && zero) sink.Put('-');
  if (!left) {
    for (; length < width; ++length) sink.Put(zero ? '0' : ' ');
  }
  if (negative && !zero) sink.Put('-');
  while (count > 0) sink.Put(digits[--count]);
  for (; left && length < width; ++length) sink.Put(' ');
}

// Arguments are fetched by the type the conversion and its count of l name, so a format that
// disagrees with them would misread every later argument too.
void Format(Sink& sink, const char* format, va_list arguments) {
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      sink.Put(*p);
      continue;
    }
    ++p;
    bool zero = false, left = false;
    // Flags are read before the width, so in %08x the 0 is a flag and the 8 is the width.
    for (; *p == '0' || *p == '-'; ++p) (*p == '0' ? zero : left) = true;
    int width = 0;
    for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
    int longs = 0;
    for (; *p == 'l'; ++p) ++longs;
    switch (*p) {
      case 'd':
      case 'i': {
        const int64_t v = longs == 0 ? va_arg(arguments, int) : longs == 1 ? va_arg(arguments, long) : va_arg(arguments, long long);
        // Negating in unsigned arithmetic gives the right magnitude even for the lowest int64_t,
        // whose positive value has no signed form.
        FormatNumber(sink, v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), v < 0, 10, false, width, zero, left);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        const uint64_t v = longs == 0 ? va_arg(arguments, unsigned) : longs == 1 ? va_arg(arguments, unsigned long)
                                                                                  : va_arg(arguments, unsigned long long);
        FormatNumber(sink, v, false, *p == 'u' ? 10 : 16, *p == 'X', width, zero, left);
        break;
      }
      case 's': {
        const char* text = va_arg(arguments, const char*);
        if (text == nullptr) text = "(null)";
        const int length = static_cast<int>(std::strlen(text));
        for (int i = length; !left && i < width; ++i) sink.Put(' ');
        for (const char* t = text; *t != '\0'; ++t) sink.Put(*t);
        for (int i = length; left && i < width; ++i) sink.Put(' ');
        break;
      }
      case 'c': sink.Put(static_cast<char>(va_arg(arguments, int))); break;
      case '%': sink.Put('%'); break;
      // A format that ends inside a conversion stops here; going on would step the loop past the
      // terminator.
      case '\0': return;
      default: sink.Put(*p); break;
    }
  }
}

struct WriterSink : Sink {
  explicit WriterSink(SafeWriter& writer) : writer(writer) {}
  void Put(char c) override { writer.Bytes(&c, 1); }
  SafeWriter& writer;
};

// Keeps the last byte free for the terminator and drops what does not fit: with size 4, "hello"
// leaves "hel" and used at 3. The size must not be zero, which SafeFormat checks first.
struct BufferSink : Sink {
  BufferSink(char* out, size_t size) : out(out), size(size) {}
  void Put(char c) override {
    if (used + 1 < size) out[used++] = c;
  }
  char* out;
  size_t size;
  size_t used = 0;
};

}  // namespace

void SafeWriter::Printf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  VPrintf(format, arguments);
  va_end(arguments);
}

void SafeWriter::VPrintf(const char* format, va_list arguments) {
  WriterSink sink(*this);
  Format(sink, format, arguments);
}

void SafeWriter::Text(const char* text) {
  if (text != nullptr) Bytes(text, std::strlen(text));
}

void SafeWriter::Bytes(const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  for (size_t i = 0; i < size; ++i) {
    // Flushing waits until another byte needs room, so a full buffer may stay unwritten until the
    // next byte, Flush or the destructor.
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = bytes[i];
  }
}

void SafeWriter::Flush() {
  if (used_ > 0 && ok_) ok_ = WriteAll(fd_, buffer_, used_);
  // Emptied even after a failure, so that Bytes always has room and later output is simply
  // discarded.
  used_ = 0;
}

int SafeCreateFile(const char* path, bool append) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  return ::open(path, flags, 0644);
}

void SafeClose(int fd) {
  if (fd >= 0) ::close(fd);
}

size_t SafeFormat(char* out, size_t size, const char* format, ...) {
  if (size == 0) return 0;
  BufferSink sink(out, size);
  va_list arguments;
  va_start(arguments, format);
  Format(sink, format, arguments);
  va_end(arguments);
  out[sink.used] = '\0';
  return sink.used;
}

void PrepareSafeCopy() {
  // Non-blocking ends matter: SafeCopy's reads must return at once when the pipe is empty instead
  // of waiting for ever. A second call keeps the existing pipe.
  if (gCopyPipe[0] < 0 && ::pipe2(gCopyPipe, O_CLOEXEC | O_NONBLOCK) != 0) gCopyPipe[0] = gCopyPipe[1] = -1;
}

// The kernel reads the memory for write(2) and answers EFAULT instead of faulting; the pipe gives
// the bytes back. Chunks stay below the pipe's capacity.
bool SafeCopy(void* out, const void* address, size_t size) {
  if (gCopyPipe[0] < 0) return false;
  auto* to = static_cast<char*>(out);
  const auto* from = static_cast<const char*>(address);
  while (size > 0) {
    const size_t chunk = size < 4096 ? size : 4096;
    const ssize_t wrote = RawWrite(gCopyPipe[1], from, chunk);
    // A short count means that the chunk ran into unreadable memory partway. Its first bytes are
    // already in the pipe and must be drained, or the next copy would read them as its own.
    if (wrote != static_cast<ssize_t>(chunk)) {
      char drain[256];
      while (RawRead(gCopyPipe[0], drain, sizeof drain) > 0) {
      }
      return false;
    }
    if (RawRead(gCopyPipe[0], to, chunk) != static_cast<ssize_t>(chunk)) return false;
    to += chunk;
    from += chunk;
    size -= chunk;
  }
  return true;
}

bool SafeWriteMemory(int fd, const void* address, size_t size) {
  static const char kZeros[4096] = {};
  const auto* from = static_cast<const char*>(address);
  while (size > 0) {
    const size_t chunk = size < 4096 ? size : 4096;
    ssize_t wrote = RawWrite(fd, from, chunk);
    if (wrote < 0 && errno == EINTR) continue;
    // As many zeros stand in for the chunk, so that the bytes after it keep their offsets in the
    // output; both then advance by what was really written.
    if (wrote < 0 && errno == EFAULT) wrote = RawWrite(fd, kZeros, chunk);
    if (wrote <= 0) return false;
    from += wrote;
    size -= static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace platform
