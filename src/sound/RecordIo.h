#pragma once
// One field list per record, walked by the decoder and the encoder alike: a record's Fields names
// each field once, in file order, and io either reads it from the bytes or writes it out.
//
//   template <class Io, class Self> static void Fields(Io& io, Self& r) {
//     io.I32(r.version); io.F32(r.distance); io.Bytes(r.name, 72);
//   }
//
// RecordReader never reads past its end (a short record fails it and leaves zeros, see
// VuByteCursor.h); RecordWriter appends to a byte vector.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ByteOrder.h"
#include "vu/VuByteCursor.h"

class RecordReader {
 public:
  RecordReader(const uint8_t* data, size_t size) : in_(data, size) {}
  void I8(int8_t& v) { v = static_cast<int8_t>(in_.U8()); }
  void U8(uint8_t& v) { v = in_.U8(); }
  void I16(int16_t& v) { v = in_.S16(); }
  void U16(uint16_t& v) { v = in_.U16(); }
  void I32(int32_t& v) { v = static_cast<int32_t>(in_.U32()); }
  void U32(uint32_t& v) { v = in_.U32(); }
  void F32(float& v) { v = in_.F32(); }
  void Bytes(void* v, size_t n) { in_.Bytes(v, n); }
  void Skip(size_t n) { in_.Skip(n); }
  bool Failed() const { return in_.Failed(); }

 private:
  platform::ByteReader in_;
};

class RecordWriter {
 public:
  explicit RecordWriter(std::vector<uint8_t>& out) : out_(out) {}
  void I8(const int8_t& v) { out_.push_back(static_cast<uint8_t>(v)); }
  void U8(const uint8_t& v) { out_.push_back(v); }
  void I16(const int16_t& v) { platform::AppendU16LE(out_, static_cast<uint16_t>(v)); }
  void U16(const uint16_t& v) { platform::AppendU16LE(out_, v); }
  void I32(const int32_t& v) { platform::AppendU32LE(out_, static_cast<uint32_t>(v)); }
  void U32(const uint32_t& v) { platform::AppendU32LE(out_, v); }
  void F32(const float& v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    platform::AppendU32LE(out_, bits);
  }
  void Bytes(const void* v, size_t n) {
    const auto* bytes = static_cast<const uint8_t*>(v);
    out_.insert(out_.end(), bytes, bytes + n);
  }
  void Skip(size_t n) { out_.insert(out_.end(), n, 0); }
  bool Failed() const { return false; }

 private:
  std::vector<uint8_t>& out_;
};

// Decodes one record of type R (which has Fields and kSize) from exactly R::kSize bytes.
template <class R>
bool DecodeRecord(const uint8_t* bytes, size_t size, R& record) {
  if (size < R::kSize) return false;
  RecordReader in(bytes, R::kSize);
  R::Fields(in, record);
  return !in.Failed();
}

template <class R>
void EncodeRecord(const R& record, std::vector<uint8_t>& out) {
  RecordWriter writer(out);
  R::Fields(writer, record);
}
