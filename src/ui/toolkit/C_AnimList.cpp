/*
 * Connects the image scripts' animation keywords to the menus' animation list, which is reached
 * through one global pointer.
 */
#include "ui/toolkit/C_AnimList.h"

#include <array>

#include "app/NotBuiltYet.h"
#include "ui/toolkit/Keywords.h"

C_AnimList* gAnimList = nullptr;

namespace {
// A keyword's position here is the index ApplyKeyword tests: "[LOADANIM]" is 1, and other indexes
// have no effect.
constexpr std::array<const char*, 2> kKeywords = {"[NOTHING]", "[LOADANIM]"};
}  // namespace

ANIM_RES* C_AnimList::Find(int32_t) {
  NotBuiltYet("C_AnimList::Find");
  return nullptr;
}

int16_t C_AnimList::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_AnimList::ApplyKeyword(int16_t index, const int32_t*, const char*, C_Handler*) {
  if (index == 1) NotBuiltYet("C_AnimList::LoadAnim");
}
