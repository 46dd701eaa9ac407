#pragma once
// Force feedback on the joystick that offers it: the effects, their start and stop, and the
// device's own centring spring.

// Makes the effects on the force-feedback device; false when they cannot be made.
bool JoystickCreateEffects();
// Stops every effect but the one g_nFFEffectAutoCenter names.
void JoystickStopAllEffects();
// Stops and frees every effect.
void JoystickReleaseEffects();
// The device's auto-centring spring on or off; false when the device refuses.
bool JoystickSetAutoCenter(bool on);
