// ContextQLR's primitives: the vertex buffer, its runs and the conversion of the callers'
// vertices into the device's.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/ContextSubmit.h"
#include "platform/video/VideoDevice3D.h"

using platform::video::Result;
namespace video = platform::video;

// BeginPiece steps through the buffer in units of kVertexSize, so a structure of another size
// would put vertices in the wrong place.
static_assert(sizeof(ContextQLR::TLVertex) == ContextQLR::kVertexSize, "the device's vertex is 32 bytes");

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

uint32_t Channel(float value) {
  const float scaled = value * 255.0f;
  // Written as a negation so that NaN gives 0 together with zero and negative values; converting
  // NaN to an integer would be undefined.
  if (!(scaled > 0.0f)) return 0;
  return scaled >= 255.0f ? 255u : static_cast<uint32_t>(scaled);
}

// Copies the bytes because the callers choose address and stride, and neither has to be aligned
// for a float.
float ReadFloat(const uint8_t* at) {
  float value = 0.0f;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// Where the fields of a caller's record lie: x, y, depth, a float not read, red, green, blue,
// alpha, u, v.
struct RecordView {
  const uint8_t* at;
  float Get(int field) const { return ReadFloat(at + field * 4); }
  uint32_t Colour() const { return Channel(Get(7)) << 24 | Channel(Get(4)) << 16 | Channel(Get(5)) << 8 | Channel(Get(6)); }
};

// Covers position and rhw only; u and v are not tested.
bool IsFinite(const ContextQLR::TLVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.rhw);
}

}  // namespace

