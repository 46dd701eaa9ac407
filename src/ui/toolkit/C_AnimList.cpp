#include "ui/toolkit/C_AnimList.h"

#include "app/NotBuiltYet.h"

C_AnimList* gAnimList = nullptr;

ANIM_RES* C_AnimList::Find(int32_t) {
  NotBuiltYet("C_AnimList::Find");
  return nullptr;
}
