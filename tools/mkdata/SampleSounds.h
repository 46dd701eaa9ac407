#pragma once
#include <string>

class Installation;

// The bytes of the sample's sound-effects table (the built-in one).
std::string SampleSfxTable();

// sounds\: effects made in code and the radio voices; the sound-effects table in the objects
// folder; Campaign\Save\voicerange.dat.
void WriteSampleSounds(const Installation& data);
