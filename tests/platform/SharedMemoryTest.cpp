// Named shared memory: another program sees the bytes under the name, only this user may open it,
// and the name is gone once its maker closes it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/SharedMemory.h"

namespace {

std::string UniqueName() { return "CalixSharedMemoryTest" + std::to_string(getpid()); }

bool Exists(const std::string& name, mode_t* mode = nullptr) {
  struct stat info {};
  if (stat(("/dev/shm/" + name).c_str(), &info) != 0) return false;
  if (mode != nullptr) *mode = info.st_mode & 0777;
  return true;
}

TEST(SharedMemoryTest, AnotherProgramReadsTheBytesAndTheNameGoesWithItsMaker) {
  const std::string name = UniqueName();
  {
    platform::SharedMemory area;
    ASSERT_TRUE(area.Create(name.c_str(), 52));
    ASSERT_EQ(area.Size(), 52u);
    for (size_t i = 0; i < 52; ++i) EXPECT_EQ(area.Data()[i], 0) << i;
    mode_t mode = 0;
    ASSERT_TRUE(Exists(name, &mode));
    EXPECT_EQ(mode, 0600u);
    std::memcpy(area.Data() + 13, "\x07\x00\x09", 3);
    // An outside reader of the name sees what was written.
    const std::string command = "python3 -c \"import sys; d=open('/dev/shm/" + name +
                                "','rb').read(); sys.stdout.write('%d %d %d' % (len(d), d[13], d[15]))\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char text[64] = {};
    ASSERT_NE(std::fgets(text, sizeof text, pipe), nullptr);
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_STREQ(text, "52 7 9");
    // A second opener shares the bytes but leaves the name to the maker.
    {
      platform::SharedMemory second;
      ASSERT_TRUE(second.Create(name.c_str(), 52));
      EXPECT_EQ(second.Data()[15], 9);
      second.Data()[0] = 5;
    }
    EXPECT_TRUE(Exists(name));
    EXPECT_EQ(area.Data()[0], 5);
  }
  EXPECT_FALSE(Exists(name));
}

TEST(SharedMemoryTest, BadRequestsLeaveItClosed) {
  platform::SharedMemory area;
  EXPECT_FALSE(area.Create("", 10));
  EXPECT_FALSE(area.Create(UniqueName().c_str(), 0));
  EXPECT_FALSE(area.Create("no/slash/allowed", 10));
  EXPECT_FALSE(area.IsOpen());
  EXPECT_EQ(area.Data(), nullptr);
}

}  // namespace
