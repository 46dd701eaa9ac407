/*
 * Builds the six 3D device identifiers from one shared 15-byte tag, so that they differ only in
 * their last byte.
 */
#include "graphics/device/DeviceRecords.h"

namespace {
constexpr DeviceGuid Named(uint8_t kind) {
  DeviceGuid guid;
  const char tag[] = "calix-3d-device";
  // The tag's 15 characters fill bytes 0 to 14; its terminating zero is left out.
  for (size_t i = 0; i < 15; ++i) guid.bytes[i] = static_cast<uint8_t>(tag[i]);
  guid.bytes[15] = kind;
  return guid;
}
}  // namespace

const DeviceGuid IID_IDirect3DRGBDevice = Named(1);
const DeviceGuid IID_IDirect3DRefDevice = Named(2);
const DeviceGuid IID_IDirect3DRampDevice = Named(3);
const DeviceGuid IID_IDirect3DMMXDevice = Named(4);
const DeviceGuid IID_IDirect3DHALDevice = Named(5);
const DeviceGuid IID_IDirect3DTnLHalDevice = Named(6);
