// The object database files: headers and blocks written by hand from the file tables, the
// records they give, the decode order of the tag list, the fatal faults of a header and the
// blocks that are refused (logged, never loaded) for what they name outside themselves.
#include <gtest/gtest.h>

#include <functional>

#include "LogCapture.h"
#include "ObjectFixture.h"
#include "graphics/objects/BSPDecode.h"

using namespace objecttest;

namespace {

// The sections up to the level-of-detail list: one colour, no palette, no texture.
Bytes HeaderStart(uint32_t version = 0x03087000u) {
  Bytes h;
  h.U32(version);
  // The bank is its colour count, its lit count and then four floats a colour, here a single red
  // one with alpha 1.
  h.I32(1).I32(1).F32(1).F32(0).F32(0).F32(1);
  h.I32(0);
  h.I32(0).I32(0);
  return h;
}

// A level-of-detail header: run-time reference count and state, flags, run-time root, offset, size.
void LodHeader(Bytes& h, uint32_t offset, uint32_t size, uint16_t flags = 0) {
  // The record takes 20 bytes. The fields that matter only at run time are written as zeros, but
  // must be there for the offset and size to fall in place.
  h.Zero(6).U16(flags).Zero(4).U32(offset).U32(size);
}

// An object record.
void ObjectRecordBytes(Bytes& h, float radius, int16_t sets, int16_t dynamic, int8_t lods, int8_t switches, int8_t dofs,
                       int8_t slots) {
  h.F32(radius);
  // The six bounds alternate between -radius and +radius, so a radius of 20 gives the minZ of -20
  // checked below.
  for (int i = 0; i < 6; ++i) h.F32(i % 2 == 0 ? -radius : radius);
  h.Zero(8).I16(sets).I16(dynamic).I8(lods).I8(switches).I8(dofs).I8(slots).Zero(4);
}

using ObjectFiles = LibraryFixture;

TEST_F(ObjectFiles, AHandWrittenHeaderGivesItsObjectsAndReferences) {
  Bytes h = HeaderStart();
  // Largest tag count 2, four levels of detail, each the same small block.
  const std::vector<uint8_t> block = QuadBlock(0);
  h.I32(2).I32(4);
  // The blocks lie end to end, so number k starts at k times the block size. Only number 1 carries
  // a flag, which shows that flags stay with their own header.
  for (uint32_t k = 0; k < 4; ++k) LodHeader(h, k * static_cast<uint32_t>(block.size()), static_cast<uint32_t>(block.size()), k == 1 ? 1 : 0);
  // Three objects: none, two references and five dynamic vertices without a slot, one reference.
  h.I32(3);
  // No texture set is accepted here because the object has no level of detail; an object that has
  // one ends set-up without a set.
  ObjectRecordBytes(h, 5, 0, 0, 0, 0, 0, 0);
  // The five dynamic vertices bring no position records, as there is no slot. A reader that
  // expected some would take the references that follow for positions and lose its place for
  // object 2 as well.
  ObjectRecordBytes(h, 10, 1, 5, 2, 0, 0, 0);
  ObjectRecordBytes(h, 20, 1, 0, 1, 2, 3, 0);
  const size_t trailingStart = h.Size();
  h.I32(7).F32(100).I32(-2).F32(200);  // object 1: level of detail 3, then 0
  h.I32(8).F32(300);                   // object 2: twice the count stands for 0
  EXPECT_EQ(h.Size() - trailingStart, 16u + 8u) << "no trailing data for object 0, 16 bytes for object 1";
  testsupport::WriteBytes(Base() + ".HDR", h.Get());
  std::vector<uint8_t> lod;
  for (int k = 0; k < 4; ++k) lod.insert(lod.end(), block.begin(), block.end());
  testsupport::WriteBytes(Base() + ".LOD", lod);

  ObjectParent::SetupLibrary(Base().c_str());  // no .TEX file: none is opened for 0 textures
  ASSERT_EQ(ObjectParent::ObjectCount(), 3);
  ASSERT_EQ(ObjectLOD::LODCount(), 4);
  EXPECT_EQ(ObjectLOD::LargestTagCount(), 2);
  EXPECT_EQ(ObjectLOD::Get(1)->Flags(), 1);
  EXPECT_EQ(ObjectLOD::Get(3)->FileOffset(), 3 * block.size());
  const ObjectParent* none = ObjectParent::Get(0);
  EXPECT_EQ(none->nLODs, 0);
  EXPECT_EQ(none->pLODs, nullptr);
  const ObjectParent* two = ObjectParent::Get(1);
  ASSERT_EQ(two->nLODs, 2);
  // Halving the stored number gives the index: 7 gives 3. Halved, -2 and 8 give -1 and 4, both
  // outside the four headers, and those references end at number 0.
  EXPECT_EQ(two->pLODs[0].objLOD, ObjectLOD::Get(3));
  EXPECT_FLOAT_EQ(two->pLODs[0].maxRange, 100);
  EXPECT_EQ(two->pLODs[1].objLOD, ObjectLOD::Get(0));
  EXPECT_EQ(two->nDynamicCoords, 5);
  EXPECT_EQ(two->pSlotAndDynamicPositions, nullptr) << "no positions without a slot";
  const ObjectParent* one = ObjectParent::Get(2);
  EXPECT_EQ(one->pLODs[0].objLOD, ObjectLOD::Get(0));
  EXPECT_FLOAT_EQ(one->pLODs[0].maxRange, 300);
  EXPECT_EQ(one->nSwitches, 2);
  EXPECT_EQ(one->nDOFs, 3);
  EXPECT_FLOAT_EQ(one->radius, 20);
  EXPECT_FLOAT_EQ(one->minZ, -20);
}

TEST_F(ObjectFiles, SlotsBringTheirPositionsAndTheDynamicVertices) {
  // One slot and two dynamic vertices need three positions, with the slot's first.
  ObjectLibraryImage image = Image({QuadBlock()}, {Object(5, {{0, 1000}}, 1, 0, 0,
                                                          {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 1, 2)});
  Load(image);
  const ObjectParent* object = ObjectParent::Get(0);
  ASSERT_NE(object->pSlotAndDynamicPositions, nullptr);
  EXPECT_FLOAT_EQ(object->pSlotAndDynamicPositions[0].z, 3);
  ASSERT_NE(object->DynamicPosition(1), nullptr);
  // Dynamic numbers count from after the slots: number 1 is the third record, (7, 8, 9), and
  // number 2 would be past the end, so it gives null.
  EXPECT_FLOAT_EQ(object->DynamicPosition(1)->x, 7);
  EXPECT_EQ(object->DynamicPosition(2), nullptr);
  ObjectInstance instance(0);
  ASSERT_EQ(instance.DynamicCount(), 2);
  // A new instance starts from the dynamic positions alone, so its first vertex is (4, 5, 6) and
  // not the slot's (1, 2, 3).
  EXPECT_FLOAT_EQ(instance.dynamicCoords[0].y, 5);
  instance.SetDynamicVertex(1, 1, 1, 1);
  // The three values are an offset added to the vertex, not its new place: 7 + 1 = 8.
  EXPECT_FLOAT_EQ(instance.dynamicCoords[1].x, 8);
}

// A root whose first child is a degree-of-freedom node D, with a primitive node as D's next
// sibling and another as D's first child; byte by byte as the node tables lay them out.
std::vector<uint8_t> RootDofAndTwoPrimitives() {
  // Offsets count from the start of this data, which leaves out the tag count and the tags. The
  // kind words stay zero, because the tag list alone says what each node is.
  Bytes d;
  // 0: root node, 48 bytes: kind, next -1, vertices (offset, count 0, dynamic 0, first 0),
  // normals (offset, count 0), first child 48, texture list (offset, length 0), script 0.
  d.Zero(4).I32(-1).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(48).I32(0).I32(0).I32(0);
  // 48: D, 88 bytes: kind, next 136, vertices, normals, first child 148, number 0, identity, pivot.
  d.Zero(4).I32(136).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(148).I32(0);
  // Elements 0, 4 and 8 are the diagonal, so this is the identity matrix.
  for (int i = 0; i < 9; ++i) d.F32(i % 4 == 0 ? 1.0f : 0.0f);
  d.F32(0).F32(0).F32(0);
  // 136 and 148: primitive nodes naming the primitive at 160.
  d.Zero(4).I32(-1).I32(160);
  // This is the node at 148, the first child of D; the one before it, at 136, is D's next sibling.
  // Both name the same primitive, so only their tags can tell them apart.
  d.Zero(4).I32(-1).I32(160);
  // 160: a triangle of type 2: vertex numbers at 192, plane, colour 0.
  d.I32(2).I32(3).I32(192).F32(0).F32(0).F32(-1).F32(0).I32(0);
  // The primitive's fixed part is 32 bytes long, which puts these vertex numbers at 192.
  d.I32(0).I32(1).I32(2);
  return d.Get();
}

TEST_F(ObjectFiles, ANextSiblingTakesItsTagBeforeTheChildren) {
  // The bytes are the same for each case and only the tags change. Root and D take tags 2 and 4;
  // the third then goes to the sibling and the fourth to the child. With {2, 4, 9, 7} the sibling
  // is therefore the one-sided node; a decoder that went to the children first would swap the two.
  const std::vector<uint8_t> data = RootDofAndTwoPrimitives();
  const struct {
    std::vector<int32_t> tags;
    int siblingType, childType;
  } cases[] = {{{2, 4, 7, 7}, kPrimNode, kPrimNode},
               {{2, 4, 9, 7}, kOneSidedNode, kPrimNode},
               {{2, 4, 7, 9}, kPrimNode, kOneSidedNode}};
  for (const auto& c : cases) {
    const LodDecodeResult decoded = DecodeLodBlock(data.data(), data.size(), c.tags.data(), 4, 1);
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.nodes, 4);
    const auto* dof = dynamic_cast<const BSPDofNode*>(decoded.root->child);
    ASSERT_NE(dof, nullptr);
    EXPECT_EQ(dof->sibling->Type(), c.siblingType) << c.tags[2];
    EXPECT_EQ(dof->child->Type(), c.childType) << c.tags[2];
  }

  // The writer has to list its tags in the order in which the decoder takes them, or nodes would
  // be read as the wrong type.
  LodBlockWriter writer;
  const int32_t prim = writer.Primitive(BlockPrim::Of(2, {0, 1, 2}));
  const int32_t dof = writer.DofNode(0, Pmatrix::Identity(), {}, {}, {}, writer.Node(kPrimNode, prim));
  writer.Root({}, {}, {}, 0, writer.Chain({dof, writer.Node(kPrimNode, prim)}));
  EXPECT_EQ(writer.Tags(), (std::vector<int32_t>{2, 4, 7, 7}));
}

TEST_F(ObjectFiles, TheDecodedTreeKeepsTheRecordsFields) {
  LodBlockWriter block;
  const int32_t light = block.LightNode(block.Primitive(BlockPrim::Of(0, {0}).Colour(3)), {1, 0, 0}, 2, 4, 5);
  // This one primitive fills all the per-vertex lists: three colours, three intensities and three
  // pairs of texture coordinates. It is named by two nodes, one under the split and one under the
  // billboard.
  const int32_t gouraud = block.Primitive(BlockPrim::Of(25, {0, 1, 2})
                                              .Colours({1, 2, 3})
                                              .Intensities({0, 1, 0})
                                              .Texture(2, {0, 0, 1, 0, 1, 1})
                                              .Plane({0, 0, -1}, 7));
  const int32_t split = block.SplitNode({0, 1, 0}, -3, block.Node(kPrimNode, gouraud), light);
  const int32_t billboard = block.BillboardNode({{1, 2, 3}}, 2, block.Node(kOneSidedNode, gouraud));
  const int32_t slot = block.SlotNode(4, Pmatrix::Identity(), {9, 8, 7});
  block.Root({{1, 1, 1}, {2, 2, 2}}, {{0, 0, 1}}, {5, -1, 6}, 9, block.Chain({split, billboard, slot}), 1, 3);
  const std::vector<uint8_t> bytes = block.Finish();
  platform::ByteReader reader(bytes.data(), bytes.size());
  // A finished block begins with its tag count and tags, while the decoder wants tags and data
  // apart. The data starts after 4 + 4 * count bytes, and the offsets in the block count from
  // there.
  const int32_t count = reader.S32();
  std::vector<int32_t> tags;
  for (int i = 0; i < count; ++i) tags.push_back(reader.S32());
  const size_t data = 4 + 4 * static_cast<size_t>(count);
  const LodDecodeResult decoded = DecodeLodBlock(bytes.data() + data, bytes.size() - data, tags.data(), count, 10);
  ASSERT_EQ(decoded.error, "");
  const BSPRootNode* root = decoded.root;
  // Two stored vertices and one dynamic vertex make three: the count covers both kinds.
  EXPECT_EQ(root->vertexCount, 3);
  EXPECT_EQ(root->dynamicCount, 1);
  EXPECT_EQ(root->firstDynamic, 3);
  EXPECT_FLOAT_EQ(root->coords[1].y, 2);
  EXPECT_FLOAT_EQ(root->normals[0].z, 1);
  ASSERT_EQ(root->textureCount, 3);
  // An entry of -1 in the texture list is kept as it stands and does not refuse the block.
  EXPECT_EQ(root->textures[1], -1);
  EXPECT_EQ(root->scriptNumber, 9);
  const auto* splitNode = dynamic_cast<const BSPSplitNode*>(root->child);
  ASSERT_NE(splitNode, nullptr);
  EXPECT_FLOAT_EQ(splitNode->d, -3);
  // A plain cast is enough here, as the front list was written as a primitive node.
  const Prim* prim = static_cast<const BSPPrimNode*>(splitNode->front)->prim;
  EXPECT_EQ(prim->type, 25);
  EXPECT_EQ(prim->rgbas[2], 3);
  EXPECT_EQ(prim->Is[1], 1);
  EXPECT_EQ(prim->texIndex, 2);
  // Index 5 is the second coordinate of the third vertex, the last of the six, so the whole list
  // was read.
  EXPECT_FLOAT_EQ(prim->uvs[5], 1);
  EXPECT_FLOAT_EQ(prim->d, 7);
  const auto* lightNode = dynamic_cast<const BSPLightNode*>(splitNode->back);
  ASSERT_NE(lightNode, nullptr);
  EXPECT_EQ(lightNode->frontColour, 4);
  EXPECT_EQ(lightNode->prim->rgba, 3);
  const auto* board = dynamic_cast<const BSPBillboardNode*>(splitNode->sibling);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->kind, 2);
  EXPECT_EQ(board->child->Type(), kOneSidedNode);
  const auto* slotNode = dynamic_cast<const BSPSlotNode*>(board->sibling);
  ASSERT_NE(slotNode, nullptr);
  EXPECT_EQ(slotNode->slotNumber, 4);
  EXPECT_FLOAT_EQ(slotNode->position.z, 7);
  EXPECT_LE(decoded.arena->Used(), decoded.arena->Size()) << "everything in its one allocation";
}

