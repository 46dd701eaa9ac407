/*
 * Holds the player's campaign results in memory and mirrors them in a scrambled file. Constructing
 * the list reads the file, drops deleted and all-zero records, and upgrades a file without the
 * marker on the spot. After that Find answers from memory, while Save changes the list first and
 * then rewrites the file through Write, so a failed write leaves the change in memory for the next
 * one.
 */
#include "vortlib/connection/PilotRecords.h"

#include <algorithm>

#include "app/FileScrambler.h"
#include "app/log/LogFile.h"
#include "platform/ByteFields.h"
#include "platform/files/FileSystem.h"

namespace {

// The older scale's rating (0..4) as a percentage.
int8_t ConvertedRating(int8_t rating) {
  // The half step takes the middle of the older band: 0 becomes 12 and 3 becomes 87 (fractions
  // cut), while 4 would give 112.5 and is held at 100.
  const double percent = (static_cast<double>(rating) + 0.5) * 25.0;
  return static_cast<int8_t>(std::clamp(percent, 0.0, 100.0));
}

}  // namespace

PilotRecord::Values PilotRecord::Results() const {
  Values values;
  std::copy(std::begin(tally), std::end(tally), values.tally);
  values.missions = missions;
  values.rating = rating;
  return values;
}

void PilotRecord::SetResults(const Values& values) {
  std::copy(std::begin(values.tally), std::end(values.tally), tally);
  missions = values.missions;
  rating = values.rating;
}

PilotRecord PilotRecord::Marker() {
  // The deleted mark stays 0, otherwise Read would skip the marker and convert the ratings again.
  PilotRecord marker;
  marker.key1 = marker.key2 = marker.key3 = -1;
  std::fill(std::begin(marker.tally), std::end(marker.tally), int16_t{-1});
  marker.missions = -1;
  marker.rating = -1;
  return marker;
}

bool PilotRecord::IsMarker() const {
  const PilotRecord marker = Marker();
  return key1 == marker.key1 && key2 == marker.key2 && key3 == marker.key3 && Results() == marker.Results();
}

std::vector<uint8_t> PilotRecord::Scrambled() const {
  std::vector<uint8_t> bytes(kSize);
  platform::ByteWriter out(bytes.data(), bytes.size());
  // Fields is not const, so a const record is encoded from a copy.
  PilotRecord copy = *this;
  platform::EncodeFields(copy, out);
  EncryptBuffer(kScramblePilotRecord, bytes.data(), static_cast<long>(bytes.size()));
  return bytes;
}

PilotRecord PilotRecord::Unscrambled(const uint8_t* bytes) {
  uint8_t clear[kSize];
  std::copy(bytes, bytes + kSize, clear);
  DecryptBuffer(kScramblePilotRecord, clear, static_cast<long>(kSize));
  PilotRecord record;
  platform::ByteReader in(clear, kSize);
  platform::DecodeFields(record, in);
  return record;
}

int32_t CampaignCreationStamp(int year, int month, int day, int hour, int minute, int second) {
  // Every month counts as 31 days and every year as 12 such months, so differences between stamps
  // are not elapsed seconds. The first second of 1 January 1999 gives 86400 + 2678400 + 32140800 =
  // 34905600.
  const int64_t stamp = int64_t{second} + 60LL * minute + 3600LL * hour + 86400LL * day + 2678400LL * month +
                        32140800LL * (year - 1998);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(stamp)));
}

PilotRecordList::PilotRecordList(std::string fileName) : fileName_(std::move(fileName)) { Read(); }

void PilotRecordList::Read() {
  records_.clear();
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  constexpr size_t kLimit = 1u << 24;
  if (platform::fs::ReadFileStart(fileName_, kLimit, bytes, size) && size % PilotRecord::kSize != 0) {
    LogPrint(LogCat::general, LogLevel::warn, "Pilot records \"%s\": %llu bytes, not whole 24-byte records; the rest is dropped\n",
             fileName_.c_str(), static_cast<unsigned long long>(size));
  }
  bool marked = false;
  // Stops before a partial record: 50 bytes give records at 0 and 24, and the last two bytes are
  // ignored.
  for (size_t at = 0; at + PilotRecord::kSize <= bytes.size(); at += PilotRecord::kSize) {
    const PilotRecord record = PilotRecord::Unscrambled(bytes.data() + at);
    if (record.deleted != 0 || record.Results().AllZero()) continue;
    marked = marked || record.IsMarker();
    records_.push_back(record);
  }
  if (marked) return;
  // Done before the marker is appended, since its missions of -1 would let its rating be converted
  // too. A record without missions has no rating to convert.
  for (PilotRecord& record : records_) {
    if (record.missions != 0) record.rating = ConvertedRating(record.rating);
  }
  records_.push_back(PilotRecord::Marker());
  Write();
}

const PilotRecord* PilotRecordList::Find(int32_t k1, int32_t k2, int32_t k3) const {
  // Searched from the back, so list order decides and not the highest key 3. With key 3 values 1
  // and 4 stored in that order, asking for 3 finds 1 and asking for 9 finds 4. The result points
  // into records_, and an append may invalidate it.
  const auto found = std::find_if(records_.rbegin(), records_.rend(), [&](const PilotRecord& r) {
    return !r.IsMarker() && r.key1 == k1 && r.key2 == k2 && r.key3 <= k3;
  });
  return found != records_.rend() ? &*found : nullptr;
}

bool PilotRecordList::Save(int32_t k1, int32_t k2, int32_t k3, const PilotRecord::Values& values) {
  if (values.AllZero()) return true;
  const PilotRecord* found = Find(k1, k2, k3);
  // The match may have a lower key 3; equal values need no new record, because Find reaches the
  // earlier one for k3 as well.
  if (found != nullptr && found->Results() == values) return true;
  if (found != nullptr && found->key3 == k3) {
    const_cast<PilotRecord*>(found)->SetResults(values);
    return Write();
  }
  PilotRecord record;
  record.key1 = k1;
  record.key2 = k2;
  record.key3 = k3;
  record.SetResults(values);
  records_.push_back(record);
  return Write();
}

bool PilotRecordList::Write() const {
  if (records_.empty()) return true;
  std::vector<uint8_t> bytes;
  bytes.reserve(records_.size() * PilotRecord::kSize);
  for (const PilotRecord& record : records_) {
    const std::vector<uint8_t> scrambled = record.Scrambled();
    bytes.insert(bytes.end(), scrambled.begin(), scrambled.end());
  }
  if (platform::fs::ReplaceFile(fileName_, bytes.data(), bytes.size())) return true;
  LogPrint(LogCat::general, LogLevel::warn, "Pilot records \"%s\": cannot be written\n", fileName_.c_str());
  return false;
}
