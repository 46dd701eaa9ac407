#pragma once
// The sun's glare: a white disc around a sun at least 18 degrees high when the view looks within
// about 45 degrees of it, fading in to 20 degrees, under haze and cloud shade; outside the cockpit
// also a lens flare of ten translucent discs and rings strung along a line through the view.
class RenderOTW;

struct LensFlareElement {
  float position, alpha, radius;
  float rim[3], inner[3];
  bool ring;
};
extern const LensFlareElement kLensFlare[10];

// The glare's strength s (0..1) for the renderer's camera now, or 0 when nothing is drawn.
float SunGlareStrength(RenderOTW* renderer);
// The glare disc and, when withFlare is set, the lens flare.
void DrawSunGlare(RenderOTW* renderer, bool withFlare);
// A white disc around the camera-relative point direction x 0.3 a, its centre of the alpha.
void DrawGlareDisc(RenderOTW* renderer, const float direction[3], float a, float alpha);
// The flare for a glare of strength s; returns how many elements were drawn.
int DrawLensFlare(RenderOTW* renderer, float s);
