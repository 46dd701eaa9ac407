// The alpha batch: primitives of the blended states deferred and drawn far to near at the end of
// the frame, each with its state and texture; the arena the entries come from.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ContextFixture.h"
#include "graphics/device/BatchPool.h"
#include "graphics/device/TextureHandle.h"
#include "platform/video/VideoDeviceStates.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

using namespace platform::video;

namespace {

// Queues blended triangles in a context's alpha batch and checks, through the recording device,
// what reaches the device and in which order. One helper places a triangle at a chosen
// depth-buffer value with a number hidden in its red channel, and another reads those numbers back
// from the drawn vertices, so a test can compare submission order with drawing order. A drawing
// test has to start the alpha batch and select a render state before it submits anything, and
// finish the frame before it looks at the draws. The sort, the sort key and the block pool are
// also exercised directly, without drawing.
struct Record {
  float x, y, z, unused, r, g, b, a, u, v;
};

// A triangle whose vertices all lie at the view depth giving depth-buffer value `z`, tagged by
// its red channel.
void Triangle(ContextQLR& context, float z, float red) {
  // Below the far distance z = (d - 1) / (2f - 2).
  const float depth = z * (2.0f * g_fZBufferFarDistance - 2.0f) + 1.0f;
  // The equation above solved for d: with a far distance of 1001 and z = 0.25, depth is 0.25 *
  // 2000 + 1 = 501. Sharing one depth makes the mean of the three equal to that of each vertex.
  const Record records[3] = {{0, 0, depth, 0, red, 0, 0, 0.5f, 0, 0},
                             {10, 0, depth, 0, red, 0, 0, 0.5f, 0, 0},
                             {0, 10, depth, 0, red, 0, 0, 0.5f, 0, 0}};
  context.DrawVertices(Primitive::triangleList, 2, 3, records, sizeof(Record));
}

// The red tags of the triangles drawn, in order.
std::vector<int> RedOrder(const testsupport::RecordingDevice& device) {
  std::vector<int> reds;
  const auto vertices = device.DrawnVertices();
  // One vertex per triangle is enough, since the three share a colour. Red sits in bits 16 to 23,
  // so a tag passed as 20.0f / 255 reads back as 20.
  for (size_t i = 0; i < vertices.size(); i += 3) reds.push_back(static_cast<int>((vertices[i].diffuse >> 16) & 0xff));
  return reds;
}

using ContextAlphaBatch = ContextFixture;

TEST_F(ContextAlphaBatch, BlendedPrimitivesAreDrawnFarToNearAtTheEndOfTheFrame) {
  auto& context = MakeContext(recorder_);
  context.StartFrame();
  context.StartAlphaBatch();
  ASSERT_TRUE(context.IsAlphaBatching());
  context.RestoreState(14);
  Triangle(context, 0.25f, 10.0f / 255);
  Triangle(context, 0.75f, 20.0f / 255);
  Triangle(context, 0.5f, 30.0f / 255);
  Triangle(context, 0.5f, 40.0f / 255);
  EXPECT_EQ(context.PendingVertices(), 0) << "deferred, not in the vertex buffer";
  EXPECT_TRUE(recorder_.draws.empty());
  context.FinishFrame();
  EXPECT_EQ(RedOrder(recorder_), (std::vector<int>{20, 30, 40, 10})) << "far first; equal depths in submission order";
  EXPECT_EQ(recorder_.draws.size(), 1u) << "one state, one type, one texture: one draw";
  EXPECT_FALSE(context.IsAlphaBatching());
}

// Batching is on here, so it is the state alone that decides: 56 sends its three vertices to the
// vertex buffer and leaves the entry list empty.
TEST_F(ContextAlphaBatch, AStateThatBlendsButIsNotDeferredGoesStraightIn) {
  auto& context = MakeContext(recorder_);
  context.StartFrame();
  context.StartAlphaBatch();
  context.RestoreState(56);
  Triangle(context, 0.5f, 1.0f);
  EXPECT_EQ(context.PendingVertices(), 3);
  EXPECT_EQ(context.FirstBatchEntry(), nullptr);
  context.FinishFrame();
}

TEST_F(ContextAlphaBatch, WithoutTheZBufferNothingIsDeferred) {
  auto& context = MakeContext(recorder_);
  // Changed after the context was set up, so StartAlphaBatch has to look at the setting itself.
  // The fixture puts both settings back.
  g_bZBuffer = false;
  context.StartAlphaBatch();
  EXPECT_FALSE(context.IsAlphaBatching());
  context.RestoreState(14);
  Triangle(context, 0.5f, 1.0f);
  EXPECT_EQ(context.PendingVertices(), 3);
  g_bZBuffer = true;
  // The other condition on its own: the Z buffer is back, but the batching setting is off.
  g_bAlphaBatching = false;
  context.StartAlphaBatch();
  EXPECT_FALSE(context.IsAlphaBatching());
}

TEST_F(ContextAlphaBatch, EachEntryIsDrawnWithItsOwnStateAndTexture) {
  auto& context = MakeContext(recorder_);
  auto texture = MakeTexture(8, 8, kFormat8888);
  // A second reference to the surface. Both are released before the frame is finished, so only a
  // reference held by the batch can keep the texture alive for the draw.
  std::shared_ptr<Surface> surface = texture->surface;
  context.StartFrame();
  context.StartAlphaBatch();
  context.RestoreState(16);
  context.SelectTexture(texture.get());
  Triangle(context, 0.75f, 1.0f / 255);
  context.RestoreState(14);
  // Nearer than the textured triangle, so it is drawn second and its state is the last one
  // applied.
  Triangle(context, 0.25f, 2.0f / 255);
  surface.reset();
  texture.reset();  // the batch keeps what it draws with
  context.FinishFrame();
  ASSERT_EQ(recorder_.draws.size(), 2u);
  EXPECT_NE(recorder_.draws[0].texture, nullptr);
  EXPECT_EQ(recorder_.draws[1].texture, nullptr) << "state 14 untextured: its block takes the texture off";
  EXPECT_EQ(context.LastAppliedState(), 14);
}

TEST_F(ContextAlphaBatch, TheSortOrdersAsAStableSortByDescendingKey) {
  auto& context = MakeContext(recorder_);
  // A fixed seed gives the same keys on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> depth(0, 40);  // few distinct keys: many ties
  std::vector<std::pair<uint32_t, int>> expected;
  context.StartAlphaBatch();
  for (int i = 0; i < 500; ++i) {
    BatchEntry* entry = context.NewBatchEntry(0);
    ASSERT_NE(entry, nullptr);
    // The factor spreads the 41 small values over the four bytes of the key, so a sort that
    // skipped a byte would show. The largest, 40 * 0x01234567 = 0x2D82D818, still fits in 32 bits,
    // so no product wraps round.
    entry->key = static_cast<uint32_t>(depth(random)) * 0x01234567u;
    // Here the field only carries the submission index, which shows whether equal keys kept their
    // order. It is not a render state to draw with.
    entry->state = i;
    expected.emplace_back(entry->key, i);
  }
  context.SortAlphaBatch();
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<int> order;
  for (const BatchEntry* e = context.FirstBatchEntry(); e != nullptr; e = e->next) order.push_back(e->state);
  std::vector<int> wanted;
  for (const auto& [key, state] : expected) wanted.push_back(state);
  EXPECT_EQ(order, wanted);
  context.StartAlphaBatch();
}

TEST_F(ContextAlphaBatch, SortKeysAreTheMeanDepthScaled) {
  uint8_t vertices[3 * 32] = {};
  const float z[3] = {0.25f, 0.5f, 0.75f};
  // Vertices are 32 bytes apart, with z after the two floats x and y, at byte 8.
  for (int i = 0; i < 3; ++i) std::memcpy(vertices + 32 * i + 8, &z[i], 4);
  BatchEntry entry;
  entry.vertices = vertices;
  entry.count = 3;
  entry.ComputeSortKey();
  // The mean of the three depths is 0.5, and 0.5 * 2^30 = 2^29.
  EXPECT_EQ(entry.key, 1u << 29);
  // An empty entry has no mean; its key must be 0 and not the result of a division by zero.
  entry.count = 0;
  entry.ComputeSortKey();
  EXPECT_EQ(entry.key, 0u);
}

TEST(BatchPool, RefusesLargeRequestsAndReusesItsBlocks) {
  BatchPool pool;
  EXPECT_EQ(pool.Alloc(64), nullptr) << "no blocks yet";
  pool.Create();
  EXPECT_EQ(pool.BlockCount(), 1);
  EXPECT_EQ(pool.Alloc(131056), nullptr);
  EXPECT_EQ(pool.Alloc(0), nullptr);
  // The largest size accepted, one byte below the refused 131056. It leaves too little room for
  // the next 100 bytes, which forces a second block.
  EXPECT_NE(pool.Alloc(131055), nullptr);
  uint8_t* second = pool.Alloc(100);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(pool.BlockCount(), 2) << "a full block is followed by a new one";
  // The 100 bytes before it do not end on a multiple of 8, so the pool has to round up before it
  // hands out the next address.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(pool.Alloc(3)) % 8, 0u);
  pool.Reset();
  // Repeats the first large request, so that the 100 bytes after it spill into the second block
  // again and must get the same address as before.
  uint8_t* first = pool.Alloc(131055);
  EXPECT_EQ(pool.Alloc(100), second) << "rewound, not freed";
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(pool.BlockCount(), 2);
  pool.Create();  // with blocks: a reset
  EXPECT_EQ(pool.BlockCount(), 2);
}

TEST_F(ContextAlphaBatch, APrimitiveTooLargeForOneEntryIsDeferredInPieces) {
  auto& context = MakeContext(recorder_);
  context.StartFrame();
  context.StartAlphaBatch();
  context.RestoreState(14);
  // A primitive larger than an entry can hold is deferred in pieces; none is lost.
  std::vector<Record> fan(5000, Record{5, 5, 2500, 0, 1, 1, 1, 0.5f, 0, 0});
  context.DrawVertices(Primitive::triangleFan, 2, 5000, fan.data(), sizeof(Record));
  int entries = 0;
  for (const BatchEntry* e = context.FirstBatchEntry(); e != nullptr; e = e->next) ++entries;
  EXPECT_GE(entries, 2);
  context.FinishFrame();
  size_t triangles = 0;
  for (const auto& draw : recorder_.draws) triangles += draw.indices.size() / 3;
  // A fan of n vertices has n - 2 triangles. Each later piece must repeat the hub and the last
  // vertex of the piece before it, or triangles would be missing at the joins.
  EXPECT_EQ(triangles, 4998u);
  EXPECT_EQ(context.DroppedPrimitives(), 0u);
}

}  // namespace
