/*
 * Sets the campaign object, an objective before a unit; null creation data still reaches the base
 * Init.
 */
#include "sim/core/SimStatic.h"

#include "sim/core/SimInitData.h"

void SimStaticClass::Init(const SimInitData* creationData) {
  if (creationData != nullptr) {
    SetCampaignObject(creationData->objective != nullptr ? creationData->objective : creationData->campaignUnit);
  }
  SimBaseClass::Init(creationData);
}
