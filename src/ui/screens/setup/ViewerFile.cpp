/*
 * Converts the preview scene between its file bytes and a ViewerScene. Reading goes from the file
 * to DecodeViewerFile, which takes the header and then two counted tables through ReadTable;
 * encoding writes the same order back. Only a missing header makes decoding fail, while a short
 * table just yields fewer records.
 */
#include "ui/screens/setup/ViewerFile.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalSettings.h"
#include "platform/ByteFields.h"
#include "platform/files/FileSystem.h"

namespace {

constexpr size_t kObjectSize = 28, kFeatureSize = 24;

// A table's count, a float in the file.
struct ViewerCountField {
  float value = 0;
  template <class Io>
  void Fields(Io& io) {
    io.F32(value);
  }
};

template <class Record>
bool ReadTable(platform::ByteReader& in, size_t recordSize, std::vector<Record>& table) {
  // The count is read on a copy of the reader, so a failed read leaves the caller's position where
  // it was.
  platform::ByteReader countField = in;
  const float count = countField.F32();
  if (countField.Failed()) return false;
  in = countField;
  // Only whole records count: with 60 bytes left and 28-byte records, a stored count of 5 gives 2.
  table.resize(static_cast<size_t>(ViewerCount(count, in.Left() / recordSize)));
  for (Record& record : table) platform::DecodeFields(record, in);
  return true;
}

}  // namespace

int ViewerCount(float value, size_t present) {
  // Truncated toward zero into 16 bits, as the file's writer meant; what lies outside an int's
  // range is no count at all.
  if (!(std::fabs(value) < 2147483648.0f)) return 0;
  // 65537 keeps its low 16 bits and becomes 1; 40000 becomes -25536 and so counts as 0. The range
  // test above also turns away NaN, which would make the cast to int undefined.
  const auto stored = static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(value)));
  if (stored < 0) return 0;
  return static_cast<int>(std::min<size_t>(static_cast<size_t>(stored), present));
}

bool DecodeViewerFile(const uint8_t* bytes, size_t size, ViewerScene& scene) {
  platform::ByteReader in(bytes, size);
  // Decoded into a local scene, so the caller's scene is replaced only once the header has been
  // read.
  ViewerScene read;
  if (!platform::DecodeWhole(read.header, in)) return false;
  // Without an object count there is no place to look for the features, so both tables stay empty.
  if (ReadTable(in, kObjectSize, read.objects)) ReadTable(in, kFeatureSize, read.features);
  scene = std::move(read);
  return true;
}

std::vector<uint8_t> EncodeViewerFile(const ViewerScene& scene) {
  std::vector<uint8_t> out;
  platform::AppendFields(scene.header, out);
  const auto appendFloat = [&out](float value) {
    ViewerCountField count{value};
    platform::AppendFields(count, out);
  };
  appendFloat(static_cast<float>(scene.objects.size()));
  for (const ViewerObject& object : scene.objects) platform::AppendFields(object, out);
  appendFloat(static_cast<float>(scene.features.size()));
  for (const ViewerFeature& feature : scene.features) platform::AppendFields(feature, out);
  return out;
}

bool ReadViewerFile(ViewerScene& scene) {
  // Larger than any scene the 16-bit counts can describe.
  constexpr size_t kLimit = 40 + 4 + 32767 * (kObjectSize + kFeatureSize);
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  if (!platform::fs::ReadFileStart(gFolders.data + "\\" + kViewerFile, kLimit, bytes, size)) return false;
  return DecodeViewerFile(bytes.data(), bytes.size(), scene);
}
