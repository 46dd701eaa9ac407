#pragma once
// Machines on one LAN for a test: each a network namespace with one address, 10.214.0.1 up, on a
// veth whose other end is in a bridge of a namespace of its own; a LAN broadcast of one reaches
// all the others. Removed with the object.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

class LanOfMachines {
 public:
  explicit LanOfMachines(int machines) : prefix_("calix" + std::to_string(getpid()) + "l"), count_(machines) {}
  ~LanOfMachines() {
    for (int i = 0; i < count_; ++i) Run("ip netns del " + Machine(i));
    Run("ip netns del " + Switch());
  }
  LanOfMachines(const LanOfMachines&) = delete;
  LanOfMachines& operator=(const LanOfMachines&) = delete;

  // False, with the step that failed, when namespaces cannot be made here (no privilege).
  bool Make(std::string* failed) {
    std::vector<std::string> steps = {"ip netns add " + Switch(), "ip -n " + Switch() + " link add lan type bridge",
                                      "ip -n " + Switch() + " link set lan up"};
    for (int i = 0; i < count_; ++i) {
      const std::string m = Machine(i), port = "p" + std::to_string(i);
      steps.insert(steps.end(), {
          "ip netns add " + m,
          "ip link add name eth0 netns " + m + " type veth peer name " + port + " netns " + Switch(),
          "ip -n " + Switch() + " link set " + port + " master lan",
          "ip -n " + Switch() + " link set " + port + " up",
          "ip -n " + m + " addr add " + Address(i) + "/24 dev eth0",
          "ip -n " + m + " link set eth0 up",
          "ip -n " + m + " link set lo up",
          "ip -n " + m + " route add default dev eth0",
      });
    }
    for (const std::string& step : steps) {
      if (!Run(step)) {
        *failed = step;
        return false;
      }
    }
    return true;
  }
  // The command prefix that runs a program on machine i.
  std::string On(int i) const { return "ip netns exec " + Machine(i); }
  static std::string Address(int i) { return "10.214.0." + std::to_string(i + 1); }

 private:
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
  std::string Machine(int i) const { return prefix_ + std::to_string(i); }
  std::string Switch() const { return prefix_ + "s"; }

  std::string prefix_;
  int count_;
};

}  // namespace testsupport
