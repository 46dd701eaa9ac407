/*
 * Answers each send with -1, a negative error, after calling NotBuiltYet.
 */
#include "vu/VuTargetEntity.h"

#include "app/NotBuiltYet.h"

int VuTargetEntity::SendMessage(VuMessage*) {
  NotBuiltYet("VuTargetEntity::SendMessage");
  return -1;
}
