/*
 * Reads a counted block of fixed-size records from a stream into raw bytes, leaving their decoding
 * to the caller. The length is measured first, then the head is read, and the two must agree
 * before the records are fetched. Every failure returns a fresh frame with ok false and a reason.
 * The stream is not closed here.
 */
#include "vortlib/classtable/ClassDataFile.h"

namespace {

long StreamLength(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(file);
  // Returns to the start, where ReadHead expects to begin.
  if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return length;
}

ClassDataBytes Refused(std::string problem) {
  ClassDataBytes frame;
  frame.problem = std::move(problem);
  return frame;
}

bool ReadHead(FILE* file, ClassDataHead head, ClassDataBytes& frame) {
  uint8_t bytes[8];
  const size_t size = static_cast<size_t>(ClassDataHeadSize(head));
  if (std::fread(bytes, 1, size, file) != size) return false;
  platform::ByteReader in(bytes, size);
  if (head == ClassDataHead::shortCount) {
    frame.count = in.U16();
  } else {
    frame.keptWord = in.U32();
    frame.count = in.U32();
  }
  return true;
}

}  // namespace

ClassDataBytes ReadClassDataBytes(FILE* file, int recordSize, ClassDataHead head) {
  if (file == nullptr) return Refused("not found");
  const long length = StreamLength(file);
  if (length < 0) return Refused("its length cannot be read");
  ClassDataBytes frame;
  if (!ReadHead(file, head, frame)) return Refused("it is too short for its record count");
  const uint64_t headSize = static_cast<uint64_t>(ClassDataHeadSize(head));
  // Computed in 64 bits so a large count cannot wrap; a short head with 3 records of 10 bytes
  // gives 2 + 30 = 32.
  const uint64_t expected = headSize + static_cast<uint64_t>(frame.count) * static_cast<uint64_t>(recordSize);
  if (static_cast<uint64_t>(length) != expected) {
    return Refused(std::to_string(length) + " bytes where " + std::to_string(headSize) + " + " +
                   std::to_string(frame.count) + " x " + std::to_string(recordSize) + " = " + std::to_string(expected) +
                   " were expected");
  }
  // Sized only after the length matched, so a false count cannot cause a huge allocation. A count
  // of 0 skips the read and still succeeds.
  frame.records.resize(static_cast<size_t>(expected - headSize));
  if (!frame.records.empty() && std::fread(frame.records.data(), 1, frame.records.size(), file) != frame.records.size()) {
    return Refused("its records cannot be read");
  }
  frame.ok = true;
  return frame;
}
