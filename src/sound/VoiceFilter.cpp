/*
 * Builds spoken radio messages out of recorded fragments and queues them on the voice manager.
 * PlayRadioMessage checks that the message may be spoken; BuildConversation then reads the
 * template from comm_, turns its negative words into groups through eval_, and asks FragmentFor
 * for the voice's recording in frag_. The files must be open before that, since voiceCount_ comes
 * from the click table of frag_. Group 0 holds the clicks and is also what a failed eval lookup
 * answers. The shared gVoiceManager is created and deleted here, and may be null in between.
 */
#include "sound/VoiceFilter.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "platform/Rand.h"
#include "platform/files/FileSystem.h"
#include "sound/SoundGameHooks.h"
#include "sound/VoiceManager.h"

VoiceFilter* gVoiceFilter = nullptr;

namespace {

constexpr int kClickGroup = 0;
constexpr int kClickVoices = 12;
// Only the kinds that ConvertParameter leaves unclamped can yield this key or kKeyRandom.
constexpr int kKeyNotSpoken = 32766;
constexpr int kKeyRandom = 32767;

int Rounded(double x) { return static_cast<int>(std::nearbyint(x)); }

int RangeKey(int n) {
  const double x = n * 0.5398847;
  int key;
  if (x >= 400) {
    key = Rounded(x / 50 + 22.5);
  } else if (x >= 60) {
    key = Rounded(x / 20 + 10.5);
  } else if (x >= 40) {
    key = Rounded(x / 10 + 7.5);
  } else if (x >= 5) {
    key = Rounded(x / 5 + 3.5);
  } else {
    key = Rounded(x - 0.5);
  }
  return key < 0 ? -1 : std::min(key, 34);
}

int ThousandsKey(int n) {
  const int t = n / 1000;
  // 20000 gives 20 - 1 = 19, 45000 gives 9 + 31 = 40 and 60000 gives 6 + 36 = 42. Below 1000 the
  // key is -1, so nothing is spoken.
  const int key = t < 41 ? t - 1 : t < 51 ? n / 5000 + 31 : n / 10000 + 36;
  return key < 0 ? -1 : std::min(key, 45);
}

int WideThousandsKey(int n) {
  const int t = n / 1000;
  // 12000 gives 12, 45000 gives 2 * 9 + 24 = 42 and 65000 gives 13 + 36 = 49.
  int key = t > 60 ? n / 5000 + 36 : t > 40 ? 2 * (n / 5000) + 24 : t;
  key = std::min(key, 54);
  return key < 1 ? -1 : key;
}

std::string SoundFile(const std::string& folder, const char* name) { return folder + "\\" + name; }

// The theater's sound folder when the file is there, else the base sound folder.
std::string TheaterOrBase(const char* name) {
  // The path is resolved only for this test; the one returned keeps its unresolved form.
  const std::string theater = SoundFile(gFolders.sound2, name);
  return platform::fs::FileExists(platform::fs::ResolvePath(platform::fs::NativePath(theater)))
             ? theater
             : SoundFile(gFolders.sound1, name);
}

}  // namespace

int VoiceFilter::ConvertParameter(int word, int n) {
  switch (word) {
    case -31:
    case -44:
      return RangeKey(n);
    case -8:
      return ThousandsKey(n);
    case -68:
      return WideThousandsKey(n);
    case -12:
    case -63:
      // A negative heading is turned by a full circle first: -90 becomes 270 and 272 / 5 = 54,
      // while 90 gives 92 / 5 = 18.
      return std::clamp(((n < 0 ? n + 360 : n) + 2) / 5, 0, 71);
    case -95:
      return std::clamp((n - 95) / 10, 0, 36);
    case -96:
    case -97:
      return std::clamp((n - 110) / 10, 0, 35);
    case -26:
      return n - 1;
    default:
      return n;
  }
}

VoiceFilter::VoiceFilter() { platform::Srand(static_cast<uint32_t>(std::time(nullptr))); }

VoiceFilter::~VoiceFilter() {
  DeleteVoiceManager();
  comm_.Close();
  eval_.Close();
  frag_.Close();
}

