/*
 * Keeps one private copy of a text in the global string table, and swaps or releases it by its ID.
 */
#include "ui/text/StoredText.h"

#include "ui/text/C_StringTable.h"

const char* StoredText::Store(const char* text) {
  if (gStringTable == nullptr || text == nullptr) {
    Release();
    return nullptr;
  }
  // The new copy is made before the old one is released, because the text passed in may be the old
  // copy itself.
  const int32_t id = gStringTable->AddString(text, 1);
  Release();
  if (id < 0) return nullptr;
  id_ = id;
  return gStringTable->GetStoredString(id);
}

void StoredText::Release() {
  if (id_ != 0 && gStringTable != nullptr) gStringTable->ReleaseString(id_, 0);
  id_ = 0;
}
