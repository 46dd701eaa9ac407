#pragma once
// The sample's 3D cockpit: art\ckptart\Common\3dckpit.dat (the HUD, warning receiver, data entry
// and Mach/airspeed panels, both MFDs, two dials, every colour and the four model ids) and the
// cockpit model (a tub, an instrument panel with its glare shield and a canopy bow; its origin
// is the pilot's eye, x forward, z down, in feet), added to the object library image as object 364.
#include <string>

#include "Installation.h"
#include "graphics/objects/ObjectLibraryWriter.h"

namespace SampleCockpit3D {
enum : int { model = 364, end = 365 };
inline constexpr float kScale = 0.08772f;
}

std::string SampleCockpit3DText();
void WriteSampleCockpit3D(const Installation& data);
void AddSampleCockpitModel(ObjectLibraryImage& image);
