#pragma once
// Printing a briefing or debriefing document (8-bit text, LF-separated lines). By g_nPrintToFile:
// 0 or 2 the printer only, 1 the file Briefing.txt in the data folder only, 3 both;
// g_bAppendToBriefingFile adds each document to the file's end instead of replacing it.
//
// Briefing.txt, CR LF lines: 56 dashes, CR LF and text 650; text 651, the local date and time
// ("month/day/year hh:mm:ss", seconds even) and ".", CR LF; each document line, CR LF (a final LF
// gives one more empty line); text 652, CR LF, CR LF.
// Main thread (the print buttons).
#include <ctime>
#include <string>

// 1 when the document went to its outputs; 0 when the printer failed or, with the file as the
// only output, when the file was not written.
int PrintBriefing(const std::string& text, const std::string& heading);
// The document as a block of the file in the data folder: 1 when written, else 0 (a failed write
// leaves what was written).
int WriteBriefingFile(const std::string& text, const std::string& fileName);
// The local date and time of the moment to two seconds as the file's header shows it; empty when
// it cannot be converted.
std::string FormatFileTime(std::time_t when);
