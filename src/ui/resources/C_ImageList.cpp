/*
 * Fills two tables that are used together: one owns the resource files, the other maps image IDs
 * to handles inside them. The loaders build a file through NewFile, which passes on the colour
 * settings, and give it up to the file table only once that has accepted it. Setup must run before
 * any load, and the colour key, shifts and ID table must be set before the loads that need them.
 */
#include "ui/resources/C_ImageList.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "app/log/LogFile.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/Keywords.h"
#include "ui/resources/TargaFile.h"

C_ImageList* gImageList = nullptr;

namespace {

// The values are the positions of the names in kKeywords, and ApplyKeyword switches on them, so
// both lists must keep the same order.
enum ImageKeyword : int16_t { kNothing, kLoadImage, kLoadFile, kAddImage, kLoadRes, kLoadPrivateRes };

constexpr std::array<const char*, 6> kKeywords = {"[NOTHING]", "[LOADIMAGE]", "[LOADFILE]",
                                                  "[ADDIMAGE]", "[LOADRES]", "[LOADPRIVATERES]"};

template <typename... Args>
void Warn(const char* format, Args... args) {
  LogPrint(LogCat::gui, LogLevel::warn, format, args...);
}

// Copies h rows of w values from a source `stride` values wide, starting at (x, y).
template <class T>
void CopyRect(T* out, const T* source, int32_t stride, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Offsets and stride count values, not bytes, so the same code serves 8-bit and 16-bit pixels.
  // The output is packed: with stride 100, x 10 and y 2, the first row is read from value 210 and
  // the rows land w apart.
  for (int32_t r = 0; r < h; ++r) {
    std::memcpy(out + static_cast<ptrdiff_t>(r) * w, source + static_cast<ptrdiff_t>(y + r) * stride + x,
                static_cast<size_t>(w) * sizeof(T));
  }
}

}  // namespace

C_ImageList::C_ImageList() = default;

C_ImageList::~C_ImageList() { Cleanup(); }

void C_ImageList::Setup() {
  if (files_ != nullptr || images_ != nullptr) Cleanup();
  files_ = std::make_unique<C_Hash>();
  files_->Setup(kBuckets);
  // Only the file table owns its data. The image table gets no free function, so removing a handle
  // there just forgets the pointer.
  files_->OwnData<C_ResFile>();
  images_ = std::make_unique<C_Hash>();
  images_->Setup(kBuckets);
}

void C_ImageList::Cleanup() {
  // The image table points into the files: forget it first.
  images_.reset();
  files_.reset();
}

// A single image uses one ID in both tables, so the ID must be free in each.
bool C_ImageList::Taken(int32_t id) {
  return files_ != nullptr && images_ != nullptr && (files_->Find(id) != nullptr || images_->Find(id) != nullptr);
}

// The settings are handed over here only; changing them on the list later does not reach files
// already made.
std::unique_ptr<C_ResFile> C_ImageList::NewFile() const {
  auto file = std::make_unique<C_ResFile>();
  file->SetTransparentColor(transparent_);
  file->SetColorShifts(redShift_, greenShift_, blueShift_);
  return file;
}

C_ResFile* C_ImageList::Register(std::unique_ptr<C_ResFile> file, int32_t id) {
  C_ResEntry* entry = file->Find(id);
  // On a refusal the unique_ptr still owns the file and deletes it; release comes only after the
  // table holds the pointer.
  if (files_->Add(id, file.get()) == 0) return nullptr;
  images_->Add(id, entry);
  return file.release();
}

