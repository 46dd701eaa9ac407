#pragma once
// The sample theater's briefing and debriefing scripts (campaign folder: a mission briefing
// "Mission.b", a debriefing "Debrief.db", a single line "task.gbd" and the scripts the keywords
// run for the items of a list) and the string-table entries they name: ratings (10-14), success
// levels (19-24), aircraft and pilot statuses (90-99), mission names (300-340) and descriptions
// (400-490), units and weather words (555-603), context texts (700, 800), result formats (1000+,
// 1104, 1105), result texts (1200-1599) and the long success words (4000-4005).
#include <string>
#include <vector>

class Installation;

// Fills the entries the scripts name where the table has none yet.
void AddSampleBriefingTexts(std::vector<std::string>& strings);
void WriteSampleBriefingScripts(const Installation& data);
