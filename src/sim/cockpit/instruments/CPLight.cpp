/*
 * Picks one state image and draws it by the software or the 3D path when the power rules allow it.
 * Exec lets the callback set the state; the range check waits until a draw, which then asks
 * Decide. Decide is not a plain query: it can change state, persistence and poweredHold, so how
 * often it is called matters.
 */
#include "sim/cockpit/instruments/CPLight.h"

#include "app/log/LogFile.h"
#include "sim/cockpit/instruments/CPTemplateImages.h"

CPLight::CPLight(const CPObjectInit& init, const Setup& record, bool through3D)
    : CPObject(init),
      numStates(static_cast<int>(record.states.size())),
      state(record.initialState),
      sourceRects(record.states) {
  // The size check serves the 3D path alone, and a faulty rectangle is reported but kept, so state
  // numbers still match their images.
  if (!through3D) return;
  for (const CockpitRect& r : sourceRects) {
    if (int64_t{r.right} - r.left < 1 || int64_t{r.bottom} - r.top < 1) {
      LogPrint(LogCat::cockpit, LogLevel::warn, "CPLight::CPLight - Error in Src values idNum=%d, %d %d %d %d", idNum,
               r.top, r.left, r.bottom, r.right);
    }
  }
}

CPLight::~CPLight() { CPLight::DiscardLit(); }

void CPLight::Exec(SimVehicleClass* vehicle) {
  ownship = vehicle;
  if (execFunction != nullptr) execFunction(this);
  dirty = 1;
}

bool CPLight::Decide(const CockpitVehicleState& vehicle) {
  if (!vehicle.present) return false;
  if (state >= numStates || state < 0) state = 0;
  switch (vehicle.mainPower) {
    case 0:
      if (persistence == 3) return state != 0;
      // The draw that restores persistence 3 shows nothing; the next one with power off takes the
      // line above and shows a non-zero state.
      if (poweredHold != 0) persistence = 3, poweredHold = 0;
      return false;
    case 1: return state != 0;
    default:
      if (vehicle.mainPower == 2 && persistence == 3) persistence = 0, poweredHold = 1;
      // The lamp test overwrites state itself. A light whose persistence was lifted is left out
      // through poweredHold, since its persistence now reads 0.
      if (vehicle.lampTest && persistence != 3 && poweredHold == 0) state = 1;
      if (state >= numStates) state = 0;  // a one-image light under the lamp test
      return state != 0 || persistence != 0;
  }
}

void CPLight::DisplayBlit() {
  dirty = 1;
  SimMoverClass* player = CockpitPlayerVehicle();
  if (player == nullptr) return;
  if (state >= numStates || state < 0) state = 0;
  // Leaving before Decide means that only the path that draws applies the power rules.
  if (DrawnThrough3D(*this)) return;
  const bool shows = Decide(ReadCockpitVehicle(player));
  // A light with no images has state 0 and numStates 0, and this test keeps it from indexing an
  // empty list.
  if (shows && state < numStates) {
    ComposeFromTemplate(*this, sourceRects[static_cast<size_t>(state)], destRect, transparencyType == 1);
  }
  dirty = 0;
}

void CPLight::DisplayBlit3D() {
  dirty = 1;
  SimMoverClass* player = CockpitPlayerVehicle();
  if (player == nullptr) return;
  if (state >= numStates || state < 0) state = 0;
  if (!DrawnThrough3D(*this)) return;
  const bool shows = Decide(ReadCockpitVehicle(player));
  ContextQLR* context = HostContext(*this);
  // images is empty until CreateLit has run, so the state is checked against it and not against
  // numStates.
  if (shows && context != nullptr && static_cast<size_t>(state) < images.size()) {
    ComposeImage3D(*context, images[static_cast<size_t>(state)], *this, destRect);
  }
  dirty = 0;
}

void CPLight::CreateLit() {
  if (!DrawnThrough3D(*this) || panelImage == nullptr) return;
  images.clear();
  for (const CockpitRect& r : sourceRects) images.push_back(CutTemplateImage(*this, r));
  std::vector<CPImageRecord*> records;
  for (CPImageRecord& image : images) records.push_back(&image);
  static const LitNames kNames{"CPLight", "CPLight - Tile", "CPLight::CreateLit - Light %d/%d error in coordinates",
                               "CPLight::CreateLit - ID = %d, Error 0x%X (%s)\n", true};
  CreateLitImages(panelImage, palette, records, kNames, LitFlags(*this), idNum);
}

void CPLight::DiscardLit() {
  std::vector<CPImageRecord*> records;
  for (CPImageRecord& image : images) records.push_back(&image);
  FreeLitImages(palette, records);
  images.clear();
  CPObject::DiscardLit();
}
