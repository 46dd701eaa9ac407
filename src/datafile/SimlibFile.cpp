/*
 * Reads and writes one stdio stream as raw bytes, as text lines and tokens, or as binary values
 * found by tag. Opening asks the resource manager first and, where allowed, the disk, and closing
 * must use the matching call. Each transfer first goes through Switch, which keeps reads and
 * writes on one stream apart. Read, Write and ReadLine report failure by return value and a last
 * error code shared by all files; the binary value methods are built on Read and Write and throw
 * instead.
 */
#include "datafile/SimlibFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "datafile/BinExcept.h"
#include "platform/ByteOrder.h"
#include "platform/files/FileSystem.h"
#include "platform/files/TextLine.h"
#include "resmgr/ResMgr.h"

namespace {

constexpr int kOperationRead = 4;
constexpr int kOperationWrite = 8;
// Type codes as they stand after each tag in binary data; SkipValue derives a value's extent from
// them.
constexpr int kTypeInt = 1, kTypeFloat = 2, kTypeText = 3, kTypeChar = 4, kTypeVector = 5;
constexpr int kTypeIntArray = 0x800001, kTypeFloatArray = 0x800002;
// Values are read in pieces of this size, so a false count costs no more memory than the file.
constexpr size_t kPiece = 64 * 1024;

std::atomic<int> gLastError{SimlibError::none};
// The token buffer of GetNext, shared by every file.
char gToken[SimlibFile::kTokenSize];

// Relaxed order is enough, as the code stands alone and no other data is published through it.
void SetLastError(int code) { gLastError.store(code, std::memory_order_relaxed); }

// "r", "w" or "a+", then "b" or "t"; empty for flags that ask for none of them.
std::string ModeOf(int flags) {
  const bool append = (flags & SimlibFlag::append) != 0, read = (flags & SimlibFlag::read) != 0,
             write = (flags & SimlibFlag::write) != 0;
  std::string mode;
  if (append && write) {
    mode = "a+";
  } else if (read && !append) {
    mode = "r";
  } else if (write && !append && !read) {
    mode = "w";
  } else {
    // Append together with read but without write lands here too, since both later branches
    // require append to be clear.
    return mode;
  }
  mode += (flags & SimlibFlag::binary) != 0 ? "b" : "t";
  return mode;
}

// Works in place: the write pointer never overtakes the read pointer, as the text can only shrink.
void RemoveCarriageReturns(char* text) {
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (*in != '\r') *out++ = *in;
  }
  *out = '\0';
}

// True when the line's end was reached (not the file's).
bool SkipRestOfLine(FILE* stream) {
  // An int, so that EOF stays distinct from the byte 0xFF.
  int c;
  while ((c = std::fgetc(stream)) != EOF && c != '\n') {
  }
  return c == '\n';
}

// The white space that separates tokens (the C locale's).
bool IsTokenBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Refuses a negative count before it is turned into a size; zero passes.
int32_t CheckedCount(int32_t count, const char* what) {
  if (count < 0) throw BinReadExcept(std::string("negative ") + what + " in binary data");
  return count;
}

template <typename T>
T Decode(const uint8_t* p);
template <>
int Decode<int>(const uint8_t* p) {
  return platform::LoadI32LE(p);
}
template <>
float Decode<float>(const uint8_t* p) {
  return platform::LoadF32LE(p);
}

template <typename T>
void DecodeElements(const std::string& bytes, T* out, int count) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  // Both element types take 4 bytes in the file, so element 3 starts at byte 12.
  for (int i = 0; i < count; ++i) out[i] = Decode<T>(p + 4 * i);
}

template <typename T>
void ReadElements(SimlibFile& file, int* count, T** array) {
  const int32_t n = CheckedCount(file.ReadInt32(), "array count");
  // The bytes are read before the array is allocated, so a false count fails at the file's end and
  // not in a huge allocation. The caller's count and pointer are set only once everything has
  // succeeded. The array then belongs to the caller, who frees it with delete[]; it is null for a
  // count of 0.
  const std::string bytes = file.ReadChunked(int64_t{n} * 4);
  std::unique_ptr<T[]> elements(n > 0 ? new T[static_cast<size_t>(n)] : nullptr);
  DecodeElements(bytes, elements.get(), n);
  *count = n;
  *array = elements.release();
}

