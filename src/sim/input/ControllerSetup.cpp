/*
 * Converts a device id to and from its 16 stored bytes, field by field, so the stored form does
 * not depend on the host's byte order; both directions must keep the same offsets.
 */
#include "sim/input/ControllerSetup.h"

#include <cstring>

#include "platform/ByteOrder.h"

platform::DeviceGuid DeviceGuidFromBytes(const uint8_t* bytes) {
  platform::DeviceGuid guid;
  guid.data1 = platform::LoadU32LE(bytes);
  guid.data2 = platform::LoadU16LE(bytes + 4);
  guid.data3 = platform::LoadU16LE(bytes + 6);
  std::memcpy(guid.data4, bytes + 8, sizeof guid.data4);
  return guid;
}

void DeviceGuidToBytes(const platform::DeviceGuid& guid, uint8_t* bytes) {
  platform::StoreU32LE(bytes, guid.data1);
  platform::StoreU16LE(bytes + 4, guid.data2);
  platform::StoreU16LE(bytes + 6, guid.data3);
  std::memcpy(bytes + 8, guid.data4, sizeof guid.data4);
}
