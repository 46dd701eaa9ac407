#pragma once
// The common cockpit art, in Art\ckptart\Common\:
//   fonts\6x4fontorig, 8x6fontorig, 10x7fontorig   the renderers' three fonts: glyph rectangles
//                                                  (.rct) and a 256 x 256 GIF of white glyphs on a
//                                                  transparent background
//   ckpittypes.dat                                 the cockpit art of the sample fighter, drawn for
//                                                  1024 x 768 and 800 x 600
// The small font draws the renderers' own bitmap glyphs; the two larger ones a 5 x 8 pixel font
// of the printable ASCII characters, the largest scaled to 6 x 10.
class Installation;

void WriteSampleCockpitArt(const Installation& data);
