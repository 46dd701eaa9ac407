// The sample theater's sounds: effects made in code (tones, noise, clicks), the sound-effects
// table, and the radio voices of radio.txt with the words the build spoke.
#include "SampleSounds.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Installation.h"
#include "SampleTheater.h"
#include "sound/SfxTable.h"
#include "sound/SpeexFragmentEncoder.h"
#include "sound/TalkFile.h"
#include "sound/VoiceFilterFiles.h"
#include "sound/WaveFile.h"

extern const std::string kSampleRadioList;

namespace {

constexpr int kEffectRate = 22050;
constexpr int kSpeechRate = 8000;
// The fixed length of the message table; a template's stride stops here.
constexpr int kMessages = 368;
constexpr int kVoices = 14;
// Voices 0 to 11 take the pilots' recordings, 12 and 13 the controllers'.
constexpr int kPilotVoices = 12;

// A fixed noise source, so the files come out the same every time.
class Noise {
 public:
  int Next() {
    state_ = state_ * 1103515245u + 12345u;
    // Uses bits 16 to 30, because the low bits of such a generator repeat after short periods. The
    // result lies between -16384 and 16383.
    return static_cast<int>((state_ >> 16) & 0x7fff) - 16384;
  }

 private:
  uint32_t state_ = 12345;
};

// Calls `wave` once per sample in rising order, which the noise makers rely on because they carry
// filter state from call to call. The length is cut to whole samples (0.03 s at 22050 gives 661),
// and values beyond 16 bits are clipped, not wrapped.
std::vector<int16_t> Generate(double seconds, int rate, const std::function<double(double, int)>& wave) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double value = wave(static_cast<double>(i) / rate, static_cast<int>(i));
    samples[i] = static_cast<int16_t>(std::lround(std::fmax(-32767.0, std::fmin(32767.0, value))));
  }
  return samples;
}

double Sine(double hz, double t) { return std::sin(2.0 * std::numbers::pi * hz * t); }

std::vector<int16_t> Tone(double hz, double seconds) {
  return Generate(seconds, kEffectRate, [hz](double t, int) { return 7000.0 * Sine(hz, t); });
}

// Changes pitch every eighth of a second, `low` first. A `high` of 0 makes that half silent, since
// the sine of 0 is 0, which turns the sound into a beep with pauses.
std::vector<int16_t> TwoTone(double low, double high, double seconds) {
  return Generate(seconds, kEffectRate,
                  [=](double t, int) { return 7000.0 * Sine(std::fmod(t, 0.25) < 0.125 ? low : high, t); });
}

std::vector<int16_t> Rumble(double hz, double noiseShare, double seconds) {
  Noise noise;
  double smooth = 0.0;
  return Generate(seconds, kEffectRate, [&, hz, noiseShare](double t, int) {
    // A one-step low-pass: each sample moves a tenth of the way to the new noise value, which
    // leaves mostly the low part. `noise` and `smooth` are captured by reference; that holds
    // because Generate finishes calling the lambda before it returns.
    smooth += (noise.Next() - smooth) * 0.1;
    return 6000.0 * (1.0 - noiseShare) * (Sine(hz, t) + 0.5 * Sine(2 * hz, t)) / 1.5 + noiseShare * smooth * 0.6;
  });
}

// A rotor's thump: a low rumble swelling and fading with each blade's pass, `bladeHz` a second.
std::vector<int16_t> Chop(double hz, double bladeHz, double seconds) {
  const std::vector<int16_t> rumble = Rumble(hz, 0.5, seconds);
  std::vector<int16_t> chopped(rumble.size());
  for (size_t i = 0; i < rumble.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    // The fourth power makes short thumps with longer lulls: the factor is 1 at the sine's peak,
    // 0.39 at its zero and 0.35 at its trough. It stays at or below 1, so the product fits 16 bits
    // without clipping.
    const double swell = 0.35 + 0.65 * std::pow(0.5 + 0.5 * Sine(bladeHz, t), 4.0);
    chopped[i] = static_cast<int16_t>(static_cast<double>(rumble[i]) * swell);
  }
  return chopped;
}

// Noise that fades to 1/e of its strength every `decay` seconds: with 0.25 about 2% is left after
// one second. A decay of 1.0e9 is in effect steady noise, used for the sounds that must not die
// away. `decay` must be above 0, and `smoothing` runs from just above 0 (muffled) to 1 (raw
// noise).
std::vector<int16_t> Burst(double seconds, double decay, double smoothing, int rate) {
  Noise noise;
  double smooth = 0.0;
  return Generate(seconds, rate, [&](double t, int) {
    smooth += (noise.Next() - smooth) * smoothing;
    return smooth * 1.5 * std::exp(-t / decay);
  });
}

