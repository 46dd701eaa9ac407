#pragma once
// The voice filter turns a radio message of the game (a message number 0..367 and up to ten 16-bit
// parameters: callsigns, headings, ranges, altitudes, a location) into a spoken Conversation: it
// looks up the message's template of words, replaces each parameter by the phrase that speaks its
// value, maps every word to the recorded fragment of the chosen voice, and puts a microphone click
// before and after. Its data are "commFile.bin", "evalFile.bin" and "fragFile.bin"
// (VoiceFilterFiles.h). One filter exists while voices are on; it owns the voice manager.
//
// Parameter kinds (integer division truncates toward zero; [x] rounds to the nearest, ties to even):
//   -31, -44  range: x = n x 0.5398847; [x/50 + 22.5] from 400, [x/20 + 10.5] from 60,
//             [x/10 + 7.5] from 40, [x/5 + 3.5] from 5, else [x - 0.5]; negative -1; at most 34
//   -8        thousands: t = n/1000; t - 1 below 41, n/5000 + 31 below 51, else n/10000 + 36;
//             negative -1; at most 45
//   -68       wide thousands: t = n/1000; above 60 n/5000 + 36; above 40 2(n/5000) + 24; else t;
//             at most 54; below 1 -1
//   -12, -63  heading: ((n + 360 when n < 0) + 2)/5, 0..71
//   -95       (n - 95)/10, 0..36          -96, -97  (n - 110)/10, 0..35
//   -26       n - 1                       others    n
// A raw value of -1 or a key of -1 or 32766 is not spoken (the conversation is one fragment
// shorter); key 32767 asks for a random key of the table.
#include <cstdint>
#include <vector>

#include "sound/Conversation.h"
#include "sound/VoiceFilterFiles.h"
#include "vu/base/VuTime.h"

class VoiceFilter {
 public:
  static constexpr int kNotSpoken = -1;
  static constexpr int kParameters = 10;

  // Seeds the random generator with the time.
  VoiceFilter();
  // Deletes the voice manager first, then unmaps the files.
  ~VoiceFilter();
  VoiceFilter(const VoiceFilter&) = delete;
  VoiceFilter& operator=(const VoiceFilter&) = delete;

  // Maps the three files from the sound folders; a file that cannot be mapped ends the program.
  void OpenFiles();
  // Opens the three files from the given paths; false when one cannot be mapped (for tests and
  // tools that must not end the program).
  bool OpenFilesFrom(const std::string& comm, const std::string& eval, const std::string& frag);
  void CreateVoiceManager();
  void DeleteVoiceManager();

  // The radio chatter message's entry: queues the conversation on the voice manager. `raw` 1 takes
  // the parameters as entry indices of the eval tables (the set-up screen's test messages).
  void PlayRadioMessage(int voice, int message, const int16_t* parameters, VU_TIME time, int audience, int channel,
                        VU_ID from, int raw, VU_ID to);
  // The conversation PlayRadioMessage would queue (without the checks on the voice manager).
  Conversation BuildConversation(int voice, int message, const int16_t* parameters, VU_TIME time, int audience,
                                 int channel, VU_ID from, int raw, VU_ID to);
  // Rewrites the location parameters as bearing and range from the bullseye or the player, and may
  // choose the message's bullseye variant; 1 when the location is within proximity range.
  int EvaluatePosition(int* message, int16_t* parameters);
  int GetRecipientKind(int message) const;
  // Random entry indices for the message's parameters (the test messages).
  void RandomParameters(int message, int16_t* parameters) const;

  int VoiceCount() const { return voiceCount_; }
  int MessageCount() const { return comm_.Count(); }
  int FragmentFor(int voice, int group) const;
  int LookupEval(int table, int key) const;
  int EvalByIndex(int table, int index) const;
  static int ConvertParameter(int word, int raw);

 private:
  VoiceIndexFile comm_, eval_, frag_;
  int voiceCount_ = 0;
};

// The filter while voices are on, or null.
extern VoiceFilter* gVoiceFilter;

// A random message on the channel, spoken by a random voice (the sound set-up screen's test).
void PlayTestRadioMessage(int channel);
