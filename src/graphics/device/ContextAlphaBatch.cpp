// ContextQLR's alpha batch: primitives of the blended states kept aside and drawn far to near at
// the end of the scene, each with its own state, texture and primitive type.
#include <algorithm>
#include <cstring>
#include <new>

#include "app/ConfigVars.h"
#include "graphics/device/ContextQLR.h"
#include "platform/Time.h"
#include "platform/video/VideoSurface.h"

namespace video = platform::video;

namespace {
// An entry's vertices start this many bytes after it.
constexpr size_t kEntryBytes = (sizeof(BatchEntry) + 7) & ~size_t{7};
constexpr int kEntriesPerRun = 1024;
}  // namespace

bool ContextQLR::IsBlendedState(int n) {
  return (n >= 14 && n <= 31) || n == 41 || n == 43 || n == 54 || n == 55 || (n >= 69 && n <= 89);
}

void ContextQLR::StartAlphaBatch() {
  if (firstEntry_ != nullptr) pool_.Reset();
  firstEntry_ = currentEntry_ = lastEntry_ = nullptr;
  batchTextures_.clear();
  batching_ = g_bZBuffer && g_bAlphaBatching;
}

void ContextQLR::FlushAlphaBatch() {
  if (firstEntry_ != nullptr) DrawAlphaBatch();
  batching_ = false;
}

BatchEntry* ContextQLR::NewBatchEntry(int n) {
  if (n < 0) return nullptr;
  if (!pool_.HasBlocks()) {
    pool_.Create();
    StartAlphaBatch();
  }
  uint8_t* memory = pool_.Alloc(static_cast<ptrdiff_t>(kEntryBytes + kVertexSize * static_cast<size_t>(n)));
  if (memory == nullptr) return nullptr;
  auto* entry = new (memory) BatchEntry();
  entry->vertices = memory + kEntryBytes;
  entry->count = static_cast<uint32_t>(n);
  // The batch keeps each texture it refers to alive until it is drawn.
  if (currentTexture_ && *currentTexture_ != nullptr &&
      (batchTextures_.empty() || batchTextures_.back().get() != *currentTexture_) && currentTextureRef_ != nullptr &&
      currentTextureRef_.get() == *currentTexture_) {
    batchTextures_.push_back(currentTextureRef_);
  }
  if (lastEntry_ != nullptr) {
    lastEntry_->next = entry;
  } else {
    firstEntry_ = entry;
  }
  lastEntry_ = currentEntry_ = entry;
  return entry;
}

void ContextQLR::ComputeBatchKeys() {
  for (BatchEntry* entry = firstEntry_; entry != nullptr; entry = entry->next) entry->ComputeSortKey();
}

void ContextQLR::SortAlphaBatch() {
  // Least significant digit first, four bits a pass; each pass keeps the list order within a
  // digit and joins the digits from 15 down to 0, so the list ends far (high key) to near with
  // equal keys in submission order.
  for (int shift = 0; shift < 32; shift += 4) {
    BatchEntry* heads[16] = {};
    BatchEntry* tails[16] = {};
    for (BatchEntry* entry = firstEntry_; entry != nullptr;) {
      BatchEntry* next = entry->next;
      const int digit = static_cast<int>((entry->key >> shift) & 0xF);
      entry->next = nullptr;
      if (tails[digit] != nullptr) {
        tails[digit]->next = entry;
      } else {
        heads[digit] = entry;
      }
      tails[digit] = entry;
      entry = next;
    }
    BatchEntry* first = nullptr;
    BatchEntry* last = nullptr;
    for (int digit = 15; digit >= 0; --digit) {
      if (heads[digit] == nullptr) continue;
      if (last != nullptr) {
        last->next = heads[digit];
      } else {
        first = heads[digit];
      }
      last = tails[digit];
    }
    firstEntry_ = first;
    lastEntry_ = last;
  }
}

void ContextQLR::DrawBatchEntry(const BatchEntry& entry, int& counter) {
  if (++counter > kEntriesPerRun) {
    FlushPrimitives();
    counter = 0;
  }
  if (entry.count == 0) return;
  SetPrimitiveType(entry.type);
  RestoreState(entry.state);
  if (entry.texture != currentTexture_) {
    FlushPrimitives();
    currentTexture_ = entry.texture;
    if (entry.texture && *entry.texture != nullptr && m_pD3DD != nullptr) {
      const auto kept = std::find_if(batchTextures_.begin(), batchTextures_.end(),
                                     [&](const std::shared_ptr<video::Surface>& s) { return s.get() == *entry.texture; });
      if (kept != batchTextures_.end()) {
        Texture0(*kept, __LINE__);
        currentTextureRef_ = *kept;
      }
    }
  }
  uint8_t* buffer = nullptr;
  if (!LockVB(static_cast<int>(entry.count), &buffer)) return;
  std::memcpy(buffer + static_cast<size_t>(writeStart_ + pendingVertices_) * kVertexSize, entry.vertices,
              static_cast<size_t>(entry.count) * kVertexSize);
  AddIndices(entry.type, static_cast<int>(entry.count));
  pendingVertices_ += static_cast<int>(entry.count);
}

void ContextQLR::DrawAlphaBatch() {
  const uint32_t start = platform::GetTickCount();
  if (firstEntry_ != nullptr) {
    ComputeBatchKeys();
    const uint32_t sortStart = platform::GetTickCount();
    SortAlphaBatch();
    sortTime_ += platform::GetTickCount() - sortStart;
    int counter = 0;
    for (const BatchEntry* entry = firstEntry_; entry != nullptr; entry = entry->next) DrawBatchEntry(*entry, counter);
  }
  batchTime_ += platform::GetTickCount() - start;
  FlushPrimitives();
  StartAlphaBatch();
}