// Low byte first whatever the host's byte order: -2 (0xFFFE) becomes FE FF.
std::vector<uint8_t> Bytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes;
  for (const int16_t s : samples) {
    bytes.push_back(static_cast<uint8_t>(s));
    bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  return bytes;
}

// The samples must have been made at kEffectRate, because the header states that rate and another
// would shift the pitch. `name` may include a subfolder of sounds.
void WriteEffect(const Installation& data, const std::string& name, const std::vector<int16_t>& samples) {
  data.WriteBytes("sounds\\" + name, EncodeWaveFile(platform::audio::PcmFormat(kEffectRate, 16, 1), Bytes(samples)));
}

void WriteEffects(const Installation& data) {
  WriteEffect(data, "warning.wav", TwoTone(600, 900, 1.0));
  WriteEffect(data, "caution.wav", TwoTone(500, 700, 0.5));
  WriteEffect(data, "altitude.wav", TwoTone(900, 1200, 0.5));
  WriteEffect(data, "bingo.wav", Tone(800, 0.5));
  WriteEffect(data, "pullup.wav", TwoTone(1000, 1400, 0.5));
  WriteEffect(data, "lock.wav", TwoTone(1600, 0, 0.5));
  WriteEffect(data, "growl.wav", Generate(1.0, kEffectRate, [](double t, int) { return 6000.0 * Sine(400 + 30 * Sine(8, t), t); }));
  WriteEffect(data, "wind.wav", Burst(1.0, 1.0e9, 0.05, kEffectRate));
  WriteEffect(data, "f16int.wav", Rumble(60, 0.4, 1.0));
  WriteEffect(data, "f16ext.wav", Rumble(90, 0.7, 1.0));
  // The helicopters' rotor (built-in entry 4): a four-bladed rotor's 20 passes a second, looped.
  WriteEffect(data, "engheli.wav", Chop(55, 20, 1.0));
  WriteEffect(data, "boomg1.wav", Burst(1.0, 0.25, 0.3, kEffectRate));
  // The ground vehicles' engines: tracks, wheels and a ship's diesels.
  WriteEffect(data, "tank.wav", Rumble(45, 0.6, 1.0));
  WriteEffect(data, "truck1.wav", Rumble(70, 0.5, 1.0));
  WriteEffect(data, "ship.wav", Rumble(30, 0.6, 1.0));
  WriteEffect(data, "thunder.wav", Burst(2.0, 0.7, 0.02, kEffectRate));
  WriteEffect(data, "mikeclick.wav", Burst(0.03, 0.008, 0.8, kEffectRate));
  WriteEffect(data, "cockpit\\icp1.wav", Burst(0.02, 0.004, 0.9, kEffectRate));
  WriteEffect(data, "cockpit\\mfd.wav", Burst(0.02, 0.004, 0.6, kEffectRate));
  // The 3D cockpit's sounds by their table numbers: 116 and the head's stop at its side limit (151).
  for (const int n : {116, 151}) WriteEffect(data, BuiltInSfxTable()[n].fileName, Burst(0.03, 0.006, 0.7, kEffectRate));
  // The special effects' sounds: ground and air explosions, shell impacts, the fire loop, the
  // splash and the tumbling wrecks' contacts.
  for (int n = 2; n <= 5; ++n) WriteEffect(data, "boomg" + std::to_string(n) + ".wav", Burst(1.0, 0.2 + 0.03 * n, 0.3, kEffectRate));
  // Each Burst starts its noise from the same seed, so the five files differ only in how long they
  // ring: here the decay goes from 0.34 s to 0.50 s.
  for (int n = 1; n <= 5; ++n) WriteEffect(data, "booma" + std::to_string(n) + ".wav", Burst(1.2, 0.3 + 0.04 * n, 0.25, kEffectRate));
  for (int n = 1; n <= 5; ++n) WriteEffect(data, "impacta" + std::to_string(n) + ".wav", Burst(0.4, 0.08 + 0.02 * n, 0.4, kEffectRate));
  WriteEffect(data, "fireloop.wav", Burst(1.0, 1.0e9, 0.08, kEffectRate));
  WriteEffect(data, "splish.wav", Burst(0.8, 0.3, 0.2, kEffectRate));
  WriteEffect(data, "flaploop.wav", Rumble(40, 0.3, 0.5));
  WriteEffect(data, "tlscrape.wav", Burst(0.5, 0.4, 0.15, kEffectRate));
  WriteEffect(data, "GroundCrunch.wav", Burst(0.3, 0.06, 0.5, kEffectRate));
  // The ejection: the seat's bang, the chute opening, a hit pilot's cry; the airframe's groans
  // over G and over speed; a crashing aircraft's hits.
  WriteEffect(data, "eject.wav", Burst(0.6, 0.15, 0.4, kEffectRate));
  WriteEffect(data, "chute.wav", Burst(0.5, 0.2, 0.05, kEffectRate));
  // The phase is (700 - 300t) * t, so the heard pitch falls twice as fast as the formula suggests:
  // from 700 Hz to 220 Hz at 0.8 s.
  WriteEffect(data, "scream.wav", Generate(0.8, kEffectRate, [](double t, int) { return 5000.0 * Sine(700 - 300 * t, t); }));
  WriteEffect(data, "groan1.wav", Rumble(35, 0.2, 0.8));
  WriteEffect(data, "groan2.wav", Rumble(45, 0.3, 0.8));
  for (int n = 1; n <= 5; ++n) WriteEffect(data, "hit" + std::to_string(n) + ".wav", Burst(0.4, 0.05 + 0.02 * n, 0.5, kEffectRate));
  // The warning receiver's tones: jammer noise (50), lock (59), launch (60), launch from a missile
  // (61) and search (62).
  WriteEffect(data, "jammer.wav", Burst(1.0, 1.0e9, 0.1, kEffectRate));
  WriteEffect(data, "twslock.wav", TwoTone(1000, 0, 0.25));
  WriteEffect(data, "twslnch.wav", TwoTone(1400, 1000, 0.25));
  WriteEffect(data, "twslncir.wav", TwoTone(1400, 1800, 0.25));
  WriteEffect(data, "twssrch.wav", Tone(700, 0.2));
}

