/*
 * Converts the zip end record, central header and local header between raw bytes and structs
 * through two shared templates; Decode takes no length, so the caller must supply a whole record.
 */
#include "resmgr/ZipFormat.h"

ZipEndRecord ZipEndRecord::Decode(const uint8_t* bytes) { return DecodeZipRecord<ZipEndRecord>(bytes); }
void ZipEndRecord::Encode(std::vector<uint8_t>& out) const { EncodeZipRecord(*this, out); }

ZipCentralHeader ZipCentralHeader::Decode(const uint8_t* bytes) { return DecodeZipRecord<ZipCentralHeader>(bytes); }
void ZipCentralHeader::Encode(std::vector<uint8_t>& out) const { EncodeZipRecord(*this, out); }

ZipLocalHeader ZipLocalHeader::Decode(const uint8_t* bytes) { return DecodeZipRecord<ZipLocalHeader>(bytes); }
void ZipLocalHeader::Encode(std::vector<uint8_t>& out) const { EncodeZipRecord(*this, out); }
