#pragma once
// The priorities window's picture of the theater: one pixel per 4 x 4 cells holding the number
// (1..49) of the primary objective whose area it is, 0 for none; palette entry n is objective
// n's priority colour. Made once, shown in bitmap 6352 of window 6321.
#include <cstdint>

void BuildPriorityPicture();
uint8_t* PriorityPicturePixels();
uint16_t* PriorityPicturePalette();
int32_t PriorityPictureWidth();
int32_t PriorityPictureHeight();
// Drops the picture (the campaign screen left).
void FreePriorityPicture();
