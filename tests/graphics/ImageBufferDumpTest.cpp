// Screen dumps: the BMP layout, read back by ImageMagick, and failures that leave the program
// running.
#include <filesystem>

#include "LogCapture.h"
#include "DisplayFixture.h"
#include "ExternalTool.h"
#include "TempFolder.h"

using namespace platform::video;

namespace {
using ImageBufferDump = DisplayFixture;
}

TEST_F(ImageBufferDump, TheFileIsA24BitBmpOfTheBackBufferBottomRowFirst) {
  const TempFolder folder;
  const auto buffer = Buffer(5, 3, kFormat565);
  std::vector<uint32_t> pixels;
  // Fifteen different values, so a swapped row or column can't go unnoticed.
  for (int i = 0; i < 15; ++i) pixels.push_back(static_cast<uint32_t>(i * 0x1111 + 0x0821) & 0xffff);
  Fill(*buffer, pixels);
  // The path has no extension; ScreenDump adds .bmp itself.
  ASSERT_TRUE(buffer->ScreenDump((folder / "dump").c_str()));
  const std::vector<uint8_t> file = testsupport::ReadBytes(folder / "dump.bmp");
  // 5 pixels of 3 bytes make 15, padded to 16 a row.
  ASSERT_EQ(file.size(), 54u + 16 * 3);
  const std::vector<uint8_t> header(file.begin(), file.begin() + 54);
  // Numbers are little-endian. The file size is 0x66 = 102 = 54 + 48, the pixels start at 54 = 14
  // + 40, and the image size 48 is 3 padded rows of 16.
  const std::vector<uint8_t> expected = {
      'B', 'M', 0x66, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                    // file header
      40, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,          // size, width, height, planes, bits
      48, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};          // image size, the rest 0
  EXPECT_EQ(header, expected);
  // The first 16 bytes after the header are the bottom row: 15 of colour, then this one.
  EXPECT_EQ(file[54 + 15], 0);  // the padding byte of the bottom row

  // ImageMagick reads the same pixels, top row first.
  const std::string rgb = testsupport::RunTool("convert '" + folder / "dump.bmp" + "' rgb:-");
  ASSERT_EQ(rgb.size(), 45u);
  for (int i = 0; i < 15; ++i) {
    // The low byte of the colour word is red, which comes first in the rgb output. The casts keep
    // bytes above 0x7F from comparing as negative chars.
    const uint32_t colour = buffer->PixelToPixel32(pixels[static_cast<size_t>(i)]);
    EXPECT_EQ(static_cast<uint8_t>(rgb[3 * i]), colour & 0xff) << i;
    EXPECT_EQ(static_cast<uint8_t>(rgb[3 * i + 1]), (colour >> 8) & 0xff) << i;
    EXPECT_EQ(static_cast<uint8_t>(rgb[3 * i + 2]), (colour >> 16) & 0xff) << i;
  }
}

TEST_F(ImageBufferDump, SizesOfWholeScreens) {
  const TempFolder folder;
  const struct {
    int width, height;
    const PixelFormat* format;
    uintmax_t bytes;
  } cases[] = {{640, 480, &kFormat565, 921654}, {1022, 2, &kFormat565, 54 + 3068 * 2}, {3, 2, &kFormatX888, 54 + 12 * 2}};
  for (const auto& c : cases) {
    const auto buffer = Buffer(c.width, c.height, *c.format);
    ASSERT_TRUE(buffer->ScreenDump((folder / "screen").c_str()));
    EXPECT_EQ(std::filesystem::file_size(folder / "screen.bmp"), c.bytes) << c.width;
  }
  const auto wide = Buffer(3, 1, kFormatX888);
  Fill(*wide, {0x00FF0000, 0x0000FF00, 0x000000FF});
  ASSERT_TRUE(wide->ScreenDump((folder / "wide").c_str()));
  // The length 9 is needed: without it the string would end at the first zero byte.
  EXPECT_EQ(testsupport::RunTool("convert '" + folder / "wide.bmp" + "' rgb:-"), std::string("\xFF\0\0\0\xFF\0\0\0\xFF", 9));
}

TEST_F(ImageBufferDump, AFailedDumpIsReportedAndNothingIsLeftBehind) {
  const LogCapture log;
  TheLogFile.Configure("graphics warn");
  const TempFolder folder;
  const auto buffer = Buffer(8, 8, kFormat565);
  // ScreenDump does not create folders, so it can't create the file here.
  EXPECT_FALSE(buffer->ScreenDump((folder / "missing/folder/dump").c_str()));
  // A file that takes no bytes: its writes fail.
  std::filesystem::create_symlink("/dev/full", folder / "full.bmp");
  EXPECT_FALSE(buffer->ScreenDump((folder / "full").c_str()));
  // symlink_status looks at the link itself, not at /dev/full behind it, so this shows that the
  // failed dump's name was removed.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "full.bmp")));
  const std::string text = log.Text();
  // One message for each failure: the first dump could not create its file, the second could not
  // write it.
  EXPECT_NE(text.find("Couldn't create screen dump file."), std::string::npos) << text;
  EXPECT_NE(text.find("write screen dump file."), std::string::npos) << text;
  EXPECT_NE(buffer->Lock(), nullptr);  // the buffer goes on working
  buffer->Unlock();
  TheLogFile.Configure("graphics none");
}
