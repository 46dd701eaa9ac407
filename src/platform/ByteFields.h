#pragma once
// Every record in a file or on the wire is described once: a member template Fields(io) names
// its fields in order, and three walkers go through that one list. FieldEncoder writes them to a
// ByteWriter, FieldDecoder reads them from a ByteReader, FieldSizer counts their bytes. A record
// therefore cannot be written one way and read another, and its size is never a separate number
// to keep in step.
//
// The pattern, with the byte table above the list as every record in the code base has it:
//
//   // Offset  Size  Field
//   //      0     2  kind
//   //      2     4  range, feet (32-bit float)
//   //      6     1  name length n
//   //      7     n  name, no terminator
//   struct Beacon {
//     uint16_t kind = 0;
//     float range = 0.0f;
//     std::string name;
//
//     template <class Io>
//     void Fields(Io& io) {
//       io.U16(kind);
//       io.F32(range);
//       io.String8(name);
//     }
//   };
//
//   platform::EncodeFields(beacon, writer);   // false when the room is too small
//   platform::DecodeFields(beacon, reader);   // false when the bytes are short or malformed
//   platform::FieldsSize(beacon);             // 7 + the name's length
//
// A record of fixed size is read and written all or nothing with DecodeWhole and EncodeWhole.
// A message type of the entity library or the game gets Size, Encode and Decode from its list by
// deriving from VuFieldsMessage (vu/core/VuMessage.h).
//
// Rules of the list:
// - Each call names the width on the wire, and the member must have exactly that type (io.U16 on
//   a uint32_t does not compile), so the list and the byte table read alike.
// - A record that extends another calls the other's list first (Base::Fields(io)).
// - A value kept in another form than it travels in goes through Via (a float angle sent as a
//   16-bit integer: io.Via(yaw, AngleToWire, AngleFromWire)).
// - A condition the bytes must meet is io.Check(condition): the decoder and the encoder fail on
//   it, the sizer ignores it.
// - A field's default, where the record has defaults (settings files that an older, shorter
//   version wrote), is the number's second argument or the text's third: io.S32(players, 16),
//   io.Text(name, sizeof name, "Default"); SetFieldDefaults gives them to every field or to the
//   fields of a range of offsets.
// - What only one direction does (a list read into a staging vector, a value computed for
//   writing) goes under `if constexpr (Io::kDecoding)` / `Io::kEncoding`; keep it rare.
//
// The encoder and the sizer only read the record; they take it by reference to share the list
// with the decoder.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ByteCursor.h"

namespace platform {

// A member that is exactly of the wire type (const or not).
template <class T, class Want>
concept FieldOf = std::same_as<std::remove_const_t<T>, Want>;

// The operations every walker offers, in terms of the walker's own Number, Block and Fail.
template <class Walker>
class FieldWalk {
 public:
  // Numbers; the second argument is the field's default (SetFieldDefaults), 0 when not given.
  template <FieldOf<uint8_t> T>
  constexpr void U8(T& value, uint8_t fallback = 0) { Put(value, fallback); }
  template <FieldOf<uint16_t> T>
  constexpr void U16(T& value, uint16_t fallback = 0) { Put(value, fallback); }
  template <FieldOf<uint32_t> T>
  constexpr void U32(T& value, uint32_t fallback = 0) { Put(value, fallback); }
  template <FieldOf<int8_t> T>
  constexpr void S8(T& value, int8_t fallback = 0) { Put(value, fallback); }
  template <FieldOf<int16_t> T>
  constexpr void S16(T& value, int16_t fallback = 0) { Put(value, fallback); }
  template <FieldOf<int32_t> T>
  constexpr void S32(T& value, int32_t fallback = 0) { Put(value, fallback); }
  template <FieldOf<float> T>
  constexpr void F32(T& value, float fallback = 0.0f) { Put(value, fallback); }
  template <FieldOf<double> T>
  constexpr void F64(T& value, double fallback = 0.0) { Put(value, fallback); }

  // The value in the width of its own type (for templates over the type).
  template <class T>
  constexpr void Value(T& value) { Put(value, std::remove_const_t<T>{}); }

