#pragma once
// The tape viewer screen's sample files:
//   ac_art.lst, ac_snd.lst, ac_scf.lst   its image, sound and window lists; window 200137 (the 3D
//                          view in client area 0, the play buttons of group 200001, slider 200022,
//                          time text 200002; cluster 200 shown with a tape, 100 without), window
//                          200100 (the tape's name 200148, load 200121, save 200147, options
//                          200150, close 200122) and window 200000 (camera mode list 200024, camera
//                          object list 200007 with 200008/200009, target list 200011 with
//                          200012/200013, the mouse areas 200014, 200015, 200016, the event list in
//                          client area 0); all in group 200000
//   Art\popups\tapeviewer.scf   the options menu 200151, listed in the menus' pop-up list
//   Art\strings\tapeviewer.str   the screen's texts (239 and 240 the file windows' titles)
//   terrdata\objects\WireTile.GIF   the wire-frame terrain's tile
#include <string>

class Installation;

// The options menu's entry of the pop-up menu list.
std::string SampleTapeViewerMenuScripts();

void WriteSampleTapeViewerScreen(const Installation& data);
