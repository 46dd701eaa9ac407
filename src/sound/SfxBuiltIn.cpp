// The built-in table of sound effects: 219 records, used when no current "zksndtbl.sfx" exists and
// written out by "-writesndtbl".
#include <cstring>

#include "sound/SfxTable.h"

namespace {

// One row: file name, maximum distance squared (feet²), volume at maximum distance, flags, group,
// requested volume, minimum 3D distance.
struct Row {
  // Path below a sound folder; LoadFrom in SfxTable.cpp puts the folder and a backslash before it.
  const char* name;
  // Range limit as a square, so it compares with request distances without a square root: 25000000
  // is 5000 ft.
  float maxDistSq;
  // Hundredths of a dB, reached at the edge of the range; UpdateSfx shades from the record's cap
  // down to it.
  float minVolume;
  // SfxFlag bits, written as plain hex so that a row fits on one line.
  int32_t flags;
  // Index into SoundGroupVolume, 0 to 9.
  int32_t group;
  // PlaySfx overwrites this with the group volume plus its offset, while PlaySfxAtPos leaves it. A
  // placed sound therefore keeps the table's figure as a cap, so -500 holds it at least 5 dB down
  // until PlaySfx requests that record.
  float volume = 0;
  // Zero in rows that leave it out, which includes those built by the helpers below.
  float minDistance = 0;
};

// Kinds of rows that share their figures.
constexpr float kFar = 400000000.0f;  // 20000 ft
// The helpers fill the first five fields and leave volume and minDistance at 0. Changing a figure
// here changes each row built with that helper, so a single sound that must differ needs a row
// written out in full.
Row Boom(const char* name) { return {name, kFar, -4000, 0x15, 5}; }
// Audible to 10000 ft, half the reach of Boom, and 20 dB lower at its edge.
Row Impact(const char* name) { return {name, 100000000.0f, -6000, 0x15, 5}; }
Row Vehicle(const char* name) { return {name, 25000000.0f, -8000, 0x33, 5}; }
// Threat and ThreatLoop differ only in bit 0x02 of the flags; Local and LocalLoop are paired the
// same way.
Row Threat(const char* name) { return {name, kFar, -10000, 0x01, 1}; }
Row ThreatLoop(const char* name) { return {name, kFar, -10000, 0x03, 1}; }
// The limit of 400 is a square too: these sounds carry 20 ft, so a request must come with a
// squared distance below 400 to be heard.
Row Cockpit(const char* name) { return {name, 400.0f, -10000, 0x01, 2}; }
Row Warning(const char* name) { return {name, kFar, -10000, 0x09, 8}; }
Row Local(const char* name) { return {name, 1000000.0f, -10000, 0x01, 5}; }
Row LocalLoop(const char* name) { return {name, 1000000.0f, -10000, 0x03, 5}; }
// Same 1000 ft reach as LocalLoop, but it fades only to -2000, so it is still plainly audible just
// inside the limit and then stops.
Row PitchedLoop(const char* name) { return {name, 1000000.0f, -2000, 0x23, 5}; }
// Reaches 2000 ft.
Row Hit(const char* name) { return {name, 4000000.0f, -3000, 0x11, 5}; }

// The sounds in their numbers' order, in groups as the table grew: the weapons, engines, impacts
// and warnings first, the threat tones between the groups.
std::vector<Row> FirstRows() {
  // A row's position is the index that PlaySfx takes, so a row inserted, removed or moved here
  // shifts the number of each sound after it. These 73 rows are 0 to 72; row 0 is a filler, since
  // requests for index 0 are ignored.
  return {
      {"none.wav", 10.0f, -10000, 0x01, 5, -5000},
      {"biggun1.wav", 10000000.0f, -10000, 0x15, 5},
      {"biggun2.wav", 10000000.0f, -10000, 0xb5, 5},
      {"bombdrop.wav", 4000000.0f, -6000, 0x11, 5},
      {"engheli.wav", 25000000.0f, -8000, 0x31, 5},
      Local("eject.wav"),
      {"growl.wav", 100000.0f, -10000, 0xa3, 1},
      {"growlock.wav", 100000.0f, -10000, 0xa3, 1},
      Impact("grndhit1.wav"), Impact("grndhit2.wav"),
      {"missile1.wav", 100000000.0f, -6000, 0x15, 5}, {"missile2.wav", 100000000.0f, -6000, 0x15, 5},
      {"missile3.wav", 100000000.0f, -6000, 0x15, 5},
      Impact("dirtdart.wav"), Impact("h2odart.wav"), Impact("lawndart.wav"),
      Vehicle("prop.wav"), Vehicle("tank.wav"), Vehicle("truck1.wav"), Vehicle("truck2.wav"),
      Hit("ricco1.wav"), Hit("ricco2.wav"), Hit("ricco3.wav"), Hit("ricco4.wav"), Hit("ricco5.wav"),
      {"vulstart.wav", kFar, -3500, 0x11, 8},
      {"vulloop.wav", kFar, -4000, 0x13, 8},
      {"vulend.wav", kFar, -3500, 0x11, 8},
      Boom("boomg1.wav"), Boom("boomg2.wav"), Boom("boomg3.wav"), Boom("boomg4.wav"), Boom("boomg5.wav"),
      {"enginea.wav", 50000000.0f, -10000, 0xb3, 0}, {"engineb.wav", 50000000.0f, -10000, 0xb3, 0},
      {"f16ext.wav", 5000000.0f, -10000, 0xb7, 0},
      {"f16int.wav", 50000000.0f, -10000, 0xb3, 0},
      Threat("twi\\mig21.wav"),
      Local("geardn.wav"),
      {"burnere.wav", 5000000.0f, -10000, 0xb7, 0},
      {"burneri.wav", 50000000.0f, -10000, 0xb3, 0},
      Threat("twi\\mig23.wav"),
      Local("touchdn.wav"),
      Boom("booma1.wav"), Boom("booma2.wav"), Boom("booma3.wav"), Boom("booma4.wav"), Boom("booma5.wav"),
      Local("flaps.wav"),
      {"mcgun.wav", 10000000.0f, -10000, 0x17, 5},
      ThreatLoop("jammer.wav"),
      {"vulstrte.wav", kFar, -3500, 0x11, 8},
      Threat("twi\\mig25.wav"), Threat("twi\\mig31.wav"),
      Impact("impacta1.wav"), Impact("impacta2.wav"), Impact("impacta3.wav"), Impact("impacta4.wav"),
      Impact("impacta5.wav"),
      Threat("twslock.wav"), Threat("twslnch.wav"), Threat("twslncir.wav"), ThreatLoop("twssrch.wav"),
      {"warning.wav", kFar, -10000, 0x09, 8},
      Warning("caution.wav"), Warning("altitude.wav"), Warning("bingo.wav"), Warning("lock.wav"),
      Warning("pullup.wav"),
      Local("None.wav"),
      Warning("iff.wav"),
      {"vulloope.wav", kFar, -4000, 0x13, 8},
      {"vulende.wav", kFar, -3500, 0x11, 8},
  };
}

// The ground and cockpit sounds: dives, fire, rockets, switches, brakes, flaps and gear.
std::vector<Row> MiddleRows() {
  // Rows 104 to 151 of the finished table. Some file names occur both with and without the cockpit
  // folder, such as gearup.wav and jettison.wav; they are separate records with different ranges
  // and groups.
  return {
      PitchedLoop("diveloop.wav"),
      {"fireloop.wav", 50000000.0f, -10000, 0x37, 5, -500},
      Local("chute.wav"),
      Hit("splish.wav"),
      {"rcktloop.wav", 25000000.0f, -6000, 0x33, 5},
      Impact("impactg1.wav"), Impact("impactg2.wav"), Impact("impactg3.wav"), Impact("impactg4.wav"),
      Impact("impactg5.wav"), Impact("impactg6.wav"),
      Cockpit("cockpit\\toggllil.wav"), Cockpit("cockpit\\chngview.wav"), Cockpit("cockpit\\ejectlvr.wav"),
      Cockpit("cockpit\\geardwn.wav"), Cockpit("cockpit\\gearup.wav"), Cockpit("cockpit\\icp1.wav"),
      Cockpit("cockpit\\ICP2.wav"), Cockpit("cockpit\\icpmntry.wav"), Cockpit("cockpit\\jettison.wav"),
      Cockpit("cockpit\\knobbig.wav"), Cockpit("cockpit\\knoblil.wav"), Cockpit("cockpit\\mfd.wav"),
      Cockpit("cockpit\\momntary.wav"), Cockpit("cockpit\\navknob.wav"), Cockpit("cockpit\\togglbig.wav"),
      Cockpit("cockpit\\chaflare.wav"),
      Local("airbrake.wav"), Local("bind.wav"), Local("gearup.wav"), Local("jettison.wav"),
      LocalLoop("scream.wav"), LocalLoop("stall.wav"),
      {"wind.wav", 40000000.0f, -10000, 0x03, 5},
      Hit("flare.wav"),
      Local("brakend.wav"), LocalLoop("brakloop.wav"), Local("brakstrt.wav"), LocalLoop("brakwind.wav"),
      Local("flapend.wav"), LocalLoop("flaploop.wav"), Local("flapstrt.wav"),
      Local("gearcend.wav"), Local("gearcst.wav"), LocalLoop("gearloop.wav"), Local("gearost.wav"),
      Local("gearoend.wav"),
      Cockpit("cockpit\\ugh.wav"),
  };
}

// The later sounds: scrapes and rumbles, hits, more warnings, the weather, the hook.
std::vector<Row> LateRows() {
  // Rows 167 to 195. The thunder row is the one in the table that sets a minimum 3D distance, and
  // it has to spell out volume 0 to get to that field.
  return {
      {"cockpit\\lspdtone.wav", 400.0f, -10000, 0x23, 8},
      PitchedLoop("tlscrape.wav"), PitchedLoop("rumble.wav"),
      Local("rumbshrt.wav"), Local("thump2.wav"), Local("TireSqueal.wav"),
      Hit("hit1.wav"), Hit("hit2.wav"), Hit("hit3.wav"), Hit("hit4.wav"), Hit("hit5.wav"),
      Hit("GroundCrunch.wav"),
      Vehicle("c130.wav"),
      Warning("counter.wav"),
      Vehicle("ship.wav"),
      Warning("nocage.wav"),
      Cockpit("Chaflare.wav"), Cockpit("Chaflarelow.wav"), Cockpit("Chaflareout.wav"),
      {"Aim9Envg.wav", 100000.0f, -10000, 0xa3, 1}, {"Aim9Envs.wav", 100000.0f, -10000, 0xa3, 1},
      {"thunder.wav", kFar, -10000, 0x15, 5, 0, 10000.0f},
      PitchedLoop("rainint.wav"), PitchedLoop("rainext.wav"),
      Local("groan1.wav"), Local("groan2.wav"),
      Local("hookend.wav"), LocalLoop("hookloop.wav"), Local("hookstrt.wav"),
  };
}

void Append(std::vector<Row>& rows, const std::vector<Row>& more) { rows.insert(rows.end(), more.begin(), more.end()); }

// Joins the blocks in index order: 73 first rows, 31 threat tones (73 to 103), 48 middle rows, 15
// tones (152 to 166), 29 late rows, 21 tones (196 to 216) and two single rows, 217 and 218. That
// makes 219; a new sound belongs at the end, with kBuiltInSfxCount raised to match.
std::vector<Row> Rows() {
  std::vector<Row> rows = FirstRows();
  for (const char* name :
       {"twi\\a50.wav", "twi\\chaparal.wav", "twi\\f5.wav", "twi\\f22.wav", "twi\\2s6.wav", "twi\\adats.wav",
        "twi\\ah66.wav", "twi\\av8b.wav", "twi\\e2c.wav", "twi\\e3.wav", "twi\\f4.wav", "twi\\f14.wav", "twi\\f15.wav",
        "twi\\hawk.wav", "twi\\hercules.wav", "twi\\j5.wav", "twi\\j7.wav", "twi\\launch.wav", "twi\\lav_adv.wav",
        "twi\\patriot.wav", "twi\\sa2.wav", "twi\\sa3.wav", "twi\\sa4.wav", "twi\\sa5.wav", "twi\\sa6.wav",
        "twi\\sa8.wav", "twi\\sa9.wav", "twi\\sa10.wav", "twi\\sa13.wav", "twi\\slotback.wav", "twi\\su15.wav"}) {
    rows.push_back(Threat(name));
  }
  Append(rows, MiddleRows());
  for (const char* name : {"twi\\Barlock.wav", "twi\\Firecan.wav", "twi\\flatface.wav", "twi\\longtrak.wav",
                           "twi\\lowblow.wav", "twi\\MPQ54.wav", "twi\\MSQ48.wav", "twi\\MSQ50.wav",
                           "twi\\spoonrst.wav", "twi\\Tps63.wav", "twi\\f16.wav", "twi\\spy1a.wav",
                           "twi\\gundish.wav", "twi\\amraam.wav", "twi\\phoenix.wav"}) {
    rows.push_back(Threat(name));
  }
  Append(rows, LateRows());
  for (const char* name :
       {"twi\\FLATLIB.wav", "twi\\TOMBSTONE.wav", "twi\\CLAMSHELL.wav", "twi\\BIGBIRD.wav", "twi\\SQUATEYE.wav",
        "twi\\TALLKING.wav", "twi\\SIDENET.wav", "twi\\BACKNET.wav", "twi\\KNIFEREST.wav", "twi\\GRILLPAN.wav",
        "twi\\BILLBOARD.wav", "twi\\HIGHSCREEN.wav", "twi\\ODDPAIR.wav", "twi\\PATHAND.wav", "twi\\THINSKIN.wav",
        "twi\\TINSHIELD.wav", "twi\\GINSLING.wav", "twi\\FLAPWHEEL.wav", "twi\\DOGEAR.wav", "twi\\BIGBACK.wav",
        "twi\\BACKTRAP.wav"}) {
    rows.push_back(Threat(name));
  }
  rows.push_back({"mikeclick.wav", kFar, -10000, 0x01, 2});
  rows.push_back(LocalLoop("dragchute.wav"));
  return rows;
}

SfxRecord RecordOf(const Row& row) {
  SfxRecord record;
  // Copies at most kNameSize - 1 characters and fills the rest of that length with zeros, so no
  // stray bytes follow a short name into a written table.
  std::strncpy(record.fileName, row.name, SfxRecord::kNameSize - 1);
  record.maxDistSq = row.maxDistSq;
  record.volume = row.volume;
  record.minVolume = row.minVolume;
  // Starts out of range, the same idle state that ResetSfxRequests restores.
  record.nearest = row.maxDistSq;
  record.flags = row.flags;
  record.group = row.group;
  record.minDistance = row.minDistance;
  return record;
}

}  // namespace

const SfxRecord* BuiltInSfxTable() {
  // Built on the first call rather than as a global, because SfxTable in SfxTable.cpp is
  // initialised from it at program start, when the order between source files is not fixed. The
  // vector is never changed afterwards, so the returned pointer stays valid.
  static const std::vector<SfxRecord> table = [] {
    const std::vector<Row> rows = Rows();
    std::vector<SfxRecord> records(kBuiltInSfxCount);
    // The result has kBuiltInSfxCount records whatever the number of rows, since callers copy
    // exactly that many: surplus rows are dropped, and missing ones would leave default records.
    for (int i = 0; i < kBuiltInSfxCount && i < static_cast<int>(rows.size()); ++i) records[i] = RecordOf(rows[i]);
    return records;
  }();
  return table.data();
}
