#pragma once
// What the avionics need of the cockpit above them: the cockpit manager's up-front controls, its
// ILS-invalid flag and its HUD and MFD fonts; and the ambient light of the automatic HUD
// brightness. The cockpit registers its answers when it starts (SetAvionicsHooks); an unset hook
// reports its owner as not built yet and answers as a program without a cockpit: no up-front
// controls, the ILS valid, the current font. The ambient light is the time of day's unless a hook
// gives another.
class ICPClass;

struct AvionicsHooks {
  ICPClass* (*upFrontControls)() = nullptr;
  bool (*ilsInvalid)() = nullptr;
  int (*hudFont)() = nullptr;
  int (*mfdFont)() = nullptr;
  float (*ambientLight)() = nullptr;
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
}  // namespace avionicshook
