// A resource entry's accessors and its sounds.
#include "ui/resources/C_ResEntry.h"

#include <algorithm>

#include "resmgr/ResMgr.h"
#include "sound/SoundMgr.h"
#include "sound/WaveFile.h"
#include "ui/resources/C_ResFile.h"

uint8_t* C_ResEntry::GetData() const {
  if (file_ == nullptr || record_ == nullptr || file_->GetData() == nullptr) return nullptr;
  // Callers subtract the offset from the data size to learn how many bytes follow; this check
  // keeps that difference from going below zero.
  if (record_->offset > file_->GetDataSize()) return nullptr;
  return file_->GetData() + record_->offset;
}

// Palette images have one byte per pixel and need no alignment, so they are read at the plain
// offset.
uint8_t* C_ResEntry::GetPixels() const {
  if (record_ == nullptr || !record_->IsImage() || GetData() == nullptr) return nullptr;
  // 16-bit pixels are read where the file keeps them aligned.
  return record_->IsPaletteImage() ? GetData() : file_->GetData() + file_->WordOffset(record_->offset);
}

uint16_t* C_ResEntry::GetPalette() const {
  if (record_ == nullptr || !record_->IsPaletteImage() || file_ == nullptr || file_->GetData() == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<uint16_t*>(file_->GetData() + file_->WordOffset(record_->paletteOffset));
}

size_t C_ResEntry::GetReadablePaletteCount() const {
  if (GetPalette() == nullptr) return 0;
  const size_t size = file_->GetDataSize(), offset = file_->WordOffset(record_->paletteOffset);
  // With 1000 bytes of data and the palette at 800, 200 bytes or 100 colours can be read. The cap
  // is 256 because a one-byte pixel reaches no further.
  return offset < size ? std::min<size_t>((size - offset) / 2, 256) : 0;
}

int C_ResEntry::PlayFromMemory(int streamID, bool loop) const {
  if (gSoundMgr == nullptr || record_ == nullptr || record_->kind != ResKind::kSound) return 0;
  const uint8_t* bytes = GetData();
  if (bytes == nullptr) return 0;
  WaveInfo wave;
  // The limit is the rest of the file's data, not the length of this sound: 5000 bytes and offset
  // 1200 give 3800.
  const auto size = static_cast<uint32_t>(file_->GetDataSize() - record_->offset);
  if (CSoundMgr::ParseWaveImage(bytes, size, wave, record_->name) == 0) return 0;
  return gSoundMgr->PlayStreamMemory(streamID, wave, loop ? static_cast<uint32_t>(StreamFlag::loop) : 0u);
}

int C_ResEntry::StreamSound(int streamID) const {
  return PlayFromMemory(streamID, record_ != nullptr && (record_->flags & ResFlag::kLoop) != 0);
}

// Loops whatever the record's flag says, unlike StreamSound.
int C_ResEntry::LoopSound(int streamID) const { return PlayFromMemory(streamID, true); }

// Plays from disk without needing the data in memory; the record's offset tells the stream where
// to start in the file.
int C_ResEntry::StreamSoundFile(int streamID) const {
  if (gSoundMgr == nullptr || file_ == nullptr || record_ == nullptr) return 0;
  std::string path = file_->DataPath();
  if (path.empty()) {
    // The data were never loaded: find the data file in the art folders.
    FILE* found = C_ResFile::OpenFile(file_->GetName().c_str(), "rsc", "rb", &path);
    if (found == nullptr) return 0;
    // Only the path was wanted: the sound manager is given the name, not this handle.
    ResFClose(found);
  }
  const uint32_t loop = (record_->flags & ResFlag::kLoop) != 0 ? static_cast<uint32_t>(StreamFlag::loop) : 0u;
  return gSoundMgr->PlayStreamFile(streamID, path.c_str(), loop, record_->offset);
}
