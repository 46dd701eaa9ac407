// The receiving machine of the dead-reckoning two-process test: the entity library as a client of
// a game the other machine owns, showing the copy of that machine's entity from the position
// updates it is handed. Commands, one per line on standard input:
//
//   frame TIME [UPDATE]   the frame at TIME (game ms), then the update sent at TIME (its wire
//                         bytes in hexadecimal), if any
//   end                   reports the digest of what was shown and ends
//
// Reports: "ready" once the library is up; at the end "digest VALUE FRAMES ERRORS" (VALUE in 16
// hexadecimal digits; ERRORS the lines it could not take), after "error TEXT" for the first such
// line. Nothing else is written while the frames arrive, so the two pipes never both fill.
//
//   vu_dead_reckon_peer
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "DeadReckonFlight.h"
#include "PeerCommands.h"
#include "VuNetTestLibrary.h"

namespace {

// The test library's client set-up, outside a test.
class ClientLibrary : public VuNetTest {
 public:
  void Start() {
    SetUp();
    EnterGame(false);
  }
  void Stop() { TearDown(); }
  VU_ID Owner() const { return remote_->Id(); }
  void TestBody() override {}
};

bool ParseHex(const std::string& text, std::vector<uint8_t>* bytes) {
  if (text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    if (std::sscanf(text.c_str() + i, "%2x", &value) != 1) return false;
    bytes->push_back(static_cast<uint8_t>(value));
  }
  return true;
}

}  // namespace

int main() {
  ClientLibrary library;
  library.Start();
  int frames = 0;
  int errors = 0;
  auto error = [&errors](const std::string& text) {
    if (errors++ == 0) Report("error " + text);
  };
  {
    drflight::Receiver receiver(kMoverType, library.Owner());
    Report("ready");
    std::string line;
    while (std::getline(std::cin, line)) {
      std::istringstream words(line);
      std::string command;
      words >> command;
      if (command == "end") {
        char text[80];
        std::snprintf(text, sizeof text, "digest %016llx %d %d",
                      static_cast<unsigned long long>(receiver.StateDigest().Value()), frames, errors);
        Report(text);
        break;
      }
      VU_TIME time = 0;
      std::string hex;
      std::vector<uint8_t> update;
      if (command != "frame" || !(words >> time)) {
        error(line);
        continue;
      }
      if (words >> hex && !ParseHex(hex, &update)) {
        error("bad update: " + line);
        continue;
      }
      if (!receiver.Frame(time, update)) error("update not taken at " + std::to_string(time));
      ++frames;
    }
  }
  library.Stop();
  return 0;
}
