// Reading 3dckpit.dat (Cockpit3DFile.h).
#include "sim/cockpit/Cockpit3DFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <utility>

namespace {

constexpr size_t kLineSize = 512;
constexpr const char* kTokenEnds = " ,=;\r\n\t";
// Spaces are not among these, so a panel's nine numbers stay together.
constexpr const char* kRestEnds = "=;\n";

// The text in the pieces a 512-byte line reader returns: a longer line comes in several.
class LineReader {
 public:
  // Keeps a reference only: the text must outlive the reader.
  explicit LineReader(const std::string& text) : text_(text) {}
  bool Next(std::string* line) {
    if (at_ >= text_.size()) return false;
    const size_t end = text_.find('\n', at_);
    const size_t stop = end == std::string::npos ? text_.size() : end + 1;
    // One character less than the line size, as a reader with a closing zero would take. A line of
    // 600 characters comes as 511 and then 89, and the second piece is parsed as a line of its
    // own.
    const size_t length = std::min(stop - at_, kLineSize - 1);
    *line = text_.substr(at_, length);
    at_ += length;
    return true;
  }

 private:
  const std::string& text_;
  size_t at_ = 0;
};

// Looks at the very first character only, so a "/" after leading blanks does not make a line a
// comment.
bool Skipped(const std::string& line) {
  return line.empty() || line[0] == '/' || line[0] == '\n' || line[0] == '\r';
}

// A line split as the file's lines are: the keyword, and the text after the character that
// ended it.
struct SplitLine {
  std::string keyword;
  std::string rest;
};

SplitLine Split(const std::string& line) {
  // Leading separators are passed over, which lets "color0 = ff" work: the keyword is "color0",
  // the rest "= ff", and the first token of that rest is "ff".
  const size_t start = line.find_first_not_of(kTokenEnds);
  if (start == std::string::npos) return {};
  const size_t end = line.find_first_of(kTokenEnds, start);
  if (end == std::string::npos) return {line.substr(start), {}};
  return {line.substr(start, end - start), line.substr(end + 1)};
}

bool Is(const std::string& keyword, const char* name) { return strcasecmp(keyword.c_str(), name) == 0; }

// The next token of the rest of a line ("" when none).
std::string FirstToken(const std::string& rest) { return Split(rest).keyword; }

// On failure the target is left alone, so the caller's earlier value or default stays.
bool ReadHex(const std::string& rest, uint32_t* out) {
  unsigned long value = 0;
  if (std::sscanf(FirstToken(rest).c_str(), "%lx", &value) != 1) return false;
  *out = static_cast<uint32_t>(value);
  return true;
}

bool ReadInt(const std::string& rest, int* out) { return std::sscanf(FirstToken(rest).c_str(), "%d", out) == 1; }

bool ReadFloat(const std::string& rest, float* out) { return std::sscanf(FirstToken(rest).c_str(), "%f", out) == 1; }

// Up to `count` numbers, one per token, into `out` (which has count places).
void ReadList(const std::string& rest, std::vector<float>& out) {
  std::string left = rest;
  // The vector's size sets how many numbers are taken, so it must be sized first; an empty one
  // takes none.
  for (float& value : out) {
    const SplitLine next = Split(left);
    if (next.keyword.empty()) return;
    // A token that is not a number counts as 0 and still uses up its place, so the later numbers
    // keep their positions.
    value = static_cast<float>(std::atof(next.keyword.c_str()));
    left = next.rest;
  }
}

void ReadDialLine(const SplitLine& line, float scale, Dial3DSpec& dial) {
  if (Is(line.keyword, "numendpoints")) {
    int count = 0;
    if (!ReadInt(line.rest, &count)) return;
    // A count of -3 becomes 0 and 1000 becomes 256, which bounds the memory a file can ask for
    // here.
    dial.count = std::clamp(count, 0, Cockpit3DFile::kMaxEndPoints);
    // Both tables start again from zeros, so a second "numendpoints" in a block drops the numbers
    // read before it.
    dial.points.assign(static_cast<size_t>(dial.count), 0.0f);
    dial.values.assign(static_cast<size_t>(dial.count), 0.0f);
  } else if (Is(line.keyword, "points")) {
    ReadList(line.rest, dial.points);
  } else if (Is(line.keyword, "values")) {
    ReadList(line.rest, dial.values);
  } else if (Is(line.keyword, "radius0")) {
    ReadFloat(line.rest, &dial.radius);
  } else if (Is(line.keyword, "color0")) {
    ReadHex(line.rest, &dial.color);
  } else if (Is(line.keyword, "callbackslot")) {
    ReadInt(line.rest, &dial.callbackSlot);
  } else if (Is(line.keyword, "destloc")) {
    // A line without nine numbers clears the flag but leaves the corners of an earlier good one in
    // place.
    dial.hasPanel = Cockpit3DFile::ParsePanel3D(line.rest.c_str(), scale, dial.corners);
  }
}

// Works on the caller's reader, so Parse goes on with the line after "#end". Without an "#end" the
// block runs to the end of the text, and the lines in between are read as dial lines.
Dial3DSpec ParseDial3D(LineReader& reader, float scale) {
  Dial3DSpec dial;
  std::string line;
  while (reader.Next(&line)) {
    if (Skipped(line)) continue;
    const SplitLine split = Split(line);
    if (Is(split.keyword, "#end")) break;
    ReadDialLine(split, scale, dial);
  }
  return dial;
}

int IndexOf(const std::string& keyword, const char* const* names, int count) {
  for (int i = 0; i < count; ++i) {
    if (Is(keyword, names[i])) return i;
  }
  return -1;
}

// Must stay in the order of the Panel enum: the index found here is used directly for seen,
// hasPanel and panels.
constexpr const char* kPanelKeys[Cockpit3DFile::kPanels] = {"hud", "rwr", "DED", "MACHASI", "mfdleft", "mfdright"};

}  // namespace

