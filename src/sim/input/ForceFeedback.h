#pragma once
// Force feedback on the joystick that offers it: the effects of config\feedback.ini (see
// FeedbackIni.h) made on the device, their start and stop, and the device's own centring spring.
// Effect 2 is the centring spring, 3 and 4 the runway rumble pair; the callers give the others
// their meaning. Texts go to the debugger output.
namespace platform {
class HapticDevice;
}

// Makes the effects on the force-feedback device (gInputDevices.forceFeedbackDevice); false when
// feedback.ini is missing. An effect the device cannot make is left out.
bool JoystickCreateEffects();
// The same on the given device (kept, not owned, until the effects are released).
bool JoystickCreateEffects(platform::HapticDevice* device);
// Stops every effect but the one g_nFFEffectAutoCenter names.
void JoystickStopAllEffects();
// Stops and frees every effect.
void JoystickReleaseEffects();
// Starts effect n with a value: a direction in degrees for an effect that takes one, the period
// for the runway rumble (3 and 4), the spring's strength for the centring (2). True when it
// started; false while force feedback is off, for a number without an effect, or when the
// device refuses.
bool JoystickPlayEffect(int effect, int value);
bool JoystickStopEffect(int effect);
// The device's auto-centring spring on or off; false when the device refuses.
bool JoystickSetAutoCenter(bool on);
// How many effect numbers feedback.ini gave.
int JoystickEffectCount();
