#pragma once
// The menus' movies: movie files by ID, named in movie scripts by
//   [MOVIE] ID; file          [SUBTITLE] ID; file
// The list itself (its entries and playing them) comes with the animated controls; the parser
// hands it the movie scripts here.
#include <cstdint>

class C_Handler;

class C_MovieList {
 public:
  void Setup() {}
  void Cleanup() {}

  static int16_t FindKeyword(const char* text);
  void ApplyKeyword(int16_t index, const int32_t* values, const char* text, C_Handler* handler);
};

// The menus' movie list, made by the menu start-up; null while there is none.
extern C_MovieList* gMovieList;
