#pragma once
// The levels of detail of the object library: one ObjectLOD per block of the .LOD file, its nodes
// in memory only while an object that uses it is referenced. Blocks are read and decoded on the
// loader thread; drawing never waits for them (what has not arrived is not drawn, or a coarser
// level of detail is drawn instead).
//
// Load states, under the object-LOD lock (ObjectLODLock.h), which is held only for the state
// checks and changes, never while a block is read or decoded:
//   0 idle     no request queued or running
//   1 wanted   a request is queued or running and its result will be kept
//  -1 dropped  a request that could not be taken back from the loader; its result is thrown away
// idle -> wanted by Fetch; wanted -> idle by the load (root stored) or by Unload (request taken
// back from the queue); wanted -> dropped by Unload while the request runs; dropped -> wanted by
// Fetch; dropped -> idle by the load (result thrown away).
//
// A block is checked whole before it is decoded: its tags, every offset and count, the nesting
// depth and the node count. A bad block, or one that lies outside the .LOD file, is logged (file,
// level-of-detail number, offset, reason) and that level of detail never loads.
//
// Cost: one read and one allocation per load; the nodes are made in that one allocation.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datafile/MappedFile.h"
#include "graphics/objects/ObjectRecords.h"
#include "platform/ByteCursor.h"

class BSPRootNode;
class LodArena;
struct LoaderRequest;

class ObjectLOD {
 public:
  static constexpr int kIdle = 0, kWanted = 1, kDropped = -1;
  static constexpr uint32_t kCleanupWaitMs = 5000;

  ObjectLOD();
  ~ObjectLOD();
  ObjectLOD(const ObjectLOD&) = delete;
  ObjectLOD& operator=(const ObjectLOD&) = delete;

  // True when the nodes are in memory; otherwise makes sure a load is under way.
  bool Fetch();
  void RequestLoad();
  static void LoadCallback(LoaderRequest* request);
  // The last reference went: takes a queued request back, or frees the nodes.
  void Unload();

  BSPRootNode* Root() const { return root_.load(std::memory_order_acquire); }
  // Read under the object-LOD lock.
  int LoadState() const;
  int RefCount() const;
  uint16_t Flags() const { return flags_; }
  bool Refused() const { return refused_; }
  uint32_t FileOffset() const { return fileOffset_; }
  uint32_t FileSize() const { return fileSize_; }
  int Number() const;

  // Reads the largest tag count, the count and the headers, then opens base name + ".LOD".
  static void ReadHeaders(platform::ByteReader& file, const char* baseName);
  // Takes back every queued request, waits (at most kCleanupWaitMs) for a running one, then frees
  // the list and closes the .LOD file.
  static void CleanupAll();

  static int LODCount() { return nLODs_; }
  static int LargestTagCount() { return largestTags_; }
  static int LoadedCount();
  static ObjectLOD* Get(int number);
  static const std::string& FileName() { return lodFileName_; }

  // The section as the header holds it.
  static std::vector<uint8_t> EncodeHeaders(const std::vector<LodHeaderRecord>& headers, int32_t largestTagCount);

  // References held by the objects that use this level of detail (ObjectParent.cpp).
  int refCount_ = 0;

 private:
  friend class ObjectParent;
  // Reads and decodes the block; false when it is refused (logged).
  bool ReadAndDecode(std::unique_ptr<LodArena>& arena, BSPRootNode*& root);
  void Refuse(const char* why, int64_t where);
  static void RefuseBlocksOutsideTheFile();

  int state_ = kIdle;
  uint16_t flags_ = 0;
  // Stored by the load under the lock; read without it by the drawing thread, which alone clears it.
  std::atomic<BSPRootNode*> root_{nullptr};
  std::unique_ptr<LodArena> arena_;
  uint32_t fileOffset_ = 0, fileSize_ = 0;
  std::atomic<bool> refused_{false};  // set on the loader thread, read while drawing

  static int nLODs_;
  static int largestTags_;
  static int loadedCount_;
  static std::unique_ptr<ObjectLOD[]> lods_;
  static std::unique_ptr<int32_t[]> tagBuffer_;  // largest tag count + 1, shared by the loads
  static MappedFile* lodFile_;
  static std::string lodFileName_;
};
