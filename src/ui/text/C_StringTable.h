#pragma once
// The menus' text store: texts addressed by text IDs. A fixed text ID (1 to size - 1) is a slot
// that the string scripts fill; a dynamic text ID is the position ID of a text in the table's
// text hash with bit 0x40000000 set, handed out when a text is added at run time (equal texts
// share one dynamic ID unless added as unique). Texts are copied in and live until Cleanup or
// their release.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/resources/C_Hash.h"

class C_Handler;

class C_StringTable {
 public:
  static constexpr int32_t kDynamicBit = 0x40000000;
  static constexpr int32_t kIdMask = 0x3fffffff;

  C_StringTable() = default;
  ~C_StringTable() { Cleanup(); }
  C_StringTable(const C_StringTable&) = delete;
  C_StringTable& operator=(const C_StringTable&) = delete;

  // The text hash (512 buckets) and, for a size of at least 1, that many empty slots.
  void Setup(int32_t size);
  void Cleanup();

  // Stores the text under a fixed ID (the slot only when the ID lies below the size); 1 when
  // stored, 0 for a null text or when the hash refuses it.
  int SetString(int32_t id, const char* text);
  // A dynamic ID for the text.
  int32_t AddString(const char* text, int32_t unique = 0);
  // The text of a fixed or dynamic ID, null when unknown.
  const char* GetString(int32_t id) const;
  const char* GetStoredString(int32_t id) const;
  // The ID of the text without the dynamic bit; 0x3FFFFFFF when absent.
  int32_t FindString(const char* text) const;
  void ReleaseString(int32_t id, int force);

  // The string scripts' keywords: [ADDTEXT] with the text ID (or a negative value for a new
  // dynamic ID, which the last added ID then gives).
  static int16_t FindKeyword(const char* text);
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler);
  int32_t GetLastAddedID() const { return lastAdded_; }
  int32_t Size() const { return static_cast<int32_t>(slots_.size()); }

 private:
  C_Hash texts_;
  std::vector<int32_t> slots_;
  int32_t lastAdded_ = -1;
  bool setUp_ = false;
};

// The menus' string table, made by the menu start-up; null while the menus are not set up.
extern C_StringTable* gStringTable;

// The global table's text of an ID; an empty text when it has none (or there is no table).
const char* MenuString(int32_t id);
// Whether the menus' string table exists.
bool MenuStringTableLoaded();
