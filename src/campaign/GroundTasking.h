#pragma once
// The ground tasking manager's records of the primary objectives, which it keeps with the campaign
// and rebuilds when the primary objectives change.

// Drops the records of objectives that vanished or are no longer primary and adds records for new
// primary objectives.
void RebuildPrimaryObjectiveData();
