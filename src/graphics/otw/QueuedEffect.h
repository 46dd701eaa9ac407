#pragma once
// An effect as the display's effect queues see it: started once when its frame comes, run every
// display frame until it says it is done, ended at once when the driver clears its effects. The
// special effect record (sim/sfx SfxClass) implements it.
class QueuedEffect {
 public:
  virtual ~QueuedEffect() = default;
  virtual void Start() {}
  // One frame of the effect; 0 when it is over (the queue then deletes it).
  virtual int Exec() { return 0; }
  // The end handler; the driver's removal of all effects calls it with (0, 0, -1).
  virtual void EndEffect(int /*hit*/, float /*groundLevel*/, int /*groundType*/) {}
};

// The sim frame's interval (seconds) and the effects' clock (ms of the time manager), set by the
// display's effects pass before it runs the effects.
inline float sfxFrameTime = 0.0f;
inline unsigned sfxClockMs = 0;
