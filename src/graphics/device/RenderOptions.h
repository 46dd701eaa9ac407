#pragma once
// The player's rendering choices that the device code reads from the player options: which
// field holds which choice is decided here, once.
#include "app/PlayerOptions.h"

// Anisotropic texture filtering (byte 216 of the options record).
inline bool PlayerAnisotropicFiltering() { return gPlayerOptions.TextureOption != 0; }
// Mip-mapped terrain and far textures (byte 215; off by default).
inline bool PlayerMipMappedTerrain() { return gPlayerOptions.SetupOptionB != 0; }
// Mip-mapped object textures (the int at 432; non-zero is on).
inline bool PlayerMipMappedObjects(const PlayerOptionsClass& options = gPlayerOptions) {
  return options.RenderSetting != 0;
}
// The texture depth choice that picks the texture formats (the int at 220; 2 by default).
inline int PlayerTextureDepth() { return gPlayerOptions.MapValue; }
// The second render-state family for object polygons (byte 214; off by default).
inline bool PlayerObjectStateFamilyB() { return gPlayerOptions.SetupOptionA != 0; }
// The weather display's clouds-off bit (bit 0 of the int at 396), which also turns the cloud
// shadows off.
inline bool PlayerCloudsOff() { return (gPlayerOptions.SimDisplayOptionC & 0x1) != 0; }
// The shadow bit of the sim flags: no cloud shadows on models and no cloud factor for the glare.
inline bool PlayerNoCloudShadowFactor() { return (gPlayerOptions.SimFlags & 0x800u) != 0; }
