/*
 * Sets the campaign link before the base's Init runs; null creation data leaves the link
 * untouched.
 */
#include "sim/core/objects/SimStatic.h"

#include "sim/core/base/SimInitData.h"

void SimStaticClass::Init(const SimInitData* creationData) {
  if (creationData != nullptr) {
    SetCampaignObject(creationData->objective != nullptr ? creationData->objective : creationData->campaignUnit);
  }
  SimBaseClass::Init(creationData);
}
