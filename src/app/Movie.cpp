#include "app/Movie.h"

#include "app/NotBuiltYet.h"

void PlayMovie(const std::string&, platform::WindowHandle) { NotBuiltYet("PlayMovie"); }
void MovieSetSurface(platform::video::Display*) { NotBuiltYet("MovieSetSurface"); }
void MovieReleaseSurface() { NotBuiltYet("MovieReleaseSurface"); }
