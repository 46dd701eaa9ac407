#pragma once
// The menus' sample music (sounds\music.snd, named by the menu sound list sounds.lst): the menu
// themes 500051 (PCM) and 500052 (IMA ADPCM), the campaign themes 500053 to 500055, and one piece
// in each set and section of the play list (the first sound ID of each), set 0 in PCM and set 1
// in IMA ADPCM, all 16-bit stereo at 22,050 Hz, the format of the music's channels.
class Installation;

void WriteSampleMenuMusic(const Installation& data);
