#pragma once
// The message statistics the network display reads: one counter per library message type,
// counted by each type's Process (create, manage and full update share one), the number of
// messages the last DispatchMessages of any queue handled, and the senders of the dispatched
// messages (8 entries of count and sender address; a ninth sender is not counted). All are
// relaxed atomics: any thread counts, the display reads them as they stand.
#include <cstdint>

struct VuSenderCount {
  uint32_t count;
  uint32_t sender;  // the sender id's creator half; 0 for a free entry
};

inline constexpr int kVuSenderStatistics = 8;

// The counter's name as the statistics print it ("VuCreateEvnt", ...); null for a type the
// library does not define.
const char* VuMessageCounterName(uint8_t type);
// The count of the type's counter (the shared one for 9, 10 and 15); 0 for other types.
uint32_t VuMessageCount(uint8_t type);
void VuCountMessage(uint8_t type);

uint32_t VuDispatchCount();
void VuSetDispatchCount(uint32_t count);

void VuNoteMessageSender(uint32_t senderCreator);
VuSenderCount VuMessageSender(int index);

// Back to zero (tests and a new game's statistics).
void VuResetMessageStatistics();
