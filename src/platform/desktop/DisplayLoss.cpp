#include "platform/desktop/DisplayLoss.h"

#include <X11/Xlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <future>
#include <mutex>
#include <new>
#include <thread>

namespace platform {
namespace {

// Memory the process shares with the copies it forks afterwards; null when it cannot be had.
std::atomic<bool>* SharedFlag() {
  void* memory = ::mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return memory == MAP_FAILED ? nullptr : new (memory) std::atomic<bool>(false);
}

struct LossState {
  std::mutex mutex;
  std::function<void()> notice;
  std::atomic<bool> ending{false};
  std::atomic<pid_t> program{0};  // the process that took the loss over, not a box's copy of it
  // Set by a box's copy whose connection broke. Looking for the display again afterwards is not
  // enough: once its server is gone, another one may already answer on the same display number.
  std::atomic<bool>* const boxLostDisplay = SharedFlag();
};

// Never destroyed: the loss may be found while exit handlers run.
LossState& State() {
  static LossState* const state = new LossState();
  return *state;
}

void Say(const char* text) {
  for (size_t done = 0, size = std::strlen(text); done < size;) {
    const ssize_t wrote = ::write(STDERR_FILENO, text + done, size - done);
    if (wrote <= 0) return;
    done += static_cast<size_t>(wrote);
  }
}

// The notice runs on a thread of its own so that a lock it cannot get never keeps the process.
void RunNotice() {
  std::function<void()> notice;
  {
    std::lock_guard lock(State().mutex);
    notice = State().notice;
  }
  if (!notice) return;
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([notice = std::move(notice), done] {
    notice();
    done->set_value();
  }).detach();
  finished.wait_for(std::chrono::seconds(1));
}

[[noreturn]] void EndForLostDisplay() {
  // A second thread that finds the loss ends the process as well, without a second notice.
  if (!State().ending.exchange(true)) {
    Say("calix: the connection to the X display is lost; the program ends\n");
    RunNotice();
  }
  ::_exit(kExitDisplayLost);
}

int OnConnectionLost(Display*) {
  // A message box's forked copy of the process ends quietly: the program, which waits for it,
  // finds the loss itself and says so once.
  if (::getpid() != State().program.load()) {
    if (State().boxLostDisplay != nullptr) State().boxLostDisplay->store(true);
    ::_exit(kExitDisplayLost);
  }
  EndForLostDisplay();
}

}  // namespace

void SetDisplayLostNotice(std::function<void()> notice) {
  std::lock_guard lock(State().mutex);
  State().notice = std::move(notice);
}

void EndProgramWhenDisplayIsLost() {
  // A box's copy is forked inside SDL, after this: only the program itself gets here.
  State().program.store(::getpid());
  XSetIOErrorHandler(&OnConnectionLost);
}

void EndProgramIfDisplayIsGone() {
  if (State().boxLostDisplay != nullptr && State().boxLostDisplay->load()) EndForLostDisplay();
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return;
  Display* display = XOpenDisplay(name);
  if (display == nullptr) EndForLostDisplay();
  XCloseDisplay(display);
}

}  // namespace platform
