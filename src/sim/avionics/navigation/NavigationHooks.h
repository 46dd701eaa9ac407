#pragma once
// What the navigation system asks of the parts above it: the airbase controller's runway choice
// (air traffic control) and the up-front controls' DED rows. Registered at start-up
// (SetNavigationHooks); an unset hook reports its owner once as not built yet and answers as if
// there were none: no runway, the rows left as they are.
class VuEntity;

struct NavigationHooks {
  // ATCBrain::FindBestRunway of the airbase's controller for the aircraft (0: none).
  int (*findBestRunway)(VuEntity* airbase, VuEntity* aircraft, int kind) = nullptr;
  // ATCBrain::GetOppositeRunway: the header of the runway's other end (0: none).
  int (*getOppositeRunway)(VuEntity* airbase, int runway) = nullptr;
  // The DED rows cleared when the up-front controls show the CNI page or a COMM or IFF override.
  void (*clearCniRows)() = nullptr;
};

void SetNavigationHooks(const NavigationHooks& hooks);
NavigationHooks CurrentNavigationHooks();

namespace navigationhook {
int FindBestRunway(VuEntity* airbase, VuEntity* aircraft, int kind);
int GetOppositeRunway(VuEntity* airbase, int runway);
void ClearCniRows();
}  // namespace navigationhook
