#pragma once
// The records the device manager fills for each driver and device, and the identifiers that
// name devices. The numbers of the capability bits are the ones the callers test.
#include <array>
#include <cstdint>
#include <string>

// A 16-byte identifier of a driver or a 3D device; all zero names the primary display driver.
struct DeviceGuid {
  std::array<uint8_t, 16> bytes{};
  bool IsNull() const { return bytes == std::array<uint8_t, 16>{}; }
  bool operator==(const DeviceGuid&) const = default;
};

inline constexpr DeviceGuid kNullGuid{};
// The 3D devices: software emulations (RGB, reference, ramp, MMX) and hardware ones.
extern const DeviceGuid IID_IDirect3DRGBDevice;
extern const DeviceGuid IID_IDirect3DRefDevice;
extern const DeviceGuid IID_IDirect3DRampDevice;
extern const DeviceGuid IID_IDirect3DMMXDevice;
extern const DeviceGuid IID_IDirect3DHALDevice;
extern const DeviceGuid IID_IDirect3DTnLHalDevice;

// Driver capabilities.
namespace DriverCapsBits {
enum : uint32_t {
  blitStretch = 0x200,
  colorKey = 0x400000,
  accelerated3D = 0x80000,  // the driver draws 3D in hardware
};
}
namespace DriverCaps2Bits {
enum : uint32_t { canRenderWindowed = 0x80000 };
}

struct DriverCaps {
  uint32_t caps = 0;
  uint32_t caps2 = 0;
  uint32_t surfaceCaps = 0;  // the surface capabilities the driver can make (video Caps bits)
  uint32_t videoMemoryTotal = 0;
};

struct DeviceIdentifier {
  std::string driver, description;
  uint64_t driverVersion = 0;  // four 16-bit parts, the highest first
  uint32_t vendorId = 0, deviceId = 0, subSysId = 0, revision = 0;
  DeviceGuid deviceIdentifier;
  uint32_t whqlLevel = 0;
};

namespace FilterCaps {
enum : uint32_t {
  minfPoint = 0x100, minfLinear = 0x200, minfAnisotropic = 0x400,
  mipfPoint = 0x10000, mipfLinear = 0x20000,
  magfPoint = 0x1000000, magfLinear = 0x2000000, magfAnisotropic = 0x4000000,
};
}
namespace CompareCaps {
enum : uint32_t {
  never = 0x1, less = 0x2, equal = 0x4, lessEqual = 0x8, greater = 0x10, notEqual = 0x20, greaterEqual = 0x40,
  always = 0x80, all = 0xff,
};
}
namespace TextureCaps {
enum : uint32_t { perspective = 0x1, pow2 = 0x2, alpha = 0x4, squareOnly = 0x20 };
}

// What a 3D device can do, per primitive kind (the triangle caps are the ones read).
struct PrimitiveCaps {
  uint32_t textureFilterCaps = 0;
  uint32_t alphaCmpCaps = 0;
  uint32_t zCmpCaps = 0;
  uint32_t textureCaps = 0;
};

struct D3DDeviceDesc {
  DeviceGuid deviceGUID;
  PrimitiveCaps dpcTriCaps, dpcLineCaps;
  uint32_t dwMaxTextureWidth = 0, dwMaxTextureHeight = 0;
  uint32_t dwMaxAnisotropy = 1;
  uint32_t renderBitDepths = 0;  // bits: 8, 16, 24, 32 as 0x800, 0x400, 0x200, 0x100
  uint32_t zBufferBitDepths = 0;
};
