#pragma once
// The entity library: what the machines of a game share, and how each machine keeps it.
//
// - VU_ID (VU_ID.h): the network-wide identity, two 32-bit halves; cheap to copy and compare.
// - VuEntity (VuEntity.h): the base of every shared object, reference counted, with its type
//   record (VuEntityType.h), flags, owner, position and an optional driver (VuDriver.h). Its
//   90-byte record is written and read field by field, little-endian. Entities and the
//   collections' nodes come from pools of huge-page blocks (VuNodePool.h), which keep their
//   memory for the process; a sanitized build takes them from the heap instead.
// - vuDatabase and vuAntiDB (VuDatabase.h): every live entity by id, and the removed ones that
//   late messages may still name. Find reads one slot of an index by id, without the lock;
//   Insert and Remove also visit every registered collection.
// - Collections (VuCollection.h and the classes beside it): hash tables, linked, filtered and
//   ordered lists, FIFO queues, red-black trees and grid trees, each optionally filtered
//   (VuFilter.h). Registered collections follow the database by themselves.
// - Iterators (VuIterator.h, VuTreeIterator.h): walks that stay valid while the collection
//   changes; one lock round per step, no allocation. Radius queries are VuGridIterator's.
// - vuCollectionManager (VuCollectionManager.h): the registry of collections, grids and
//   iterators, and the kill queues that defer freeing; GarbageCollect once per main-thread pass.
// - VuLock (VuLock.h): the one recursive lock "Vu" over all of it.
// - Entity numbers (VuEntityNumbers.h): one counter from 65007, switchable to a range.
// - The game's hooks (VuxHooks.h): its class table, its factories of received entities and
//   messages, and its answers to connections, joins and leaves.
// - Messages (VuMessage.h): posted once with PostVuMessage, which offers each to every thread's
//   queue (VuMessageQueue.h; the filters decide, VuMessageFilter.h) and hands it to its target's
//   send path, a reliable one that cannot go yet waiting in a pending-send queue. Posting costs
//   one lock round and one filter test per queue; a queue add is constant time. The library's
//   types 0 to 21 (VuEvents.h) announce, update, transfer, request and delete entities; received
//   bytes become messages only through VuBuildReceivedMessage (VuMessageWire.h), which checks
//   every length, and what a received message may do to an entity is checked against its
//   sender's authority (VuMessageAuthority.h). Counters per type: VuMessageStats.h.
// - Targets (VuTargetEntity.h): what messages are addressed to. Sessions (VuSessionEntity.h):
//   one per machine, id (3, its address), joining games and groups, watching through cameras;
//   vuLocalSessionEntity is this machine's. Groups (VuGroupEntity.h): member lists in id order,
//   the global group of every session, games with the ownership split every member computes
//   alike (Distribute: one pass over the members and one over the database), the player pool.
//   Records of all three are written and read field by field.
//
// - Send contexts (VuCommsContext.h, VuTargetEntity.h): each target batches what is posted to it
//   into packets (VuPacket.h) of its channel; received packets are checked whole, split, rebuilt
//   and posted. A send is one buffer copy, a flush one channel call per batch.
// - The main thread (VuMainThread.h): builds and tears down all of the above, brings the
//   communications up and down, and its Update sends position updates by priority within the
//   bandwidth, flushes and reads every channel and keeps the sessions alive.
// - Drivers (VuDriver.h, VuDeadReckon.h, VuMaster.h, VuSlave.h, VuDriverSettings.h): dead
//   reckoning with the arithmetic in one place (VuDeadReckoning.h), masters that decide when an
//   update is due, delay slaves that smooth, warp and relay.
//
// - Records and message bodies: every record (the entity record, the sessions', groups' and
//   games' records, the type record) and every message type describes its bytes once, as a field
//   list that the encoder, the decoder and the sizer walk (platform/ByteFields.h; the two orders of
//   ids in VuByteCursor.h; VuFieldsMessage in VuMessage.h gives a message type its Size, Encode and
//   Decode from its list).
// - The library's state: one object (VuLibraryState.h) holds what the library keeps for the whole
//   program; the names the rest of the program uses (vuDatabase, vuAntiDB, vuCollectionManager,
//   vuLocalSession, vuLocalSessionEntity, vuGlobalGroup, gMainThread, vuxRealTime, vuxGameTime,
//   ...) are references to its fields. That header is the library's own: every other header here
//   is public, and the build refuses VuLibraryState.h outside the library.
#include "vu/base/VU_ID.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuEntityNumbers.h"
#include "vu/core/VuFilter.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuMessage.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuRedBlackTree.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/core/VuTreeIterator.h"
