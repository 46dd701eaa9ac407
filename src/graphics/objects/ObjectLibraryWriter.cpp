/*
 * Builds the three files of an object library in memory. Texture and level-of-detail blocks are
 * laid end to end in their own files, while a record of each one's offset and size is kept. The
 * header comes last because its sections need those records and the two maxima gathered on the
 * way.
 */
#include "graphics/objects/ObjectLibraryWriter.h"

#include <algorithm>

#include "datafile/LZSS.h"
#include "graphics/objects/ObjectLOD.h"
#include "graphics/objects/PaletteBank.h"
#include "graphics/objects/TextureBank.h"
#include "platform/ByteCursor.h"

namespace {

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

}  // namespace

ObjectLibraryFiles WriteObjectLibrary(const ObjectLibraryImage& image) {
  ObjectLibraryFiles files;
  std::vector<TextureBankRecord> textures;
  int32_t largestPacked = 0;
  for (const ObjectLibraryImage::TextureImage& texture : image.textures) {
    // The buffer starts at the packer's upper bound and is then cut to the size actually written.
    std::vector<uint8_t> packed(LZSSCompressBound(texture.texels.size()));
    packed.resize(LZSSCompress(texture.texels.data(), packed.data(), texture.texels.size()));
    TextureBankRecord record;
    // The offset is the file's size before the block is appended: after a first block of 100
    // bytes, the second starts at 100.
    record.fileOffset = static_cast<int32_t>(files.tex.size());
    record.fileSize = static_cast<int32_t>(packed.size());
    record.size = texture.size;
    record.flags = texture.flags;
    record.chromaColour = texture.chromaColour;
    record.palette = texture.palette;
    textures.push_back(record);
    largestPacked = std::max(largestPacked, record.fileSize);
    Append(files.tex, packed);
  }
  std::vector<LodHeaderRecord> lods;
  int32_t largestTags = 0;
  for (const ObjectLibraryImage::Lod& lod : image.lods) {
    LodHeaderRecord record;
    record.flags = lod.flags;
    record.fileOffset = static_cast<uint32_t>(files.lod.size());
    record.fileSize = static_cast<uint32_t>(lod.block.size());
    lods.push_back(record);
    platform::ByteReader tags(lod.block.data(), lod.block.size());
    largestTags = std::max(largestTags, tags.S32());
    Append(files.lod, lod.block);
  }
  // The sections carry no marks, so this order must stay the one SetupLibrary reads.
  Append(files.header, ObjectParent::EncodeVersion());
  Append(files.header, ColorBankClass::EncodeBank(image.colours, image.litColours));
  Append(files.header, PaletteBankClass::EncodeBank(image.palettes));
  Append(files.header, TextureBankClass::EncodeBank(textures, largestPacked));
  Append(files.header, ObjectLOD::EncodeHeaders(lods, largestTags));
  Append(files.header, ObjectParent::EncodeObjectList(image.objects));
  return files;
}
