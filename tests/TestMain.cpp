// The main of every test program: tests run headless, whatever display the machine has.
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime of this compiler misreads the bounds of the thread-local blocks that the C
// library allocates for a library loaded at run time (Mesa's LLVM takes one on the main thread),
// and its leak check at exit then faults on the bogus range, depending only on how the program's
// memory happens to be laid out. Such blocks are the dynamic linker's allocations, which the leak
// check counts as reachable anyway; the program's own thread-local data is static.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
  // A test may run its program again on a private X server (CALIX_TEST_ON_X set, with DISPLAY) to
  // draw through a real window; every other run is headless.
  ::setenv("SDL_VIDEODRIVER", std::getenv("CALIX_TEST_ON_X") != nullptr ? "x11" : "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
