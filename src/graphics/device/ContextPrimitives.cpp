// ContextQLR's primitives: the vertex buffer, its runs and the conversion of the callers'
// vertices into the device's.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/LogFile.h"
#include "graphics/device/ContextQLR.h"
#include "platform/VideoDevice3D.h"

using platform::video::Result;
namespace video = platform::video;

static_assert(sizeof(ContextQLR::TLVertex) == ContextQLR::kVertexSize, "the device's vertex is 32 bytes");

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

uint32_t Channel(float value) {
  const float scaled = value * 255.0f;
  if (!(scaled > 0.0f)) return 0;
  return scaled >= 255.0f ? 255u : static_cast<uint32_t>(scaled);
}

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

bool IsFinite(const ContextQLR::TLVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.rhw);
}

}  // namespace

uint32_t ContextQLR::ColourWord(float r, float g, float b, float a) {
  return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

float ContextQLR::MapDepth(float depth, bool lineRule) const {
  const int test = g_nZBufferTest;
  if ((test & 2) == 0 && (test & 1) != 0) return lineRule ? 0.0f : depth;
  // Linear in depth up to the far distance, hyperbolic beyond: the two meet at 0.5.
  const float far = g_fZBufferFarDistance;
  if (depth <= 0.0f) return depth;
  if (depth > 300000.0f) return 1.0f;
  if (far > 1.0f && depth < far) return (depth - 1.0f) / (2.0f * far - 2.0f);
  return 1.0f - far / (2.0f * depth);
}

void ContextQLR::SetPrimitiveType(int type) {
  if (type != primitiveType_) FlushPrimitives();
  primitiveType_ = type;
}

bool ContextQLR::LockVB(int n, uint8_t** vertices) {
  *vertices = nullptr;
  if (vbLevel_ != Level() || vb_ == nullptr || n < 0) return false;
  using namespace video::LockFlags;
  uint32_t flags = 0;
  if (writeStart_ + pendingVertices_ + n < capacity_) {
    if (locked_ != nullptr) {
      *vertices = locked_;
      return true;
    }
    flags = writeStart_ != 0 ? (noOverwrite | wait | writeOnly) : (discardContents | wait | writeOnly);
  } else {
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

int ContextQLR::FlushPrimitives() {
  if (pendingVertices_ == 0 || m_pD3DD == nullptr || vb_ == nullptr) return 0;
  using namespace video::Primitive;
  int type = primitiveType_;
  if (type == triangleFan) type = triangleList;
  if (type == lineStrip) type = lineList;
  if (locked_ != nullptr) vb_->Unlock();
  locked_ = nullptr;
  const auto start = static_cast<uint32_t>(writeStart_), count = static_cast<uint32_t>(pendingVertices_);
  const Result drawn = pendingIndices_ > 0
                           ? m_pD3DD->DrawIndexedPrimitiveVB(static_cast<uint32_t>(type), *vb_, start, count,
                                                             indices_.data(), static_cast<uint32_t>(pendingIndices_))
                           : m_pD3DD->DrawPrimitiveVB(static_cast<uint32_t>(type), *vb_, start, count);
  if (Failed(drawn)) LogFailure(drawn, "m_pD3DD->DrawIndexedPrimitiveVB(...)", __LINE__);
  ++drawCalls_;
  const int done = pendingVertices_;
  writeStart_ += pendingVertices_;
  pendingVertices_ = pendingIndices_ = 0;
  return done;
}

void ContextQLR::AddIndices(int type, int count) {
  const int first = pendingVertices_;
  // Indices never outgrow the array: a fan adds three per vertex past the second, a strip one per
  // vertex, and the pending vertices stay below the buffer's capacity.
  if (type == video::Primitive::triangleFan) {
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
    const size_t entryBytes = (sizeof(BatchEntry) + 7) & ~size_t{7};
    largest = std::min(largest, static_cast<int>((BatchPool::kLargestRequest - 1 - entryBytes) / kVertexSize));
  }
  return largest;
}

bool ContextQLR::WriteVertices(uint8_t* destination, bool shareFirst, int first, int count, const PieceWriter& writer) {
  for (int j = 0; j < count; ++j) {
    const int index = shareFirst ? (j == 0 ? 0 : first + j - 1) : first + j;
    TLVertex v{};
    writer.write(writer.source, index, v);
    if (!IsFinite(v)) return false;
    if (v.z < 0.0f || v.z > 1.0f) {
      v.z = std::clamp(v.z, 0.0f, 1.0f);
      ++clamped_;
    }
    if (!(v.rhw > 0.0f)) {
      v.rhw = 1.0f;
      ++clamped_;
    }
    std::memcpy(destination + static_cast<size_t>(j) * kVertexSize, &v, sizeof v);
  }
  return true;
}

void ContextQLR::SubmitPiece(int type, bool shareFirst, int first, int count, const PieceWriter& writer,
                             bool deferrable) {
  const int total = count + (shareFirst ? 1 : 0);
  SetPrimitiveType(type);
  uint8_t* buffer = nullptr;
  if (!LockVB(total, &buffer)) return;
  BatchEntry* entry = nullptr;
  uint8_t* destination = nullptr;
  if (deferrable && batching_ && IsBlendedState(lastState_)) {
    entry = NewBatchEntry(total);
    if (entry == nullptr) {
      ++dropped_;
      return;
    }
    entry->texture = currentTexture_;
    entry->state = lastState_;
    entry->type = type;
    destination = entry->vertices;
  } else {
    destination = buffer + static_cast<size_t>(writeStart_ + pendingVertices_) * kVertexSize;
  }
  if (!WriteVertices(destination, shareFirst, first, total, writer)) {
    ++dropped_;
    if (entry != nullptr) entry->count = 0;
    return;
  }
  if (entry != nullptr) return;
  AddIndices(type, total);
  pendingVertices_ += total;
}

void ContextQLR::Submit(int type, int count, const PieceWriter& writer, bool deferrable) {
  if (count <= 0) return;
  const int largest = LargestPiece(deferrable && batching_ && IsBlendedState(lastState_));
  if (count <= largest) {
    SubmitPiece(type, false, 0, count, writer, deferrable);
    return;
  }
  // Too large for one run: pieces that draw the same shapes.
  if (largest < 6) {
    ++dropped_;
    return;
  }
  using namespace video::Primitive;
  if (type == triangleFan) {
    // Each piece is the centre and a run of the rim; neighbouring runs share one rim vertex.
    for (int first = 1; first + 1 < count; first += largest - 2) {
      SubmitPiece(type, true, first, std::min(largest - 1, count - first), writer, deferrable);
    }
    return;
  }
  if (type == triangleStrip) {
    const int step = (largest - 2) & ~1;
    for (int first = 0; first + 2 < count; first += step) {
      SubmitPiece(type, false, first, std::min(largest, count - first), writer, deferrable);
    }
    return;
  }
  const int unit = type == triangleList ? 3 : (type == lineList || type == lineStrip) ? 2 : 1;
  const int piece = largest - largest % unit;
  for (int first = 0; first < count; first += piece) {
    SubmitPiece(type, false, first, std::min(piece, count - first), writer, deferrable);
  }
}

namespace {

struct FlatSource {
  const float* xy;  // pairs
  float z, rhw;
  uint32_t colour;
};

void WriteFlat(const void* source, int index, ContextQLR::TLVertex& out) {
  const auto& s = *static_cast<const FlatSource*>(source);
  out = ContextQLR::TLVertex{s.xy[2 * index], s.xy[2 * index + 1], s.z, s.rhw, s.colour, kWhite, 0.0f, 0.0f};
}

}  // namespace

void ContextQLR::Draw2DPoint(float x, float y) {
  const float xy[2] = {x, y};
  const FlatSource source{xy, g_bZBuffer ? 0.0f : 1.0f, 1.0f, currentColour_};
  Submit(video::Primitive::pointList, 1, PieceWriter{&WriteFlat, &source}, false);
}

void ContextQLR::Draw2DLine(float x0, float y0, float x1, float y1) {
  const float xy[4] = {x0, y0, x1, y1};
  const FlatSource source{xy, g_bZBuffer ? 0.0f : 1.0f, 1.0f, currentColour_};
  Submit(video::Primitive::lineStrip, 2, PieceWriter{&WriteFlat, &source}, false);
}


void ContextQLR::DrawLine(const float* a, const float* b) {
  const float points[6] = {a[0], a[1], a[2], b[0], b[1], b[2]};
  struct Line {
    const ContextQLR* context;
    const float* points;
  } const line{this, points};
  const auto write = [](const void* source, int index, TLVertex& out) {
    const auto& l = *static_cast<const Line*>(source);
    const float* p = l.points + 3 * index;
    const float z = g_bZBuffer ? l.context->MapDepth(p[2], true) : 1.0f;
    out = TLVertex{p[0], p[1], z, p[2] != 0.0f ? 1.0f / p[2] : 1.0f, l.context->currentColour_, kWhite, 0.0f, 0.0f};
  };
  Submit(video::Primitive::lineStrip, 2, PieceWriter{write, &line}, false);
}

void ContextQLR::DrawPrimitive(int type, uint16_t, uint16_t count, const void* positions, uint16_t stride) {
  if (positions == nullptr) return;
  struct Positions {
    const ContextQLR* context;
    const uint8_t* at;
    size_t stride;
  } const source{this, static_cast<const uint8_t*>(positions), stride};
  const auto write = [](const void* from, int index, TLVertex& out) {
    const auto& s = *static_cast<const Positions*>(from);
    const RecordView r{s.at + static_cast<size_t>(index) * s.stride};
    const float z = g_bZBuffer ? s.context->MapDepth(r.Get(2), false) : 0.0f;
    out = TLVertex{r.Get(0) - 0.5f, r.Get(1) - 0.5f, z, 1.0f, s.context->currentColour_, kWhite, 0.0f, 0.0f};
  };
  Submit(type, count, PieceWriter{write, &source}, true);
}

void ContextQLR::DrawVertices(int type, int kind, int count, const void* records, int stride) {
  if (records == nullptr || stride <= 0) return;
  struct Records {
    const ContextQLR* context;
    const uint8_t* at;
    size_t stride;
    int kind;
  } const source{this, static_cast<const uint8_t*>(records), static_cast<size_t>(stride), kind};
  const auto write = [](const void* from, int index, TLVertex& out) {
    const auto& s = *static_cast<const Records*>(from);
    const RecordView r{s.at + static_cast<size_t>(index) * s.stride};
    const float depth = r.Get(2);
    const float offset = s.kind == 6 ? 0.5f : 0.0f;
    out.x = r.Get(0) - offset;
    out.y = r.Get(1) - offset;
    out.z = g_bZBuffer ? s.context->MapDepth(depth, false) : 0.0f;
    out.rhw = g_bZBuffer && depth != 0.0f ? 1.0f / depth : 1.0f;
    out.diffuse = s.kind == 6 || s.kind == 2 ? r.Colour() : s.context->currentColour_;
    out.specular = kWhite;
    out.u = s.kind == 6 ? r.Get(8) : 0.0f;
    out.v = s.kind == 6 ? r.Get(9) : 0.0f;
  };
  Submit(type, count, PieceWriter{write, &source}, true);
}

void ContextQLR::DrawVertexList(int type, int kind, int count, const VertexRecord* const* vertices) {
  if (vertices == nullptr) return;
  // A missing vertex ends the list: what comes before it is drawn.
  int present = 0;
  while (present < count && vertices[present] != nullptr) ++present;
  struct List {
    const ContextQLR* context;
    const VertexRecord* const* vertices;
    int kind;
  } const source{this, vertices, kind};
  const auto write = [](const void* from, int index, TLVertex& out) {
    const auto& s = *static_cast<const List*>(from);
    const VertexRecord& v = *s.vertices[index];
    const float offset = s.kind == 2 ? 0.0f : 0.5f;
    const bool coloured = s.kind == 6 || s.kind == 2;
    out.x = v.x - offset;
    out.y = v.y - offset;
    out.z = g_bZBuffer ? s.context->MapDepth(v.z, false) : 0.0f;
    out.rhw = v.w > 0.0f ? 0.001f / v.w : 1.0f;
    out.diffuse = coloured ? ColourWord(v.r, v.g, v.b, v.a) : s.context->currentColour_;
    out.specular = s.kind == 6 ? v.specular : kWhite;
    out.u = s.kind == 6 ? v.u : 0.0f;
    out.v = s.kind == 6 ? v.v : 0.0f;
  };
  Submit(type, present, PieceWriter{write, &source}, true);
}