bool Cockpit3DFile::HudPlacement(const float corners[3][3], float* halfAngleDegrees, float* boresight) {
  const float* c1 = corners[0];
  const float* c2 = corners[1];
  const float* c3 = corners[2];
  // All three depths are checked before the slopes divide by them.
  if (c1[0] == 0.0f || c2[0] == 0.0f || c3[0] == 0.0f) return false;
  // The angles from the eye to the panel's middle (a) and its top edge (b), negative above the
  // nose as z points down. For the top at 20.5, -3.9 and the bottom at 20.2, 1.1 they are -0.068
  // and -0.188 radians, so the boresight is -0.068 / 0.120, about -0.56: below the middle. A half
  // width of 2.7 gives a half angle of 7.5 degrees.
  const double a = std::atan((c3[2] / c3[0] + c1[2] / c1[0]) / 2.0);
  const double b = std::atan(c1[2] / c1[0]);
  // Top and middle at the same angle mean no visible height, and the boresight would divide by
  // zero.
  if (a == b) return false;
  *halfAngleDegrees = static_cast<float>(std::atan((c2[1] - c1[1]) / 2.0 / c2[0]) * 180.0 / 3.14159265358979);
  *boresight = static_cast<float>(a / (a - b));
  return true;
}

bool Cockpit3DFile::ParsePanel3D(const char* rest, float scale, float corners[3][3]) {
  const std::string text(rest);
  const size_t start = text.find_first_not_of(kRestEnds);
  if (start == std::string::npos) return false;
  // When no end character follows, the count is still larger than what remains, so substr takes
  // the whole rest.
  const std::string numbers = text.substr(start, text.find_first_of(kRestEnds, start) - start);
  float v[9];
  // The numbers must be separated by white space: a comma stops the scan short of nine and the
  // panel is refused.
  if (std::sscanf(numbers.c_str(), "%f %f %f %f %f %f %f %f %f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6],
                  &v[7], &v[8]) != 9) {
    return false;
  }
  // Written only after all nine are read, so a failure leaves the caller's corners untouched.
  // Index 5 is corner 1, axis 2: the z of the top-right.
  for (int i = 0; i < 9; ++i) corners[i / 3][i % 3] = v[i] * scale;
  return true;
}

