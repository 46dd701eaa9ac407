#pragma once
class Installation;

// The pilot's and the default player options, rules and display options, and atc.ini, each
// written by its record's own encoder with the defaults.
void WriteSampleOptions(const Installation& data);

// The intro movie "movies\Common\intro.avi": one second of a small test picture made by the
// ffmpeg program; throws when ffmpeg fails.
void WriteSampleMovie(const Installation& data);
