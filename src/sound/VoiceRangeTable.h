#pragma once
// Which recorded voices may speak for which role and country, so that a flight, a controller or a
// tower gets a fitting voice. One mask per voice:
//   "pilot" 0x1  "atc" 0x2  "fac" 0x4  "awacs" 0x8  "all" 0xf
//   "1" .. "8"  0x10 .. 0x800 (country 0..7: 0x10 shifted left by the country)   "any" 0xff0
// Without the file, voices 0..11 are pilots and AWACS of every country (0xff9) and 12 and 13 air
// traffic controllers of every country (0xff2), as far as the voice count reaches.
//
// "voicerange.dat", a campaign data file, is text: lines that begin with a line end, "#" or ";"
// are skipped; every other line is "<voice> <keyword> <keyword>" and adds both keywords' bits to
// that voice (keywords without regard to case; a voice outside the count, a missing field or an
// unknown keyword adds nothing, and each such line is named to the player with its fault; a file
// that gives no voice a role is named too). Lines are read whole, their first 1023 characters:
//   # voice role country
//   3 pilot 2
#include <cstdint>
#include <cstdio>
#include <vector>

class VoiceRangeTable {
 public:
  // Every mask 0 but the built-in ones, for the voice count of the fragment file.
  void SetSize(int voices);
  // Reads "voicerange.dat" (the masks are cleared first when it opens).
  void Load();
  // Reads the text from an open stream; the same rules, faults named with the file name.
  void LoadFrom(std::FILE* file, const char* fileName = "voicerange.dat");
  // A voice whose mask holds every wanted bit (and the country's bit unless the country is -1),
  // each such voice with the same chance; 0 when none.
  int PickVoice(int32_t wanted, int country) const;
  int Count() const { return static_cast<int>(masks_.size()); }
  int32_t Mask(int voice) const { return voice >= 0 && voice < Count() ? masks_[static_cast<size_t>(voice)] : 0; }

 private:
  std::vector<int32_t> masks_;
};

extern VoiceRangeTable gVoiceRangeTable;
