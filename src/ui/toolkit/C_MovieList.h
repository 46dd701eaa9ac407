#pragma once
// The menus' movies: movie files by ID, named in movie scripts by
//   [MOVIE] ID; file          [SUBTITLE] ID; file
// Play shows a movie modally into the list's destination rectangle (the screen playing it sets
// that to its movie window's client area first). The subtitle name stays with the movie; the
// player is not given it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Rect.h"

class C_Handler;
struct MovieTarget;

class C_MovieList {
 public:
  struct Movie {
    int32_t id = 0;
    std::string file;
    std::string subtitle;
  };
  // Locks the surface the menus' movies show on (the handler's front surface); false when there
  // is none. Registered by the program's shell; without one the movie is decoded unseen.
  using TargetFunction = bool (*)(MovieTarget& target);

  void Setup() {}
  void Cleanup() { movies_.clear(); }

  // False for a missing name or an ID in use.
  bool AddMovie(int32_t id, const char* file);
  // False when no movie has the ID.
  bool SetSubtitle(int32_t id, const char* file);
  const Movie* Find(int32_t id) const;
  void SetDestination(const platform::Rect& rect) { destination_ = rect; }
  const platform::Rect& GetDestination() const { return destination_; }
  // 1 when the movie was found and played, 0 without one of the ID.
  int Play(int32_t id);
  static void SetTargetFunction(TargetFunction function) { target_ = function; }

  static int16_t FindKeyword(const char* text);
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler);

 private:
  std::vector<Movie> movies_;
  platform::Rect destination_{};
  static TargetFunction target_;
};

// The menus' movie list, made by the menu start-up; null while there is none.
extern C_MovieList* gMovieList;
