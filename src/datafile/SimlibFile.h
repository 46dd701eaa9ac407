#pragma once
// SimlibFile: the small file class through which the sim, weapons, AI and terrain code read
// their data files ("SimLib files"): aero and engine data, missile and radar data, maneuvers and
// the like. A file is opened through the resource manager's streams, so it may lie loose in a
// registered folder or inside a mounted archive; the plain disk is the fall-back.
//
// Text files are read by line (ReadLine: whole lines; empty lines and lines starting with ";" skipped) or by
// token (GetNext: tokens starting with ";" or "#" skip the rest of their line). Binary files are
// read and written raw (Read, Write), or as tagged items by the routines below, which raise
// BinReadExcept / BinWriteExcept when the data run out or cannot be written:
//
//   Binary tagged item (little-endian), repeated to the end of the file:
//     offset  size  field
//     0       4     tag   int32
//     4       4     type  int32
//     8       ...   value, by type:
//                     1         int32                          (4 bytes)
//                     2         float                          (4 bytes)
//                     3         int32 length n, n bytes text   (no terminator in the file)
//                     4         one character                  (1 byte)
//                     5         three floats                   (12 bytes)
//                     0x800001  int32 count n, n int32         (4 + 4n bytes)
//                     0x800002  int32 count n, n floats        (4 + 4n bytes)
//
// Counts and lengths from a file never size an allocation beyond the bytes that really follow:
// values are read in pieces and a file that ends early fails the read.
//
// Cost: every operation is one or a few buffered stream calls. Not thread-safe per object; the
// token buffer of GetNext is one for the whole process, so token reading happens on one thread at
// a time and a token is used or copied before the next call.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Open flags.
namespace SimlibFlag {
enum : int {
  append = 0x1,  // with write: append and update ("a+")
  read = 0x4,
  write = 0x8,
  binary = 0x10,  // otherwise text
};
}  // namespace SimlibFlag

// Last error codes (one value for the whole process, set by failing operations).
namespace SimlibError {
enum : int { none = 0, openClose = 2, notFound = 3, read = 4, write = 5 };
}  // namespace SimlibError

// A token read whole as a finite float, or as a 32-bit whole number (decimal, or hex after 0x);
// false when it is not one or does not fit.
bool SimlibTokenToFloat(const char* token, float* value);
bool SimlibTokenToInt32(const char* token, int32_t* value);

class SimlibFile {
 public:
  static constexpr int kTokenSize = 160;
  static constexpr size_t kMaxPath = 259;

  // A new open file (the caller deletes it), or null: "Could not open SimLib file %s\n" is
  // logged and the last error is 3 (no such file) or 2.
  static SimlibFile* Open(const char* path, int flags);
  // The same through the resource manager only, without the direct disk open.
  static SimlibFile* OpenFromArchive(const char* path, int flags);

  ~SimlibFile();
  SimlibFile(const SimlibFile&) = delete;
  SimlibFile& operator=(const SimlibFile&) = delete;

  // 0, or -1 (last error 2). The object stays to be deleted by its user.
  int Close();
  // 0 when all length bytes were read, else -1 (last error 4).
  int Read(void* buffer, size_t length);
  // 0 when all length bytes were written, else -1 (last error 5).
  int Write(const void* buffer, size_t length);
  int ReadBytes(void* buffer, size_t length) { return Read(buffer, length); }
  int WriteBytes(const void* buffer, size_t length) { return Write(buffer, length); }
  // fprintf's result.
  int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // 0 with the next data line in the buffer (no carriage returns, no line feed), or -1 at the end
  // (last error 4). Lines that are empty or begin with ';' are skipped; '#' lines are returned.
  // Lines are read whole: of a line longer than size - 1 characters the buffer gets its start,
  // the rest is read past and LineCut says so.
  int ReadLine(char* buffer, int size);
  // Whether the last ReadLine's line was longer than its buffer.
  bool LineCut() const { return lineCut_; }
  // Whether the last ReadLine's line ended with a line end (false for a last line that stops at
  // the end of the file, as one cut short does).
  bool LineEnded() const { return lineEnded_; }
  // The number (from 1) of the line of the file the last ReadLine's text or GetNext's token began
  // on.
  int LineNumber() const { return lineNumber_; }
  // The next whitespace-delimited token (at most 159 characters) in the shared buffer. At the end
  // of the file the buffer keeps the previous token, and TokenFound says so.
  char* GetNext();
  // Whether the last GetNext found a token.
  bool TokenFound() const { return tokenFound_; }
  // True when no byte is left.
  bool AtEOF();

  // Binary: reads items until the one with the tag, whose value the caller then reads. Values of
  // other items are skipped by their type. Raises BinReadExcept on a failed read, an unknown type,
  // or when the tag's item has another type than the one given.
  void SkipToTag(int tag, int type);
  // Binary: a count and that many elements, allocated with new[] for the caller (null for 0).
  void ReadArray(int* count, int** array);
  void ReadArray(int* count, float** array);
  // Binary: a count that must equal the expected one, then that many elements into the array.
  void ReadCheckedArray(int expected, int* array);
  void ReadCheckedArray(int expected, float* array);
  // Binary: the count, then the elements.
  void WriteArray(int count, const int* array);
  void WriteArray(int count, const float* array);

  // Read or Write, raising BinReadExcept / BinWriteExcept when it fails; 0 otherwise.
  int ReadOrThrow(void* buffer, size_t length);
  int WriteOrThrow(const void* buffer, size_t length);

  // Item pieces for the binary readers and writers.
  int32_t ReadInt32();
  float ReadFloat();
  void WriteInt32(int32_t value);
  void WriteFloat(float value);
  // Skips the value of an item of the type (see the table above); BinReadExcept for other types.
  void SkipValue(int type);
  // Reads length bytes into a string, in pieces, so that a false length cannot size the string
  // beyond what the file holds.
  std::string ReadChunked(int64_t length);

  const char* Path() const { return path_.c_str(); }
  int Flags() const { return flags_; }
  static int LastError();

 private:
  SimlibFile(FILE* stream, bool direct, const char* path, int flags);
  static SimlibFile* OpenStream(const char* path, int flags, bool directFallback);
  // Positions the stream between a read and a write, as C streams require.
  void Switch(int operation);

  FILE* stream_;
  bool direct_;  // opened from the disk directly, not through the resource manager
  int flags_;
  int lastOperation_ = -1;
  int linesRead_ = 0;   // whole lines consumed so far
  int lineNumber_ = 0;  // where the last line or token returned began
  bool tokenFound_ = false;
  bool lineCut_ = false;
  bool lineEnded_ = false;
  std::string path_;
};
