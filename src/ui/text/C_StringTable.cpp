/*
 * Stores the menus' texts in one hash and finds them again by integer ID. A fixed ID goes through
 * a slot that holds a dynamic ID, while a dynamic ID leads straight to the hash once its marker
 * bit is masked off. Setup must run before texts are added, and Cleanup ends the life of the texts
 * and the slots together.
 */
#include "ui/text/C_StringTable.h"

#include <array>

#include "ui/resources/Keywords.h"
#include "ui/resources/ToolkitSymbols.h"

C_StringTable* gStringTable = nullptr;

namespace {
constexpr uint32_t kTextBuckets = 512;
constexpr std::array<const char*, 2> kKeywords = {"[NOTHING]", "[ADDTEXT]"};
}  // namespace

void C_StringTable::Setup(int32_t size) {
  // A second Setup starts afresh: earlier texts and IDs are gone.
  Cleanup();
  texts_.Setup(kTextBuckets);
  texts_.SetFlags(C_BIT_REMOVE);
  if (size >= 1) slots_.assign(static_cast<size_t>(size), 0);
  setUp_ = true;
}

void C_StringTable::Cleanup() {
  if (!setUp_) return;
  texts_.Cleanup();
  slots_.clear();
  lastAdded_ = -1;
  setUp_ = false;
}

int C_StringTable::SetString(int32_t id, const char* text) {
  if (text == nullptr) return 0;
  const int32_t position = texts_.AddText(text, 0);
  // The added bit keeps even position 0 from looking like an empty slot, which holds 0.
  if (position < 0) return 0;
  // A negative ID has no slot (it would lie before the table).
  if (id >= 0 && id < Size()) slots_[static_cast<size_t>(id)] = position | kDynamicBit;
  return 1;
}

// A negative result from the hash stays negative after the OR, so callers can test for failure
// with id < 0.
int32_t C_StringTable::AddString(const char* text, int32_t unique) { return texts_.AddText(text, unique) | kDynamicBit; }

const char* C_StringTable::GetString(int32_t id) const {
  if (id < 1) return nullptr;
  int32_t value = id;
  // IDs at or above the size skip the slots: 0x40000005 is masked to position 5.
  if (id < Size()) {
    value = slots_[static_cast<size_t>(id)];
    if (value == 0) return nullptr;
  }
  return texts_.GetText(value & kIdMask);
}

const char* C_StringTable::GetStoredString(int32_t id) const {
  if (id < 1) return nullptr;
  return texts_.GetText(id & kIdMask);
}

int32_t C_StringTable::FindString(const char* text) const { return texts_.FindText(text) & kIdMask; }

void C_StringTable::ReleaseString(int32_t id, int force) { texts_.ReleaseText(id & kIdMask, force); }

int16_t C_StringTable::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_StringTable::ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler*) {
  if (index != 1) return;
  // Reset first, so after a text with a fixed ID the last added ID reads -1 and not an older one.
  lastAdded_ = -1;
  if (values[0] >= 0) {
    SetString(values[0], text);
  } else {
    lastAdded_ = AddString(text, 0);
  }
}

const char* MenuString(int32_t id) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(id) : nullptr;
  return text != nullptr ? text : "";
}

bool MenuStringTableLoaded() { return gStringTable != nullptr; }
