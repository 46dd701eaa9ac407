#pragma once
// The multi-function displays as the key commands reach them: MFD 1-4 (index 0-3) step their
// page; the left and right displays swap. The displays themselves are not built yet.
void MFDStepPage(int index);
void MFDSwapDisplays();
