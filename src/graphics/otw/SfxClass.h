#pragma once
// A special effect as the display's effect queues see it: started once when its frame comes, run
// every sim frame until it says it is done, ended early when a flight's effects are cleared. The
// effects themselves (explosions, debris, smoke, their drawables) derive from it.
class SfxClass {
 public:
  virtual ~SfxClass() = default;
  virtual void Start() {}
  // One frame of the effect; 0 when it is over (the queue then deletes it).
  virtual int Exec() { return 0; }
  // Ends it at once (the flight's effects are being cleared).
  virtual void EndEffect(int /*flags*/, float /*time*/, int /*to*/) {}
};

// The sim frame's interval (seconds) and the effects' clock (ms of the time manager), set by the
// display's effects pass before it runs the effects.
inline float sfxFrameTime = 0.0f;
inline unsigned sfxClockMs = 0;
