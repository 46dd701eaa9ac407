#pragma once
// The background loader thread of the renderers, which reads terrain, object and texture data
// for the drawing thread: callers fill a LoaderRequest and queue it, and the thread runs the
// requests' callbacks in order.
//
// The thread comes with the renderers. Until then a queued request runs at once on the caller's
// thread (so what it loads is there when Enqueue returns), nothing is ever queued, and waiting
// for the loader returns at once.
#include <cstdint>

struct LoaderRequest;
using LoaderCallback = void (*)(LoaderRequest* request);

// Allocated by the caller; the callback owns (and frees) the request once it runs.
struct LoaderRequest {
  int file = -1;         // a file or handle, or -1
  int offset = 0;        // an offset or argument
  LoaderCallback callback = nullptr;
  void* parameter = nullptr;
  uint32_t flags = 0;
  LoaderRequest* previous = nullptr;
  LoaderRequest* next = nullptr;
};

class Loader {
 public:
  void Setup();
  void Cleanup();
  // Hands the request to the loader (dropped while it shuts down).
  void Enqueue(LoaderRequest* request);
  // Removes and frees the first queued request matching all four; false when none is queued.
  bool Cancel(LoaderCallback callback, void* parameter, int file, int offset);
  void SetPaused(bool on);
  // Returns once the queue has drained.
  void WaitForIdle();
  bool Paused() const { return paused_ != 0; }

 private:
  int paused_ = 0;
};

extern Loader TheLoader;

// Starts the loader and sets the time manager to the configured date (g_nYear, g_nDay).
void LoaderStart();
// Drops the requests still queued.
void LoaderCancelRequests();
// Stops the loader thread.
void LoaderStop();
