/*
 * Stands in for a network connection by filling a handle's function pointers with versions that
 * work on memory. A send copies the front of sendData into the sent list, and a receive moves the
 * oldest queued arrival into receiveData and notes its sender as the peer. Tests steer the answers
 * through the channel's public fields.
 */
#include "VuTestChannel.h"

#include <algorithm>
#include <mutex>

#include "comms/ComHandleList.h"
#include "comms/ComLayer.h"

namespace {

TestChannel* As(ComHandle* handle) { return static_cast<TestChannel*>(handle); }

int Send(ComHandle* handle, int length, int outOfBand, int messageClass) {
  TestChannel* channel = As(handle);
  // An empty send is only counted. It is not recorded and does not use up a refusal.
  if (length == 0) {
    ++channel->emptySends;
    return channel->emptySendResult;
  }
  if (length > channel->maximum) return kComTooLong;
  // With refusals at 2, two sends that fit are turned away and the third is recorded.
  if (channel->refusals > 0) {
    --channel->refusals;
    return kComRetryLater;
  }
  channel->sent.push_back({std::vector<uint8_t>(channel->sendData.begin(), channel->sendData.begin() + length),
                           outOfBand, messageClass});
  return length;
}

int Receive(ComHandle* handle) {
  TestChannel* channel = As(handle);
  if (channel->incoming.empty()) return channel->finalReceive;
  // Moved out first, because pop_front destroys the entry.
  TestChannel::Arrival arrival = std::move(channel->incoming.front());
  channel->incoming.pop_front();
  channel->peer = arrival.from;
  std::copy(arrival.bytes.begin(), arrival.bytes.end(), channel->receiveData.begin());
  return static_cast<int>(arrival.bytes.size());
}

uint8_t* SendBuffer(ComHandle* handle) { return As(handle)->sendData.data(); }
uint8_t* ReceiveBuffer(ComHandle* handle) { return As(handle)->receiveData.data(); }

int Address(ComHandle* handle, uint8_t* address) {
  ComWriteNetworkAddress(As(handle)->local, address);
  return 0;
}

void Close(ComHandle* handle) {
  // Taken off the list before it is freed, so the list never points at a dead handle.
  GlobalListHead().Remove(handle);
  delete As(handle);
}

uint32_t Query(ComHandle* handle, int code) {
  TestChannel* channel = As(handle);
  switch (code) {
    case CAPI_QUERY_MAX_MESSAGE: return static_cast<uint32_t>(channel->maximum);
    case CAPI_QUERY_PEER_ADDRESS: return channel->peer;
    case CAPI_QUERY_LINK_STATE: return static_cast<uint32_t>(channel->linkState);
    case CAPI_QUERY_PROTOCOL: return static_cast<uint32_t>(channel->protocol);
    default: return 0;
  }
}

uint32_t TimeStamp(ComHandle* handle) { return As(handle)->stamp; }

}  // namespace

TestChannel* TestChannel::Open(int maximumMessage, int protocol, uint32_t localAddress) {
  auto* channel = new TestChannel;
  channel->name = "test channel";
  channel->protocol = protocol;
  channel->send = Send;
  channel->receive = Receive;
  channel->sendBuffer = SendBuffer;
  channel->receiveBuffer = ReceiveBuffer;
  channel->address = Address;
  channel->close = Close;
  channel->query = Query;
  channel->timeStamp = TimeStamp;
  channel->maximum = maximumMessage;
  channel->bufferSize = maximumMessage;
  channel->sendData.assign(static_cast<size_t>(maximumMessage), 0);
  // Sized apart from the send maximum, so arrivals may be longer than what can be sent.
  channel->receiveData.assign(65536, 0);
  channel->local = localAddress;
  // The channel is complete before it joins the shared list, which is changed under the layer's
  // lock.
  std::lock_guard lock(ComLayerLock());
  GlobalListHead().Append(channel);
  return channel;
}