C_ResFile* C_ImageList::LoadFile(int32_t id, const char* path, int32_t centerX, int32_t centerY, bool transparent) {
  if (files_ == nullptr) return nullptr;
  if (Taken(id)) {
    Warn("cimagerc error: [ID %1ld] Already used (LoadFile [%s])\n", static_cast<long>(id), path != nullptr ? path : "");
    return nullptr;
  }
  std::vector<uint16_t> bottomFirst;
  UIBitmapHeader header;
  // A negative ID passes Taken, because the tables find nothing for it, so it is refused here
  // before the file is read.
  if (id < 0 || LoadTargaFile(path, bottomFirst, header) == 0) {
    Warn("Failed to load %s\n", path != nullptr ? path : "(no name)");
    return nullptr;
  }
  // Only -1 for both means the middle: a 640 x 480 picture gets 320, 240. A single -1 is taken as
  // a coordinate.
  const bool centred = centerX == -1 && centerY == -1;
  const ResRecord record = ResRecord::Image(transparent ? (ResFlag::kTransparent | ResFlag::kPixels16) : ResFlag::kPixels16,
                                            header.width, header.height, centred ? header.width / 2 : centerX,
                                            centred ? header.height / 2 : centerY);
  // The reader gives the bottom row first; the image keeps the top row first.
  std::vector<uint16_t> topFirst(bottomFirst.size());
  for (int32_t y = 0; y < header.height; ++y) {
    // With a height of 3, row 0 is copied from source row 2, and row 2 from source row 0.
    std::copy_n(bottomFirst.begin() + static_cast<ptrdiff_t>(header.height - 1 - y) * header.width, header.width,
                topFirst.begin() + static_cast<ptrdiff_t>(y) * header.width);
  }
  auto file = NewFile();
  // The false says the pixels are not yet in the screen's layout, so ConvertColors must follow;
  // AddImage passes true instead.
  file->HoldImage(id, record, std::move(topFirst), false);
  file->ConvertColors();
  C_ResFile* made = Register(std::move(file), id);
  // AddImage leaves this ID alone, so a run of [ADDIMAGE] lines all cut from the same loaded
  // picture.
  if (made != nullptr) lastLoaded_ = id;
  return made;
}

C_ResFile* C_ImageList::AddImage(int32_t id, int32_t sourceID, int32_t x, int32_t y, int32_t w, int32_t h,
                                 int32_t centerX, int32_t centerY) {
  if (files_ == nullptr) return nullptr;
  if (Taken(id) || id < 0) {
    Warn("cimagerc error: [ID %1ld] Already used (AddImage)\n", static_cast<long>(id));
    return nullptr;
  }
  const auto* source = static_cast<C_ResEntry*>(images_->Find(sourceID));
  if (source == nullptr) {
    Warn("NO prior image to reference (%1ld)\n", static_cast<long>(id));
    return nullptr;
  }
  if (source->GetKind() != ResKind::kImage) {
    Warn("(%1ld) is NOT an IMAGE_RSC (type=%1d)\n", static_cast<long>(id), static_cast<int>(source->GetKind()));
    return nullptr;
  }
  if (source->GetFile() == nullptr || source->GetPixels() == nullptr) {
    Warn("(%1ld) Data_ not loaded\n", static_cast<long>(id));
    return nullptr;
  }
  if (x < 0 || y < 0 || x >= source->GetW() || y >= source->GetH()) {
    Warn("AddImage [ID %1ld] is outside of prior image's [ID %1ld] area\n", static_cast<long>(id),
         static_cast<long>(sourceID));
    return nullptr;
  }
  // The corner was checked above, so at least one column and row remain and the clamp range is
  // valid. From a source 100 wide, x 90 and w 20 give w 10; a negative size becomes 0.
  w = std::clamp(w, 0, source->GetW() - x);
  h = std::clamp(h, 0, source->GetH() - y);
  const ResRecord& from = *source->GetRecord();
  // The source's flags carry over, since the pixels keep their format. The centre is stored as
  // given: -1 has no special meaning here.
  ResRecord record = ResRecord::Image(from.flags | ResFlag::kTransparent, w, h, centerX, centerY);
  std::vector<uint16_t> block;
  if (from.IsPaletteImage()) {
    // The pixels, then (at the next even offset) a copy of the whole palette.
    const size_t pixelBytes = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The block is made of 16-bit values while the offset is in bytes. A 5 x 3 piece has 15 pixel
    // bytes, so the palette starts at byte 16, which is value 8, and 256 colours make a block of
    // 264 values.
    const size_t paletteOffset = (pixelBytes + 1) & ~size_t{1};
    block.assign(paletteOffset / 2 + from.paletteCount, 0);
    CopyRect(reinterpret_cast<uint8_t*>(block.data()), source->GetPixels(), from.width, x, y, w, h);
    std::copy_n(source->GetPalette(), from.paletteCount, block.begin() + static_cast<ptrdiff_t>(paletteOffset / 2));
    record.paletteCount = from.paletteCount;
    record.paletteOffset = static_cast<uint32_t>(paletteOffset);
  } else {
    block.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    CopyRect(block.data(), reinterpret_cast<const uint16_t*>(source->GetPixels()), from.width, x, y, w, h);
  }
  // Cut from pixels already in the screen's layout: never converted again.
  auto file = NewFile();
  // The block is a copy, so the piece stays valid when the source image is removed.
  file->HoldImage(id, record, std::move(block), true);
  return Register(std::move(file), id);
}

