// The sample AI data. Formations: one per formation command (ids 0..8 and 59..65), each with
// three wingman slots (azimuth and elevation from the lead in degrees, range in nm) and the
// element wing's place beside the element lead. Maneuvers (format A): the fighter classes 0..4 may
// take each other on beyond and within visual range, without a time limit; nothing else engages.
#include "SampleBrainData.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "Installation.h"
#include "datafile/SimlibFile.h"
#include "sim/ai/data/FormationData.h"
#include "sim/ai/data/ManeuverData.h"

namespace {

struct SampleFormation {
  int id;
  const char* name;
  float slots[3][3];  // azimuth, elevation (degrees), range (nm)
  float element[3];
};

constexpr SampleFormation kFormations[] = {
    {0, "Spread", {{90, 0, 0.5f}, {-90, 0, 1.0f}, {-90, 0, 1.5f}}, {90, 0, 0.5f}},
    {1, "Wedge", {{135, 0, 0.5f}, {-135, 0, 1.0f}, {-135, 0, 1.5f}}, {-135, 0, 0.5f}},
    {2, "Trail", {{180, 0, 0.5f}, {180, 0, 1.0f}, {180, 0, 1.5f}}, {180, 0, 0.5f}},
    {3, "Ladder", {{180, 5, 0.5f}, {180, 10, 1.0f}, {180, 15, 1.5f}}, {180, 5, 0.5f}},
    {4, "Stack", {{135, 5, 0.3f}, {-135, -5, 0.6f}, {-135, 5, 0.9f}}, {135, 5, 0.3f}},
    {5, "Arrowhead", {{150, 0, 0.3f}, {-150, 0, 0.3f}, {180, 0, 0.6f}}, {-150, 0, 0.3f}},
    {6, "Fluid", {{120, 0, 0.8f}, {-120, 0, 1.2f}, {-100, 0, 1.8f}}, {120, 0, 0.8f}},
    {7, "Finger", {{150, 0, 0.2f}, {-150, 0, 0.3f}, {-140, 0, 0.5f}}, {-150, 0, 0.2f}},
    {8, "Echelon", {{135, 0, 0.2f}, {135, 0, 0.4f}, {135, 0, 0.6f}}, {135, 0, 0.2f}},
    {59, "Box", {{90, 0, 0.5f}, {180, 0, 1.0f}, {150, 0, 1.1f}}, {90, 0, 0.5f}},
    {60, "Vic", {{145, 0, 0.3f}, {-145, 0, 0.3f}, {180, 0, 0.7f}}, {-145, 0, 0.3f}},
    {61, "Line", {{90, 0, 0.3f}, {-90, 0, 0.3f}, {-90, 0, 0.6f}}, {-90, 0, 0.3f}},
    {62, "Column", {{180, 2, 0.3f}, {180, 4, 0.6f}, {180, 6, 0.9f}}, {180, 2, 0.3f}},
    {63, "Diamond", {{135, 0, 0.3f}, {-135, 0, 0.3f}, {180, -3, 0.5f}}, {-135, 0, 0.3f}},
    {64, "Offset", {{120, 3, 0.6f}, {-120, -3, 0.9f}, {-110, 3, 1.4f}}, {120, 3, 0.6f}},
    {65, "Wall", {{90, 0, 1.0f}, {-90, 0, 1.0f}, {-90, 0, 2.0f}}, {90, 0, 1.0f}},
};

FormationPosition Position(int id, const float (&values)[3]) {
  return {id, values[0] * FormationData::kDegreesToRadians, values[1] * FormationData::kDegreesToRadians,
          values[2] * FormationData::kNmToFeet};
}

FormationData SampleFormations() {
  FormationData formations;
  for (const SampleFormation& formation : kFormations) {
    std::vector<FormationPosition> slots;
    for (const auto& slot : formation.slots) slots.push_back(Position(formation.id, slot));
    formations.positions.push_back(std::move(slots));
    formations.elementPositions.push_back(Position(formation.id, formation.element));
    formations.names.emplace_back(formation.name);
  }
  return formations;
}

constexpr int kFighterClasses = 5;
// The merge tactic of each fighter class (bits 0..2; bit 4: no turn away when slow): the light
// fighter turns toward the target and pulls, the heavy one goes wings level or away when slow.
constexpr uint32_t kMergeTactics[kFighterClasses] = {0x04, 0x11, 0x05, 0x03, 0x06};
constexpr int kNoTimeLimit = 2;  // the WVR list's element as stored

ManeuverTable SampleManeuvers() {
  ManeuverTable table;
  for (int own = 0; own < kFighterClasses; ++own) {
    table.mergeMask[static_cast<size_t>(own)] = kMergeTactics[own];
    for (int target = 0; target < kFighterClasses; ++target) {
      ManeuverEntry& entry = table.table[static_cast<size_t>(own)][static_cast<size_t>(target)];
      entry.lists[0] = {0};
      entry.lists[1] = {kNoTimeLimit, 1};
    }
  }
  table.version2 = true;
  return table;
}

template <class Table>
void WriteWith(const Installation& data, const std::string& name, const Table& table) {
  data.MakeFolder("sim\\acdata\\brain");
  const std::string path = data.PathOf(name);
  const std::unique_ptr<SimlibFile> file(SimlibFile::Open(path.c_str(), SimlibFlag::write));
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  table.Write(*file);
  if (file->Close() != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteSampleBrainData(const Installation& data) {
  WriteWith(data, "sim\\acdata\\brain\\formdat.fil", SampleFormations());
  WriteWith(data, "sim\\acdata\\brain\\mnvrdata.brn", SampleManeuvers());
}
