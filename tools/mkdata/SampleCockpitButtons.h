#pragma once
// The sample cockpit's clickable switches: each a button record on its callback slot with the
// sample's press and release sounds (sound numbers 1 and 2 of the sound map), and one view on a
// panel with a picture per state in the template.
//
// Template, rows 192..317 of x 0..255: one cell of 32 x 42 per button, eight to a row; the
// picture of state s (the view's size) at column (s % 2) x 16 and row (s / 2) x 12 of the cell
// (the gear handle's, 40 rows high, side by side). State 0 is the panel art's own look.
#include <cstdint>
#include <vector>

struct CockpitRecord;
struct CockpitRect;

// The ids of the gear handle and the master arm switch.
inline constexpr int kSampleGearHandleId = 1168;
inline constexpr int kSampleMasterArmId = 1105;

// Draws the buttons' pictures into template pixels of the sample template's width.
void DrawSampleButtonArt(std::vector<uint8_t>& pixels);
// The button and button view records for art of w x h (positions scaled from the 1024 x 768
// drawing, sizes kept), and the view ids each panel shows.
std::vector<CockpitRecord> SampleButtonRecords(int w, int h);
std::vector<int32_t> SampleForwardButtonViews();
std::vector<int32_t> SampleLeftButtonViews();
std::vector<int32_t> SampleLowerButtonViews();
int SampleButtonCount();
