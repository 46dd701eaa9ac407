#pragma once
// The toolkit's associative container: integer keys to data (control IDs, image and sound
// entries, resource records), or texts to IDs (the parser's ID tables, the string table's texts).
// An instance is used for one or the other.
//
// Keys go to bucket key % bucket count; each chain keeps insertion order. A text goes to the
// bucket of the sum of its bytes taken as signed 8-bit values (an unsigned 32-bit sum), and its
// position ID is (bucket << 16) | its position in the chain, so GetText walks at most
// ID & 0xFFFF entries and compares no texts. Released texts leave their entry in place, so the
// position IDs after it stay valid, and the next text added to that bucket reuses it.
//
// Every operation answers null, 0 or -1 for a table without buckets, a null text or a negative
// key, and changes nothing. Not locked: a table belongs to one owner, who guards it.
#include <cstdint>
#include <memory>
#include <vector>

class C_Hash {
 public:
  // Frees the data of an entry of a table that owns its data (flag C_BIT_REMOVE).
  using FreeFunction = void (*)(void* data);
  // A caller-held position for GetFirst and GetNext: bucket order, then chain order.
  struct Cursor {
    uint32_t bucket = 0;
    size_t index = 0;
  };

  C_Hash() = default;
  ~C_Hash();
  C_Hash(const C_Hash&) = delete;
  C_Hash& operator=(const C_Hash&) = delete;

  void Setup(uint32_t buckets);
  // Frees every entry (owned data through the free function) and the buckets.
  void Cleanup();
  bool IsSetUp() const { return !buckets_.empty(); }
  uint32_t BucketCount() const { return static_cast<uint32_t>(buckets_.size()); }

  // C_BIT_REMOVE: the table owns the data of its integer-keyed entries and frees them with the
  // free function when an entry goes. (Texts are the table's own copies and always freed.)
  void SetFlags(uint32_t flags) { flags_ = flags; }
  uint32_t GetFlags() const { return flags_; }
  void SetFreeFunction(FreeFunction function) { free_ = function; }
  // Owns data of type T, deleted when an entry goes.
  template <typename T>
  void OwnData() {
    flags_ |= kOwnsData;
    free_ = [](void* data) { delete static_cast<T*>(data); };
  }

  // The current stamp, written into entries when they are added or found.
  void SetCheck(int32_t stamp) { stamp_ = stamp; }
  int32_t GetCheck() const { return stamp_; }

  // 1 when added; 0 for no buckets, null data, a negative key or a key already present.
  int Add(int32_t key, void* data);
  // The data of the key or null; the entry found gets the current stamp.
  void* Find(int32_t key);
  // Unlinks the first entry with the key and frees it.
  void Remove(int32_t key);
  // Removes every entry whose stamp differs from the current one.
  void RemoveOld();
  // The data of the first (next) entry, null at the end; released texts are skipped.
  void* GetFirst(Cursor& cursor);
  void* GetNext(Cursor& cursor);

  // The position ID of the text: an equal text's own key unless the low byte of unique is set
  // (a text added as unique is never shared: its owner may release it); else a released entry
  // of its bucket reused, or a new entry. -1 for no buckets, a null text or a full chain.
  int32_t AddText(const char* text, int32_t unique);
  // Maps the text to the key: an equal text leaves the table as it is; a released entry is
  // reused with this key; otherwise a new entry.
  void AddTextWithID(int32_t key, const char* text);
  // The text of a position ID, null when there is none (or it was released).
  const char* GetText(int32_t id) const;
  // The key of the first entry with an equal text, -1 when none.
  int32_t FindText(const char* text) const;
  // Frees the text of the entry with that key when it is releasable or forced.
  void ReleaseText(int32_t id, int force);

  static uint32_t TextHash(const char* text);

 private:
  static constexpr uint32_t kOwnsData = 0x4000000;  // C_BIT_REMOVE
  static constexpr size_t kMaxChain = 0x10000;       // positions fit in 16 bits

  struct Entry {
    int32_t key = 0;
    int32_t stamp = 0;
    void* data = nullptr;
    std::unique_ptr<char[]> text;  // text entries: the copy data points at
    int32_t releasable = 0;
  };

  void FreeData(Entry& entry);
  void* Advance(Cursor& cursor);
  static void SetText(Entry& entry, const char* text);
  std::vector<Entry>* TextChain(const char* text, uint32_t& bucket);

  uint32_t flags_ = 0;
  std::vector<std::vector<Entry>> buckets_;
  int32_t stamp_ = 0;
  FreeFunction free_ = nullptr;
};
