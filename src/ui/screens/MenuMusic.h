#pragma once
// The menus' music: the theme at start-up, chained pieces of a set and section, campaign themes.
// The player itself (class MusicPlayer) lives beside these entry points.

// Starts the menu theme (and the pieces that follow it) on the menu sound list.
void PlayMenuMusic();
// The menus' 1000 ms timer tick: plays what the music player queued or chained.
void MusicTick();
// Stops the music and closes its channels (the menus' clean-up).
void StopMenuMusic();
// Around a movie: the music pauses and resumes (the resume's result).
void PauseMenuMusic();
int ResumeMenuMusic();
