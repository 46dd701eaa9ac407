#include "resmgr/ZipFormat.h"

#include "platform/ByteOrder.h"

using platform::AppendU16LE;
using platform::AppendU32LE;
using platform::LoadU16LE;
using platform::LoadU32LE;

ZipEndRecord ZipEndRecord::Decode(const uint8_t* b) {
  ZipEndRecord r;
  r.signature = LoadU32LE(b);
  r.disk = LoadU16LE(b + 4);
  r.directoryDisk = LoadU16LE(b + 6);
  r.diskEntries = LoadU16LE(b + 8);
  r.totalEntries = LoadU16LE(b + 10);
  r.directorySize = LoadU32LE(b + 12);
  r.directoryOffset = LoadU32LE(b + 16);
  r.commentLength = LoadU16LE(b + 20);
  return r;
}

void ZipEndRecord::Encode(std::vector<uint8_t>& out) const {
  AppendU32LE(out, signature);
  AppendU16LE(out, disk);
  AppendU16LE(out, directoryDisk);
  AppendU16LE(out, diskEntries);
  AppendU16LE(out, totalEntries);
  AppendU32LE(out, directorySize);
  AppendU32LE(out, directoryOffset);
  AppendU16LE(out, commentLength);
}

ZipCentralHeader ZipCentralHeader::Decode(const uint8_t* b) {
  ZipCentralHeader h;
  h.signature = LoadU32LE(b);
  h.versionMadeBy = b[4];
  h.hostSystem = b[5];
  h.versionNeeded = b[6];
  h.hostNeeded = b[7];
  h.flags = LoadU16LE(b + 8);
  h.method = LoadU16LE(b + 10);
  h.time = LoadU16LE(b + 12);
  h.date = LoadU16LE(b + 14);
  h.crc = LoadU32LE(b + 16);
  h.compressedSize = LoadU32LE(b + 20);
  h.size = LoadU32LE(b + 24);
  h.nameLength = LoadU16LE(b + 28);
  h.extraLength = LoadU16LE(b + 30);
  h.commentLength = LoadU16LE(b + 32);
  h.diskStart = LoadU16LE(b + 34);
  h.internalAttributes = LoadU16LE(b + 36);
  h.externalAttributes = LoadU32LE(b + 38);
  h.headerOffset = LoadU32LE(b + 42);
  return h;
}

void ZipCentralHeader::Encode(std::vector<uint8_t>& out) const {
  AppendU32LE(out, signature);
  out.push_back(versionMadeBy);
  out.push_back(hostSystem);
  out.push_back(versionNeeded);
  out.push_back(hostNeeded);
  AppendU16LE(out, flags);
  AppendU16LE(out, method);
  AppendU16LE(out, time);
  AppendU16LE(out, date);
  AppendU32LE(out, crc);
  AppendU32LE(out, compressedSize);
  AppendU32LE(out, size);
  AppendU16LE(out, nameLength);
  AppendU16LE(out, extraLength);
  AppendU16LE(out, commentLength);
  AppendU16LE(out, diskStart);
  AppendU16LE(out, internalAttributes);
  AppendU32LE(out, externalAttributes);
  AppendU32LE(out, headerOffset);
}

ZipLocalHeader ZipLocalHeader::Decode(const uint8_t* b) {
  ZipLocalHeader h;
  h.signature = LoadU32LE(b);
  h.versionNeeded = LoadU16LE(b + 4);
  h.flags = LoadU16LE(b + 6);
  h.method = LoadU16LE(b + 8);
  h.time = LoadU16LE(b + 10);
  h.date = LoadU16LE(b + 12);
  h.crc = LoadU32LE(b + 14);
  h.compressedSize = LoadU32LE(b + 18);
  h.size = LoadU32LE(b + 22);
  h.nameLength = LoadU16LE(b + 26);
  h.extraLength = LoadU16LE(b + 28);
  return h;
}

void ZipLocalHeader::Encode(std::vector<uint8_t>& out) const {
  AppendU32LE(out, signature);
  AppendU16LE(out, versionNeeded);
  AppendU16LE(out, flags);
  AppendU16LE(out, method);
  AppendU16LE(out, time);
  AppendU16LE(out, date);
  AppendU32LE(out, crc);
  AppendU32LE(out, compressedSize);
  AppendU32LE(out, size);
  AppendU16LE(out, nameLength);
  AppendU16LE(out, extraLength);
}
