// The texture bank: texel blocks unpacked from the .TEX file at the first reference, deferred
// loading, device textures made only once texels are in, refused records, and references on the
// loader's side against selects on the drawing thread.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "ExternalTool.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "datafile/LZSS.h"
#include "graphics/TextureFixture.h"
#include "graphics/device/Palette.h"
#include "graphics/objects/ObjectLODLock.h"
#include "graphics/objects/PaletteBank.h"
#include "graphics/objects/TextureBank.h"

using namespace platform::video;

namespace {

// One texture as a test asks for it: edge length in texels, record flags and palette number. Read
// turns it into a packed block and a bank record.
struct BankTexture {
  int size;
  uint32_t flags;
  int32_t palette;
};

// Each test starts with a palette bank of two palettes, so the numbers 0 and 1 are valid. The
// options that change how textures load are globals, so they are saved before and put back after
// each test.
class TextureBank : public TextureFixture {
 protected:
  void SetUp() override {
    TextureFixture::SetUp();
    saved32_ = g_bUse32BitTexture;
    savedMapped_ = g_bUseMappedFiles;
    savedMip_ = gPlayerOptions.RenderSetting;
    std::vector<uint32_t> palette(256);
    // Each entry is opaque with red and blue equal to its index, so entry 9 is 0xFF090009.
    for (uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | i << 16 | i;
    const std::vector<uint8_t> palettes = PaletteBankClass::EncodeBank({palette, palette});
    platform::ByteReader in(palettes.data(), palettes.size());
    PaletteBankClass::ReadBank(in);
  }
  void TearDown() override {
    // The textures go before the palettes because a loaded texture holds a reference to its
    // palette.
    TextureBankClass::Cleanup();
    PaletteBankClass::Cleanup();
    g_bUse32BitTexture = saved32_;
    g_bUseMappedFiles = savedMapped_;
    gPlayerOptions.RenderSetting = savedMip_;
    TextureFixture::TearDown();
  }

  // Writes base.TEX with one block per texture (byte i of texture t is (i + t) % 251) and reads
  // the bank section that describes them; `edit` may change the records first.
  void Read(const std::vector<BankTexture>& textures,
            const std::function<void(std::vector<TextureBankRecord>&, int32_t&)>& edit = nullptr) {
    // Offsets, sizes and texels are computed from the options in force now, so a test must set
    // g_bUse32BitTexture before it calls this.
    std::vector<uint8_t> tex;
    std::vector<TextureBankRecord> records;
    int32_t largest = 0;
    for (size_t t = 0; t < textures.size(); ++t) {
      const BankTexture& texture = textures[t];
      // A texel takes four bytes when 32-bit textures are on and the texture has no palette;
      // otherwise it takes one.
      const bool wide = g_bUse32BitTexture && (texture.flags & TextureFlags::palettised) == 0;
      std::vector<uint8_t> texels(static_cast<size_t>(texture.size * texture.size * (wide ? 4 : 1)));
      for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>((i + t) % 251);
      // The buffer is made for the worst case and then cut to the packed length, so the blocks lie
      // end to end and each offset is the sum of the sizes before it.
      std::vector<uint8_t> packed(LZSSCompressBound(texels.size()));
      packed.resize(LZSSCompress(texels.data(), packed.data(), texels.size()));
      TextureBankRecord record;
      record.fileOffset = static_cast<int32_t>(tex.size());
      record.fileSize = static_cast<int32_t>(packed.size());
      record.size = texture.size;
      record.flags = texture.flags;
      record.chromaColour = 0;
      record.palette = texture.palette;
      records.push_back(record);
      largest = std::max(largest, record.fileSize);
      tex.insert(tex.end(), packed.begin(), packed.end());
    }
    // The edit comes after all blocks are packed, so it can make a record disagree with the file
    // or with the largest size while the file itself stays intact.
    if (edit) edit(records, largest);
    testsupport::WriteBytes(folder_ / "bank.TEX", tex);
    const std::vector<uint8_t> section = TextureBankClass::EncodeBank(records, largest);
    platform::ByteReader in(section.data(), section.size());
    // The bank receives the path without its extension and opens bank.TEX itself.
    TextureBankClass::ReadBank(in, (folder_ / "bank").c_str());
    // Bytes left over would mean that the writer and the reader disagree about the layout of the
    // section.
    EXPECT_EQ(in.Left(), 0u);
  }
  static const Texture& Tex(int n) { return TextureBankClass::Get(n)->tex; }

  TempFolder folder_;
  bool saved32_ = false, savedMapped_ = false;
  int32_t savedMip_ = 0;
};

TEST_F(TextureBank, TheRecordsAndTheirRunTimeStart) {
  // The mip-map option must be set before the bank is read, since it is then that the flag is
  // added to the records: 0x80 becomes 0x81.
  gPlayerOptions.RenderSetting = 1;
  Read({{4, 0x80, 1}, {8, 0xA0, 0}});
  ASSERT_EQ(TextureBankClass::TextureCount(), 2);
  EXPECT_EQ(Tex(0).size, 4);
  EXPECT_EQ(Tex(0).flags, 0x81u) << "mip-mapped by the player's option";
  EXPECT_EQ(TextureBankClass::Get(1)->palID, 0);
  EXPECT_EQ(TextureBankClass::Get(1)->refCount, 0);
  EXPECT_FALSE(Tex(1).HasImage());
  // Before the first reference a texture knows just its palette number; the pointer is filled in
  // when it is loaded.
  EXPECT_EQ(Tex(1).palette, nullptr);
  // Switching mip-mapping off clears the low bit in records already read and leaves the other
  // flags alone: 0xA1 returns to 0xA0.
  TextureBankClass::SetMipMap(false);
  EXPECT_EQ(Tex(0).flags, 0x80u);
  EXPECT_EQ(Tex(1).flags, 0xA0u);
}

// 64 x 64 texels make 4096 bytes at one byte each and 16384 at four. The larger size needs both
// the 32-bit option and a texture without a palette, which is the last case.
TEST_F(TextureBank, ASize64UnpacksTo4096Or16384Bytes) {
  const struct {
    bool use32;
    uint32_t flags;
    size_t bytes;
  } cases[] = {{false, 0x80, 4096}, {false, 0x00, 4096}, {true, 0x80, 4096}, {true, 0x00, 16384}};
  for (const auto& c : cases) {
    g_bUse32BitTexture = c.use32;
    Read({{64, c.flags, 0}});
    TextureBankClass::Reference(0);
    EXPECT_EQ(Tex(0).image.size(), c.bytes) << c.use32 << " " << c.flags;
    EXPECT_EQ(Tex(0).image[70], 70) << "the block's first 4096 bytes are the texels";
    TextureBankClass::Release(0);
    TextureBankClass::Cleanup();
  }
}

// Texture 1 is used because its block starts after another one, so a wrong file offset would show
// in either way of reading. Its first byte is (0 + 1) % 251 = 1, where texture 0 has 0.
TEST_F(TextureBank, MappedAndReadBlocksUnpackAlike) {
  for (const bool mapped : {false, true}) {
    g_bUseMappedFiles = mapped;
    Read({{16, 0x80, 0}, {16, 0x80, 1}});
    TextureBankClass::Reference(1);
    ASSERT_EQ(Tex(1).image.size(), 256u);
    EXPECT_EQ(Tex(1).image[0], 1) << mapped;
    EXPECT_EQ(Tex(1).image[255], 5) << mapped;  // (255 + 1) % 251
    TextureBankClass::Cleanup();
  }
}

TEST_F(TextureBank, OnlyTheFirstReferenceReadsAndOnlyTheLastReleaseFrees) {
  Read({{8, 0x80, 1}});
  ::Palette* palette = PaletteBankClass::Get(1);
  TextureBankClass::Reference(0);
  // The address is kept to show that the second reference leaves the loaded texels in place; a
  // second read could put them elsewhere.
  const uint8_t* texels = Tex(0).image.data();
  EXPECT_EQ(Tex(0).palette, palette);
  // One reference belongs to the palette bank and one to the loaded texture. Further references to
  // the texture add none, so the count is still 2 after the next call.
  EXPECT_EQ(palette->RefCount(), 2);
  TextureBankClass::Reference(0);
  EXPECT_EQ(Tex(0).image.data(), texels) << "read once";
  EXPECT_EQ(TextureBankClass::LoadedCount(), 1);
  EXPECT_EQ(palette->RefCount(), 2);
  TextureBankClass::Release(0);
  EXPECT_TRUE(Tex(0).HasImage()) << "one reference is left";
  TextureBankClass::Release(0);
  EXPECT_FALSE(Tex(0).HasImage());
  EXPECT_EQ(TextureBankClass::LoadedCount(), 0);
  EXPECT_EQ(palette->RefCount(), 1) << "the bank's own reference keeps it";
  // A release too many is ignored. If the count fell to -1, the next reference would bring it to 0
  // and no longer look like the first.
  TextureBankClass::Release(0);
  EXPECT_EQ(TextureBankClass::Get(0)->refCount, 0);
}

TEST_F(TextureBank, SelectMakesTheDeviceTextureOnceTheTexelsAreIn) {
  Read({{8, 0x80, 0}});
  EXPECT_FALSE(TextureBankClass::Select(0)) << "not referenced";
  TextureBankClass::SetDeferredLoad(true);
  EXPECT_TRUE(TextureBankClass::DeferredLoad());
  // While loading is deferred a reference is counted but nothing is read from the file.
  TextureBankClass::Reference(0);
  EXPECT_FALSE(Tex(0).HasImage());
  EXPECT_FALSE(TextureBankClass::Select(0)) << "texels not read: not drawn";
  EXPECT_EQ(Tex(0).handle, nullptr) << "and no empty texture made";
  // Ending the deferral reads the texels of the waiting texture, so the same Select that failed
  // above now succeeds.
  TextureBankClass::SetDeferredLoad(false);
  ASSERT_TRUE(TextureBankClass::Select(0));
  ASSERT_NE(Tex(0).handle, nullptr);
  EXPECT_FALSE(Tex(0).HasImage()) << "the device texture has the texels now";
  // Texel 9 of texture 0 is the byte 9, and the device surface holds that palette index, not a
  // colour.
  EXPECT_EQ(SurfacePixels(*Tex(0).handle->surface)[9], 9u);
  TextureBankClass::Release(0);
  EXPECT_EQ(Tex(0).handle, nullptr);
}

TEST_F(TextureBank, EndingDeferralReadsOnlyReferencedTexturesWithoutTexels) {
  Read({{8, 0x80, 0}, {8, 0x80, 0}, {8, 0x80, 0}});
  TextureBankClass::Reference(2);
  // After this the texture has no texels in memory although it is fully loaded. A missing image
  // alone therefore does not mean that a read is due; the device handle has to be looked at too.
  ASSERT_TRUE(TextureBankClass::Select(2));  // on the device, texels handed over
  GraphicsLog log;
  TextureBankClass::SetDeferredLoad(true);
  EXPECT_EQ(log.Count("TextureBankClass::SetDeferredLoad (1)"), 1);
  TextureBankClass::Reference(0);
  // The count covers texture 2 on the device but not texture 0, which is referenced and still
  // waiting for its texels.
  EXPECT_EQ(TextureBankClass::LoadedCount(), 1);
  TextureBankClass::SetDeferredLoad(false);
  EXPECT_TRUE(Tex(0).HasImage()) << "referenced while deferred";
  EXPECT_FALSE(Tex(1).HasImage()) << "never referenced";
  EXPECT_FALSE(Tex(2).HasImage()) << "already on the device";
  EXPECT_EQ(TextureBankClass::LoadedCount(), 2);
  // FreeAll drops everything whatever the reference counts are, and sets them to 0, so later
  // releases of these textures must do nothing.
  TextureBankClass::FreeAll();
  EXPECT_EQ(TextureBankClass::LoadedCount(), 0);
  EXPECT_EQ(TextureBankClass::Get(0)->refCount, 0);
  EXPECT_EQ(Tex(2).handle, nullptr);
}

TEST_F(TextureBank, RecordsTheFileOrTheDeviceCannotServeAreRefused) {
  // The device limit has to be in place before the bank is read, for the records are checked
  // against it there. The texture of size 128 is then too large.
  Caps().dwMaxTextureWidth = Caps().dwMaxTextureHeight = 64;
  // The capture starts before Read because the refusals are logged during it.
  LogCapture log;
  Read({{8, 0x80, 0}, {8, 0x80, 0}, {8, 0x80, 0}, {128, 0x80, 0}, {8, 0x80, 7}, {8, 0x80, 0}},
       [](std::vector<TextureBankRecord>& records, int32_t& largest) {
         records[1].fileOffset = 1 << 20;                 // outside the file
         records[2].fileSize = largest + 1;               // more than the largest block
         // The offset is minus the block's own size, so the block ends exactly at 0. A check of
         // its end against the file length would accept it; the start has to be checked as well.
         records[5].fileOffset = -records[5].fileSize;    // before the file
       });
  const struct {
    int number;
    const char* why;
  } refused[] = {{1, "its block lies outside the texture file"},
                 {2, "its block exceeds the largest packed size"},
                 {3, "its size exceeds the device's largest texture"},
                 {4, "its palette number names no palette"},
                 {5, "its block lies outside the texture file"}};
  EXPECT_TRUE(TextureBankClass::IsValidID(0));
  for (const auto& r : refused) {
    EXPECT_FALSE(TextureBankClass::IsValidID(r.number)) << r.number;
    EXPECT_EQ(log.Count("bank.TEX: texture " + std::to_string(r.number) + " "), 1) << r.number;
    // Textures 1 and 5 are refused for the same reason, so its text appears twice; each of the
    // other reasons appears once.
    EXPECT_EQ(log.Count(r.why), r.number == 1 || r.number == 5 ? 2 : 1) << r.number;
    // A refused number can still arrive here from a model that uses it. The reference must leave
    // the count at 0 and the select must fail.
    TextureBankClass::Reference(r.number);
    EXPECT_EQ(TextureBankClass::Get(r.number)->refCount, 0) << "ignored";
    EXPECT_FALSE(TextureBankClass::Select(r.number));
  }
}

TEST_F(TextureBank, ADamagedBlockLeavesTheTextureWithoutTexels) {
  // Three bytes from the start of the file lie within it and within the largest size, so the
  // record is accepted. The damage shows when the first reference tries to unpack 256 texels from
  // them.
  Read({{16, 0x80, 0}}, [](std::vector<TextureBankRecord>& records, int32_t&) { records[0].fileSize = 3; });
  LogCapture log("graphics");
  TextureBankClass::Reference(0);
  EXPECT_FALSE(Tex(0).HasImage());
  EXPECT_EQ(log.Count("TextureBankClass::ReadImageData - texture 0: damaged block in "), 1);
  EXPECT_FALSE(TextureBankClass::Select(0));
}

TEST_F(TextureBank, NoTexturesOpenNoTexFileAndAMissingOneEndsTheProgram) {
  const std::vector<uint8_t> none = TextureBankClass::EncodeBank({}, 0);
  platform::ByteReader in(none.data(), none.size());
  // The path names no file, yet an empty bank reads without trouble, so the texture file is opened
  // just when there are records.
  TextureBankClass::ReadBank(in, (folder_ / "absent").c_str());
  EXPECT_EQ(TextureBankClass::TextureCount(), 0);
  EXPECT_FALSE(TextureBankClass::IsValidID(0));

  TextureBankRecord record;
  record.size = 8;
  const std::vector<uint8_t> one = TextureBankClass::EncodeBank({record}, 4);
  // EXPECT_EXIT runs the block in a child process, so the program's exit is observed there and the
  // test itself carries on.
  EXPECT_EXIT(
      {
        platform::ByteReader reader(one.data(), one.size());
        TextureBankClass::ReadBank(reader, (folder_ / "absent").c_str());
      },
      testing::ExitedWithCode(255), "Failed to open object texture file .*absent.TEX");
  // With the last byte missing, one record no longer fits the data. The same absent path is
  // passed, but the message is about the count, so the section is checked before the file is
  // opened.
  const std::vector<uint8_t> cut(one.begin(), one.end() - 1);
  EXPECT_EXIT(
      {
        platform::ByteReader reader(cut.data(), cut.size());
        TextureBankClass::ReadBank(reader, (folder_ / "absent").c_str());
      },
      testing::ExitedWithCode(255), "Reading object texture bank:  the texture count is more than the header holds");
}

// Levels of detail arrive and go on a loader thread (releasing under the object-LOD lock, as
// their owner does) while the drawing thread selects their textures.
TEST_F(TextureBank, ReferencesAndReleasesAgainstSelectsOnOtherThreads) {
  // All 24 textures share palette 0, so its count at the end shows whether each texture gave back
  // its reference.
  std::vector<BankTexture> textures(24, BankTexture{16, 0x80, 0});
  Read(textures);
  std::atomic<bool> stop{false};
  std::thread loader([&] {
    // Both threads use fixed seeds, so the choices repeat from run to run; how the threads
    // interleave does not.
    std::mt19937 random(7);
    std::vector<int> held;
    while (!stop) {
      // Up to 30 references over 24 textures mean that some texture is held more than once at the
      // limit, so releases that free and releases that just count down both occur.
      if (held.size() < 30 && random() % 2 == 0) {
        held.push_back(static_cast<int>(random() % 24));
        TextureBankClass::Reference(held.back());
      } else if (!held.empty()) {
        // The release may free the texels and the device texture that the drawing thread is
        // selecting, so it is made under the lock. The reference above is made without it.
        std::lock_guard guard(ObjectLODLock());
        TextureBankClass::Release(held.back());
        held.pop_back();
      }
    }
    // What is still held when the loop ends is given back, so that every count can be expected to
    // be 0 below.
    std::lock_guard guard(ObjectLODLock());
    for (const int n : held) TextureBankClass::Release(n);
  });
  std::mt19937 random(8);
  int drawn = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    // A select fails while its texture is not referenced, so the successes are counted and at
    // least one is required, which shows that the threads did meet.
    if (TextureBankClass::Select(static_cast<int>(random() % 24))) ++drawn;
  }
  stop = true;
  // The counts and handles are read without a lock below, so the loader must have ended first.
  loader.join();
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(TextureBankClass::LoadedCount(), 0);
  for (int n = 0; n < 24; ++n) {
    EXPECT_EQ(TextureBankClass::Get(n)->refCount, 0);
    EXPECT_EQ(Tex(n).handle, nullptr);
  }
  EXPECT_EQ(PaletteBankClass::Get(0)->RefCount(), 1);
}

}  // namespace
