#pragma once
// The campaign's debug dump files: while they are open, every campaign record that is written or
// read notes itself ("%08x CampBaseClass (...) ": its offset in the buffer and what it is) in the
// save dump or the load dump, so that a broken save can be followed record by record. The code
// that writes or reads a buffer of records names its start (BeginSaveBuffer, BeginLoadBuffer) so
// that offsets count from it.
#include <cstdint>
#include <string>

// Opens (truncating) both files; false when either cannot be opened (then neither is).
bool OpenCampDumpFiles(const std::string& savePath, const std::string& loadPath);
void CloseCampDumpFiles();
bool CampDumpFilesOpen();

void BeginSaveBuffer(const uint8_t* start);
void BeginLoadBuffer(const uint8_t* start);
// The offset of a position in the buffer being written or read (0 before a Begin).
uint32_t SaveDumpOffset(const uint8_t* at);
uint32_t LoadDumpOffset(const uint8_t* at);

void SaveDump(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LoadDump(const char* format, ...) __attribute__((format(printf, 1, 2)));
