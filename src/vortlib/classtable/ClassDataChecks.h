#pragma once
// The checks of the class-data records' contents, run by the class-table load after linking:
// every field that indexes another table (class-table entries, feature entries, point headers and
// points, weapon records and lists, radar records, squadron stores) lies inside that table, and
// every enumeration (movement type, damage type, radar slot) inside its values. A record that
// fails refuses its file's load, with the file, the record, the field, what was found and what
// was expected.
#include "vortlib/classtable/ClassTable.h"

bool CheckClassRecords(const char* name, const ClassTables& tables, ClassTablesProblem* problem);
