#pragma once
// The sample theater's class table, class data, Rack.dat and visid.map, made from the readable
// list tools/mkdata/classes.txt (built into the program).
#include <string>

class Installation;

// Writes the files of the list into the sample installation; throws std::runtime_error naming the
// line of a list statement it cannot read.
void WriteSampleClassData(const Installation& data);
// The same from a list text (tests give their own).
void WriteClassDataFromList(const Installation& data, const std::string& list);

struct ClassTables;
// Reads a class list into the tables, linking each objective and feature entry to its record (as
// the class-table load does), for the generators that make entities of the classes.
void ReadClassList(const std::string& list, ClassTables& tables);
void ReadSampleClassList(ClassTables& tables);
