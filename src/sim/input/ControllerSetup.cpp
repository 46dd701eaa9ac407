#include "sim/input/ControllerSetup.h"

#include "platform/ByteFields.h"

static_assert(platform::FieldsSize(platform::DeviceGuid{}) == platform::DeviceGuid::kSize);

platform::DeviceGuid DeviceGuidFromBytes(const uint8_t* bytes) {
  platform::DeviceGuid guid;
  platform::DecodeFields(guid, bytes, platform::DeviceGuid::kSize);
  return guid;
}

void DeviceGuidToBytes(const platform::DeviceGuid& guid, uint8_t* bytes) {
  platform::ByteWriter out(bytes, platform::DeviceGuid::kSize);
  platform::EncodeFields(guid, out);
}
