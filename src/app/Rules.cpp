#include "app/Rules.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/ProfileFile.h"
#include "app/ProgramState.h"
#include "app/StaticInit.h"
#include "platform/DebugOutput.h"
#include "platform/FileSystem.h"

RulesClass gRules[kRuleSetCount] CALIX_STATIC_INIT(kInitRuleSets);
RulesClass gCurrentRules CALIX_STATIC_INIT(kInitCurrentRules);

namespace {

constexpr size_t kRulesFileSize = kRuleSetCount * RulesClass::kRecordSize;

std::atomic<int (*)()> gSessionCount{nullptr};

int CopyLimited(char* field, size_t size, const char* text) {
  if (text == nullptr || std::strlen(text) >= size) return 0;
  std::memset(field, 0, size);
  std::memcpy(field, text, std::strlen(text));
  return 1;
}

// Minutes or seconds of atc.ini in milliseconds; a count whose milliseconds a field cannot hold
// gives the field's limit.
std::string PilotFile(const char* pilot, const char* extension) {
  return gFolders.data + "\\config\\" + platform::fs::SafeFileNameComponent(pilot != nullptr ? pilot : "") + extension;
}

}  // namespace

RulesClass::RulesClass() { SetDefaults(); }

void RulesClass::SetDefaults() {
  platform::SetFieldDefaults(*this);
  CopyLimited(Theater, kTheaterSize, gGlobalSettings.curTheater);
  TimeCompressionStopPoint = g_fMPTimeCompressionStopPoint;
  MaxTimeAcceleration = g_nMaxSimTimeAcceleration;
  StartRestricted = g_bMPStartRestricted ? 1 : 0;
  StartTime = g_nMPStartTime;
  ServerMode = gServerMode;
  GameSwitch = gGameSwitch ? 1 : 0;
  ReadAtcTimes();
}

void RulesClass::ReadAtcTimes() {
  const std::string path = gFolders.campaignSave + "\\atc.ini";
  // Minutes and seconds whose milliseconds fit the fields.
  const auto read = [&path](const char* key, int fallback, int32_t unit) {
    return ReadProfileInt(path, "ATC", key, fallback, 0, INT32_MAX / unit) * unit;
  };
  BumpTimer = read("PlayerBumpTime", 10, 60000);
  AiPullTime = read("AIPullTime", 20, 60000);
  AiPatience = read("AIPatience", 120, 1000);
  AtcPatience = read("ATCPatience", 180, 1000);
}

void RulesClass::CopyFrom(const RulesClass* other) {
  if (other != nullptr && other != this) *this = *other;
}

int RulesClass::SetPassword(const char* text) { return CopyLimited(Password, kPasswordSize, text); }

int RulesClass::SetTheater(const char* text) { return CopyLimited(Theater, kTheaterSize, text); }

int RulesClass::GetTheater(char* buffer) const {
  std::memcpy(buffer, Theater, kTheaterSize);
  buffer[kTheaterSize - 1] = '\0';
  return 1;
}

void RulesClass::Encode(uint8_t* bytes) const {
  platform::ByteWriter out(bytes, kRecordSize);
  platform::EncodeFields(*this, out);
}

void RulesClass::Decode(const uint8_t* bytes) { platform::DecodeFields(*this, bytes, kRecordSize); }

bool RulesClass::operator==(const RulesClass& other) const {
  uint8_t mine[kRecordSize], theirs[kRecordSize];
  Encode(mine);
  other.Encode(theirs);
  return std::memcmp(mine, theirs, kRecordSize) == 0;
}

int LoadRules(const char* pilot) {
  std::string path = PilotFile(pilot, ".rul");
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  if (!platform::fs::ReadFileStart(path, kRulesFileSize + 1, bytes, size)) {
    platform::DebugOutputF("Couldn't open %s rules file\n", pilot);
    path = gFolders.data + "\\Config\\default.rul";
    if (!platform::fs::ReadFileStart(path, kRulesFileSize + 1, bytes, size)) {
      platform::DebugOutput("Couldn't open default rules\n");
      return 0;
    }
  }
  if (size != kRulesFileSize) {
    platform::DebugOutputF("%s's rules are in old file format\n", pilot);
    return 0;
  }
  if (bytes.size() != kRulesFileSize) {
    platform::DebugOutputF("Failed to read %s's rules file\n", pilot);
    return 0;
  }
  RulesClass loaded[kRuleSetCount];
  for (int i = 0; i < kRuleSetCount; ++i) {
    loaded[i].Decode(bytes.data() + i * RulesClass::kRecordSize);
    loaded[i].ReadAtcTimes();
  }
  for (int i = 0; i < kRuleSetCount; ++i) gRules[i] = loaded[i];
  return 1;
}

int SaveRules(const char* pilot) {
  uint8_t bytes[kRulesFileSize];
  for (int i = 0; i < kRuleSetCount; ++i) gRules[i].Encode(bytes + i * RulesClass::kRecordSize);
  if (!platform::fs::ReplaceFile(PilotFile(pilot, ".rul"), bytes, sizeof bytes, true)) {
    platform::DebugOutput("Couldn't save rules");
    return 0;
  }
  return 1;
}

void SetPlayerGameSessionCount(int (*count)()) { gSessionCount.store(count); }

int FreePlayerSlots() {
  int (*count)() = gSessionCount.load();
  const int sessions = count != nullptr ? count() : -1;
  if (sessions < 0) return 0;
  return gCurrentRules.MaxPlayers - sessions;
}
