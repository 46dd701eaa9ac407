#pragma once
// A cockpit light: one of several state images cut from the template (an annunciator, a switch
// position, a warning), chosen by its callback and shown by the rules of the player's main power:
//   OFF   only persistent lights (persistence 3) show, and only in a non-zero state
//   BATT  every light in a non-zero state shows; the lamp test does nothing
//   MAIN  persistence 3 is lifted (poweredHold remembers it, OFF brings it back); the lamp test
//         puts non-persistent lights in state 1; state 0 shows only with persistence
#include <vector>

#include "graphics/device/TextureHandle.h"
#include "sim/cockpit/instruments/CPLitImage.h"
#include "sim/cockpit/instruments/CPObject.h"
#include "sim/cockpit/instruments/CockpitOwnship.h"

class CPLight : public CPObject {
 public:
  // What a light is made of, from its record (kind 4).
  struct Setup {
    int initialState = 0;
    std::vector<CockpitRect> states;
  };
  CPLight(const CPObjectInit& init, const Setup& setup, bool through3D);
  template <class Record>
  CPLight(const CPObjectInit& init, const Record& r, bool through3D) : CPLight(init, Setup{r.initialState, r.states}, through3D) {}
  ~CPLight() override;

  void Exec(SimVehicleClass* vehicle) override;
  void DisplayBlit() override;
  void DisplayBlit3D() override;
  void CreateLit() override;
  void DiscardLit() override;

  // The power rules of one draw: true when the state image shows (state and persistence may
  // change, as above). Nothing shows without a player vehicle.
  bool Decide(const CockpitVehicleState& vehicle);

  int numStates = 0;
  int state = 0;
  std::vector<CockpitRect> sourceRects;
  int poweredHold = 0;
  std::vector<CPImageRecord> images;
};