  // A value kept as T that travels as the type toWire returns (no default: SetFieldDefaults
  // leaves it).
  template <class T, class ToWire, class FromWire>
  constexpr void Via(T& value, ToWire toWire, FromWire fromWire) {
    using Wire = decltype(toWire(value));
    if constexpr (Walker::kDefaulting) {
      Self().Skip(sizeof(Wire));
    } else if constexpr (Walker::kDecoding) {
      Wire wire{};
      Self().Number(wire);
      if (!Self().Failed()) value = fromWire(wire);
    } else {
      Wire wire = toWire(value);
      Self().Number(wire);
    }
  }

  // Fixed-size bytes, copied as they are (zero by default).
  constexpr void Bytes(void* data, size_t size) { Self().Block(data, size); }
  // Bytes the record does not use: written as zero, skipped when read.
  constexpr void Reserved(size_t size) { Self().Skip(size); }
  // A text in a field of `size` bytes: written up to its end and zeros after it, read with the
  // field's last byte made 0 whatever the bytes held, so it always ends.
  constexpr void Text(char* text, size_t size, const char* fallback = "") {
    if constexpr (Walker::kDefaulting) {
      Self().DefaultText(text, size, fallback);
    } else if constexpr (Walker::kEncoding) {
      size_t length = 0;
      while (length < size && text[length] != '\0') ++length;
      Self().Block(text, length);
      Self().Skip(size - length);
    } else {
      Self().Block(text, size);
      if constexpr (Walker::kDecoding) {
        if (size > 0) text[size - 1] = '\0';
      }
    }
  }

  // A text of at most 255 bytes behind its 8-bit length, no terminator.
  constexpr void String8(std::string& text) { Counted<uint8_t>(text); }
  // A block of at most 65535 bytes behind its 16-bit length.
  constexpr void Bytes16(std::vector<uint8_t>& data) { Counted<uint16_t>(data); }
  // A text of at most 65535 bytes behind its 16-bit length, no terminator.
  constexpr void String16(std::string& text) { Counted<uint16_t>(text); }

  // Bytes whose count an earlier field gave, with other fields between the count and the bytes:
  // read only when that many are there, written only when the block has exactly that many.
  constexpr void SizedBytes(std::vector<uint8_t>& bytes, size_t count) {
    if constexpr (Walker::kDefaulting) {
      bytes.clear();
      return;
    } else if constexpr (Walker::kDecoding) {
      if (!Self().Fits(count)) return;
      bytes.resize(count);
    } else {
      Check(bytes.size() == count);
    }
    Self().Block(bytes.data(), bytes.size());
  }

  // Items whose count an earlier field gave, each walked by each(io, item): read only when that
  // many of the smallest item fit in the bytes left (nothing is allocated before), written only
  // when the list has exactly that many.
  template <class Item, class Each>
  constexpr void SizedList(std::vector<Item>& items, size_t count, Each each) {
    if constexpr (Walker::kDefaulting) {
      items.clear();
      return;
    } else if constexpr (Walker::kDecoding) {
      const size_t smallest = SmallestItem<Item>(each);
      if (smallest != 0 && count > SIZE_MAX / smallest) {
        Self().Fail();
        return;
      }
      if (!Self().Fits(count * smallest)) return;
      items.assign(count, Item{});
    } else {
      Check(items.size() == count);
    }
    for (Item& item : items) {
      if (Self().Failed()) return;
      each(Self(), item);
    }
  }

  // Items behind an 8-bit or 16-bit count, each walked by each(io, item).
  template <class Item, class Each>
  constexpr void List8(std::vector<Item>& items, Each each) { List<uint8_t>(items, each); }
  template <class Item, class Each>
  constexpr void List16(std::vector<Item>& items, Each each) { List<uint16_t>(items, each); }

  // A condition the record must meet to be written or read.
  constexpr void Check(bool condition) {
    if (!condition) Self().Fail();
  }

 private:
  constexpr Walker& Self() { return static_cast<Walker&>(*this); }

  template <class T, class W>
  constexpr void Put(T& value, W fallback) {
    if constexpr (Walker::kDefaulting) {
      Self().Default(value, fallback);
    } else {
      Self().Number(value);
    }
  }