bool VoiceFilter::OpenFilesFrom(const std::string& comm, const std::string& eval, const std::string& frag) {
  // The chain stops at the first file that fails, so the ones after it are not opened by this
  // call, and voiceCount_ becomes 0.
  const bool opened = comm_.Open(comm, CommRecord::kSize) == 1 && eval_.Open(eval, IndexRecord::kSize) == 1 &&
                      frag_.Open(frag, IndexRecord::kSize) == 1;
  IndexRecord clicks;
  voiceCount_ = opened && frag_.Index(0, clicks) ? std::max<int>(clicks.count, 0) : 0;
  return opened;
}

void VoiceFilter::OpenFiles() {
  if (comm_.Open(TheaterOrBase("commFile.bin"), CommRecord::kSize) != 1) {
    ErrorExit("Can't open commfile.bin", __LINE__, "voiceFilter", kBuildDate);
  }
  if (eval_.Open(TheaterOrBase("evalFile.bin"), IndexRecord::kSize) != 1) {
    ErrorExit("Can't open evalFile.bin", __LINE__, "voiceFilter", kBuildDate);
  }
  // Unlike the other two, this file is taken only from the base folder.
  if (frag_.Open(SoundFile(gFolders.sound1, "fragFile.bin"), IndexRecord::kSize) != 1) {
    ErrorExit("Can't open fragFile.bin", __LINE__, "voiceFilter", kBuildDate);
  }
  IndexRecord clicks;
  // The number of entries in the click table, group 0, is taken as the number of voices.
  voiceCount_ = frag_.Index(0, clicks) ? std::max<int>(clicks.count, 0) : 0;
}

void VoiceFilter::CreateVoiceManager() {
  if (gVoiceManager != nullptr) return;
  auto* manager = new VoiceManager();
  // A manager whose Init fails is deleted without being put in gVoiceManager here.
  if (manager->Init() == 0) {
    delete manager;
    return;
  }
  gVoiceManager = manager;
}

void VoiceFilter::DeleteVoiceManager() {
  VoiceManager* manager = gVoiceManager;
  // Cleared before the delete, so code that looks at it during the destructor finds null and not
  // an object being taken apart.
  gVoiceManager = nullptr;
  delete manager;
}

// Entries pair a voice with a fragment number and must ascend by voice, since the scan gives up at
// the first voice above the one sought. With voices 0, 2 and 5, a search for 3 stops at 5 and
// answers 0.
int VoiceFilter::FragmentFor(int voice, int group) const {
  IndexRecord record;
  if ((gVoiceManager != nullptr && gVoiceManager->Stopping()) || !frag_.Index(group, record)) return 0;
  for (int i = 0; i < record.count; ++i) {
    IndexEntry entry;
    if (!frag_.Entry(record, i, entry) || entry.first > voice) return 0;
    if (entry.first == voice) return static_cast<uint16_t>(entry.second);
  }
  return 0;
}

// Binary search, which needs the table's entries in ascending key order.
int VoiceFilter::LookupEval(int table, int key) const {
  IndexRecord record;
  if (!eval_.Index(table, record) || record.count <= 0) return 0;
  // The random number, 0 to count - 1, is still searched for as a key, so it finds an entry only
  // where the table has that key.
  if (key == kKeyRandom) key = platform::Rand() % record.count;
  int low = 0, high = record.count - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    IndexEntry entry;
    if (!eval_.Entry(record, middle, entry)) return 0;
    if (entry.first == key) return entry.second;
    if (entry.first < key) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return 0;
}

int VoiceFilter::EvalByIndex(int table, int index) const {
  IndexRecord record;
  IndexEntry entry;
  if (!eval_.Index(table, record) || record.count <= 0) return 0;
  // Takes a position, not a key, and clamps it: index 9 in a table of 4 answers entry 3.
  return eval_.Entry(record, std::clamp(index, 0, record.count - 1), entry) ? entry.second : 0;
}

int VoiceFilter::GetRecipientKind(int message) const {
  CommRecord record;
  if (!comm_.Comm(message, record)) return 0;
  return record.recipientKind >= 1 && record.recipientKind <= 3 ? record.recipientKind : 0;
}

