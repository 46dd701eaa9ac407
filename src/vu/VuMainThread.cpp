#include "vu/VuMainThread.h"

#include "app/NotBuiltYet.h"

VuMainThread* gMainThread = nullptr;

int VuMainThread::Update() {
  NotBuiltYet("VuMainThread::Update");
  return 0;
}

int VuMainThread::FlushAll() {
  NotBuiltYet("VuMainThread::FlushAll");
  return 0;
}
