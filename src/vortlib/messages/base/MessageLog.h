#pragma once
// The message log "lastflt.acm" (the campaign folder): while the sim runs with message logging on
// it is open, and while the flight recorder records, every message of exactly the sim family but
// the control-surface one (type 50) is appended as it is activated, one record each:
//
// Offset  Size    Field
//      0     2    body size (Size())
//      2     2    type
//      4     size the body as Encode writes it
//
// Any thread may post, so records are written whole under a lock of their own. The sim opens and
// closes the log; the flight recorder tells whether it records (a hook, it lives above this layer).
class VortanMessage;

// Opens the log for writing (OpenCampFile("lastflt", "acm", "wb")); false when it cannot.
bool OpenMessageLog();
void CloseMessageLog();
bool MessageLogOpen();
// The flight recorder's "is recording" question; none: it does not record.
void SetFlightRecorderQuery(bool (*recording)());
// Appends the message's record when the log is open and the recorder records.
void WriteToMessageLog(VortanMessage& message);