C_ResFile* C_ImageList::LoadPrivateRes(int32_t id, const char* name) {
  if (files_ == nullptr || id == 0 || name == nullptr || name[0] == '\0' || files_->Find(id) != nullptr) return nullptr;
  if (idTable_ == nullptr) Warn("%s: no ID table for the names of its records; its index is not read", name);
  auto file = NewFile();
  file->Open(id, name, idTable_);
  file->LoadData();
  C_ResFile* made = file.get();
  // A negative ID is refused only here, after the file was read; the unique_ptr then deletes the
  // file.
  if (files_->Add(id, made) == 0) return nullptr;
  file.release();
  return made;
}

C_ResFile* C_ImageList::LoadRes(int32_t id, const char* name) {
  C_ResFile* file = LoadPrivateRes(id, name);
  if (file == nullptr || file->GetIndex() == nullptr) return nullptr;
  C_Hash::Cursor cursor;
  for (void* data = file->GetIndex()->GetFirst(cursor); data != nullptr; data = file->GetIndex()->GetNext(cursor)) {
    auto* entry = static_cast<C_ResEntry*>(data);
    // Records are entered under their own IDs, not the file's. An ID already in the table keeps
    // its earlier handle, because Add refuses duplicates.
    images_->Add(entry->GetID(), entry);
  }
  return file;
}

C_ResEntry* C_ImageList::GetImage(int32_t id) {
  if (images_ == nullptr) return nullptr;
  auto* entry = static_cast<C_ResEntry*>(images_->Find(id));
  // LoadRes enters records of every kind in the table, so the kind must be checked before a handle
  // is given out as an image.
  return entry != nullptr && entry->GetKind() == ResKind::kImage ? entry : nullptr;
}

C_ResFile* C_ImageList::GetImageRes(int32_t id) {
  return files_ != nullptr ? static_cast<C_ResFile*>(files_->Find(id)) : nullptr;
}

int C_ImageList::RemoveImage(int32_t id) {
  C_ResEntry* entry = GetImage(id);
  if (entry == nullptr || entry->GetFile() == nullptr || entry->GetFile()->GetFileState() != C_ResFile::kLoaded) {
    return 0;
  }
  // The handle goes first because it points into the file. The entry is still readable on the next
  // line, since this table does not own it; after that line it must not be used.
  images_->Remove(id);
  files_->Remove(entry->GetFile()->GetID());
  return 1;
}

int16_t C_ImageList::FindKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

// The first value is the ID in each case. The array must hold seven values for [ADDIMAGE], three
// for the two picture keywords and one for the resource keywords.
C_ResFile* C_ImageList::ApplyKeyword(int16_t index, const int32_t* v, const char* text, C_Handler*) {
  switch (index) {
    case kLoadImage: return LoadFile(v[0], text, v[1], v[2], true);
    case kLoadFile: return LoadFile(v[0], text, v[1], v[2], false);
    case kAddImage: return AddImage(v[0], lastLoaded_, v[1], v[2], v[3], v[4], v[5], v[6]);
    case kLoadRes: return LoadRes(v[0], text);
    case kLoadPrivateRes: return LoadPrivateRes(v[0], text);
    default: return nullptr;
  }
}