  template <class Count, class Container>
  constexpr void Counted(Container& bytes) {
    Count count = static_cast<Count>(bytes.size());
    if constexpr (Walker::kDefaulting) {
      Self().Number(count);
      bytes.clear();
      return;
    } else if constexpr (Walker::kDecoding) {
      Self().Number(count);
      if (!Self().Fits(count)) return;
      bytes.resize(count);
    } else {
      Check(bytes.size() <= Count(~Count{0}));
      Self().Number(count);
    }
    Self().Block(bytes.data(), bytes.size());
  }

  template <class Count, class Item, class Each>
  constexpr void List(std::vector<Item>& items, Each each) {
    Count count = static_cast<Count>(items.size());
    if constexpr (Walker::kDefaulting) {
      Self().Number(count);
      items.clear();
      return;
    } else if constexpr (Walker::kDecoding) {
      Self().Number(count);
      // An empty item is the smallest one can be: a count the bytes cannot hold fails here,
      // before anything is allocated for it.
      if (!Self().Fits(size_t{count} * SmallestItem<Item>(each))) return;
      items.assign(count, Item{});
    } else {
      Check(items.size() <= Count(~Count{0}));
      Self().Number(count);
    }
    for (Item& item : items) {
      if (Self().Failed()) return;
      each(Self(), item);
    }
  }

  template <class Item, class Each>
  static constexpr size_t SmallestItem(Each each);
};

// Writes the fields through a ByteWriter.
class FieldEncoder : public FieldWalk<FieldEncoder> {
 public:
  static constexpr bool kDecoding = false;
  static constexpr bool kEncoding = true;
  static constexpr bool kDefaulting = false;

  explicit FieldEncoder(ByteWriter& out) : out_(out) {}
  bool Failed() const { return out_.Failed(); }

 private:
  friend class FieldWalk<FieldEncoder>;
  template <WireNumber T>
  void Number(const T& value) {
    out_.Value(value);
  }
  void Block(const void* data, size_t size) { out_.Bytes(data, size); }
  void Skip(size_t size) {
    for (size_t i = 0; i < size; ++i) out_.U8(0);
  }
  bool Fits(size_t) const { return true; }
  void Fail() { out_.MarkFailed(); }

  ByteWriter& out_;
};

// Reads the fields from a ByteReader; a field that does not fit fails the reader (ByteCursor.h).
class FieldDecoder : public FieldWalk<FieldDecoder> {
 public:
  static constexpr bool kDecoding = true;
  static constexpr bool kEncoding = false;
  static constexpr bool kDefaulting = false;

  explicit FieldDecoder(ByteReader& in) : in_(in) {}
  bool Failed() const { return in_.Failed(); }

 private:
  friend class FieldWalk<FieldDecoder>;
  template <WireNumber T>
  void Number(T& value) {
    value = in_.Value<T>();
  }
  void Block(void* data, size_t size) { in_.Bytes(data, size); }
  void Skip(size_t size) {
    if (Fits(size)) in_.Skip(size);
  }
  // Whether size more bytes are there; fails the reader when not.
  bool Fits(size_t size) {
    if (!in_.Failed() && size <= in_.Left()) return true;
    in_.MarkFailed();
    return false;
  }
  void Fail() { in_.MarkFailed(); }

  ByteReader& in_;
};

// Counts the bytes the fields take.
class FieldSizer : public FieldWalk<FieldSizer> {
 public:
  static constexpr bool kDecoding = false;
  static constexpr bool kEncoding = false;
  static constexpr bool kDefaulting = false;

  constexpr size_t Size() const { return size_; }
  constexpr bool Failed() const { return false; }

 private:
  friend class FieldWalk<FieldSizer>;
  template <WireNumber T>
  constexpr void Number(const T&) {
    size_ += sizeof(T);
  }
  constexpr void Block(const void*, size_t size) { size_ += size; }
  constexpr void Skip(size_t size) { size_ += size; }
  constexpr bool Fits(size_t) const { return true; }
  constexpr void Fail() {}

  size_t size_ = 0;
};

// Gives the fields that start at an offset in [from, to) their defaults: a number the value its
// list names, a text its default text, bytes zero; what travels through Via keeps its value and a
// variable part (texts, blocks and lists behind a length) is emptied. Offsets are those of the
// record's fixed layout.
class FieldDefaulter : public FieldWalk<FieldDefaulter> {
 public:
  static constexpr bool kDecoding = false;
  static constexpr bool kEncoding = false;
  static constexpr bool kDefaulting = true;

