#pragma once
// The set-up screen's sample lists and art:
//   st_art.lst / st_res.lst   the sliders' knob (image 70990)
//   st_snd.lst                the screen's test sound (SND_SETUP_TEST 70991)
//   st_scf.lst                window 70002 (group 70000): the five page buttons with their
//                             clusters in user numbers (0 own, 1.. the others), the simulation
//                             lists and toggles with realism penalty and cap in user numbers 0
//                             and 1, the presets with their thresholds, the sound sliders and
//                             tests with sound, kind and volume entry, OK, apply and cancel
//   Art\strings\setup.str     the screen's texts (1800 on, 197, 661)
class Installation;

void WriteSampleSetupScreen(const Installation& data);
