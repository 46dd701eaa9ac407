#pragma once
// Reading calix.cfg and calixserver.cfg: "log" lines configure the log, "set" lines the
// configuration variables (ConfigVars.h). Both files are optional; they are read once at start-up,
// before the command line, so a switch overrides a variable of the same meaning.
//
// One instruction a line; of a longer line the first 255 characters count and the rest is read
// past; lines shorter than 2 characters and lines that begin with "//" are skipped:
//
//   // calix.cfg
//   log level warn                       the log settings of LogFile::Configure (calix.cfg only)
//   set g_sServerName "My server"        text between the first two double quotes, at most 63 kept
//   set g_fMinCloudWeather 2500          float
//   set g_nMaxHC 0x20                    integer, decimal or "0x" hexadecimal
//   set g_bLogEvents 0                   boolean: any non-zero value stores 1
//
// "set" must begin the line and the type prefix is compared as written; the name after the
// prefix is found ignoring case, the first table entry that matches. Unknown names and lines of
// no known form change nothing.
//
// calix.cfg is looked for in the program's folder, then in the current folder; calixserver.cfg
// only in the program's folder. With "-checkcfg" every value that a "set" line changes is
// reported, against what the variable held just before the line, in "checked_calix.txt" and
// "checked_calixserver.txt" in the program's folder:
//   set g_fMinCloudWeather 2500.000000	//default = 1500.000000
// Without a check file those report lines go to the log as raw lines.
#include <cstdio>
#include <string>
#include <string_view>

// Reads both files for the running program, with the pre-scan's "-checkcfg".
void ReadConfigFiles();
// The same for a program file name, a current folder and a check flag. "/" and "\" both end a
// folder in the program's file name; a name without either (or shorter than 2 characters) reads
// nothing.
void ReadConfigFiles(std::string_view programFile, std::string_view currentFolder, bool check);

// Hands the "log " lines (any case) of an open file to the log.
void ReadLogSettings(FILE* file);
// Applies the "set" lines of an open file; the differences go to `checkFile` when it is not null.
void ParseConfigFile(FILE* file, FILE* checkFile);

// The "set" line (without a line end) that gives the variable named with its prefix, such as
// "g_fRadarScale", its current value; empty when there is no such variable.
std::string FormatConfigSetLine(std::string_view name);
