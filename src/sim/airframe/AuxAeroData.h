#pragma once
// The keyword table of the auxiliary aero data (AuxAeroData in AeroData.h): one row per keyword of
// AuxAeroData.def, walked by the text parser, the binary reader and both writers. Text lines are
// "keyword value" (keywords match without regard to case; integers in decimal or 0x-hexadecimal;
// three-float values as three numbers); binary items carry the row's tag and type.
#include "datafile/KeywordFile.h"

struct AuxAeroData;

const KeywordRow* AuxAeroDataRows();
// Whether every keyword field holds the same bits in both.
bool SameAuxAeroData(const AuxAeroData& a, const AuxAeroData& b);
