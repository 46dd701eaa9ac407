#pragma once
// The campaign's entity lists: the lists of every campaign, made once at start-up and disposed at
// shut-down, and the walks of them that the campaign thread and the campaign object make. The
// walks run under "campCritical", which the caller holds.
#include <cstdint>
#include <functional>

class UnitClass;

void InitBaseLists();
void DisposeBaseLists();

// Every unit of "AllRealList" / of "AllParentList".
void ForEachRealUnit(const std::function<void(UnitClass*)>& visit);
void ForEachParentUnit(const std::function<void(UnitClass*)>& visit);
// The grid cell of every objective of "FrontList".
void ForEachFrontObjectiveCell(const std::function<void(int16_t x, int16_t y)>& visit);
