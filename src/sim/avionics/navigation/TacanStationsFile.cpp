#include "sim/avionics/navigation/TacanStationsFile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "app/Version.h"
#include "app/log/LogFile.h"

namespace tacanfile {
namespace {

// A line is read into a buffer of this size: the rest of a longer line is skipped.
constexpr size_t kLineBuffer = 1024;

void Report(const char* message) { LogError(message, __LINE__, "tacan", kBuildDate); }

// The fields of a line, read in the order "%d %d %c %d %d %d %f" would read them; `count` of them
// were found before the first that is missing or not a number.
struct StationLine {
  int count = 0;
  int64_t campaignId = 0, channel = 0;
  char band = 0;
  int64_t atcValue = 0, range = 0, flag = 0;
  float value = 0.0f;
};

class FieldReader {
 public:
  explicit FieldReader(const std::string& line) : text_(line), at_(line.c_str()) {}

  bool Integer(int64_t* out) {
    SkipSpace();
    const char* end = text_.c_str() + text_.size();
    const char* from = *at_ == '+' ? at_ + 1 : at_;
    const auto [next, error] = std::from_chars(from, end, *out);
    if (error == std::errc::invalid_argument || next == from) return false;
    // Out of range: kept as a value no field accepts.
    if (error == std::errc::result_out_of_range) *out = std::numeric_limits<int64_t>::max();
    at_ = next;
    while (std::isdigit(static_cast<unsigned char>(*at_)) != 0) ++at_;
    return true;
  }
  bool Letter(char* out) {
    SkipSpace();
    if (*at_ == '\0') return false;
    *out = *at_++;
    return true;
  }
  bool Real(float* out) {
    SkipSpace();
    char* next = nullptr;
    const float value = std::strtof(at_, &next);
    if (next == at_) return false;
    at_ = next;
    *out = value;
    return true;
  }

 private:
  void SkipSpace() {
    while (*at_ != '\0' && std::isspace(static_cast<unsigned char>(*at_)) != 0) ++at_;
  }
  const std::string& text_;
  const char* at_;
};

StationLine ParseFields(const std::string& line) {
  StationLine fields;
  FieldReader reader(line);
  if (!reader.Integer(&fields.campaignId)) return fields;
  fields.count = 1;
  if (!reader.Integer(&fields.channel)) return fields;
  fields.count = 2;
  if (!reader.Letter(&fields.band)) return fields;
  fields.count = 3;
  if (!reader.Integer(&fields.atcValue)) return fields;
  fields.count = 4;
  if (!reader.Integer(&fields.range)) return fields;
  fields.count = 5;
  if (!reader.Integer(&fields.flag)) return fields;
  fields.count = 6;
  if (reader.Real(&fields.value)) fields.count = 7;
  return fields;
}

bool IsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// The field that does not fit its record, or null.
const char* BadField(const StationLine& fields) {
  if (fields.campaignId < 0 || fields.campaignId > 0xFFFF) return "invalid campaign id\n";
  if (!IsInt32(fields.atcValue)) return "invalid ATC value\n";
  if (fields.count >= 5 && !IsInt32(fields.range)) return "invalid range\n";
  if (fields.count >= 6 && !IsInt32(fields.flag)) return "invalid flag\n";
  if (fields.count >= 7 && !std::isfinite(fields.value)) return "invalid value\n";
  return nullptr;
}

// The band of a letter, or -1.
int BandOf(char letter) {
  if (letter == 'X' || letter == 'x') return TacanList::X;
  if (letter == 'Y' || letter == 'y') return TacanList::Y;
  return -1;
}

// The station of one line, false when the line is dropped; `band` carries the band of the line
// before.
bool ParseStation(const std::string& line, int* band, TacanStation* out) {
  const StationLine fields = ParseFields(line);
  if (fields.count < 4) return false;
  if (const int letterBand = BandOf(fields.band); letterBand >= 0) {
    *band = letterBand;
  } else {
    Report("Invalid Tacan band\n");
  }
  if (const char* bad = BadField(fields); bad != nullptr) {
    Report(bad);
    return false;
  }
  if (fields.channel < 1 || fields.channel > 126) {
    Report("invalid channel\n");
    return false;
  }
  out->campaignId = static_cast<uint16_t>(fields.campaignId);
  out->channel = static_cast<int32_t>(fields.channel);
  out->band = *band;
  out->atcValue = static_cast<int32_t>(fields.atcValue);
  out->range = fields.count >= 5 ? static_cast<int32_t>(fields.range) : 150;
  out->flag = fields.count >= 6 ? static_cast<int32_t>(fields.flag) : 1;
  out->value = fields.count >= 7 ? fields.value : 111.1f;
  return true;
}

}  // namespace

std::string FormatStation(const TacanStation& station) {
  char line[96];
  std::snprintf(line, sizeof line, "%u %d %c %d %d %d %g\n", static_cast<unsigned>(station.campaignId), station.channel,
                station.band == TacanList::Y ? 'Y' : 'X', station.atcValue, station.range, station.flag,
                static_cast<double>(station.value));
  return line;
}

std::vector<TacanStation> ReadStations(const std::string& text) {
  std::vector<TacanStation> stations;
  int band = TacanList::X;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, std::min(end - start, kLineBuffer - 1));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    TacanStation station;
    if (ParseStation(line, &band, &station)) stations.push_back(station);
  }
  if (stations.empty()) Report("No work to do\n");
  return stations;
}

}  // namespace tacanfile
