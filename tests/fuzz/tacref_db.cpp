// Reads: TacticalReferenceDB::LoadBytes, TacticalReferenceDB::Statistics,
//        TacticalReferenceDB::Description, TacticalReferenceDB::Variants
// The tactical reference database over arbitrary bytes: every entry, section and text it gives
// lies inside the bytes, and walking them ends.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/screens/tacref/TacticalReferenceDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TacticalReferenceDB db;
  db.LoadBytes(std::vector<uint8_t>(data, data + size));
  // The loop has no cap of its own, so GetNextEntry must reach null on any input.
  for (const TacRefEntry* e = db.GetFirstEntry(); e != nullptr; e = db.GetNextEntry(e)) {
    // Here payload is an offset into the loaded bytes, not a pointer, so an entry may end exactly
    // at size.
    if (e->payload + e->size > size) __builtin_trap();
    for (const int16_t type : {TacticalReferenceDB::kStatistics, TacticalReferenceDB::kDescription, TacticalReferenceDB::kVariants}) {
      const auto section = db.FindSection(*e, type);
      if (section && (section->data < e->payload || section->data + section->size > e->payload + e->size)) __builtin_trap();
    }
    // Titles, lines and paragraphs share one sum, so text handed out twice counts twice: an entry
    // of 40 bytes may yield 40 characters in total, not 41.
    size_t text = 0;
    for (const TacRefStatGroup& group : db.Statistics(*e)) {
      text += group.title.size();
      for (const auto& line : group.lines) text += line.size();
    }
    for (const auto& paragraph : db.Description(*e)) text += paragraph.size();
    if (text > e->size) __builtin_trap();
    for (const TacRefVariant& v : db.Variants(*e)) {
      if (std::strlen(v.name) >= sizeof v.name) __builtin_trap();
    }
    // Only a null result traps, so entries with duplicate ids pass even if the lookup returns
    // another one.
    if (db.FindEntry(e->head.id) == nullptr) __builtin_trap();
  }
  return 0;
}
