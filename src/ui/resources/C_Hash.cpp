/*
 * Holds its entries in one vector per bucket, so a lookup takes one modulo and a walk along one
 * chain. Integer and text entries share a type: an integer entry's data is the caller's pointer, a
 * text entry's data points at the entry's own copy. Adding an entry or finding it by key writes
 * the current stamp, and RemoveOld drops entries with another stamp; a caller therefore sets a new
 * stamp, looks up what is still in use, then sweeps.
 */
#include "ui/resources/C_Hash.h"

#include <cstring>

C_Hash::~C_Hash() { Cleanup(); }

void C_Hash::Setup(uint32_t buckets) {
  // Entries cannot stay across a change of bucket count, because their keys would then lead to
  // other chains.
  Cleanup();
  buckets_.resize(buckets);
}

void C_Hash::Cleanup() {
  for (auto& chain : buckets_) {
    for (Entry& entry : chain) FreeData(entry);
  }
  buckets_.clear();
}

// The text branch comes first because data points into the text: the free function must not get
// that pointer.
void C_Hash::FreeData(Entry& entry) {
  if (entry.text != nullptr) {
    entry.text.reset();
  } else if ((flags_ & kOwnsData) != 0 && free_ != nullptr && entry.data != nullptr) {
    free_(entry.data);
  }
  // Null data marks a released entry: the text adders reuse it and Advance skips it.
  entry.data = nullptr;
}

int C_Hash::Add(int32_t key, void* data) {
  // Find also stamps the entry it meets, so a refused duplicate still survives the next RemoveOld.
  // With 512 buckets, keys 5 and 517 share bucket 5 and are told apart by key.
  if (buckets_.empty() || data == nullptr || key < 0 || Find(key) != nullptr) return 0;
  auto& chain = buckets_[static_cast<uint32_t>(key) % buckets_.size()];
  Entry entry;
  entry.key = key;
  entry.stamp = stamp_;
  entry.data = data;
  chain.push_back(std::move(entry));
  return 1;
}

void* C_Hash::Find(int32_t key) {
  if (buckets_.empty() || key < 0) return nullptr;
  for (Entry& entry : buckets_[static_cast<uint32_t>(key) % buckets_.size()]) {
    if (entry.key == key) {
      // Written only when it changes: tables read by several threads (the font list: the parser
      // on the main thread, timer controls on the control thread) see lookups as reads.
      if (entry.stamp != stamp_) entry.stamp = stamp_;
      return entry.data;
    }
  }
  return nullptr;
}

void C_Hash::Remove(int32_t key) {
  if (buckets_.empty() || key < 0) return;
  auto& chain = buckets_[static_cast<uint32_t>(key) % buckets_.size()];
  for (auto it = chain.begin(); it != chain.end(); ++it) {
    if (it->key == key) {
      FreeData(*it);
      // Later entries move down one place, so a Cursor standing on the erased entry would skip its
      // successor at GetNext.
      chain.erase(it);
      return;
    }
  }
}

