// Reads: C_Parser::LoadImageList, C_Parser::LoadSoundList, C_Parser::LoadStringList, C_Parser::LoadMovieList, C_Parser::LoadPopupMenuList, C_Parser::LoadIDList
// The menus' lists, over the sample installation's art: each line of a list names a script (or an
// ID file) that the list's loader reads in turn. The first byte picks the list the rest stands for
// (the byte modulo the count):
//   0 an image list (main_art.lst)     3 a movie list (movies.lst)
//   1 a sound list (main_snd.lst)      4 a pop-up menu list (pop_scf.lst)
//   2 a string list (strings.lst)      5 an ID list (imageids.lst)
// Whatever the bytes: nothing crashes or reads past them, a list's lines never open a file
// outside the art and sound folders, and what the scripts load is freed with the lists.
#include <cstdint>

#include "FuzzMenus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzMenus menus("menulists");
  if (size < 1) return 0;
  menus.scratch.Write("art/in.lst", data + 1, size - 1);
  C_Parser& parser = menus.parser;
  switch (data[0] % 6) {
    case 0: parser.LoadImageList("in.lst"); break;
    case 1: parser.LoadSoundList("in.lst"); break;
    case 2: parser.LoadStringList("in.lst"); break;
    case 3: parser.LoadMovieList("in.lst"); break;
    case 4: parser.LoadPopupMenuList("in.lst"); break;
    default: parser.LoadIDList("in.lst"); break;
  }
  menus.Reset();
  return 0;
}