  FieldDefaulter(size_t from, size_t to) : from_(from), to_(to) {}
  bool Failed() const { return false; }

 private:
  friend class FieldWalk<FieldDefaulter>;
  // Whether the field of this size that starts here is in the range; moves past it.
  bool Within(size_t size) {
    const bool within = offset_ >= from_ && offset_ < to_;
    offset_ += size;
    return within;
  }
  template <WireNumber T>
  void Number(const T&) {
    offset_ += sizeof(T);
  }
  template <WireNumber T>
  void Default(T& value, T fallback) {
    if (Within(sizeof(T))) value = fallback;
  }
  void Block(void* data, size_t size) {
    if (Within(size) && size > 0) std::memset(data, 0, size);
  }
  void DefaultText(char* text, size_t size, const char* fallback) {
    if (!Within(size) || size == 0) return;
    std::memset(text, 0, size);
    for (size_t i = 0; i + 1 < size && fallback[i] != '\0'; ++i) text[i] = fallback[i];
  }
  void Skip(size_t size) { offset_ += size; }
  bool Fits(size_t) const { return true; }
  void Fail() {}

  size_t from_;
  size_t to_;
  size_t offset_ = 0;
};

template <class Walker>
template <class Item, class Each>
constexpr size_t FieldWalk<Walker>::SmallestItem(Each each) {
  FieldSizer sizer;
  Item item{};
  each(sizer, item);
  return sizer.Size();
}

// The bytes the record's fields take. A record whose size is fixed can check its size constant
// against its list at compile time when its Fields is constexpr:
//   static_assert(platform::FieldsSize(ZipEndRecord{}) == ZipEndRecord::kSize);
template <class Record>
constexpr size_t FieldsSize(const Record& record) {
  FieldSizer sizer;
  const_cast<Record&>(record).Fields(sizer);
  return sizer.Size();
}

// Writes the record at the writer; false (the writer failed) when it has no room or a field
// cannot be written.
template <class Record>
bool EncodeFields(const Record& record, ByteWriter& out) {
  FieldEncoder encoder(out);
  const_cast<Record&>(record).Fields(encoder);
  return !out.Failed();
}

// Appends the record's bytes to the vector; false (nothing appended) when a field cannot be
// written.
template <class Record>
bool AppendFields(const Record& record, std::vector<uint8_t>& out) {
  const size_t start = out.size();
  out.resize(start + FieldsSize(record));
  ByteWriter writer(out.data() + start, out.size() - start);
  if (EncodeFields(record, writer) && writer.Left() == 0) return true;
  out.resize(start);
  return false;
}

// Reads the record at the reader; false (the reader failed) when the bytes are short or a field
// is malformed. The fields read before the fault keep what they read.
template <class Record>
bool DecodeFields(Record& record, ByteReader& in) {
  FieldDecoder decoder(in);
  record.Fields(decoder);
  return !in.Failed();
}

template <class Record>
bool DecodeFields(Record& record, const uint8_t* bytes, size_t size) {
  ByteReader in(bytes, size);
  return DecodeFields(record, in);
}

// Gives the fields that start in [from, to) (every field by default) their defaults
// (FieldDefaulter).
template <class Record>
void SetFieldDefaults(Record& record, size_t from = 0, size_t to = SIZE_MAX) {
  FieldDefaulter defaulter(from, to);
  record.Fields(defaulter);
}

// All or nothing, for records whose size does not depend on their content: a reader without all
// of the bytes, or a writer without room for all of them, is failed before anything is read or
// written, and the record or the buffer stays as it was.
template <class Record>
bool DecodeWhole(Record& record, ByteReader& in) {
  if (in.Failed() || in.Left() < FieldsSize(record)) {
    in.MarkFailed();
    return false;
  }
  return DecodeFields(record, in);
}

template <class Record>
bool EncodeWhole(const Record& record, ByteWriter& out) {
  if (out.Failed() || out.Left() < FieldsSize(record)) {
    out.MarkFailed();
    return false;
  }
  return EncodeFields(record, out);
}

}  // namespace platform
