#pragma once
// What the avionics need of the cockpit above them: the cockpit manager's up-front controls, its
// ILS-invalid flag, its HUD, MFD and MFD-off fonts and the reload of the cockpit defaults; the
// out-the-window driver's image target and main viewpoint, which the MFDs draw with, and its
// record of the MFDs on the screen; and the ambient light of the automatic HUD brightness. The cockpit registers its answers when it starts (SetAvionicsHooks); an unset hook
// reports its owner as not built yet and answers as a program without a cockpit: no up-front
// controls, the ILS valid, the current font. The ambient light is the time of day's unless a hook
// gives another.
class ICPClass;
class ImageBuffer;
class RViewPoint;

struct AvionicsHooks {
  ICPClass* (*upFrontControls)() = nullptr;
  bool (*ilsInvalid)() = nullptr;
  int (*hudFont)() = nullptr;
  int (*mfdFont)() = nullptr;
  float (*ambientLight)() = nullptr;
  int (*mfdOffFont)() = nullptr;
  void (*loadCockpitDefaults)() = nullptr;
  ImageBuffer* (*imageTarget)() = nullptr;
  RViewPoint* (*mainViewpoint)() = nullptr;
  void (*setMfdOnScreen)(int index, int on) = nullptr;
  // The out-the-window object scale (1 without one).
  float (*objectScale)() = nullptr;
};

void SetAvionicsHooks(const AvionicsHooks& hooks);
AvionicsHooks CurrentAvionicsHooks();

namespace avionicshook {
ICPClass* UpFrontControls();
bool IlsInvalid();
// The font number, or -1 to keep the current one.
int HudFont();
int MfdFont();
float AmbientLight();
int MfdOffFont();
void LoadCockpitDefaults();
// Null without an out-the-window display.
ImageBuffer* ImageTarget();
RViewPoint* MainViewpoint();
void SetMfdOnScreen(int index, int on);
float ObjectScale();
}  // namespace avionicshook