// A template of words 5, -26, 9 with first parameter 3 becomes five fragments: click, group 5, the
// group that eval table 26 holds for key 2, group 9, click. A message whose words cannot be read
// becomes the two clicks alone.
Conversation VoiceFilter::BuildConversation(int voice, int message, const int16_t* parameters, VU_TIME time,
                                            int audience, int channel, VU_ID from, int raw, VU_ID to) {
  if (message < 0 || message >= comm_.Count()) message = 0;
  CommRecord record;
  std::vector<int16_t> words;
  if (comm_.Comm(message, record)) comm_.Words(record.templateOffset, record.templateLength, words);
  if (voice < 0) voice = 0;
  if (voice >= voiceCount_) voice = 11;
  Conversation conversation;
  conversation.message = static_cast<int16_t>(message);
  conversation.voice = static_cast<int8_t>(voice);
  conversation.channel = static_cast<int8_t>(channel);
  conversation.audience = audience;
  conversation.from = from;
  conversation.to = to;
  conversation.time = static_cast<int32_t>(time);
  conversation.kind = 1;
  conversation.priority = record.priority;
  conversation.fragments.push_back(static_cast<uint16_t>(FragmentFor(platform::Rand() % kClickVoices, kClickGroup)));
  int next = 0;
  for (const int16_t word : words) {
    if (word >= 0) {
      conversation.fragments.push_back(static_cast<uint16_t>(FragmentFor(voice, word)));
      continue;
    }
    const int value = parameters != nullptr && next < kParameters ? parameters[next] : 0;
    // Counted before the skips below, so a parameter left unspoken still uses up its place and
    // later ones stay matched to their words.
    ++next;
    int group;
    if (raw == 1) {
      if (value == -1) continue;
      group = EvalByIndex(-word, value);
    } else {
      const int key = value == -1 ? kNotSpoken : ConvertParameter(word, value);
      if (key == kNotSpoken || key == kKeyNotSpoken) continue;
      group = LookupEval(-word, key);
    }
    conversation.fragments.push_back(static_cast<uint16_t>(FragmentFor(voice, group)));
  }
  conversation.fragments.push_back(static_cast<uint16_t>(FragmentFor(platform::Rand() % kClickVoices, kClickGroup)));
  conversation.fragmentCount = static_cast<int32_t>(conversation.fragments.size());
  return conversation;
}

void VoiceFilter::PlayRadioMessage(int voice, int message, const int16_t* parameters, VU_TIME time, int audience,
                                   int channel, VU_ID from, int raw, VU_ID to) {
  VoiceManager* manager = gVoiceManager;
  if ((channel != 0 && channel != 1) || manager == nullptr || manager->Stopping()) return;
  SoundPlayerVehicle vehicle;
  if (SoundGame::PlayerVehicle(vehicle) && vehicle.ejectedPilot) return;
  if (manager->ChannelMuted(channel)) return;
  // Runs before the queueing, so the new conversation is not itself among those looked through.
  manager->DropDuplicates(from, to, message);
  manager->QueueConversation(BuildConversation(voice, message, parameters, time, audience, channel, from, raw, to));
  manager->Wake();
}

void VoiceFilter::RandomParameters(int message, int16_t* parameters) const {
  CommRecord record;
  std::vector<int16_t> words;
  if (!comm_.Comm(message, record) || !comm_.Words(record.templateOffset, record.templateLength, words)) return;
  int next = 0;
  for (const int16_t word : words) {
    // Places are filled in the order of the negative words, the order in which BuildConversation
    // takes them.
    if (word >= 0 || next >= kParameters) continue;
    IndexRecord table;
    const int count = eval_.Index(-word, table) ? table.count - 1 : 0;
    parameters[next++] = static_cast<int16_t>(count > 0 ? platform::Rand() % count : 0);
  }
}

void PlayTestRadioMessage(int channel) {
  VoiceFilter* filter = gVoiceFilter;
  if (filter == nullptr || filter->MessageCount() <= 0) return;
  const int message = platform::Rand() % filter->MessageCount();
  // Zeroed because RandomParameters fills only the places the message uses.
  int16_t parameters[VoiceFilter::kParameters] = {};
  filter->RandomParameters(message, parameters);
  // Messages above 286 take voice 12 or 13, the others one of 0..11; BuildConversation falls back
  // to 11 when the files have fewer voices.
  const int voice = message > 286 ? 12 + platform::Rand() % 2 : platform::Rand() % 12;
  filter->PlayRadioMessage(voice, message, parameters, vuxGameTime, 0xff, channel, vuNullId, 1, vuNullId);
  if (gVoiceManager != nullptr) gVoiceManager->Wake();
}
