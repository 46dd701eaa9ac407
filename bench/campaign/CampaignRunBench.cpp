// The campaign run headless as tests/campaign/CampaignRun.cpp runs it: campaign passes with the
// game clock stepped 100 ms of wall time at compression 1024 and the removed entities' nodes freed
// after each pass as the main thread's update does, the campaign planning and flying by itself, on the sample campaign "Save0" and on
// "Big", the sample with four times its units (made in the set-up: each unit gets three more of
// its class beside it, and the game is saved through the campaign's own writers). Reported:
// campaign_s_per_s, the campaign seconds per wall second (goal: at least 1024 on the sample).
//
// Beside it the save and load of the sample campaign against LZSSCompress and LZSSExpand of the
// same bytes, in the same run: the bytes are every entry the save wrote, its compressed blocks
// expanded (and, for comparison, the entries as stored). Goal: a save at most twice its
// compression. The save's time includes what a durable save needs besides writing: the archive's
// fsync and its rename over the old one. Each benchmark repeats; min, median and max are reported.
//
// And the sample's cost over eight campaign days (BM_CampaignCostOverEightDays): CPU and resident
// memory per campaign hour, the last day against the first.
//
// And the LZSS coder on real saves (BM_LZSSOnRealSavesAgainstZlib6): the compressed blocks of 64
// saves of the sample campaign, one every half campaign hour up to 32 hours, run as the seeded
// run is (a fixed count of air tasking requests per pass), each block compressed alone by LZSSCompress and by zlib at level 6 in turns. Goal: at most zlib-6's time.
// The counter streams_fnv1a is a digest of the coder's streams of the corpus: a change of the
// coder that keeps its output keeps the figure.
// Both keep their tables from block to block (zlib's stream is reset, as compress2 would make it
// anew), so neither side's figure holds the page faults of fresh allocations.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSample.h"
#include "CampaignPasses.h"
#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "campaign/CampaignLoop.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "datafile/LZSS.h"
#include "platform/Rand.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr double kHours = 24.0;
constexpr int kRepetitions = 5;
const char* const kEntries[] = {"cmp", "ver", "obd", "uni", "tea", "pst", "pol", "wth"};

const std::string& Folder() {
  static const std::string folder = FreshBenchFolder("calix_campaign_bench");
  return folder;
}

SampleCampaign& Sample() { return BenchSample(Folder()); }

int CountUnits() {
  int count = 0;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    count += dynamic_cast<UnitClass*>(entity) != nullptr ? 1 : 0;
  }
  return count;
}

// Three more units of each unit's class beside it, then saved as "Big".
bool MakeBigCampaign() {
  if (!LoadForPasses("Save0")) return false;
  std::vector<UnitClass*> originals;
  {
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      if (auto* unit = dynamic_cast<UnitClass*>(entity); unit != nullptr && unit->GetUnitParent() == nullptr) {
        originals.push_back(unit);
      }
    }
  }
  for (UnitClass* original : originals) {
    const UnitBuilder builder = GetUnitBuilder(UnitKindOf(original->ClassByte(VU_DOMAIN), original->GetClassType()));
    if (builder.make == nullptr) continue;
    for (int copy = 1; copy <= 3; ++copy) {
      UnitClass* unit = builder.make(original->Type(), nullptr);
      unit->SetOwner(original->GetOwner());
      int16_t x = 0, y = 0;
      original->GetLocation(&x, &y);
      unit->SetGridLocation(static_cast<int16_t>(x + copy), static_cast<int16_t>(y + copy));
      unit->InitRoster();
      if (SquadronClass* squadron = AsSquadron(unit); squadron != nullptr) {
        squadron->SetUnitAirbase(AsSquadron(original)->GetUnitAirbaseId());
        squadron->InitPilots();
      }
      vuDatabase->Insert(unit);
    }
  }
  const bool saved = TheCampaign.SaveCampaign(GameType::campaign, "Big", 0) == 1;
  EndCampaign();
  return saved;
}

double RunPasses() {
  StartPasses();
  const double seconds = PassHours(kHours);
  StopPasses();
  return seconds;
}

void RunCampaign(benchmark::State& state, const char* name) {
  if (!Sample().Ready() || (std::string(name) == "Big" && !std::filesystem::exists(Folder() + "/Big.cam") &&
                            !MakeBigCampaign())) {
    state.SkipWithError("the campaign cannot be made or loaded");
    return;
  }
  double campaignSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!LoadForPasses(name)) {
      state.SkipWithError("the campaign does not load");
      return;
    }
    state.counters["units"] = CountUnits();
    state.ResumeTiming();
    const double seconds = RunPasses();
    state.SetIterationTime(seconds);
    wallSeconds += seconds;
    campaignSeconds += kHours * 3600;
    state.PauseTiming();
    EndCampaign();
    state.ResumeTiming();
  }
  state.counters["campaign_s_per_s"] = wallSeconds > 0 ? campaignSeconds / wallSeconds : 0;
}