// ---- the radio list ----

struct RadioList {
  // Ordered by group, so that WriteRadio can read the highest number from the last entry.
  std::map<int, std::string> words;  // group -> phrase
  std::vector<CommMessage> messages = std::vector<CommMessage>(kMessages);
  // Table number -> its key and group pairs, in the order of the list's lines.
  std::map<int, std::vector<IndexEntry>> evals;
  std::string ranges;
};

// Parses one keyword a line. Blank lines are skipped; an unknown keyword or a line that fails its
// check throws with the line's number, so a typing error stops the run instead of dropping a word.
RadioList ReadRadioList() {
  RadioList list;
  std::istringstream in(kSampleRadioList);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A '#' ends the line wherever it stands, so a phrase cannot contain one.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    const auto fail = [&] { throw std::runtime_error("radio.txt line " + std::to_string(number) + ": " + line); };
    if (keyword == "word") {
      int group = 0;
      std::string phrase;
      // Groups start at 1 because WriteRadio keeps 0 for the click. The phrase is the rest of the
      // line, spaces included; a repeated group replaces the earlier phrase.
      if (!(words >> group) || group < 1 || !std::getline(words >> std::ws, phrase)) fail();
      list.words[group] = phrase;
    } else if (keyword == "template") {
      int first = 0, every = 0, word = 0;
      // A step below 1 would keep the loop below from ever reaching kMessages.
      if (!(words >> first >> every) || every < 1) fail();
      std::vector<int16_t> words16;
      while (words >> word) words16.push_back(static_cast<int16_t>(word));
      // Gives messages first, first + every and so on the same words: 3 and 100 fill 3, 103, 203
      // and 303. A later template replaces an earlier one's words, so general templates belong
      // before special ones.
      for (int m = first; m < kMessages; m += every) list.messages[static_cast<size_t>(m)].words = words16;
    } else if (keyword == "eval") {
      int table = 0, low = 0, high = 0, group = 0;
      if (!(words >> table >> low >> high >> group) || table < 1) fail();
      // Both ends are included, and several lines may add to one table.
      for (int key = low; key <= high; ++key) list.evals[table].emplace_back(key, group);
    } else if (keyword == "range") {
      std::string rest;
      std::getline(words >> std::ws, rest);
      list.ranges += rest + "\n";
    } else {
      fail();
    }
  }
  return list;
}

// ---- the spoken words ----

