/*
 * Turns the formation text into three parallel vectors, indexed by formation, and can write them
 * back out. Load empties the table, opens the file and hands it to Read; a failure in either step
 * ends in BadDataInstallation, which does not return. Read pulls tokens in a fixed order through
 * NextToken and the small readers below, converting degrees and nautical miles to radians and
 * feet. Write undoes that conversion, and FindFormation searches the result by id.
 */
#include "sim/ai/data/FormationData.h"

#include <memory>

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "datafile/SimlibFile.h"
#include "platform/Process.h"
#include "platform/desktop/GameWindow.h"
#include "platform/desktop/MessageBox.h"
#include "sim/ai/data/DataTokens.h"

FormationData gFormationData;

namespace {

constexpr int kFatalStatus = 255;

// One count of the file, refused when negative or above the limit.
bool ReadCount(SimlibFile& file, const std::string& what, int limit, int* count, std::string* error) {
  // The range test runs on the long, before the cast to int, and the limit itself is allowed: with
  // limit 64, "64" passes while "65" and "-1" are refused. Text that is not a number counts as 0
  // and passes.
  const auto token = aidata::NextToken(file, what, error);
  if (!token) return false;
  const long value = aidata::ToInteger(*token);
  if (value < 0 || value > limit) {
    *error = std::string(file.Path()) + ": " + what + " is " + *token + " (0 to " + std::to_string(limit) + " allowed)";
    return false;
  }
  *count = static_cast<int>(value);
  return true;
}

// Azimuth and elevation in degrees, range in nautical miles.
bool ReadPosition(SimlibFile& file, const std::string& what, int32_t id, FormationPosition* position,
                  std::string* error) {
  float values[3];
  static constexpr const char* kParts[3] = {" azimuth", " elevation", " range"};
  for (int i = 0; i < 3; ++i) {
    const auto token = aidata::NextToken(file, what + kParts[i], error);
    if (!token) return false;
    values[i] = aidata::ToReal(*token);
  }
  position->formNum = id;
  // For the tokens "-45 0 0.5" this stores relAz -0.7854, relEl 0 and range 3038.1 feet. The
  // position is filled only once all three tokens are in, so a file ending midway leaves it as it
  // was.
  position->relAz = values[0] * FormationData::kDegreesToRadians;
  position->relEl = values[1] * FormationData::kDegreesToRadians;
  position->range = values[2] * FormationData::kNmToFeet;
  return true;
}

void WritePosition(SimlibFile& file, const FormationPosition& position) {
  // Dividing by the same constants ReadPosition multiplies by brings the values back to the file's
  // degrees and nautical miles. Nine significant digits are enough to tell any two floats apart.
  file.Printf("  %.9g %.9g %.9g", position.relAz / FormationData::kDegreesToRadians,
              position.relEl / FormationData::kDegreesToRadians, position.range / FormationData::kNmToFeet);
}

}  // namespace

void BadDataInstallation(const std::string& reason) {
  LogDataFileProblem(LogCat::digi, true, "%s", reason.c_str());
  platform::PostMessage(gDisplayConfig.Window(), GameFlow::kCloseMenus);
  platform::ShowMessageBox("Vortan - Error",
                           "A data file could not be read. This is probably caused by a bad data file installation. "
                           "For help, please see the support pages at https://calix.example.org/support.",
                           platform::MessageBoxIcon::kError);
  // ExitProcess follows directly, so the flush comes first to get the logged reason into the log
  // file.
  TheLogFile.Flush();
  platform::ExitProcess(kFatalStatus);
}

void FormationData::Load() {
  Free();
  const std::unique_ptr<SimlibFile> file(SimlibFile::Open(kFileName, SimlibFlag::read));
  // The dereference of file below relies on BadDataInstallation never returning.
  if (file == nullptr) BadDataInstallation(std::string(kFileName) + " cannot be opened");
  std::string error;
  if (!Read(*file, &error)) BadDataInstallation(error);
}

bool FormationData::Read(SimlibFile& file, std::string* error) {
  Free();
  int count = 0;
  bool good = ReadCount(file, "the formation count", kMaxFormations, &count, error);
  for (int i = 0; good && i < count; ++i) {
    const std::string formation = "formation " + std::to_string(i + 1);
    int positionCount = 0;
    good = ReadCount(file, formation + " positionCount", kMaxPositions, &positionCount, error);
    // Each token is read only if the one before it was found, so the error keeps naming the first
    // missing element and testing name alone covers all four reads.
    const auto hasElement = good ? aidata::NextToken(file, formation + " hasElementPosition", error) : std::nullopt;
    const auto id = hasElement ? aidata::NextToken(file, formation + " id", error) : std::nullopt;
    const auto name = id ? aidata::NextToken(file, formation + " name", error) : std::nullopt;
    good = name.has_value();
    if (!good) break;
    const auto formNum = static_cast<int32_t>(aidata::ToInteger(*id));
    // positionCount has already been held to kMaxPositions, which bounds this allocation whatever
    // the file says.
    std::vector<FormationPosition> slots(static_cast<size_t>(positionCount));
    for (int k = 0; good && k < positionCount; ++k) {
      good = ReadPosition(file, formation + " slot " + std::to_string(k + 1), formNum, &slots[static_cast<size_t>(k)], error);
    }
    // The element starts with the formation's id and zero offsets. A formation with neither slots
    // nor an element position keeps that value, and its id can still be found.
    FormationPosition element{formNum, 0.0f, 0.0f, 0.0f};
    if (good && aidata::ToInteger(*hasElement) != 0) {
      good = ReadPosition(file, formation + " element position", formNum, &element, error);
    } else if (!slots.empty()) {
      element = slots.front();
    }
    if (!good) break;
    // The three vectors grow together, and only after a whole formation has been read, so one
    // index means the same formation in all of them.
    positions.push_back(std::move(slots));
    elementPositions.push_back(element);
    names.push_back(*name);
  }
  // Formations read before the fault are dropped as well; a partly filled table is never left
  // behind.
  if (!good) Free();
  return good;
}

void FormationData::Write(SimlibFile& file) const {
  file.Printf("; formations: positionCount hasElementPosition id name, then azimuth elevation range"
              " (degrees, degrees, nm) per slot and for the element wing\n%d\n", Count());
  for (size_t i = 0; i < positions.size(); ++i) {
    const auto& slots = positions[i];
    const FormationPosition& element = elementPositions[i];
    const int32_t id = slots.empty() ? element.formNum : slots.front().formNum;
    // hasElementPosition is always written as 1 because the element position is always written
    // out, even where it was copied from the first slot. The name falls back to "formation" since
    // a missing token would shift everything after it.
    file.Printf("%d 1 %d %s\n", static_cast<int>(slots.size()), id, i < names.size() ? names[i].c_str() : "formation");
    for (const FormationPosition& slot : slots) WritePosition(file, slot);
    file.Printf("\n");
    WritePosition(file, element);
    file.Printf("\n");
  }
}

void FormationData::Free() {
  positions.clear();
  elementPositions.clear();
  names.clear();
}

int FormationData::FindFormation(int id) const {
  for (int i = 0; i < Count(); ++i) {
    const auto& slots = positions[static_cast<size_t>(i)];
    const int32_t first = slots.empty() ? elementPositions[static_cast<size_t>(i)].formNum : slots.front().formNum;
    if (first == id) return i;
  }
  // The result does not tell a match from the fallback, and for an empty table the 0 is not a
  // valid index.
  return Count() > 1 ? 1 : 0;
}
