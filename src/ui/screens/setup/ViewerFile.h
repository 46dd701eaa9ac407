#pragma once
// The preview's scene: art\main\viewer.dat in the data folder, little-endian, every value a 32-bit
// float. A camera over a point of the theater, the models placed around it and the features with
// the feature-detail level from which each is shown.
//
// Offset   Size    Field
//      0      4    origin x, kilometres
//      4      4    origin y, kilometres
//      8      4    viewer z, feet (positive down)
//     12     12    camera pitch, roll, yaw, degrees
//     24     12    camera offset x, y, z, feet
//     36      4    object count N (a float; truncated, kept as a 16-bit number)
//     40    28 N   objects: visual type, dx, dy, z (feet), pitch, roll, yaw (radians)
//  40+28N     4    feature count M (likewise)
//  44+28N   24 M   features: visual type, detail level, dx, dy, z (feet), yaw (radians)
//
// A model stands at (origin x x kKmToFeet + dx, origin y x kKmToFeet + dy, z). A count below 0
// reads as 0 and a count beyond the records present as the records present, so a short or
// damaged file never reads past its end.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr float kKmToFeet = 3279.98f;

struct ViewerHeader {
  float originX = 0, originY = 0, viewerZ = 0;
  float pitch = 0, roll = 0, yaw = 0;
  float offsetX = 0, offsetY = 0, offsetZ = 0;

  template <class Io>
  void Fields(Io& io) {
    for (float* value : {&originX, &originY, &viewerZ, &pitch, &roll, &yaw, &offsetX, &offsetY, &offsetZ}) io.F32(*value);
  }
};

struct ViewerObject {
  float type = 0, dx = 0, dy = 0, z = 0, pitch = 0, roll = 0, yaw = 0;

  template <class Io>
  void Fields(Io& io) {
    for (float* value : {&type, &dx, &dy, &z, &pitch, &roll, &yaw}) io.F32(*value);
  }
};

struct ViewerFeature {
  float type = 0, level = 0, dx = 0, dy = 0, z = 0, yaw = 0;

  template <class Io>
  void Fields(Io& io) {
    for (float* value : {&type, &level, &dx, &dy, &z, &yaw}) io.F32(*value);
  }
};

struct ViewerScene {
  ViewerHeader header;
  std::vector<ViewerObject> objects;
  std::vector<ViewerFeature> features;
};

inline constexpr const char* kViewerFile = "art\\main\\viewer.dat";

// The file's count field as a count of records: truncated, kept in 16 bits, at least 0 and at
// most `present`.
int ViewerCount(float value, size_t present);
// False when the bytes do not hold the header.
bool DecodeViewerFile(const uint8_t* bytes, size_t size, ViewerScene& scene);
std::vector<uint8_t> EncodeViewerFile(const ViewerScene& scene);
// Reads the file of the data folder; false (the scene untouched) when it does not open.
bool ReadViewerFile(ViewerScene& scene);
