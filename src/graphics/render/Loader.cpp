/*
 * Runs a request inside Enqueue on the caller's thread, so there is no queue for Cancel to search
 * or for WaitForIdle to wait on.
 */
#include "graphics/render/Loader.h"

#include "app/NotBuiltYet.h"

Loader TheLoader;

void Loader::Setup() { NotBuiltYet("Loader::Setup"); }

void Loader::Cleanup() { NotBuiltYet("Loader::Cleanup"); }

void Loader::Enqueue(LoaderRequest* request) {
  NotBuiltYet("Loader::Enqueue");
  if (request == nullptr) return;
  // The callback takes over the request, so callers must not touch it after Enqueue; one without a
  // callback is freed here.
  if (request->callback != nullptr) {
    request->callback(request);
  } else {
    delete request;
  }
}

bool Loader::Cancel(LoaderCallback, void*, int, int) { return false; }

void Loader::SetPaused(bool on) { paused_ = on ? 1 : 0; }

void Loader::WaitForIdle() {}

void LoaderStart() { NotBuiltYet("LoaderStart"); }
void LoaderCancelRequests() { NotBuiltYet("LoaderCancelRequests"); }
void LoaderStop() { NotBuiltYet("LoaderStop"); }