template <typename T>
void ReadCheckedElements(SimlibFile& file, int expected, T* array) {
  const int32_t n = file.ReadInt32();
  // The stored count is compared before the caller's array is touched, so a mismatch leaves the
  // array unchanged.
  if (n != expected) {
    throw BinReadExcept("array of " + std::to_string(n) + " elements where " + std::to_string(expected) +
                        " were expected in " + file.Path());
  }
  if (n <= 0) return;
  DecodeElements(file.ReadChunked(int64_t{n} * 4), array, n);
}

template <typename T>
void WriteElements(SimlibFile& file, int count, const T* array) {
  // The count goes ahead of the elements, where both array readers look for it.
  file.WriteInt32(count);
  for (int i = 0; i < count; ++i) {
    if constexpr (std::is_same_v<T, float>) {
      file.WriteFloat(array[i]);
    } else {
      file.WriteInt32(array[i]);
    }
  }
}

}  // namespace

int SimlibFile::LastError() { return gLastError.load(std::memory_order_relaxed); }

SimlibFile::SimlibFile(FILE* stream, bool direct, const char* path, int flags)
    : stream_(stream), direct_(direct), flags_(flags), path_(path) {
  if (path_.size() > kMaxPath) path_.resize(kMaxPath);
}

SimlibFile::~SimlibFile() {
  if (stream_ != nullptr) Close();
}

SimlibFile* SimlibFile::OpenStream(const char* path, int flags, bool directFallback) {
  if (path == nullptr) return nullptr;
  const std::string mode = ModeOf(flags);
  FILE* stream = nullptr;
  bool direct = false;
  errno = 0;
  if (!mode.empty()) {
    stream = ResFOpen(path, mode.c_str());
    if (stream == nullptr && directFallback) {
      // Cleared again so that errno describes the disk attempt, not what the resource manager left
      // behind.
      errno = 0;
      stream = platform::fs::OpenFile(path, mode.c_str());
      direct = true;
    }
  }
  if (stream == nullptr) {
    // An errno of 0 counts as not found, as an opener may fail without setting it. An empty mode,
    // or another error such as EACCES, gives openClose.
    SetLastError(!mode.empty() && (errno == 0 || errno == ENOENT) ? SimlibError::notFound : SimlibError::openClose);
    LogPrint(LogCat::general, LogLevel::warn, "Could not open SimLib file %s\n", path);
    MonoPrint("Unable to open %s\n", path);
    return nullptr;
  }
  return new SimlibFile(stream, direct, path, flags);
}

bool SimlibTokenToFloat(const char* token, float* value) {
  char* end = nullptr;
  errno = 0;
  *value = std::strtof(token, &end);
  // The whole token must be a number: "1.5" passes and "1.5x" fails. "inf" is parsed by strtof but
  // stopped by the isfinite test. The value is overwritten even when the result is false.
  return end != token && *end == '\0' && errno != ERANGE && std::isfinite(*value);
}

bool SimlibTokenToInt32(const char* token, int32_t* value) {
  char* end = nullptr;
  errno = 0;
  // Base 0 takes the base from the prefix: "0x10" gives 16 and "010" gives 8. The range test below
  // matters where long is wider than 32 bits; on failure the caller's value stays as it was.
  const long number = std::strtol(token, &end, 0);
  if (end == token || *end != '\0' || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) return false;
  *value = static_cast<int32_t>(number);
  return true;
}

SimlibFile* SimlibFile::Open(const char* path, int flags) { return OpenStream(path, flags, true); }

SimlibFile* SimlibFile::OpenFromArchive(const char* path, int flags) { return OpenStream(path, flags, false); }

int SimlibFile::Close() {
  const int result = stream_ == nullptr ? -1 : direct_ ? std::fclose(stream_) : ResFClose(stream_);
  if (result != 0) {
    // The pointer is dropped after a failed close too, as a stream must not be used again once
    // fclose was called on it. It also keeps the destructor from closing twice.
    stream_ = nullptr;
    SetLastError(SimlibError::openClose);
    return -1;
  }
  stream_ = nullptr;
  flags_ = 0;
  lastOperation_ = -1;
  return 0;
}

void SimlibFile::Switch(int operation) {
  // Stdio requires a positioning call between reading and writing on one stream; a seek by 0 meets
  // that without moving. The value -1 means nothing was transferred yet, so the first operation
  // needs no seek.
  if (lastOperation_ != -1 && lastOperation_ != operation) std::fseek(stream_, 0, SEEK_CUR);
  lastOperation_ = operation;
}

