/*
 * Holds movie files by ID, filled from script keywords through ApplyKeyword, and plays one on
 * request. Play looks the ID up, asks the registered target function for a surface and passes the
 * player the rectangle last given to SetDestination. The target function is static and so shared
 * by all lists, while movies and rectangle belong to one list.
 */
#include "ui/toolkit/C_MovieList.h"

#include <array>

#include "app/Movie.h"
#include "ui/resources/Keywords.h"
#include "ui/toolkit/C_Handler.h"

C_MovieList* gMovieList = nullptr;
C_MovieList::TargetFunction C_MovieList::target_ = nullptr;

namespace {
constexpr std::array<const char*, 3> kKeywords = {"[NOTHING]", "[MOVIE]", "[SUBTITLE]"};
}  // namespace

bool C_MovieList::AddMovie(int32_t id, const char* file) {
  if (file == nullptr || *file == 0 || Find(id) != nullptr) return false;
  movies_.push_back(Movie{id, file, {}});
  return true;
}

bool C_MovieList::SetSubtitle(int32_t id, const char* file) {
  for (Movie& movie : movies_) {
    if (movie.id == id) {
      movie.subtitle = file != nullptr ? file : "";
      return true;
    }
  }
  return false;
}

const C_MovieList::Movie* C_MovieList::Find(int32_t id) const {
  for (const Movie& movie : movies_) {
    if (movie.id == id) return &movie;
  }
  return nullptr;
}

int C_MovieList::Play(int32_t id) {
  const Movie* movie = Find(id);
  if (movie == nullptr) return 0;
  MovieTarget target;
  const bool locked = target_ != nullptr && target_(target);
  const platform::WindowHandle window = gMainHandler != nullptr ? gMainHandler->GetAppWindow() : nullptr;
  PlayMovie(movie->file.c_str(), destination_.left, destination_.top, destination_.Width(), destination_.Height(),
            locked ? &target : nullptr, window);
  return 1;
}

int16_t C_MovieList::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_MovieList::ApplyKeyword(int16_t index, const int32_t* v, const char* text, C_Handler*) {
  if (v == nullptr) return;
  // The indices are positions in kKeywords. A [SUBTITLE] read before the [MOVIE] of its ID finds
  // no entry and is dropped, so the movie line has to come first.
  if (index == 1) AddMovie(v[0], text);
  if (index == 2) SetSubtitle(v[0], text);
}
