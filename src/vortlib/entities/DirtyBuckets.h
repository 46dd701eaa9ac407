#pragma once
// The priority buckets of dirty data: nine ReferencedTailInsertLists named "DirtyBucket0" to
// "DirtyBucket8" (bucket 0 stays empty). An entity with marked parts waits in exactly one bucket,
// the one of its dirty score (VortanEntity::GetDirtyBucket) or a higher one it was promoted to,
// in the order the entities got there; the bucket holds a reference on it meanwhile. The
// senders (DirtyDataSenders.h) walk the buckets from 8 down and take the entities out as they
// send them.
//
// The buckets are made and disposed with the campaign's base lists (InitDirtyBuckets,
// DisposeDirtyBuckets); without them marking still collects bits and scores, and nothing waits.
// Everything here runs under the library lock "Vu".
//
// Cost: filing appends (constant time); moving an entity to a higher bucket removes it from its
// old one (a walk of that bucket); a sender takes an entity out at its walk's position.
class ReferencedTailInsertList;
class VortanEntity;
class VuListEditIterator;

void InitDirtyBuckets();
// Drops every waiting entity's reference with its bucket.
void DisposeDirtyBuckets();
// Drops every waiting entity's reference, the buckets kept: an ended game's entities are not
// sent, and the buckets alone would keep them alive.
void EmptyDirtyBuckets();
// Bucket n (0 to 8); null while the buckets do not exist.
ReferencedTailInsertList* DirtyBucket(int n);

// When the local session leaves a game it owns, everything waiting should leave before it goes:
// bucket 6 moves into bucket 8 and buckets 1 to 5 into bucket 7 (scores stay). With
// "FixHostLeavingCTD" (on by default) the move appends; without it the target bucket's filter
// decides, and an entity it refuses stays where it was.
void PromoteDirtyBuckets();

class DirtyBuckets {
 public:
  // Counts one marking; every 10,000th forgets which buckets' sizes were reported.
  static void CountMarking();
  // Files the entity in the bucket (1 to 8) unless it waits in that one or a higher one already;
  // it leaves the bucket it waited in. With campaign tracing on, a bucket that grows past 500
  // entities is reported once ("***Dump bucket %d - size %d").
  static void File(VortanEntity* entity, int bucket);
  // An entity that left the database: out of the bucket it waits in, its marks and score
  // forgotten, nothing sent for it.
  static void Withdraw(VortanEntity* entity);
  // Takes the entity at the walk's position out of its bucket (the walk moves to the next).
  static void TakeOut(VortanEntity* entity, VuListEditIterator& at);
  // PromoteDirtyBuckets' move of one bucket into another.
  static void Promote(int from, int to);
  // Before a bucket goes: its members wait nowhere any more.
  static void ForgetQueued(ReferencedTailInsertList* list);
};
