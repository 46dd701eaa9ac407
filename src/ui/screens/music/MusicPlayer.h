#pragma once
// MusicPlayer: the menus' music. A theme, then a random play list of pieces drawn from two sets of
// five sections, then the theme again. Pieces are WAV files (PCM or IMA ADPCM, also inside the
// menus' ".rsc" resource files) named by the menu sound list; they stream on two channels of the
// sound manager (16-bit stereo, 22,050 Hz, 2 s of buffer) that take turns, and the next piece of the
// play list is chained into the playing stream when it runs out of data, so pieces follow each other
// without a gap.
//
// The stream events reach StreamCallback on the sound manager's stream thread, everything else runs
// on the main thread. Both share the player's fields and the music state below, so every operation
// holds the sound manager's stream lock (CSoundMgr::StreamLock), the one the events run under: one
// lock for both threads, taken in the same order.
//
// Without a sound manager every operation does nothing.
#include <array>
#include <cstdint>
#include <memory>

class C_Hash;
class CSoundMgr;
struct SOUND_RES;
struct StreamEntry;

// The music state the menus share with the player.
struct MenuMusicState {
  enum Mode : int32_t { kNoMusic = 0, kMenuTheme = 1, kCampaignTheme = 2 };
  enum Theme : int32_t { kNoTheme = 0, kThemeStarted = 1, kPlayListRuns = 2 };
  int32_t mode = kNoMusic;
  int32_t themeState = kNoTheme;
  int32_t lastMenuTheme = 0;   // 500051 or 500052, 0 before the first
  bool playList = false;       // the stream events pick the next piece
  bool themeNext = false;      // the play list is done: the stream ends and the theme comes back
  uint32_t endTime = 0;        // tick count when a stream ended, 0 while one plays
};
extern MenuMusicState gMenuMusic;

class MusicPlayer {
 public:
  static constexpr int kSets = 2, kSections = 10, kUsedSections = 5, kQueueSize = 10;
  static constexpr int kMaxPlayListPieces = 48;
  static constexpr uint32_t kPieceBuckets = 10;
  // A chained IMA ADPCM piece reads its compressed data through a buffer of at most this size.
  static constexpr uint32_t kMaxAdpcmReadBuffer = 40960;

  MusicPlayer();
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Keeps the manager (null: nothing plays) and makes the piece table when there is none.
  void SetSoundManager(CSoundMgr* manager);
  // Registers the sound as the next piece of the set (0, 1) and section (0..9); a set or section
  // outside the table, or a key already present, changes nothing.
  void AddPiece(int set, int section, int32_t soundId);
  // Into the first empty slot; nothing when all 10 are used. Stops the play list's own picking.
  void Enqueue(int32_t soundId);
  void ClearQueue();
  // Hundredths of a decibel, on both channels that exist.
  void SetVolume(int32_t volume);
  void OpenChannels();
  void CloseChannels();
  void FadeOutMusic();
  void PauseMusic();
  void ResumeMusic();
  // Starts the first queued sound the menu sound list has, unless the current channel plays.
  void PlayNext();
  void StartPlayList(int set, int section);
  // Queues the play list's next piece (nothing once more than 48 were played).
  void NextPiece();
  // Closes the channels, forgets the pieces and the play list.
  void Stop();

  // The sound manager's event function of both channels.
  static void StreamCallback(StreamEntry* stream, int event);

  // ---- what the player holds (tests, the menus' state display) ----
  int32_t QueuedAt(int slot) const { return slot >= 0 && slot < kQueueSize ? queue_[static_cast<size_t>(slot)] : 0; }
  int16_t CurrentChannel() const { return channel_; }
  int ChannelStream(int channel) const { return channel == 0 || channel == 1 ? streams_[static_cast<size_t>(channel)] : 0; }
  int16_t PiecesPlayed() const { return piecesPlayed_; }
  int32_t CurrentSet() const { return set_; }
  int32_t CurrentSection() const { return section_; }
  int32_t LastPiece() const { return lastPiece_; }
  int32_t PieceCount(int set, int section) const;
  // The sound of the piece, 0 when the table lacks it.
  int32_t PieceSound(int set, int section, int piece) const;
  int32_t Pending() const { return pending_; }
  int32_t Volume() const { return volume_; }

 private:
  static int32_t PieceKey(int set, int section, int piece) { return ((set * 256) + section) * 256 + piece; }
  void PlayPiece(const SOUND_RES& sound);
  void ChainNextPiece(StreamEntry& stream);
  void OnStreamEvent(StreamEntry& stream, int event);
  void ShiftQueue();
  void SwitchChannel();
  int CurrentStream() const { return streams_[static_cast<size_t>(channel_)]; }
  // Queues the piece of the current set and section when the table has it.
  bool EnqueuePiece(int piece);

  int16_t channel_ = 0;
  int16_t piecesToPlay_ = 0;      // in the current section
  int16_t piecesPlayed_ = 0;      // since the play list started
  int32_t set_ = 0;
  int32_t section_ = 0;
  int32_t lastPiece_ = 0;
  int32_t sectionsPlayed_ = 0;    // in the current set
  int32_t sectionPieces_ = 0;     // pieces played in the current section
  std::array<std::array<int32_t, kSections>, kSets> counts_{};
  std::unique_ptr<C_Hash> pieces_;
  int32_t volume_ = 0;
  std::array<int, 2> streams_{};
  int32_t pending_ = 0;           // 0 none, 2 pause after the fade-out, 3 stop after it
  std::array<int32_t, kQueueSize> queue_{};
  CSoundMgr* manager_ = nullptr;
};

// The menus' player: made by the menus' start-up, deleted by their clean-up; null otherwise.
extern MusicPlayer* gMusicPlayer;