int SimlibFile::Read(void* buffer, size_t length) {
  if (stream_ == nullptr || (buffer == nullptr && length > 0)) {
    SetLastError(SimlibError::read);
    return -1;
  }
  Switch(kOperationRead);
  // A short read counts as a failure, although the bytes that did come are in the buffer and the
  // stream has moved past them. A length of 0 succeeds without touching the stream.
  if (length > 0 && std::fread(buffer, 1, length, stream_) != length) {
    SetLastError(SimlibError::read);
    return -1;
  }
  return 0;
}

int SimlibFile::Write(const void* buffer, size_t length) {
  if (stream_ == nullptr || (buffer == nullptr && length > 0)) {
    SetLastError(SimlibError::write);
    return -1;
  }
  Switch(kOperationWrite);
  if (length > 0 && std::fwrite(buffer, 1, length, stream_) != length) {
    SetLastError(SimlibError::write);
    return -1;
  }
  return 0;
}

int SimlibFile::Printf(const char* format, ...) {
  if (stream_ == nullptr) return -1;
  Switch(kOperationWrite);
  va_list arguments;
  va_start(arguments, format);
  const int result = std::vfprintf(stream_, format, arguments);
  va_end(arguments);
  return result;
}

int SimlibFile::ReadLine(char* buffer, int size) {
  lineCut_ = false;
  lineEnded_ = false;
  // A buffer of one character could never take a line: every line would come back empty.
  if (stream_ == nullptr || buffer == nullptr || size < 2) {
    SetLastError(SimlibError::read);
    return -1;
  }
  Switch(kOperationRead);
  platform::TextLine line;
  for (;;) {
    if (!platform::ReadTextLine(stream_, line, static_cast<size_t>(size) - 1)) {
      buffer[0] = '\0';
      SetLastError(SimlibError::read);
      return -1;
    }
    // Taken before the count grows, so the first line is number 1. A read that ran into the file's
    // end adds nothing to the count.
    lineNumber_ = linesRead_ + 1;
    if (std::feof(stream_) == 0) ++linesRead_;
    std::memcpy(buffer, line.text.c_str(), line.text.size() + 1);
    RemoveCarriageReturns(buffer);
    // Carriage returns are already gone here, so a line holding only one counts as empty and is
    // passed over like a comment.
    if (buffer[0] != '\0' && buffer[0] != ';') break;
  }
  lineCut_ = line.cut;
  lineEnded_ = line.ended;
  return 0;
}

char* SimlibFile::GetNext() {
  // When no token is left the shared buffer still holds an earlier one, so this flag alone tells
  // the two cases apart. A returned token lasts only until the next one is found, in whichever
  // file.
  tokenFound_ = false;
  if (stream_ == nullptr) return gToken;
  Switch(kOperationRead);
  // Read by character rather than by fscanf so that the lines the tokens lie on are counted.
  for (;;) {
    int c;
    while ((c = std::fgetc(stream_)) != EOF && IsTokenBlank(c)) {
      if (c == '\n') ++linesRead_;
    }
    if (c == EOF) return gToken;
    const int line = linesRead_ + 1;
    char token[kTokenSize];
    size_t length = 0;
    token[length++] = static_cast<char>(c);
    // A token too long for the buffer is split, and its remainder comes back as the next token.
    while (length < kTokenSize - 1) {
      c = std::fgetc(stream_);
      if (c == EOF) break;
      if (IsTokenBlank(c)) {
        // The blank goes back so that a newline is still seen and counted later. For a comment of
        // a lone ";" it also keeps the skip below from swallowing the following line.
        std::ungetc(c, stream_);
        break;
      }
      token[length++] = static_cast<char>(c);
    }
    token[length] = '\0';
    // A comment's whole line is skipped, however long, and never lands in the shared buffer.
    if (token[0] == ';' || token[0] == '#') {
      if (SkipRestOfLine(stream_)) ++linesRead_;
      continue;
    }
    std::memcpy(gToken, token, length + 1);
    lineNumber_ = line;
    tokenFound_ = true;
    return gToken;
  }
}

bool SimlibFile::AtEOF() {
  if (stream_ == nullptr) return true;
  Switch(kOperationRead);
  // The end shows only when a read fails, so one character is tried and put back.
  const int c = std::fgetc(stream_);
  if (c == EOF) return true;
  std::ungetc(c, stream_);
  return false;
}