void C_Hash::RemoveOld() {
  for (auto& chain : buckets_) {
    for (auto it = chain.begin(); it != chain.end();) {
      if (it->stamp != stamp_) {
        FreeData(*it);
        it = chain.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// Looks at the cursor's own position first, which is why GetNext steps on before calling it.
void* C_Hash::Advance(Cursor& cursor) {
  for (; cursor.bucket < buckets_.size(); ++cursor.bucket, cursor.index = 0) {
    const auto& chain = buckets_[cursor.bucket];
    for (; cursor.index < chain.size(); ++cursor.index) {
      if (chain[cursor.index].data != nullptr) return chain[cursor.index].data;
    }
  }
  return nullptr;
}

void* C_Hash::GetFirst(Cursor& cursor) {
  cursor = Cursor{};
  return Advance(cursor);
}

void* C_Hash::GetNext(Cursor& cursor) {
  if (cursor.bucket >= buckets_.size()) return nullptr;
  ++cursor.index;
  return Advance(cursor);
}

uint32_t C_Hash::TextHash(const char* text) {
  uint32_t sum = 0;
  // Bytes from 0x80 up subtract: 'A' (65) and 0xE4 (-28) sum to 37. Byte order does not count, so
  // "AB" and "BA" share a bucket.
  for (const char* c = text; *c != '\0'; ++c) sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(*c)));
  return sum;
}

void C_Hash::SetText(Entry& entry, const char* text) {
  const size_t size = std::strlen(text) + 1;
  entry.text = std::make_unique<char[]>(size);
  std::memcpy(entry.text.get(), text, size);
  entry.data = entry.text.get();
}

std::vector<C_Hash::Entry>* C_Hash::TextChain(const char* text, uint32_t& bucket) {
  if (buckets_.empty() || text == nullptr) return nullptr;
  bucket = TextHash(text) % static_cast<uint32_t>(buckets_.size());
  return &buckets_[bucket];
}

int32_t C_Hash::AddText(const char* text, int32_t unique) {
  uint32_t bucket = 0;
  std::vector<Entry>* chain = TextChain(text, bucket);
  // A bucket above 0x7fff would set the sign bit of the ID, and negative IDs mean failure.
  if (chain == nullptr || bucket > 0x7fff) return -1;
  for (Entry& entry : *chain) {
    if (entry.data == nullptr) {
      SetText(entry, text);
      entry.releasable = unique;
      entry.stamp = stamp_;
      return entry.key;
    }
    // A text added as unique is its owner's alone: an equal text never shares it, so the owner
    // may release it.
    if ((unique & 0xff) == 0 && entry.releasable == 0 && std::strcmp(entry.text.get(), text) == 0) return entry.key;
  }
  if (chain->size() >= kMaxChain) return -1;
  Entry entry;
  // The third text of bucket 3 gets (3 << 16) | 2 = 0x30002, which GetText splits again.
  entry.key = static_cast<int32_t>((bucket << 16) | chain->size());
  entry.stamp = stamp_;
  entry.releasable = unique;
  SetText(entry, text);
  chain->push_back(std::move(entry));
  return chain->back().key;
}

// The key is the caller's and need not match the entry's position, so FindText is the way back to
// it.
void C_Hash::AddTextWithID(int32_t key, const char* text) {
  uint32_t bucket = 0;
  std::vector<Entry>* chain = TextChain(text, bucket);
  if (chain == nullptr) return;
  for (Entry& entry : *chain) {
    if (entry.data == nullptr) {
      SetText(entry, text);
      entry.key = key;
      entry.stamp = stamp_;
      return;
    }
    if (std::strcmp(entry.text.get(), text) == 0) return;
  }
  Entry entry;
  entry.key = key;
  entry.stamp = stamp_;
  SetText(entry, text);
  chain->push_back(std::move(entry));
}

const char* C_Hash::GetText(int32_t id) const {
  if (id < 0) return nullptr;
  const auto bucket = static_cast<uint32_t>(id) >> 16;
  const size_t position = static_cast<uint32_t>(id) & 0xffff;
  if (bucket >= buckets_.size() || position >= buckets_[bucket].size()) return nullptr;
  return buckets_[bucket][position].text.get();
}

int32_t C_Hash::FindText(const char* text) const {
  if (buckets_.empty() || text == nullptr) return -1;
  for (const Entry& entry : buckets_[TextHash(text) % buckets_.size()]) {
    if (entry.text != nullptr && std::strcmp(entry.text.get(), text) == 0) return entry.key;
  }
  return -1;
}

void C_Hash::ReleaseText(int32_t id, int force) {
  if (id < 0) return;
  const auto bucket = static_cast<uint32_t>(id) >> 16;
  if (bucket >= buckets_.size()) return;
  for (Entry& entry : buckets_[bucket]) {
    if (entry.key != id) continue;
    // An ID of a shared text may have several holders, so only force releases it.
    if (entry.releasable == 0 && force == 0) return;
    FreeData(entry);
    return;
  }
}