TEST_F(ObjectFiles, AWrongVersionEndsTheProgramShowingBothNumbers) {
  // In this style the child process runs the test program again up to the statement that should
  // exit. The files written before that point are therefore written again by the child.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  testsupport::WriteBytes(Base() + ".HDR", HeaderStart(0x03087001u).Get());
  EXPECT_EXIT(ObjectParent::SetupLibrary(Base().c_str()), testing::ExitedWithCode(255),
              "Got object format version 0x03087001, want 0x03087000 \\(.*RudazEre.HDR\\)");
}

// A bad record of the header ends set-up with its section's message, naming the file.
TEST_F(ObjectFiles, ABadHeaderRecordStopsSetUpNamingIt) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  const std::vector<uint8_t> block = QuadBlock(0);
  // Puts the two varying sections after a good start, so that a case spells out only the records
  // it needs.
  const auto header = [&](const std::function<void(Bytes&)>& lods, const std::function<void(Bytes&)>& objects) {
    Bytes h = HeaderStart();
    lods(h);
    objects(h);
    return h.Get();
  };
  // Its first 12 bytes are the version and the bank's two counts; cut there, the header promises a
  // colour it does not hold.
  const std::vector<uint8_t> start = HeaderStart().Get();
  const auto oneLod = [&](Bytes& h) {
    h.I32(2).I32(1);
    LodHeader(h, 0, static_cast<uint32_t>(block.size()));
  };
  // The messages are regular expressions matched against the error output, so literal brackets are
  // escaped and .* stands for the folder. Everything before the faulty record is well formed,
  // which lets set-up reach the section that the message names.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"no texture set", header(oneLod, [](Bytes& h) { h.I32(1); ObjectRecordBytes(h, 1, 0, 0, 1, 0, 0, 0); h.I32(0).F32(1); }),
       "Reading object list:  object 0 has levels of detail but no texture set \\(.*RudazEre.HDR\\)"},
      {"a negative level-of-detail count",
       header(oneLod, [](Bytes& h) { h.I32(1); ObjectRecordBytes(h, 1, 1, 0, -1, 0, 0, 0); }),
       "Reading object list:  object 0 has a negative level-of-detail count"},
      {"references past the end", header(oneLod, [](Bytes& h) { h.I32(1); ObjectRecordBytes(h, 1, 1, 0, 2, 0, 0, 0); h.I32(0); }),
       "Reading object reference list:  object 0 has level-of-detail references past the header's end"},
      {"references but no level of detail",
       header([](Bytes& h) { h.I32(2).I32(0); }, [](Bytes& h) { h.I32(1); ObjectRecordBytes(h, 1, 1, 0, 1, 0, 0, 0); h.I32(0).F32(1); }),
       "Reading object reference list:  object 0 lists levels of detail but the header has none"},
      {"more objects than the header holds", header(oneLod, [](Bytes& h) { h.I32(1000); }),
       "Reading object list:  a count of 1000 is more than the header holds"},
      {"more level-of-detail headers than it holds", header([](Bytes& h) { h.I32(2).I32(9); }, [](Bytes&) {}),
       "Reading object LOD headers:  a count of 9 is more than the header holds"},
      {"a negative largest tag count", header([](Bytes& h) { h.I32(-1).I32(0); }, [](Bytes& h) { h.I32(0); }),
       "Reading object LOD headers:  a largest tag count of -1"},
      {"a header cut in the colour bank", std::vector<uint8_t>(start.begin(), start.begin() + 12),
       "Reading object color bank:  the colour count is more than the header holds \\(.*RudazEre.HDR\\)"},
  };
  // The block file is good and the same for each case, leaving the header as the only thing at
  // fault.
  testsupport::WriteBytes(Base() + ".LOD", block);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteBytes(Base() + ".HDR", c.bytes);
    // Set-up runs and exits in a child process, so the library of this process stays as it was and
    // needs no clean-up between cases.
    EXPECT_EXIT(ObjectParent::SetupLibrary(Base().c_str()), testing::ExitedWithCode(255), c.message);
  }
}

