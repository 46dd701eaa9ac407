// A second machine for the weather's two-process test. It starts the game layer's node on its own
// loopback address (GameLoopbackNode.h) with the program's weather, joins the first game another
// machine offers and takes the weather that machine sends: the map in parts, its shifts, the
// conditions. It takes commands, one per line, on standard input:
//
//   state    reports the weather as weathertest::StateLine puts it
//   quit     (or the end of the input) the session closes and the program ends
//
//   weather_peer LOCAL_ADDRESS PEER_ADDRESS
#include <string>

#include "GameLoopbackNode.h"
#include "VuPeerProgram.h"
#include "WeatherMachine.h"
#include "campaign/Campaign.h"

namespace {

class WeatherNode {
 public:
  bool Start(uint32_t self, uint32_t peer) {
    if (!node_.Start(self, peer)) return false;
    weathertest::SetupWeatherMachine();
    // The weather messages are taken once the campaign's state is read.
    TheCampaign.SetFlags(CampFlag::stateRead);
    return true;
  }
  void Pass() { node_.Pass(); }
  void Stop() {
    weathertest::CleanupWeatherMachine();
    node_.Stop();
  }
  VuGameEntity* FindRemoteGame() const { return node_.FindRemoteGame(); }

 private:
  gameloop::Node node_;
};

class Peer {
 public:
  explicit Peer(WeatherNode&) {}
  bool Handle(const std::string& line) {
    if (line == "quit") return false;
    if (line == "state") {
      Report(weathertest::StateLine(*TheWeather));
      return true;
    }
    Report("error unknown command: " + line);
    return true;
  }
  void AfterPass() {}
  void Release() {}
};

}  // namespace

int main(int argc, char** argv) { return RunPeerProgram<WeatherNode, Peer>(argc, argv, "weather_peer"); }
