/*
 * Decides what the menus play and when, while MusicPlayer does the playing. A theme is queued and
 * started, and once it has ended the timer tick starts a play list; when that has ended too, the
 * tick returns to a theme of the same mode. The two sides meet in gMenuMusic, whose endTime is 0
 * while something plays and is set by the player when a stream ends. The player is made on first
 * use and deleted by StopMenuMusic, and the stream lock guards both.
 */
#include "ui/screens/music/MenuMusic.h"

#include "app/NamedCriticalSection.h"
#include "app/PlayerOptions.h"
#include "campaign/teams/Team.h"
#include "platform/Rand.h"
#include "sound/SoundMgr.h"
#include "ui/resources/C_SoundList.h"
#include "ui/screens/music/MusicPlayer.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

// The built-in pieces: set, section, first and last sound ID (600072 and 600073 are not used).
struct PieceRange {
  int set, section;
  int32_t first, last;
};
constexpr PieceRange kPieces[] = {
    {0, 0, 600001, 600006}, {0, 1, 600007, 600012}, {0, 2, 600013, 600018}, {0, 3, 600019, 600024},
    {0, 4, 600025, 600030}, {1, 0, 600031, 600046}, {1, 1, 600047, 600052}, {1, 2, 600053, 600065},
    {1, 3, 600066, 600071}, {1, 4, 600074, 600077},
};

int32_t MusicVolume() { return gPlayerOptions.GroupVolume[kMusicVolumeGroup]; }

// The running mission-result value of the local player's team; false when the team has no object.
bool PlayerTeamStanding(float& standing) {
  const VortanSessionEntity* local = LocalSession();
  const int team = local != nullptr ? local->GetTeam() : -1;
  // A team number outside TeamInfo, such as the -1 for no session, is turned away before it is
  // used as an index.
  if (team < 0 || team >= static_cast<int>(TeamInfo.size()) || TeamInfo[static_cast<size_t>(team)] == nullptr) return false;
  standing = TeamInfo[static_cast<size_t>(team)]->Data().playerRating;
  return true;
}

}  // namespace

void CreateMenuMusicPlayer(CSoundMgr* manager) {
  // Callers such as PlayMenuMusic already hold this lock, so it has to be one that the same thread
  // can take again.
  NamedLockGuard guard(CSoundMgr::StreamLock());
  if (gMusicPlayer != nullptr) return;
  gMusicPlayer = new MusicPlayer();
  gMusicPlayer->SetSoundManager(manager);
  // An installation plays the pieces its sound list holds: a smaller one than the full set (the
  // sample's one piece per set and section) chains only those, rather than asking for missing ones.
  for (const PieceRange& range : kPieces) {
    for (int32_t sound = range.first; sound <= range.last; ++sound) {
      // AddPiece numbers the pieces in the order they come, so a skipped sound leaves no gap.
      // Without a sound list nothing can be checked and every piece is added.
      if (gSoundList == nullptr || gSoundList->GetSound(sound) != nullptr) gMusicPlayer->AddPiece(range.set, range.section, sound);
    }
  }
}

void PlayMenuMusic() {
  NamedLockGuard guard(CSoundMgr::StreamLock());
  if (gMusicPlayer == nullptr) CreateMenuMusicPlayer(gSoundMgr);
  gMenuMusic.mode = MenuMusicState::kMenuTheme;
  gMenuMusic.themeState = MenuMusicState::kThemeStarted;
  using namespace MenuMusicSound;
  int32_t theme;
  // The two themes take turns. The coin toss decides only while neither has been played;
  // lastMenuTheme outlives the player, so the turn is kept across StopMenuMusic.
  if (gMenuMusic.lastMenuTheme == kMenuThemeA) {
    theme = kMenuThemeB;
  } else if (gMenuMusic.lastMenuTheme == kMenuThemeB) {
    theme = kMenuThemeA;
  } else {
    theme = (platform::Rand() & 1) != 0 ? kMenuThemeB : kMenuThemeA;
  }
  gMusicPlayer->Enqueue(theme);
  gMenuMusic.lastMenuTheme = theme;
  // PlayNext may open the channels, which start at the player's stored volume, so that is set
  // beforehand.
  gMusicPlayer->SetVolume(MusicVolume());
  gMusicPlayer->PlayNext();
  gMusicPlayer->SetVolume(MusicVolume());
}

void PlayCampaignMusic() {
  float standing = 0.0f;
  if (!PlayerTeamStanding(standing)) {
    // This also sets the mode to the menu theme, so later ticks stay with it until
    // PlayCampaignMusic is called again.
    PlayMenuMusic();
    return;
  }
  NamedLockGuard guard(CSoundMgr::StreamLock());
  if (gMusicPlayer == nullptr) CreateMenuMusicPlayer(gSoundMgr);
  gMenuMusic.mode = MenuMusicState::kCampaignTheme;
  gMenuMusic.themeState = MenuMusicState::kThemeStarted;
  using namespace MenuMusicSound;
  // The limits belong to the better side: exactly -5 is still even, and exactly 5 already counts
  // as going well.
  gMusicPlayer->Enqueue(standing < -5.0f ? kCampaignBadly : standing < 5.0f ? kCampaignEven : kCampaignWell);
  gMusicPlayer->PlayNext();
  gMusicPlayer->SetVolume(MusicVolume());
}

void MusicTick() {
  NamedLockGuard guard(CSoundMgr::StreamLock());
  if (gMusicPlayer == nullptr || gMenuMusic.endTime == 0) return;
  if (gMenuMusic.themeState == MenuMusicState::kThemeStarted) {
    // Picks set 0 or 1 and begins in section 0. If that section is empty nothing starts, endTime
    // stays set and the next tick goes back to a theme.
    gMusicPlayer->StartPlayList(platform::Rand() & 1, 0);
    gMenuMusic.themeState = MenuMusicState::kPlayListRuns;
  } else if (gMenuMusic.mode == MenuMusicState::kCampaignTheme) {
    PlayCampaignMusic();
  } else {
    PlayMenuMusic();
  }
}

void StopMenuMusic() {
  NamedLockGuard guard(CSoundMgr::StreamLock());
  if (gMusicPlayer == nullptr) return;
  // The channels are closed while the player still exists; stream events that come later find
  // gMusicPlayer null and are ignored.
  gMusicPlayer->Stop();
  delete gMusicPlayer;
  gMusicPlayer = nullptr;
  gMenuMusic.playList = gMenuMusic.themeNext = false;
  gMenuMusic.endTime = 0;
}