// What the build spoke, or empty when it had no speech tools.
std::vector<int16_t> Spoken(const std::string& speaker, int group) {
  const std::string folder = CALIX_SPEECH_FOLDER;
  if (folder.empty()) return {};
  std::ifstream in(folder + "/" + speaker + "_" + std::to_string(group) + ".raw", std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<int16_t> samples;
  // Reads headerless 16-bit samples, low byte first, and drops an odd last byte. A file that could
  // not be opened yields no bytes and so an empty result, which Word takes as its cue to hum.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
  }
  return samples;
}

// A stand-in word: a voiced buzz whose pitch tells the group.
std::vector<int16_t> Hummed(int group, bool controller) {
  // Group 10 hums at 180 Hz for a pilot and 270 Hz for a controller.
  const double pitch = (controller ? 200.0 : 110.0) + 7.0 * group;
  return Generate(0.35, kSpeechRate, [pitch](double t, int) {
    // Starts and ends at zero so that joined words do not click; its 0.35 must match the length
    // passed to Generate. The 1.9 below is the sum of the three harmonics' weights and keeps the
    // peak within 6000.
    const double envelope = std::sin(std::numbers::pi * t / 0.35);
    return 6000.0 * envelope * (Sine(pitch, t) + 0.6 * Sine(2 * pitch, t) + 0.3 * Sine(3 * pitch, t)) / 1.9;
  });
}

std::vector<int16_t> Word(int group, bool controller) {
  std::vector<int16_t> samples = Spoken(controller ? "controller" : "pilot", group);
  return samples.empty() ? Hummed(group, controller) : samples;
}

void WriteRadio(const Installation& data) {
  const RadioList list = ReadRadioList();
  // Fragment 0 is the click; group g is fragment 2g - 1 for the pilots and 2g for the controllers.
  std::vector<std::vector<uint8_t>> fragments{EncodeSpeexFragment(Burst(0.04, 0.01, 0.7, kSpeechRate))};
  const int groups = list.words.empty() ? 1 : list.words.rbegin()->first + 1;
  std::vector<std::vector<IndexEntry>> fragmentGroups(static_cast<size_t>(groups));
  for (int voice = 0; voice < kVoices; ++voice) fragmentGroups[0].emplace_back(voice, 0);
  for (int group = 1; group < groups; ++group) {
    // An unused group number still takes two empty fragments, or later ones would slip out of
    // place. With words 1 and 3 only, fragments 3 and 4 are empty and group 3 keeps 5 and 6.
    if (list.words.count(group) == 0) {
      fragments.emplace_back();
      fragments.emplace_back();
    } else {
      fragments.push_back(EncodeSpeexFragment(Word(group, false)));
      fragments.push_back(EncodeSpeexFragment(Word(group, true)));
    }
    for (int voice = 0; voice < kVoices; ++voice) {
      fragmentGroups[static_cast<size_t>(group)].emplace_back(voice, voice < kPilotVoices ? 2 * group - 1 : 2 * group);
    }
  }
  int tables = 1;
  for (const auto& message : list.messages) {
    // A negative word -t calls for table t, so -3 needs four tables, 0 to 3. Words of 0 and above
    // leave the count alone.
    for (const int16_t word : message.words) tables = std::max(tables, -word + 1);
  }
  std::vector<std::vector<IndexEntry>> evals(static_cast<size_t>(tables));
  for (const auto& [table, entries] : list.evals) {
    // Tables numbered above the highest one a message calls for are left out; those called for but
    // not listed stay empty.
    if (table < tables) evals[static_cast<size_t>(table)] = entries;
  }
  data.WriteBytes("sounds\\vortan.tlk", EncodeTalkFile(kTalkCodecSpeex, fragments));
  data.WriteBytes("sounds\\commFile.bin", EncodeCommFile(list.messages));
  data.WriteBytes("sounds\\evalFile.bin", EncodeIndexFile(evals));
  data.WriteBytes("sounds\\fragFile.bin", EncodeIndexFile(fragmentGroups));
  data.WriteText("Campaign\\Save\\voicerange.dat", "# Sample voice ranges: voice, role, country (1 to 8) or any.\n" + list.ranges);
}

}  // namespace

std::string SampleSfxTable() {
  const std::vector<uint8_t> bytes = EncodeSfxTable(BuiltInSfxTable(), kBuiltInSfxCount);
  // Copies by range, so a zero byte in the table would not cut the string short.
  return {bytes.begin(), bytes.end()};
}

// The radio comes last: a malformed list throws before any radio file is written, but the effects
// and the table are already in place by then.
void WriteSampleSounds(const Installation& data) {
  WriteEffects(data);
  data.WriteText(std::string(kSampleObjectFolder) + "\\zksndtbl.sfx", SampleSfxTable());
  WriteRadio(data);
}
