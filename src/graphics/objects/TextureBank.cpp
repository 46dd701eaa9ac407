/*
 * Keeps a pool of reference-counted textures, described by header records, whose texels are
 * unpacked from a second file on demand. ReadBank fills the pool and opens that file, then
 * RefuseBadRecords marks the entries that IsValidID keeps from being referenced, read or drawn.
 * The first Reference leads to ReadImageData, Select trades the texels for a device texture, and
 * the last Release frees whichever is held. Counting, storing texels and selecting work under the
 * object-LOD lock; a second lock covers the shared read buffer.
 */
#include "graphics/objects/TextureBank.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "datafile/LZSS.h"
#include "graphics/device/ContextQLR.h"
#include "graphics/device/DeviceRecords.h"
#include "graphics/device/Palette.h"
#include "graphics/device/RenderOptions.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/objects/BankSection.h"
#include "graphics/objects/ObjectLODLock.h"
#include "graphics/objects/PaletteBank.h"
#include "graphics/loader/Loader.h"
#include "graphics/objects/StateStack.h"
#include "platform/ByteFields.h"

namespace {

constexpr const char* kSource = "TexBank";
constexpr const char* kReadFailed = "Reading object texture bank:  %s";
// ReadBank multiplies the count by kRecordSize to see whether the records fit, so the constant
// must match what Fields consumes.
static_assert(platform::FieldsSize(TextureBankRecord{}) == TextureBankClass::kRecordSize);

// The shared read buffer is used by one read at a time.
std::mutex& ReadBufferLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

int TextureBankClass::nTextures = 0;
int32_t TextureBankClass::largestPackedSize_ = 0;
std::unique_ptr<TextureBankClass::Entry[]> TextureBankClass::TexturePool;
std::vector<uint8_t> TextureBankClass::readBuffer_;
bool TextureBankClass::deferredLoad_ = false;
// Number of textures holding texels or a device texture. Select leaves it alone, since it only
// swaps one for the other.
int TextureBankClass::loadedCount_ = 0;
MappedFile TextureBankClass::texFile_;
std::string TextureBankClass::texFileName_;

void TextureBankClass::ReadBank(platform::ByteReader& file, const char* baseName) {
  const int32_t count = file.S32();
  largestPackedSize_ = file.S32();
  if (file.Failed()) FailBankRead(kReadFailed, "the header ends early", kSource, __LINE__);
  if (count <= 0) return;
  // The product is taken in 64 bits so that a huge count cannot wrap and pass. 1000 textures need
  // 40000 bytes left in the header.
  if (static_cast<uint64_t>(count) * kRecordSize > file.Left()) {
    FailBankRead(kReadFailed, "the texture count is more than the header holds", kSource, __LINE__);
  }
  TexturePool = std::make_unique<Entry[]>(static_cast<size_t>(count));
  nTextures = count;
  for (int i = 0; i < count; ++i) {
    TextureBankRecord record;
    platform::DecodeFields(record, file);
    Entry& entry = TexturePool[static_cast<size_t>(i)];
    entry.fileOffset = record.fileOffset;
    entry.fileSize = record.fileSize;
    entry.tex.size = record.size;
    entry.tex.flags = record.flags;
    entry.tex.chromaColour = record.chromaColour;
    entry.palID = record.palette;
  }
  SetMipMap(PlayerMipMappedObjects());
  OpenTexFile(baseName);
  // This comes after OpenTexFile because the block checks need the size of the open file.
  RefuseBadRecords();
}

void TextureBankClass::OpenTexFile(const char* baseName) {
  texFileName_ = std::string(baseName != nullptr ? baseName : "") + ".TEX";
  if (texFile_.Open(texFileName_.c_str(), 0, g_bUseMappedFiles ? 0 : 1) != 1) {
    char text[512];
    std::snprintf(text, sizeof text, "Failed to open object texture file %s\n", texFileName_.c_str());
    ErrorExit(text, __LINE__, kSource, kBuildDate);
  }
}

void TextureBankClass::CloseTexFile() {
  if (texFile_.IsOpen()) texFile_.Close();
}

// What the file cannot give, the device cannot show or the palette bank does not hold is kept
// out before anything is read for it; the read buffer then needs no more than the file holds.
void TextureBankClass::RefuseBadRecords() {
  const int64_t fileSize = texFile_.Size();
  // The header's figure is held between 0 and the file size: 5000000 stated for a file of 2000000
  // bytes becomes 2000000, and a negative figure becomes 0.
  const int64_t largest = std::clamp<int64_t>(largestPackedSize_, 0, fileSize);
  const D3DDeviceDesc* caps = Texture::DeviceCaps();
  // Without device caps the limit is 0, which switches the upper size check off below.
  const int64_t maxSide = caps != nullptr && caps->dwMaxTextureWidth > 0
                              ? std::min(caps->dwMaxTextureWidth, caps->dwMaxTextureHeight)
                              : 0;
  for (int i = 0; i < nTextures; ++i) {
    Entry& entry = TexturePool[static_cast<size_t>(i)];
    const char* why = nullptr;
    // The end of the block is summed in 64 bits, as two large int32 values would overflow. A block
    // ending exactly at the file's end is accepted.
    if (entry.fileOffset < 0 || entry.fileSize < 0 ||
        static_cast<int64_t>(entry.fileOffset) + entry.fileSize > fileSize) {
      why = "its block lies outside the texture file";
    } else if (entry.fileSize > largest) {
      why = "its block exceeds the largest packed size";
    } else if (entry.tex.size < 1 || (maxSide > 0 && entry.tex.size > maxSide)) {
      why = "its size exceeds the device's largest texture";
    } else if (!PaletteBankClass::IsValidID(entry.palID)) {
      why = "its palette number names no palette";
    }
    if (why == nullptr) continue;
    // A refused entry keeps its place in the pool, so the numbers of the textures after it do not
    // shift.
    entry.refused = true;
    char text[256];
    std::snprintf(text, sizeof text, "%s: texture %d (size %d, block %d bytes at %d) refused: %s", texFileName_.c_str(),
                  i, entry.tex.size, entry.fileSize, entry.fileOffset, why);
    LogError(text, __LINE__, kSource, kBuildDate);
  }
  // Accepted blocks are no larger than this, so ReadImageData can read any of them without
  // resizing the buffer.
  readBuffer_.assign(static_cast<size_t>(largest), 0);
}

void TextureBankClass::SetMipMap(bool on) {
  for (int i = 0; i < nTextures; ++i) {
    uint32_t& flags = TexturePool[static_cast<size_t>(i)].tex.flags;
    flags = on ? flags | TextureFlags::mipMapped : flags & ~uint32_t{TextureFlags::mipMapped};
  }
}

bool TextureBankClass::IsValidID(int number) {
  return number >= 0 && number < nTextures && !TexturePool[static_cast<size_t>(number)].refused;
}

// Unlike IsValidID, this also hands out refused entries; null means only that the number is out of
// range.
const TextureBankClass::Entry* TextureBankClass::Get(int number) {
  return number >= 0 && number < nTextures ? &TexturePool[static_cast<size_t>(number)] : nullptr;
}

void TextureBankClass::Reference(int number) {
  if (!IsValidID(number)) return;
  Entry& entry = TexturePool[static_cast<size_t>(number)];
  {
    std::lock_guard guard(ObjectLODLock());
    // The old count is tested: going from 0 to 1 continues to the palette and texels, going from 1
    // to 2 stops here.
    if (entry.refCount++ != 0) return;
    entry.tex.palette = PaletteBankClass::Get(entry.palID);
    if (entry.tex.palette != nullptr) entry.tex.palette->AddRef();
    // The reference and palette are in place but the texels are not; DeferredLoadCallback reads
    // them when deferral ends.
    if (deferredLoad_) return;
  }
  // The lock has been dropped by now, so reading and unpacking do not hold up Select on the
  // drawing thread.
  ReadImageData(number);
}

size_t TextureBankClass::UnpackedSize(const Entry& entry) {
  const size_t side = static_cast<size_t>(entry.tex.size);
  size_t bytes = side * side;
  // A size of 256 gives 65536 bytes of palette indices, or 262144 bytes when each texel takes
  // four.
  if (g_bUse32BitTexture && (entry.tex.flags & TextureFlags::palettised) == 0) bytes *= 4;
  return bytes;
}

// Unpacks into a local vector and takes the object-LOD lock only to store it, so the entry never
// shows a half-filled image.
void TextureBankClass::ReadImageData(int number) {
  if (!IsValidID(number)) return;
  Entry& entry = TexturePool[static_cast<size_t>(number)];
  std::vector<uint8_t> image;
  image.resize(UnpackedSize(entry));
  long used = 0;
  if (texFile_.IsMapped()) {
    const uint8_t* block = texFile_.Data(entry.fileOffset, entry.fileSize);
    if (block == nullptr) {
      char text[256];
      std::snprintf(text, sizeof text, "%s:  Bad object texture seek (%0d)", std::strerror(EINVAL), entry.fileOffset);
      ErrorExit(text, __LINE__, kSource, kBuildDate);
    }
    used = LZSSExpand(block, static_cast<size_t>(entry.fileSize), image.data(), image.size());
  } else {
    // This lock ends with the branch, before the object-LOD lock is taken below.
    // DeferredLoadCallback arrives already holding that one, so nesting the two in the opposite
    // order here could deadlock.
    std::lock_guard reading(ReadBufferLock());
    if (!texFile_.ReadAt(entry.fileOffset, readBuffer_.data(), static_cast<size_t>(entry.fileSize))) {
      char text[256];
      std::snprintf(text, sizeof text, "%s:  Bad object texture seek (%0d)", std::strerror(errno != 0 ? errno : EIO),
                    entry.fileOffset);
      ErrorExit(text, __LINE__, kSource, kBuildDate);
    }
    used = LZSSExpand(readBuffer_.data(), static_cast<size_t>(entry.fileSize), image.data(), image.size());
  }
  // A negative result drops the local image. The reference stays counted, and Select returns false
  // as long as the texture has no texels.
  if (used < 0) {
    LogPrint(LogCat::graphics, LogLevel::warn, "TextureBankClass::ReadImageData - texture %d: damaged block in %s",
             number, texFileName_.c_str());
    return;
  }
  std::lock_guard guard(ObjectLODLock());
  // Released while it was read, or read by another path first: nothing to take.
  if (entry.refCount <= 0 || entry.tex.HasImage() || entry.tex.handle != nullptr) return;
  entry.tex.image = std::move(image);
  ++loadedCount_;
}

void TextureBankClass::Release(int number) {
  if (!IsValidID(number)) return;
  // Callers already hold this lock, so it has to be one that the same thread can take again.
  std::lock_guard guard(ObjectLODLock());
  Entry& entry = TexturePool[static_cast<size_t>(number)];
  if (entry.refCount > 0) --entry.refCount;
  if (entry.refCount != 0) return;
  // This is noted before the frees, which remove what it tests; afterwards loadedCount_ could not
  // be kept right.
  const bool hadTexels = entry.tex.HasImage() || entry.tex.handle != nullptr;
  entry.tex.FreeTexture();
  entry.tex.FreeImage();
  if (hadTexels) --loadedCount_;
}

bool TextureBankClass::Select(int number) {
  if (!IsValidID(number)) return false;
  Entry& entry = TexturePool[static_cast<size_t>(number)];
  std::lock_guard guard(ObjectLODLock());
  if (entry.tex.handle == nullptr) {
    if (!entry.tex.HasImage()) return false;
    entry.tex.CreateTexture("TextureBank");
    // Once the device texture is made the copy in memory is no longer needed, and later calls find
    // the handle and skip this block.
    entry.tex.FreeImage();
  }
  if (ContextQLR* context = TheStateStack.Context()) context->SelectTexture(entry.tex.handle.get());
  return true;
}

void TextureBankClass::SetDeferredLoad(bool on) {
  auto* request = new (std::nothrow) LoaderRequest();
  if (request == nullptr) {
    ErrorExit("Failed to allocate memory for a object texture load state change request", __LINE__, kSource,
              kBuildDate);
  }
  request->file = -1;
  request->offset = 0;
  request->callback = &TextureBankClass::DeferredLoadCallback;
  // The switch value travels in the pointer itself, so there is no parameter object to free.
  request->parameter = reinterpret_cast<void*>(static_cast<uintptr_t>(on ? 1 : 0));
  request->flags = 1;
  LogPrint(LogCat::graphics, LogLevel::trace, "TextureBankClass::SetDeferredLoad (%d)", on ? 1 : 0);
  TheLoader.Enqueue(request);
}

void TextureBankClass::DeferredLoadCallback(LoaderRequest* request) {
  const bool on = reinterpret_cast<uintptr_t>(request->parameter) != 0;
  // The request from SetDeferredLoad ends here, so its parameter has to be read first.
  delete request;
  std::lock_guard guard(ObjectLODLock());
  // Only the change from on to off has texels to catch up on; repeating the current state reads
  // nothing.
  if (deferredLoad_ && !on) {
    for (int i = 0; i < nTextures; ++i) {
      const Entry& entry = TexturePool[static_cast<size_t>(i)];
      if (entry.refCount > 0 && !entry.tex.HasImage() && entry.tex.handle == nullptr) ReadImageData(i);
    }
  }
  // The flag changes under the same lock as the loop. A first Reference made before this is found
  // by the loop, and one made after it sees the new value and reads for itself.
  deferredLoad_ = on;
}

// The validity test inside the loop matters: Release ignores an invalid number, so its count would
// never fall and the loop would not end.
void TextureBankClass::FreeAll() {
  for (int i = 0; i < nTextures; ++i) {
    while (IsValidID(i) && TexturePool[static_cast<size_t>(i)].refCount > 0) Release(i);
  }
}

void TextureBankClass::Cleanup() {
  TexturePool.reset();
  readBuffer_.clear();
  readBuffer_.shrink_to_fit();
  // With a count of 0, IsValidID and Get reject every number, so the emptied pool is not indexed.
  nTextures = 0;
  largestPackedSize_ = 0;
  loadedCount_ = 0;
  CloseTexFile();
}

std::vector<uint8_t> TextureBankClass::EncodeBank(const std::vector<TextureBankRecord>& records,
                                                  int32_t largestPackedSize) {
  // Eight bytes hold the two counts that ReadBank takes first, and each record adds 40: three
  // records make 128 bytes.
  std::vector<uint8_t> out(8);
  platform::ByteWriter head(out.data(), out.size());
  head.S32(static_cast<int32_t>(records.size()));
  head.S32(largestPackedSize);
  for (const TextureBankRecord& record : records) platform::AppendFields(record, out);
  return out;
}
