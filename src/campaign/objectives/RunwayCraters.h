#pragma once
// Craters on an objective's runway: placed between the first two points of the objective's
// runway list (point-list type 1) that names the feature, linked to the objective's feature so
// that its repair removes them. Every machine places the same craters for the same damage.
class CampBaseClass;

// `count` craters on the runway of the feature; nothing when no runway list names it.
void AddRunwayCraters(CampBaseClass* objective, int feature, int count);
