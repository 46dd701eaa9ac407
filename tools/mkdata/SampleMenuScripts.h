#pragma once
// The menus' sample list, script and ID files (under Art\, the art folder's "art" sub-folder,
// since the sample's art folder is the data folder):
//   userids.lst .. movieids.lst      the ID lists, each naming its ID file in Art\ids
//   fonts\fontrc.irc                 the fonts (IDs 1 to 11 and the help tip's 17)
//   strings.lst                      the texts of the menus that are always loaded
//   resimgs.lst, images.lst          the shared images (none yet)
//   sounds.lst                       the common menu sounds (sounds\menu.snd, clicks in sounds\menu)
//   movies.lst                       the movies
//   art\pop_scf.lst                  the pop-up menus (none yet; the start-up names it "art\pop_scf.lst")
//   main_res.lst / main_art.lst      the main screen's images from the resource pair / Targa files
//   main_snd.lst, main_scf.lst       its sound and its window 5000
//   ia_res.lst / ia_art.lst, ia_snd.lst, ia_scf.lst and art\instant\uidia.scf
//                                    the instant-action screen: its knob, voice lines and windows
class Installation;

void WriteSampleMenuScripts(const Installation& data);
void WriteSampleInstantActionScreen(const Installation& data);
// The dogfight screen: its lists, texts, knob and windows.
void WriteSampleDogfightScreen(const Installation& data);