// The heap's bytes in use, MB. Unlike the resident memory it falls when the heap is given back,
// so a repetition after the first, whose memory the process already holds, still shows growth.
double HeapInUseMB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The sample campaign over eight campaign days, a day at a time: the CPU each campaign hour of a
// day costs and the resident memory at its end. Counters: the first and the last day's CPU per
// campaign hour (ms) and resident memory (MB), the last day's over the first's (goal: within
// 1.1 both), and the memory grown per campaign hour after the first day (MB); beside them the
// heap in use at the first and the last day's end (MB) and the last over the first. The
// iteration time is the eight days' wall time.
void BM_CampaignCostOverEightDays(benchmark::State& state) {
  if (!Sample().Ready()) {
    state.SkipWithError("the sample is not ready");
    return;
  }
  constexpr int kDays = 8;
  for (auto _ : state) {
    state.PauseTiming();
    if (!LoadForPasses("Save0")) {
      state.SkipWithError("the campaign does not load");
      return;
    }
    state.ResumeTiming();
    StartPasses();
    std::vector<double> cpuPerHour, resident, heap;
    double wall = 0;
    for (int day = 0; day < kDays; ++day) {
      const double cpu = CpuSeconds();
      wall += PassHours(24);
      cpuPerHour.push_back((CpuSeconds() - cpu) * 1000.0 / 24.0);
      resident.push_back(ResidentMB());
      heap.push_back(HeapInUseMB());
    }
    StopPasses();
    state.SetIterationTime(wall);
    state.counters["cpu_ms_per_hour_first_day"] = cpuPerHour.front();
    state.counters["cpu_ms_per_hour_last_day"] = cpuPerHour.back();
    state.counters["cpu_last_over_first"] = cpuPerHour.back() / cpuPerHour.front();
    state.counters["resident_mb_first_day"] = resident.front();
    state.counters["resident_mb_last_day"] = resident.back();
    state.counters["resident_last_over_first"] = resident.back() / resident.front();
    state.counters["resident_mb_grown_per_hour"] = (resident.back() - resident.front()) / (24.0 * (kDays - 1));
    state.counters["heap_mb_first_day"] = heap.front();
    state.counters["heap_mb_last_day"] = heap.back();
    state.counters["heap_last_over_first"] = heap.back() / heap.front();
    state.PauseTiming();
    EndCampaign();
    state.ResumeTiming();
  }
}

void BM_CampaignRunSample(benchmark::State& state) { RunCampaign(state, "Save0"); }
void BM_CampaignRunFourTimesTheUnits(benchmark::State& state) { RunCampaign(state, "Big"); }