int SimlibFile::ReadOrThrow(void* buffer, size_t length) {
  if (Read(buffer, length) != 0) throw BinReadExcept("read of " + std::to_string(length) + " bytes failed in " + path_);
  return 0;
}

int SimlibFile::WriteOrThrow(const void* buffer, size_t length) {
  if (Write(buffer, length) != 0) {
    throw BinWriteExcept("write of " + std::to_string(length) + " bytes failed in " + path_);
  }
  return 0;
}

int32_t SimlibFile::ReadInt32() {
  uint8_t bytes[4];
  ReadOrThrow(bytes, sizeof bytes);
  return platform::LoadI32LE(bytes);
}

float SimlibFile::ReadFloat() {
  uint8_t bytes[4];
  ReadOrThrow(bytes, sizeof bytes);
  return platform::LoadF32LE(bytes);
}

void SimlibFile::WriteInt32(int32_t value) {
  uint8_t bytes[4];
  platform::StoreI32LE(bytes, value);
  WriteOrThrow(bytes, sizeof bytes);
}

void SimlibFile::WriteFloat(float value) {
  uint8_t bytes[4];
  platform::StoreF32LE(bytes, value);
  WriteOrThrow(bytes, sizeof bytes);
}

std::string SimlibFile::ReadChunked(int64_t length) {
  std::string bytes;
  while (static_cast<int64_t>(bytes.size()) < length) {
    // A length of 150000 is read as 65536, 65536 and 18928 bytes. The string is extended by at
    // most one piece before the file has to deliver it; a length of 0 gives an empty string.
    const size_t piece = static_cast<size_t>(std::min<int64_t>(length - static_cast<int64_t>(bytes.size()), kPiece));
    const size_t at = bytes.size();
    bytes.resize(at + piece);
    ReadOrThrow(bytes.data() + at, piece);
  }
  return bytes;
}

void SimlibFile::SkipValue(int type) {
  switch (type) {
    case kTypeInt:
    case kTypeFloat: ReadChunked(4); break;
    case kTypeChar: ReadChunked(1); break;
    case kTypeVector: ReadChunked(12); break;
    case kTypeText: {
      int64_t left = CheckedCount(ReadInt32(), "text length");
      char skip[128];
      while (left > 0) {
        const size_t piece = static_cast<size_t>(std::min<int64_t>(left, sizeof skip));
        ReadOrThrow(skip, piece);
        left -= static_cast<int64_t>(piece);
      }
      break;
    }
    case kTypeIntArray:
    case kTypeFloatArray: {
      // Widened before the multiplication: a count of 0x40000000 means 4294967296 bytes, which 32
      // bits cannot hold.
      int64_t left = int64_t{CheckedCount(ReadInt32(), "array count")} * 4;
      while (left > 0) {
        const int64_t piece = std::min<int64_t>(left, static_cast<int64_t>(kPiece));
        ReadChunked(piece);
        left -= piece;
      }
      break;
    }
    // The extent of an unknown type cannot be told, so the next tag could not be found.
    default: throw BinReadExcept("unknown value type " + std::to_string(type) + " in " + path_);
  }
}

void SimlibFile::SkipToTag(int tag, int type) {
  // Searches forward only, so tags must be asked for in the order they lie in the file. On return
  // the stream stands at the value itself; a missing tag ends in the exception of a read past the
  // end.
  for (;;) {
    const int32_t itemTag = ReadInt32();
    const int32_t itemType = ReadInt32();
    if (itemTag == tag) {
      if (itemType != type) {
        throw BinReadExcept("tag " + std::to_string(tag) + " has type " + std::to_string(itemType) + ", not " +
                            std::to_string(type) + ", in " + path_);
      }
      return;
    }
    SkipValue(itemType);
  }
}

void SimlibFile::ReadArray(int* count, int** array) { ReadElements(*this, count, array); }

void SimlibFile::ReadArray(int* count, float** array) { ReadElements(*this, count, array); }

void SimlibFile::ReadCheckedArray(int expected, int* array) { ReadCheckedElements(*this, expected, array); }

void SimlibFile::ReadCheckedArray(int expected, float* array) { ReadCheckedElements(*this, expected, array); }

void SimlibFile::WriteArray(int count, const int* array) { WriteElements(*this, count, array); }

void SimlibFile::WriteArray(int count, const float* array) { WriteElements(*this, count, array); }
