#pragma once
// Force feedback on the joystick that offers it: the effects, their start and stop, and the
// device's own centring spring.

// Makes the effects on the force-feedback device; false when they cannot be made.
bool JoystickCreateEffects();
// Stops every effect but the one g_nFFEffectAutoCenter names.
void JoystickStopAllEffects();
// Stops and frees every effect.
void JoystickReleaseEffects();
// Starts or stops effect n (1 a hit, 2 the stick's air load, 3 and 4 runway rumble, 7 and 8 buffet);
// the magnitude is in the device's units (0..10000 and beyond for the rumble's period).
void JoystickPlayEffect(int effect, int magnitude);
void JoystickStopEffect(int effect);
// The device's auto-centring spring on or off; false when the device refuses.
bool JoystickSetAutoCenter(bool on);
