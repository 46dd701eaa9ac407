#include "ui/toolkit/C_MovieList.h"

#include <array>

#include "app/NotBuiltYet.h"
#include "ui/toolkit/Keywords.h"

C_MovieList* gMovieList = nullptr;

namespace {
constexpr std::array<const char*, 3> kKeywords = {"[NOTHING]", "[MOVIE]", "[SUBTITLE]"};
}  // namespace

int16_t C_MovieList::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_MovieList::ApplyKeyword(int16_t index, const int32_t*, const char*, C_Handler*) {
  if (index == 1) NotBuiltYet("C_MovieList::AddMovie");
  if (index == 2) NotBuiltYet("C_MovieList::SetSubtitle");
}
