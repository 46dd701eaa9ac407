/*
 * Reads, writes and updates the two flag bytes that follow the base manager's data; the base part
 * goes first on both reading and writing, so the two sides must change together.
 */
#include "campaign/planning/FlaggedManager.h"

#include "app/NamedCriticalSection.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuEvents.h"

FlaggedManagerClass::FlaggedManagerClass(platform::ByteReader& stream) : CampManagerClass(stream) {
  managerFlags = stream.U16();
}

FlaggedManagerClass::FlaggedManagerClass(platform::ByteReader& file, FromFile) : CampManagerClass(file, FromFile{}) {
  managerFlags = file.U16();
}

int FlaggedManagerClass::Save(platform::ByteWriter& out) const {
  if (CampManagerClass::Save(out) == 0) return 0;
  out.U16(managerFlags);
  return out.Failed() ? 0 : kStreamSize;
}

void FlaggedManagerClass::AppendFileBlock(std::vector<uint8_t>& out) const {
  CampManagerClass::AppendFileBlock(out);
  // Low byte first: flags 0x1234 are appended as 0x34, then 0x12.
  out.push_back(static_cast<uint8_t>(managerFlags));
  out.push_back(static_cast<uint8_t>(managerFlags >> 8));
}

int FlaggedManagerClass::Handle(VuFullUpdateEvent* event) {
  if (event == nullptr) return 0;
  // Expanded data of another type, or this very object, changes no flags; the base class still
  // handles the event.
  if (auto* copy = dynamic_cast<FlaggedManagerClass*>(event->ExpandedData()); copy != nullptr && copy != this) {
    const NamedLockGuard hold(campCritical);
    managerFlags = copy->managerFlags;
  }
  return CampManagerClass::Handle(event);
}