uint32_t ContextQLR::ColourWord(float r, float g, float b, float a) {
  return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

float ContextQLR::MapDepth(float depth, bool lineRule) const {
  const int test = g_nZBufferTest;
  // With bit 0 set and bit 1 clear the depth is not mapped: polygons pass it through as it is,
  // lines and points lie at 0.
  if ((test & 2) == 0 && (test & 1) != 0) return lineRule ? 0.0f : depth;
  // Linear in depth up to the far distance, hyperbolic beyond: the two meet at 0.5.
  const float far = g_fZBufferFarDistance;
  // Zero would divide by zero in the last formula. A negative depth stays negative here, and
  // CheckVertex raises it to 0.
  if (depth <= 0.0f) return depth;
  if (depth > 300000.0f) return 1.0f;
  // With a far distance of 1000, depth 500.5 gives 499.5 / 1998 = 0.25, and depth 2000 takes the
  // line below and gives 0.75. The test for far above 1 keeps the divisor from being zero.
  if (far > 1.0f && depth < far) return (depth - 1.0f) / (2.0f * far - 2.0f);
  return 1.0f - far / (2.0f * depth);
}

void ContextQLR::SetPrimitiveType(int type) {
  // FlushPrimitives draws with primitiveType_, so the pending vertices must go out before the type
  // changes.
  if (type != primitiveType_) FlushPrimitives();
  primitiveType_ = type;
}

// Hands out the start of the buffer, not the next free vertex; BeginPiece adds the offset. Callers
// keep n within LargestPiece.
bool ContextQLR::LockVB(int n, uint8_t** vertices) {
  *vertices = nullptr;
  // A buffer of an older level is refused until CheckLevel has rebuilt it.
  if (vbLevel_ != Level() || vb_ == nullptr || n < 0) return false;
  using namespace video::LockFlags;
  uint32_t flags = 0;
  // The strict comparison leaves the last vertex unused, which is why LargestPiece starts from the
  // capacity less one.
  if (writeStart_ + pendingVertices_ + n < capacity_) {
    if (locked_ != nullptr) {
      *vertices = locked_;
      return true;
    }
    // noOverwrite promises the device that vertices already handed over stay untouched, so it need
    // not wait for them. At the start of the buffer there are none to keep and the contents are
    // discarded.
    flags = writeStart_ != 0 ? (noOverwrite | wait | writeOnly) : (discardContents | wait | writeOnly);
  } else {
    // The pending run is drawn while writeStart_ still points at it; only then does writing return
    // to the start.
    FlushPrimitives();
    writeStart_ = 0;
    if (locked_ != nullptr) {
      vb_->Unlock();
      locked_ = nullptr;
    }
    flags = discardContents | wait | writeOnly;
  }
  uint8_t* memory = nullptr;
  if (Failed(vb_->Lock(flags, &memory, nullptr))) return false;
  locked_ = memory;
  *vertices = memory;
  return true;
}

// Returns the number of vertices handed to the device, 0 when there was nothing to draw or nothing
// to draw with.
int ContextQLR::FlushPrimitives() {
  if (pendingVertices_ == 0 || m_pD3DD == nullptr || vb_ == nullptr) return 0;
  using namespace video::Primitive;
  int type = primitiveType_;
  // AddIndices has already turned a fan into separate triangles, so the device is told triangle
  // list.
  if (type == triangleFan) type = triangleList;
  if (type == lineStrip) type = lineList;
  // The buffer is unlocked before the device draws from it; clearing locked_ makes the next LockVB
  // lock again.
  if (locked_ != nullptr) vb_->Unlock();
  locked_ = nullptr;
  const auto start = static_cast<uint32_t>(writeStart_), count = static_cast<uint32_t>(pendingVertices_);
  // The indices count from the start of this run, not from the start of the buffer, and so does
  // AddIndices.
  const Result drawn = pendingIndices_ > 0
                           ? m_pD3DD->DrawIndexedPrimitiveVB(static_cast<uint32_t>(type), *vb_, start, count,
                                                             indices_.data(), static_cast<uint32_t>(pendingIndices_))
                           : m_pD3DD->DrawPrimitiveVB(static_cast<uint32_t>(type), *vb_, start, count);
  if (Failed(drawn)) LogFailure(drawn, "m_pD3DD->DrawIndexedPrimitiveVB(...)", __LINE__);
  ++drawCalls_;
  const int done = pendingVertices_;
  // Moves past the run even when the draw failed, so that later locks write behind vertices the
  // device may still be reading.
  writeStart_ += pendingVertices_;
  pendingVertices_ = pendingIndices_ = 0;
  return done;
}

// Must run before pendingVertices_ grows, since the new indices start from it. Other types add no
// indices; as SetPrimitiveType flushes on a change of type, a run does not mix the two kinds.
void ContextQLR::AddIndices(int type, int count) {
  const int first = pendingVertices_;
  // Indices never outgrow the array: a fan adds three per vertex past the second, a strip one per
  // vertex, and the pending vertices stay below the buffer's capacity.
  if (type == video::Primitive::triangleFan) {
    // A fan of four vertices at the start of a run adds 0 1 2 and 0 2 3; one of fewer than three
    // adds nothing.
    for (int i = 0; i + 2 < count; ++i) {
      indices_[static_cast<size_t>(pendingIndices_++)] = static_cast<uint16_t>(first);
      indices_[static_cast<size_t>(pendingIndices_++)] = static_cast<uint16_t>(first + i + 1);
      indices_[static_cast<size_t>(pendingIndices_++)] = static_cast<uint16_t>(first + i + 2);
    }
  } else if (type == video::Primitive::lineStrip) {
    for (int i = 0; i < count; ++i) indices_[static_cast<size_t>(pendingIndices_++)] = static_cast<uint16_t>(first + i);
  }
}

int ContextQLR::LargestPiece(bool deferred) const {
  int largest = capacity_ - 1;
  if (deferred) {
    // A deferred piece shares one pool request with its entry header, rounded up to a multiple of
    // 8: 52 bytes would count as 56.
    const size_t entryBytes = (sizeof(BatchEntry) + 7) & ~size_t{7};
    largest = std::min(largest, static_cast<int>((BatchPool::kLargestRequest - 1 - entryBytes) / kVertexSize));
  }
  return largest;
}

// Repairs what can be held to a range and refuses the rest. One vertex can raise clamped_ twice,
// once for depth and once for rhw.
bool ContextQLR::CheckVertex(TLVertex& v) {
  if (!IsFinite(v)) return false;
  if (v.z < 0.0f || v.z > 1.0f) {
    v.z = std::clamp(v.z, 0.0f, 1.0f);
    ++clamped_;
  }
  if (!(v.rhw > 0.0f)) {
    v.rhw = 1.0f;
    ++clamped_;
  }
  return true;
}

uint8_t* ContextQLR::BeginPiece(int type, int count, bool deferrable, BatchEntry** entry) {
  *entry = nullptr;
  SetPrimitiveType(type);
  uint8_t* buffer = nullptr;
  // The buffer is locked even for a piece that will be deferred, so a stale buffer stops batch
  // entries as well.
  if (!LockVB(count, &buffer)) return nullptr;
  // Deferring needs all three: a caller that allows it, an open batch and a blended last state.
  // Otherwise the piece goes behind the pending vertices.
  if (!(deferrable && batching_ && IsBlendedState(lastState_))) {
    return buffer + static_cast<size_t>(writeStart_ + pendingVertices_) * kVertexSize;
  }
  *entry = NewBatchEntry(count);
  if (*entry == nullptr) {
    ++dropped_;
    return nullptr;
  }
  (*entry)->texture = currentTexture_;
  (*entry)->state = lastState_;
  (*entry)->type = type;
  return (*entry)->vertices;
}

void ContextQLR::EndPiece(int type, int count, BatchEntry* entry, bool written) {
  // A refused batch entry stays in place with no vertices. In the buffer nothing has to be undone:
  // pendingVertices_ has not moved, so the next piece overwrites the space.
  if (!written) {
    ++dropped_;
    if (entry != nullptr) entry->count = 0;
    return;
  }
  // A deferred piece lives in its batch entry, so the buffer's counts must not change.
  if (entry != nullptr) return;
  AddIndices(type, count);
  pendingVertices_ += count;
}

void ContextQLR::SplitPrimitive(int type, int count, int largest, const std::function<void(bool, int, int)>& piece) {
  // Small limits would leave the steps below without progress. Before a buffer exists the capacity
  // is 0 and LargestPiece gives -1, which ends here as a drop.
  if (largest < 6) {
    ++dropped_;
    return;
  }
  using namespace video::Primitive;
  // With a largest piece of 6, a fan of 12 has its rim cut at 1, 5 and 9: runs of 5, 5 and 3
  // vertices, each with the centre added, give 4 + 4 + 2 = 10 triangles.
  if (type == triangleFan) {
    // Each piece is the centre and a run of the rim; neighbouring runs share one rim vertex.
    for (int first = 1; first + 1 < count; first += largest - 2) piece(true, first, std::min(largest - 1, count - first));
    return;
  }
  if (type == triangleStrip) {
    // The step is even so that each piece starts with the same winding as the whole strip. A
    // largest piece of 6 starts pieces at 0, 4 and 8, neighbours sharing two vertices.
    const int step = (largest - 2) & ~1;
    for (int first = 0; first + 2 < count; first += step) piece(false, first, std::min(largest, count - first));
    return;
  }
  const int unit = type == triangleList ? 3 : (type == lineList || type == lineStrip) ? 2 : 1;
  // Rounded down to whole units, so that no triangle is cut in two: 1999 becomes 1998 for a
  // triangle list.
  const int size = largest - largest % unit;
  for (int first = 0; first < count; first += size) piece(false, first, std::min(size, count - first));
}

void ContextQLR::Draw2DPoint(float x, float y) {
  // With the Z buffer in use, flat drawing takes the nearest depth, 0; the buffer is cleared to 1.
  const float z = g_bZBuffer ? 0.0f : 1.0f;
  Submit(video::Primitive::pointList, 1, false, [&](int, TLVertex& out) {
    out = TLVertex{x, y, z, 1.0f, currentColour_, kWhite, 0.0f, 0.0f};
  });
}

void ContextQLR::Draw2DLine(float x0, float y0, float x1, float y1) {
  const float z = g_bZBuffer ? 0.0f : 1.0f;
  Submit(video::Primitive::lineStrip, 2, false, [&](int i, TLVertex& out) {
    out = TLVertex{i == 0 ? x0 : x1, i == 0 ? y0 : y1, z, 1.0f, currentColour_, kWhite, 0.0f, 0.0f};
  });
}

void ContextQLR::DrawLine(const float* a, const float* b) {
  Submit(video::Primitive::lineStrip, 2, false, [&](int i, TLVertex& out) {
    const float* p = i == 0 ? a : b;
    const float z = g_bZBuffer ? MapDepth(p[2], true) : 1.0f;
    // Unlike DrawPoints, the position is used without the half-pixel shift.
    out = TLVertex{p[0], p[1], z, p[2] != 0.0f ? 1.0f / p[2] : 1.0f, currentColour_, kWhite, 0.0f, 0.0f};
  });
}

// Reads three floats at each stride: x, y and depth. rhw stays 1.0 whatever the depth.
void ContextQLR::DrawPrimitive(int type, uint16_t, uint16_t count, const void* positions, uint16_t stride) {
  if (positions == nullptr) return;
  const auto* at = static_cast<const uint8_t*>(positions);
  const bool zBuffer = g_bZBuffer;
  Submit(type, count, true, [&](int i, TLVertex& out) {
    const RecordView r{at + static_cast<size_t>(i) * stride};
    const float z = zBuffer ? MapDepth(r.Get(2), false) : 0.0f;
    out = TLVertex{r.Get(0) - 0.5f, r.Get(1) - 0.5f, z, 1.0f, currentColour_, kWhite, 0.0f, 0.0f};
  });
}

void ContextQLR::DrawVertices(int type, int kind, int count, const void* records, int stride) {
  if (records == nullptr || stride <= 0) return;
  const auto* at = static_cast<const uint8_t*>(records);
  const bool zBuffer = g_bZBuffer;
  const float offset = kind == 6 ? 0.5f : 0.0f;
  // Kind 6 reads colour and texture coordinates, kind 2 colour alone; other kinds take the current
  // colour and need only the first three floats of a record.
  const bool coloured = kind == 6 || kind == 2;
  Submit(type, count, true, [&](int i, TLVertex& out) {
    const RecordView r{at + static_cast<size_t>(i) * static_cast<size_t>(stride)};
    const float depth = r.Get(2);
    out.x = r.Get(0) - offset;
    out.y = r.Get(1) - offset;
    out.z = zBuffer ? MapDepth(depth, false) : 0.0f;
    out.rhw = zBuffer && depth != 0.0f ? 1.0f / depth : 1.0f;
    out.diffuse = coloured ? r.Colour() : currentColour_;
    out.specular = kWhite;
    out.u = kind == 6 ? r.Get(8) : 0.0f;
    out.v = kind == 6 ? r.Get(9) : 0.0f;
  });
}

void ContextQLR::DrawVertexList(int type, int kind, int count, const VertexRecord* const* vertices) {
  if (vertices == nullptr) return;
  // A missing vertex ends the list: what comes before it is drawn.
  int present = 0;
  while (present < count && vertices[present] != nullptr) ++present;
  const bool zBuffer = g_bZBuffer;
  // Here kind 2 alone is unshifted, whereas DrawVertices shifts kind 6 alone.
  const float offset = kind == 2 ? 0.0f : 0.5f;
  const bool coloured = kind == 6 || kind == 2;
  Submit(type, present, true, [&](int i, TLVertex& out) {
    const VertexRecord& v = *vertices[i];
    out.x = v.x - offset;
    out.y = v.y - offset;
    out.z = zBuffer ? MapDepth(v.z, false) : 0.0f;
    // Comes from w and not from the depth: a w of 0.5 gives 0.002, and zero or less gives 1.0.
    out.rhw = v.w > 0.0f ? 0.001f / v.w : 1.0f;
    out.diffuse = coloured ? ColourWord(v.r, v.g, v.b, v.a) : currentColour_;
    out.specular = kind == 6 ? v.specular : kWhite;
    out.u = kind == 6 ? v.u : 0.0f;
    out.v = kind == 6 ? v.v : 0.0f;
  });
}