namespace {

// Undoes the multiplication in ParsePanel3D, so the scale must not be zero. Six significant digits
// are kept, so a value read back can differ slightly.
void AppendCorners(std::string& out, const float corners[3][3], float scale) {
  char number[32];
  for (int i = 0; i < 9; ++i) {
    std::snprintf(number, sizeof number, " %.6g", static_cast<double>(corners[i / 3][i % 3] / scale));
    out += number;
  }
  out += '\n';
}

void AppendDial(std::string& out, const Dial3DSpec& dial, float scale) {
  char line[64];
  out += "DIAL\n";
  // Has to precede the two lists, as ReadDialLine sizes the tables from it.
  std::snprintf(line, sizeof line, "numendpoints %d\n", dial.count);
  out += line;
  for (const auto& [name, list] : {std::pair{"points", &dial.points}, std::pair{"values", &dial.values}}) {
    out += name;
    for (const float v : *list) {
      std::snprintf(line, sizeof line, " %.6g", static_cast<double>(v));
      out += line;
    }
    out += '\n';
  }
  // At their longest these three lines take 62 characters, which with the closing zero just fits
  // the 64 bytes; a longer key or another field needs a larger buffer.
  std::snprintf(line, sizeof line, "radius0 %.6g\ncolor0 %08x\ncallbackslot %d\n", static_cast<double>(dial.radius),
                dial.color, dial.callbackSlot);
  out += line;
  if (dial.hasPanel) {
    out += "destloc";
    AppendCorners(out, dial.corners, scale);
  }
  out += "#end\n";
}

}  // namespace

std::string Cockpit3DFile::Encode(float scale) const {
  char line[64];
  // Comes first because Parse scales each panel with the value in force at its line.
  std::snprintf(line, sizeof line, "3dscale %.6g\n", static_cast<double>(scale));
  std::string out = line;
  for (int i = 0; i < kPanels; ++i) {
    // A panel that was seen but had no valid corners is not written, so reading the text back
    // leaves its seen flag false.
    if (!hasPanel[i]) continue;
    out += kPanelKeys[i];
    AppendCorners(out, panels[i], scale);
  }
  for (int i = 0; i < kColors; ++i) {
    if (!hasColor[i]) continue;
    std::snprintf(line, sizeof line, "%s %08x\n", kColorKeys[i], colors[i]);
    out += line;
  }
  if (hasLiftLineColor) {
    std::snprintf(line, sizeof line, "liftlinecolor %08x\n", liftLineColor);
    out += line;
  }
  for (int i = 0; i < kModels; ++i) {
    if (!hasModel[i]) continue;
    std::snprintf(line, sizeof line, "%s %d\n", kModelKeys[i], models[i]);
    out += line;
  }
  for (const Dial3DSpec& dial : dials) AppendDial(out, dial, scale);
  return out;
}

Cockpit3DFile Cockpit3DFile::Parse(const std::string& text, float* scale) {
  Cockpit3DFile file;
  LineReader reader(text);
  std::string line;
  while (reader.Next(&line)) {
    if (Skipped(line)) continue;
    const SplitLine split = Split(line);
    if (split.keyword.empty()) continue;
    if (const int panel = IndexOf(split.keyword, kPanelKeys, kPanels); panel >= 0) {
      float corners[3][3];
      // Set even when the numbers are bad, which keeps a malformed panel line apart from an absent
      // one.
      file.seen[panel] = true;
      // The last line for a panel decides: a bad one after a good one clears the flag, though the
      // old corners stay in panels.
      file.hasPanel[panel] = ParsePanel3D(split.rest.c_str(), *scale, corners);
      if (file.hasPanel[panel]) std::memcpy(file.panels[panel], corners, sizeof corners);
    } else if (Is(split.keyword, "3dscale")) {
      // Affects only the lines that follow; an unreadable number keeps the scale as it was.
      ReadFloat(split.rest, scale);
    } else if (Is(split.keyword, "DIAL")) {
      file.dials.push_back(ParseDial3D(reader, *scale));
    } else if (const int color = IndexOf(split.keyword, kColorKeys, kColors); color >= 0) {
      // As with panels, a later unreadable line clears the flag and leaves the old value behind
      // it.
      file.hasColor[color] = ReadHex(split.rest, &file.colors[color]);
    } else if (Is(split.keyword, "liftlinecolor")) {
      file.hasLiftLineColor = ReadHex(split.rest, &file.liftLineColor);
    } else if (const int model = IndexOf(split.keyword, kModelKeys, kModels); model >= 0) {
      file.hasModel[model] = ReadInt(split.rest, &file.models[model]);
    }
  }
  return file;
}
