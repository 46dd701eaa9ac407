#pragma once
// The menus' music: the theme at start-up, chained pieces of a set and section, campaign themes.
// The player itself (class MusicPlayer, MusicPlayer.h) lives beside these entry points.
#include <cstdint>

class CSoundMgr;

// The menu themes, the campaign themes by the player's side's standing, and the built-in pieces.
namespace MenuMusicSound {
constexpr int32_t kMenuThemeA = 500051, kMenuThemeB = 500052;
constexpr int32_t kCampaignWell = 500053, kCampaignEven = 500054, kCampaignBadly = 500055;
}  // namespace MenuMusicSound

// The sound group volume the music takes from the player options.
constexpr int kMusicVolumeGroup = 7;

// Makes gMusicPlayer on the sound manager (none: a player that does nothing) with the 75 built-in
// pieces; nothing when it exists.
void CreateMenuMusicPlayer(CSoundMgr* manager);
// Starts the menu theme (and the pieces that follow it) on the menu sound list; makes the player
// on the installed sound manager when there is none yet.
void PlayMenuMusic();
// The campaign theme for the local player's team's standing (the menu theme without a team).
void PlayCampaignMusic();
// The menus' 1000 ms timer tick: after a theme, starts the play list; after the play list, the
// theme again. Nothing while a piece plays.
void MusicTick();
// Stops the music, closes its channels and deletes the player (the menus' clean-up).
void StopMenuMusic();
// Around a movie: the music pauses and resumes (the resume's result).
void PauseMenuMusic();
int ResumeMenuMusic();
