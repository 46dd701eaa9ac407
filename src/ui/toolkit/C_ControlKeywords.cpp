// The keywords every scripted object understands.
#include <array>

#include "ui/resources/Keywords.h"
#include "ui/toolkit/C_Control.h"

namespace {

// The values are positions in kKeywords, so the two lists must keep the same order and length. For
// example, [SOUNDBITE] is entry 17, counted from 0, and kSoundBite is 17. A keyword added to one
// list alone would shift the meaning of those after it.
enum CommonKeyword : int16_t {
  kNothing, kId, kType, kClient, kX, kY, kW, kH, kXY, kWH, kXYWH, kGroup, kCluster, kFlags, kFlagBitOn,
  kFlagBitOff, kFlagToggle, kSoundBite, kOpenMenu, kUserData, kFont, kHelpText, kCursor, kPlayMovie, kHotKey,
  kOverColor, kOverPerc, kDragCursor,
};

constexpr std::array<const char*, 28> kKeywords = {
    "[NOTHING]", "[ID]",        "[TYPE]",      "[CLIENT]",   "[X]",         "[Y]",        "[W]",
    "[H]",       "[XY]",        "[WH]",        "[XYWH]",     "[GROUP]",     "[CLUSTER]",  "[FLAGS]",
    "[FLAGBITON]", "[FLAGBITOFF]", "[FLAGTOGGLE]", "[SOUNDBITE]", "[OPENMENU]", "[USERDATA]", "[FONT]",
    "[HELPTEXT]", "[CURSOR]",   "[PLAYMOVIE]", "[HOTKEY]",   "[OVERCOLOR]", "[OVERPERC]", "[DRAGCURSOR]",
};

}  // namespace

int16_t C_Control::FindCommonKeyword(const char* text) { return FindKeywordIn(kKeywords, text); }

void C_Control::ApplyCommonKeyword(C_Base* object, int16_t index, const int32_t* v, const char*, C_Handler*) {
  // From here on v is read without a further check, up to v[6] for the hot key, so the caller must
  // pass the full parameter array.
  if (object == nullptr || v == nullptr) return;
  // Read before the switch because the bit keywords change the present flags, while [FLAGS]
  // replaces them whole. With flags 0xE and bits 0x6, switching off leaves 0x8; toggling bits 0x3
  // instead gives 0xD.
  const uint32_t flags = object->GetFlags();
  const auto bits = static_cast<uint32_t>(v[0]);
  switch (index) {
    case kId: object->SetID(v[0]); break;
    case kType: object->SetType(static_cast<int16_t>(v[0])); break;
    case kClient: object->SetClient(static_cast<int16_t>(v[0])); break;
    case kX: object->SetX(v[0]); break;
    case kY: object->SetY(v[0]); break;
    case kW: object->SetW(v[0]); break;
    case kH: object->SetH(v[0]); break;
    case kXY: object->SetXY(v[0], v[1]); break;
    case kWH: object->SetWH(v[0], v[1]); break;
    case kXYWH: object->SetXYWH(v[0], v[1], v[2], v[3]); break;
    case kGroup: object->SetGroup(v[0]); break;
    case kCluster: object->SetCluster(v[0]); break;
    case kFlags: object->SetFlags(bits); break;
    case kFlagBitOn: object->SetFlags(flags | bits); break;
    case kFlagBitOff: object->SetFlags(flags & ~bits); break;
    case kFlagToggle: object->SetFlags(flags ^ bits); break;
    // The result is dropped: an ID the sound list lacks leaves the control as it was, and the
    // script gets no sign of it.
    case kSoundBite: object->SetSound(v[0], static_cast<int16_t>(v[1])); break;
    case kOpenMenu: object->SetMenu(v[0]); break;
    case kUserData: object->SetUserNumber(v[0], v[1]); break;
    case kFont: object->SetFont(v[0]); break;
    case kHelpText: object->SetHelpText(v[0]); break;
    case kCursor: object->SetCursorID(v[0]); break;
    case kPlayMovie: break;
    case kHotKey: {
      // The key may be given in up to seven parts, which are combined by OR. Parts the script left
      // out are 0 and add nothing, so 0x100 and 0x1E give 0x11E. Only the low 16 bits are kept.
      int32_t key = 0;
      for (int i = 0; i < 7; ++i) key |= v[i];
      object->SetHotKey(static_cast<uint16_t>(key));
      break;
    }
    case kOverColor: object->SetOverColor(KeywordColour(v)); break;
    case kOverPerc: object->SetOverPerc(static_cast<int16_t>(v[0])); break;
    case kDragCursor: object->SetDragCursorID(v[0]); break;
    default: break;
  }
}
