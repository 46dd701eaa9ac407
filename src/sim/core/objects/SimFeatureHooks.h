#pragma once
// The ground features' calls through SimFeatureHooks (SimFeature.h), each doing the least when
// its hook is unset and reporting its owner's function once as not built yet.
#include "sim/core/objects/SimFeature.h"

namespace featurehook {
void AddEffect(const FeatureEffect& effect);
void AddTimed(SimBaseClass* feature);
void RemoveTimed(SimBaseClass* feature);
void RebuildVisual(SimBaseClass* feature);
void SetTextureSet(SimBaseClass* feature, int set);
void ResetDynamicParts(SimBaseClass* feature);
int LightCount(SimBaseClass* feature);
bool BoundingBox(SimBaseClass* feature, float box[6]);
void RemoveDrawable(SimDrawable* drawable);
void PlaySoundAt(int id, float x, float y, float z);
int ObjectiveTextureSet(VortanEntity* objective, int feature);
float RadarRange(int radarType);
void RecordStatus(SimBaseClass* feature, int oldStatus, int newStatus);
void SendDeath(const FeatureDeath& death);
void SendDamage(SimBaseClass* target, const SimDamage& damage);
}  // namespace featurehook
