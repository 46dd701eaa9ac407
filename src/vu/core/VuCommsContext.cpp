/*
 * Sizes and allocates a context's batches and scratch space when it takes a channel, and frees
 * them when it lets go.
 */
#include "vu/core/VuCommsContext.h"

#include "comms/ComAPI.h"
#include "vu/core/VuMessage.h"

void VuCommsContext::Setup(ComHandle* newChannel, int maximum, int limit) {
  if (maximum < 1) {
    // A largest message of 1400 gives 1389; a null channel gives a negative size and ends detached
    // below.
    const int largest = newChannel != nullptr ? static_cast<int>(ComAPIQuery(newChannel, CAPI_QUERY_MAX_MESSAGE)) : 0;
    maximum = largest - kVuPacketOverhead;
  }
  if (maximum > kVuMaxMessageBody) maximum = kVuMaxMessageBody;
  // Comes before the checks, so a refused setup still leaves no old channel behind.
  Detach();
  if (newChannel == nullptr || maximum <= 0) return;
  channel = newChannel;
  maxMessageSize = maximum;
  batchLimit = (limit != 0 || reliable) ? limit : maximum;
  const size_t size = static_cast<size_t>(maximum) + kVuPacketOverhead;
  for (VuBatch* batch : {&normal, &positionBatch, &low}) batch->buffer.assign(size, 0);
  scratch.assign(static_cast<size_t>(maximum), 0);
}

void VuCommsContext::Detach() {
  channel = nullptr;
  maxMessageSize = 0;
  batchLimit = 0;
  for (VuBatch* batch : {&normal, &positionBatch, &low}) {
    batch->buffer.clear();
    batch->buffer.shrink_to_fit();
    batch->Clear();
  }
  scratch.clear();
  scratch.shrink_to_fit();
}