TEST_F(ObjectFiles, MissingFilesEndTheProgramNamingThem) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(ObjectParent::SetupLibrary((folder_ / "absent").c_str()), testing::ExitedWithCode(255),
              "Failed to open object header file .*absent.HDR");
  Write(Image({QuadBlock()}, {Object(1, {{0, 100}})}));
  // With the header in place and only the block file gone, set-up gets past the first open and
  // fails at the second.
  std::filesystem::remove(Base() + ".LOD");
  EXPECT_EXIT(ObjectParent::SetupLibrary(Base().c_str()), testing::ExitedWithCode(255),
              "Failed to open object LOD database .*RudazEre.LOD");
}

// The offset of the header's largest tag count: after the version, a bank of `colours` colours,
// no palette and no texture.
size_t LargestTagCountAt(int colours) { return 4 + 8 + 16 * static_cast<size_t>(colours) + 4 + 8; }

// A root naming one quad through a primitive node, with `patch` applied to the finished bytes
// (given the primitive node's offset).
std::vector<uint8_t> PatchedQuad(const std::function<void(std::vector<uint8_t>&, int32_t)>& patch) {
  LodBlockWriter block;
  const int32_t node = block.Node(kPrimNode, block.Primitive(BlockPrim::Of(2, {0, 1, 2, 3}).Colour(1)));
  block.Root({{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}, {}, {}, 0, node);
  std::vector<uint8_t> bytes = block.Finish();
  // The patch is applied after Finish, since the writer itself lays out consistent offsets and
  // tags.
  patch(bytes, node);
  return bytes;
}

// Blocks whose offsets, counts or numbers reach outside what they may: each is refused with
// the file, the level of detail, its offset and the reason, and never loads.
TEST_F(ObjectFiles, ABadBlockIsLoggedAndNeverLoads) {
  // The root brings no vertices of its own; the limits tested this way, such as 8192 for a vertex
  // number, do not come from its vertex count.
  const auto primitive = [](const BlockPrim& prim) {
    LodBlockWriter block;
    block.Root({}, {}, {}, 0, block.Node(kPrimNode, block.Primitive(prim)));
    return block.Finish();
  };
  const auto zeros = [](int n) { return std::vector<int32_t>(static_cast<size_t>(n), 0); };
  // Builds from the inside out, because a node needs its child's offset. A depth of 300 puts the
  // primitive node under 300 vertex nodes and the root, well past the limit of 256.
  const auto nested = [](int depth) {
    LodBlockWriter block;
    int32_t child = block.Node(kPrimNode, block.Primitive(BlockPrim::Of(2, {0, 0, 0})));
    for (int i = 0; i < depth; ++i) child = block.VertexNode({}, {}, child);
    block.Root({}, {}, {}, 0, child);
    return block.Finish();
  };
  // Tags follow the four-byte count, so tag 1 is at bytes 8 to 11. It is written low byte first
  // and the data behind it stays as it was.
  const auto tag = [](size_t index, int32_t value) {
    return PatchedQuad([=](std::vector<uint8_t>& bytes, int32_t) {
      for (size_t i = 0; i < 4; ++i) bytes[4 + 4 * index + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    });
  };
  // One more tag than the nodes need, against a header that allows the two they need.
  std::vector<uint8_t> extraTag = PatchedQuad([](std::vector<uint8_t>&, int32_t) {});
  // Byte 12 is just past the count and two tags, where the data began. The data's own offsets stay
  // right, as they do not count the tags.
  extraTag.insert(extraTag.begin() + 12, {7, 0, 0, 0});
  // Only the low byte of the count needs to change from 2 to 3.
  extraTag[0] = 3;
  const std::vector<uint8_t> whole = PatchedQuad([](std::vector<uint8_t>&, int32_t) {});
  // In the patched quads, offset 32 is the root's first-child field and node + 4 is the node's
  // next-sibling field. A node that is its own sibling would be visited for ever, but each visit
  // takes a tag: root and node use up the two there are, and the third visit is refused.
  const struct {
    const char* name;
    std::vector<uint8_t> block;
    const char* reason;
    int32_t largestTags;  // the header's, when it is not the blocks' own
  } cases[] = {
      {"a root child outside the data", PatchedQuad([](auto& b, int32_t) { Patch(b, 32, 100000); }), "lies outside the", 0},
      {"an offset between words", PatchedQuad([](auto& b, int32_t) { Patch(b, 32, 50); }), "is not on a 4-byte boundary", 0},
      {"a sibling that loops", PatchedQuad([](auto& b, int32_t node) { Patch(b, node + 4, node); }),
       "the nodes need more than the 2 tags", 0},
      {"a node tag of no type", tag(1, 12), "node tag 12 is not a node type", 0},
      {"a first node that is no root", tag(0, 1), "its first node is not a root node", 0},
      {"a vertex beyond the pool", primitive(BlockPrim::Of(2, {0, 9000, 1})), "vertex number 9000 is not below 8192", 0},
      {"a polygon of 34 vertices", primitive(BlockPrim::Of(2, zeros(34))), "a polygon of 34 vertices (3 to 33)", 0},
      {"a point set of 33", primitive(BlockPrim::Of(0, zeros(33))), "a point set of 33 vertices (1 to 32)", 0},
      {"a line of one vertex", primitive(BlockPrim::Of(1, zeros(1))), "a line of 1 vertices (2 to 32)", 0},
      {"primitive type 28", primitive(BlockPrim::Of(28, {0, 1, 2})), "primitive type 28 is not a primitive type", 0},
      {"a colour beyond the bank", primitive(BlockPrim::Of(2, {0, 1, 2}).Colour(16)), "colour number 16 is not below 16", 0},
      {"nodes nested too deep", nested(300), "the nodes nest more than 256 deep", 0},
      {"a tag count beyond the largest", extraTag, "a tag count of 3", 2},
      {"a block cut short", std::vector<uint8_t>(whole.begin(), whole.end() - 40), "lies outside the", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bad block serves up to range 100 and a good one up to 1000, so there is something to
    // fall back on.
    Write(Image({c.block, QuadBlock()}, {Object(1, {{0, 100}, {1, 1000}})}));
    if (c.largestTags > 0) {
      std::vector<uint8_t> header = files_.header;
      // With 16 colours the field lies at 4 + 8 + 256 + 4 + 8 = 280. It is set to 2 so that the
      // block's three tags exceed it.
      for (size_t i = 0; i < 4; ++i) header[LargestTagCountAt(16) + i] = static_cast<uint8_t>(c.largestTags >> (8 * i));
      testsupport::WriteBytes(Base() + ".HDR", header);
    }
    LogCapture log;
    ObjectParent::SetupLibrary(Base().c_str());
    ObjectInstance instance(0);
    ObjectLOD* bad = ObjectLOD::Get(0);
    // Set-up accepts the block, as its place in the file is good; the fault shows only when the
    // block is decoded, and from then on the level of detail is refused.
    EXPECT_FALSE(bad->Fetch());
    EXPECT_TRUE(bad->Refused());
    EXPECT_EQ(bad->LoadState(), ObjectLOD::kIdle);
    EXPECT_FALSE(bad->Fetch()) << "asked once, never again";
    // Still one entry after two calls to Fetch: the second call gives up without decoding or
    // logging again.
    EXPECT_EQ(log.Count("RudazEre.LOD: level of detail 0 (block of "), 1) << log.Text();
    EXPECT_EQ(log.Count(c.reason), 1) << log.Text();
    // The object draws its coarser level of detail instead.
    EXPECT_EQ(ObjectParent::Get(0)->ChooseLOD(10), ObjectLOD::Get(1));
    // The library is static, so it has to be emptied before the next case sets it up from other
    // files.
    ObjectParent::CleanupLibrary();
  }
}

TEST_F(ObjectFiles, ABlockOutsideTheFileIsRefusedAtSetUp) {
  // Both ways of reading have to find the short file at set-up, before a block is asked for.
  for (const bool mapped : {false, true}) {
    g_bUseMappedFiles = mapped;
    // The object names only number 1, the block to be cut, so refusing it leaves the object with
    // nothing to choose.
    Write(Image({QuadBlock(), QuadBlock()}, {Object(1, {{1, 100}})}));
    // The two blocks are equal in size, so half the file plus 8 bytes keeps the first whole and
    // only the start of the second.
    testsupport::WriteBytes(Base() + ".LOD",
                            std::vector<uint8_t>(files_.lod.begin(), files_.lod.begin() + static_cast<long>(files_.lod.size() / 2 + 8)));
    LogCapture log;
    ObjectParent::SetupLibrary(Base().c_str());
    EXPECT_FALSE(ObjectLOD::Get(0)->Refused());
    // Refused without a call to Fetch, unlike a block whose fault is inside its data.
    EXPECT_TRUE(ObjectLOD::Get(1)->Refused());
    EXPECT_EQ(log.Count("RudazEre.LOD: level of detail 1 (block of "), 1);
    EXPECT_EQ(log.Count("the block lies outside the LOD file"), 1);
    EXPECT_EQ(ObjectParent::Get(0)->ChooseLOD(10), nullptr) << "nothing to draw";
    // One refused block does not spoil the file: the whole one beside it still loads.
    EXPECT_TRUE(ObjectLOD::Get(0)->Fetch()) << mapped;
    ObjectParent::CleanupLibrary();
  }
}

TEST_F(ObjectFiles, MappedAndReadBlocksDecodeAlike) {
  for (const bool mapped : {false, true}) {
    // The switch is set before set-up, which is where the block file is opened.
    g_bUseMappedFiles = mapped;
    // The blocks differ in colour and size and the second is fetched. Reading from the file's
    // start in place of the block's offset would give 2 and colour 3, not 4 and 5.
    Load(Image({QuadBlock(3, 2.0f), QuadBlock(5, 4.0f)}, {Object(1, {{0, 100}, {1, 1000}})}));
    ASSERT_TRUE(ObjectLOD::Get(1)->Fetch()) << mapped;
    const BSPRootNode* root = ObjectLOD::Get(1)->Root();
    EXPECT_FLOAT_EQ(root->coords[2].z, 4) << mapped;
    EXPECT_EQ(static_cast<const BSPPrimNode*>(root->child)->prim->rgba, 5) << mapped;
    ObjectParent::CleanupLibrary();
  }
}

}  // namespace
