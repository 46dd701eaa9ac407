// The objective's part of the dirty data (DirtyPart::objective): its status and its features'
// statuses, sent when they changed.
#include "campaign/objectives/Objective.h"
#include "platform/ByteFields.h"

// The block:
// Offset  Size  Field
//      0     1  the dirty bits, low byte (only bit 0 carries fields here)
//      1     1  bit 0: status, 0..100
//      2     n  bit 0: the feature-status bytes, n = (feature count x 2 + 7) / 8
struct ObjectiveClass::DirtyBlock {
  uint8_t bits = 0;
  uint8_t status = 0;
  std::vector<uint8_t> statusBytes;
  size_t statusCount = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U8(bits);
    if ((bits & ObjectiveChange::status) != 0) {
      io.U8(status);
      io.Check(status <= 100);
      io.SizedBytes(statusBytes, statusCount);
    }
  }
};

bool ObjectiveClass::EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) {
  if (part != DirtyPart::objective) return CampBaseClass::EncodeDirtyBlock(part, out);
  DirtyBlock block;
  block.bits = static_cast<uint8_t>(changes_.ForEncoding() & 0xFF);
  block.status = status_;
  block.statusBytes = featureStatus_;
  block.statusCount = featureStatus_.size();
  return platform::EncodeFields(block, out);
}

bool ObjectiveClass::DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) {
  if (part != DirtyPart::objective) return CampBaseClass::DecodeDirtyBlock(part, in, apply);
  DirtyBlock block;
  block.statusCount = featureStatus_.size();
  if (!platform::DecodeFields(block, in)) return false;
  if (apply && (block.bits & ObjectiveChange::status) != 0) {
    status_ = block.status;
    featureStatus_ = block.statusBytes;
  }
  return true;
}

void ObjectiveClass::ClearDirtyBlock(uint32_t part) {
  if (part != DirtyPart::objective) return CampBaseClass::ClearDirtyBlock(part);
  changes_.ClearEncoded();
}