template <class Step>
double Seconds(Step step) {
  const auto began = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Where the entries that hold a compressed block keep its expanded size (a 32-bit count) and
// the block itself: the state behind its length, the units and the objective deltas behind
// their length and a 16-bit count.
struct PackedEntry {
  const char* kind;
  size_t expandedSizeAt, blockAt;
};
constexpr PackedEntry kPackedEntries[] = {{"cmp", 4, 8}, {"uni", 6, 10}, {"obd", 6, 10}};

// The entry's bytes as the save had them before it compressed them; empty when they do not
// expand.
std::vector<uint8_t> Expanded(const char* kind, const uint8_t* data, size_t size) {
  for (const PackedEntry& packed : kPackedEntries) {
    if (std::string(kind) != packed.kind) continue;
    if (size < packed.blockAt) return {};
    const uint32_t expanded = data[packed.expandedSizeAt] | data[packed.expandedSizeAt + 1] << 8 |
                              data[packed.expandedSizeAt + 2] << 16 | uint32_t{data[packed.expandedSizeAt + 3]} << 24;
    std::vector<uint8_t> bytes(data, data + packed.blockAt);
    bytes.resize(packed.blockAt + expanded);
    if (LZSSExpand(data + packed.blockAt, size - packed.blockAt, bytes.data() + packed.blockAt, expanded) < 0) return {};
    return bytes;
  }
  return std::vector<uint8_t>(data, data + size);
}

// Every entry of the saved game one after another: as stored, or with each compressed block
// expanded (the bytes the save compressed).
std::vector<uint8_t> SavedBytes(const char* name, bool expand) {
  std::vector<uint8_t> bytes;
  if (!StartReadCampArchive(GameType::campaign, name)) return bytes;
  for (const char* kind : kEntries) {
    const CampFileBytes file = ReadCampFile(name, kind);
    if (!file) continue;
    const auto* data = reinterpret_cast<const uint8_t*>(file.data.get());
    const std::vector<uint8_t> entry = expand ? Expanded(kind, data, file.size) : std::vector<uint8_t>(data, data + file.size);
    bytes.insert(bytes.end(), entry.begin(), entry.end());
  }
  EndReadCampArchive();
  return bytes;
}

// The time LZSSCompress takes over the bytes, and LZSSExpand back.
struct LZSSTimes {
  double compress = 0, expand = 0;
};
LZSSTimes TimeLZSS(const std::vector<uint8_t>& plain) {
  LZSSTimes times;
  std::vector<uint8_t> packed(LZSSCompressBound(plain.size()));
  size_t packedSize = 0;
  times.compress = Seconds([&] { packedSize = LZSSCompress(plain.data(), packed.data(), plain.size()); });
  std::vector<uint8_t> back(plain.size());
  times.expand = Seconds([&] { LZSSExpand(packed.data(), packedSize, back.data(), back.size()); });
  return times;
}

// Save, load, compression and expansion of the same bytes, in turns; the iteration time is the
// save's. Counters: the save's and the load's time as multiples of the compression's and the
// expansion's of the bytes the save compressed (the state, the units and the objective deltas
// expanded, the other entries as they are), and beside them ("_stored") of the entries as
// stored.
void BM_SaveAndLoadAgainstLZSS(benchmark::State& state) {
  if (!Sample().Ready() || !LoadForPasses("Save0")) {
    state.SkipWithError("the sample does not load");
    return;
  }
  double save = 0, load = 0;
  LZSSTimes plainTimes, storedTimes;
  size_t bytes = 0, storedBytes = 0;
  for (auto _ : state) {
    const double saved = Seconds([] { TheCampaign.SaveCampaign(GameType::campaign, "Bench", 0); });
    state.SetIterationTime(saved);
    save += saved;
    state.PauseTiming();
    const std::vector<uint8_t> plain = SavedBytes("Bench", true);
    const std::vector<uint8_t> stored = SavedBytes("Bench", false);
    bytes = plain.size();
    storedBytes = stored.size();
    const LZSSTimes p = TimeLZSS(plain), s = TimeLZSS(stored);
    plainTimes.compress += p.compress;
    plainTimes.expand += p.expand;
    storedTimes.compress += s.compress;
    storedTimes.expand += s.expand;
    EndCampaign();
    load += Seconds([] { LoadForPasses("Bench"); });
    state.ResumeTiming();
  }
  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  const auto ms = [&](double seconds) { return seconds * 1000 / static_cast<double>(state.iterations()); };
  state.counters["save_over_compress"] = ratio(save, plainTimes.compress);
  state.counters["load_over_expand"] = ratio(load, plainTimes.expand);
  state.counters["save_over_compress_stored"] = ratio(save, storedTimes.compress);
  state.counters["load_over_expand_stored"] = ratio(load, storedTimes.expand);
  state.counters["save_ms"] = ms(save);
  state.counters["load_ms"] = ms(load);
  state.counters["compress_ms"] = ms(plainTimes.compress);
  state.counters["expand_ms"] = ms(plainTimes.expand);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["stored_bytes"] = static_cast<double>(storedBytes);
  state.SetLabel("the save's time includes the archive's fsync and rename");
  EndCampaign();
}

// The bytes the save compressed into each block of the saved game: the state, the units and the
// objective deltas, each expanded alone.
std::vector<std::vector<uint8_t>> SavedBlocks(const char* name) {
  std::vector<std::vector<uint8_t>> blocks;
  if (!StartReadCampArchive(GameType::campaign, name)) return blocks;
  for (const PackedEntry& packed : kPackedEntries) {
    const CampFileBytes file = ReadCampFile(name, packed.kind);
    if (!file) continue;
    std::vector<uint8_t> entry = Expanded(packed.kind, reinterpret_cast<const uint8_t*>(file.data.get()), file.size);
    if (entry.size() > packed.blockAt) blocks.emplace_back(entry.begin() + static_cast<long>(packed.blockAt), entry.end());
  }
  EndReadCampArchive();
  return blocks;
}

// The blocks of 64 saves of the sample, one every half campaign hour from its start.
const std::vector<std::vector<uint8_t>>& RealSaveBlocks() {
  static const std::vector<std::vector<uint8_t>> corpus = [] {
    std::vector<std::vector<uint8_t>> blocks;
    if (!Sample().Ready() || !LoadForPasses("Save0")) return blocks;
    // A count of requests per air tasking pass instead of a span of wall time, as the seeded run
    // takes: the same saves however loaded the machine is.
    const int32_t perPass = g_nAirTaskingRequestsPerPass;
    g_nAirTaskingRequestsPerPass = 8;
    StartPasses();
    for (int save = 0; save < 64; ++save) {
      PassHours(0.5);
      if (TheCampaign.SaveCampaign(GameType::campaign, "Corpus", 0) != 1) break;
      for (std::vector<uint8_t>& block : SavedBlocks("Corpus")) blocks.push_back(std::move(block));
    }
    StopPasses();
    g_nAirTaskingRequestsPerPass = perPass;
    EndCampaign();
    return blocks;
  }();
  return corpus;
}

// FNV-1a over the coder's streams of every block, in order: the same streams give the same
// figure from build to build.
uint32_t StreamsDigest(const std::vector<std::vector<uint8_t>>& corpus, std::vector<uint8_t>& out) {
  uint32_t hash = 2166136261u;
  for (const std::vector<uint8_t>& block : corpus) {
    const size_t size = LZSSCompress(block.data(), out.data(), block.size());
    for (size_t i = 0; i < size; ++i) hash = (hash ^ out[i]) * 16777619u;
  }
  return hash;
}

// Each block compressed alone, by the coder and by zlib level 6 in turns. Counters: both times
// for the whole corpus (ms), the coder's over zlib's, both outputs as fractions of the input, and
// the corpus's size and block count.
void BM_LZSSOnRealSavesAgainstZlib6(benchmark::State& state) {
  const std::vector<std::vector<uint8_t>>& corpus = RealSaveBlocks();
  if (corpus.empty()) {
    state.SkipWithError("the sample's saves cannot be made");
    return;
  }
  size_t largest = 0, bytes = 0;
  for (const std::vector<uint8_t>& block : corpus) {
    largest = std::max(largest, block.size());
    bytes += block.size();
  }
  std::vector<uint8_t> out(std::max<size_t>(LZSSCompressBound(largest), compressBound(static_cast<uLong>(largest))));
  double lzss = 0, zlib = 0;
  size_t lzssBytes = 0, zlibBytes = 0;
  z_stream stream{};
  if (deflateInit(&stream, 6) != Z_OK) {
    state.SkipWithError("zlib cannot start");
    return;
  }
  uint32_t digest = 0;
  for (auto _ : state) {
    lzssBytes = zlibBytes = 0;
    const double ours = Seconds([&] {
      for (const std::vector<uint8_t>& block : corpus) lzssBytes += LZSSCompress(block.data(), out.data(), block.size());
    });
    state.PauseTiming();
    digest = StreamsDigest(corpus, out);
    state.ResumeTiming();
    const double theirs = Seconds([&] {
      for (const std::vector<uint8_t>& block : corpus) {
        deflateReset(&stream);
        stream.next_in = const_cast<Bytef*>(block.data());
        stream.avail_in = static_cast<uInt>(block.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        zlibBytes += stream.total_out;
      }
    });
    state.SetIterationTime(ours);
    lzss += ours;
    zlib += theirs;
  }
  deflateEnd(&stream);
  const double n = static_cast<double>(state.iterations());
  state.counters["lzss_ms"] = lzss * 1000 / n;
  state.counters["zlib6_ms"] = zlib * 1000 / n;
  state.counters["lzss_over_zlib6"] = zlib > 0 ? lzss / zlib : 0;
  state.counters["lzss_size_ratio"] = static_cast<double>(lzssBytes) / static_cast<double>(bytes);
  state.counters["zlib6_size_ratio"] = static_cast<double>(zlibBytes) / static_cast<double>(bytes);
  state.counters["corpus_bytes"] = static_cast<double>(bytes);
  state.counters["blocks"] = static_cast<double>(corpus.size());
  // The streams' digest (see StreamsDigest), printed whole.
  state.counters["streams_fnv1a"] = static_cast<double>(digest);
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

// Timed by the benchmark itself, repeated, with the minimum and maximum beside the median.
void Repeated(benchmark::internal::Benchmark* bench) {
  bench->UseManualTime()
      ->Repetitions(kRepetitions)
      ->ComputeStatistics("min", Min)
      ->ComputeStatistics("max", Max)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_CampaignRunSample)->Iterations(1)->Apply(Repeated);
BENCHMARK(BM_CampaignRunFourTimesTheUnits)->Iterations(1)->Apply(Repeated);
BENCHMARK(BM_SaveAndLoadAgainstLZSS)->Iterations(5)->Apply(Repeated);
BENCHMARK(BM_CampaignCostOverEightDays)->Iterations(1)->Apply(Repeated);
BENCHMARK(BM_LZSSOnRealSavesAgainstZlib6)->Iterations(20)->Apply(Repeated);
