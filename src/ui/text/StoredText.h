#pragma once
// A text a control was given at run time, kept as the string table's own copy: a copy of its
// own (never shared with an equal text), released when the control replaces it or goes, so a
// long menu run does not pile up the texts of lists and status lines.
#include <cstdint>

class StoredText {
 public:
  StoredText() = default;
  ~StoredText() { Release(); }
  StoredText(const StoredText&) = delete;
  StoredText& operator=(const StoredText&) = delete;

  // The table's copy of the text, replacing (and releasing) the one held before; null without a
  // string table or for a null text. Call it under the lock that guards the text's readers.
  const char* Store(const char* text);
  void Release();
  int32_t ID() const { return id_; }

 private:
  int32_t id_ = 0;
};
