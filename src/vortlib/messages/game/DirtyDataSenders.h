#pragma once
// The two senders of dirty data. Each pass walks the buckets (DirtyBuckets.h) from the highest
// down, takes the entities of its own kind in their order, encodes each one's marked parts into
// its 1024-byte buffer and sends the record to the local session's game (without loopback),
// then clears the entity's marks and takes it out of its bucket. A pass sends at most its cap of
// records, one count across its buckets; the cap follows the traffic by tenths of its base.
//
// DoCampaignDirtyData (campaign thread, every pass; entities without the sim base part): at most
// every 500 ms of the library's real clock, under "campCritical" and then "Vu". Cap base
// "ThrottleCampDirty" (50), up to twice that. With "DirtyDataReliable" (on by default) every
// bucket is sent reliably; without it buckets 8 to 6 are, and buckets 5 to 1 go unreliably as far
// as the bandwidth allocator grants their size (traffic class 0); the rest waits for the next
// pass ("Delaying dirty camp Entity %lu because of check_bandwidth", mp, fm).
//
// SendSimDirtyData (sim loop, every pass; entities with the sim base part), under "Vu" only. Cap
// base "ThrottleSimDirty" (20), up to three times that. Bucket 8 goes reliably on every call; at
// most every 500 ms bucket 6 goes reliably, then buckets 7, 5, 4, 3, 2 and 1 unreliably as far as
// the allocator grants ("Delaying dirty sim Entity %lu because of check_bandwidth"); the cap
// adapts only in those passes.
//
// Both also run once when the local session leaves a game it owns, after PromoteDirtyBuckets
// (LeaveGameDirtyData, which the library calls through its hook).
//
// A record that cannot be written (too large for the buffer, or a block its class cannot write)
// is dropped with a line in the log and the entity's marks cleared, so that it does not hold the
// bucket up.

void DoCampaignDirtyData();
void SendSimDirtyData();
// PromoteDirtyBuckets, DoCampaignDirtyData, SendSimDirtyData.
void LeaveGameDirtyData();

// The senders start over: caps from their variables on the next call, both due at once.
void ResetDirtyDataSenders();

// The current caps (what the next pass may send).
int CampaignDirtyDataCap();
int SimDirtyDataCap();
