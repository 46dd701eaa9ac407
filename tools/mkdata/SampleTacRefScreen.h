#pragma once
// The tactical reference screen's sample files:
//   ref_art.lst / ref_res.lst, ref_snd.lst, ref_scf.lst   its image, sound and window lists; window
//                          8000 (group 8000) with the model's client area 0, tabs 8200, 8300, 8400,
//                          their sub-tabs, the entry list 8015, trees 8140 and 8150, the variant list
//                          8407, the picture 8008, the sound buttons 8011 and 8012, the orbit arrows
//                          8013, the zoom buttons 8014 and the texture-set arrows 8017 and 8018
//   tacref.lst             the tabs with their default sub-tabs and the sub-tabs (helicopters,
//                          10010, has no entries)
//   tacrefdb.bin           the sample fighter, a tank and a missile of the class table, each with
//                          statistics, two paragraphs, variants with a sound and a picture
//   Art\tacref\*.tga       the entries' pictures
//   Art\strings\tacref.str the screen's texts
class Installation;

void WriteSampleTacRefScreen(const Installation& data);
