#include "resmgr/ZipFormat.h"

uint16_t ZipRead16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

uint32_t ZipRead32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

void ZipWrite16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void ZipWrite32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

ZipEndRecord ZipEndRecord::Decode(const uint8_t* b) {
  ZipEndRecord r;
  r.signature = ZipRead32(b);
  r.disk = ZipRead16(b + 4);
  r.directoryDisk = ZipRead16(b + 6);
  r.diskEntries = ZipRead16(b + 8);
  r.totalEntries = ZipRead16(b + 10);
  r.directorySize = ZipRead32(b + 12);
  r.directoryOffset = ZipRead32(b + 16);
  r.commentLength = ZipRead16(b + 20);
  return r;
}

void ZipEndRecord::Encode(std::vector<uint8_t>& out) const {
  ZipWrite32(out, signature);
  ZipWrite16(out, disk);
  ZipWrite16(out, directoryDisk);
  ZipWrite16(out, diskEntries);
  ZipWrite16(out, totalEntries);
  ZipWrite32(out, directorySize);
  ZipWrite32(out, directoryOffset);
  ZipWrite16(out, commentLength);
}

ZipCentralHeader ZipCentralHeader::Decode(const uint8_t* b) {
  ZipCentralHeader h;
  h.signature = ZipRead32(b);
  h.versionMadeBy = b[4];
  h.hostSystem = b[5];
  h.versionNeeded = b[6];
  h.hostNeeded = b[7];
  h.flags = ZipRead16(b + 8);
  h.method = ZipRead16(b + 10);
  h.time = ZipRead16(b + 12);
  h.date = ZipRead16(b + 14);
  h.crc = ZipRead32(b + 16);
  h.compressedSize = ZipRead32(b + 20);
  h.size = ZipRead32(b + 24);
  h.nameLength = ZipRead16(b + 28);
  h.extraLength = ZipRead16(b + 30);
  h.commentLength = ZipRead16(b + 32);
  h.diskStart = ZipRead16(b + 34);
  h.internalAttributes = ZipRead16(b + 36);
  h.externalAttributes = ZipRead32(b + 38);
  h.headerOffset = ZipRead32(b + 42);
  return h;
}

void ZipCentralHeader::Encode(std::vector<uint8_t>& out) const {
  ZipWrite32(out, signature);
  out.push_back(versionMadeBy);
  out.push_back(hostSystem);
  out.push_back(versionNeeded);
  out.push_back(hostNeeded);
  ZipWrite16(out, flags);
  ZipWrite16(out, method);
  ZipWrite16(out, time);
  ZipWrite16(out, date);
  ZipWrite32(out, crc);
  ZipWrite32(out, compressedSize);
  ZipWrite32(out, size);
  ZipWrite16(out, nameLength);
  ZipWrite16(out, extraLength);
  ZipWrite16(out, commentLength);
  ZipWrite16(out, diskStart);
  ZipWrite16(out, internalAttributes);
  ZipWrite32(out, externalAttributes);
  ZipWrite32(out, headerOffset);
}

ZipLocalHeader ZipLocalHeader::Decode(const uint8_t* b) {
  ZipLocalHeader h;
  h.signature = ZipRead32(b);
  h.versionNeeded = ZipRead16(b + 4);
  h.flags = ZipRead16(b + 6);
  h.method = ZipRead16(b + 8);
  h.time = ZipRead16(b + 10);
  h.date = ZipRead16(b + 12);
  h.crc = ZipRead32(b + 14);
  h.compressedSize = ZipRead32(b + 18);
  h.size = ZipRead32(b + 22);
  h.nameLength = ZipRead16(b + 26);
  h.extraLength = ZipRead16(b + 28);
  return h;
}

void ZipLocalHeader::Encode(std::vector<uint8_t>& out) const {
  ZipWrite32(out, signature);
  ZipWrite16(out, versionNeeded);
  ZipWrite16(out, flags);
  ZipWrite16(out, method);
  ZipWrite16(out, time);
  ZipWrite16(out, date);
  ZipWrite32(out, crc);
  ZipWrite32(out, compressedSize);
  ZipWrite32(out, size);
  ZipWrite16(out, nameLength);
  ZipWrite16(out, extraLength);
}
