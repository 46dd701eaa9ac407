#pragma once
// Failed writes on demand, for the tests of what a failed save leaves behind: once armed, the
// Nth file write from then on fails as a full disk would, and every later one goes through. The
// writes counted are each write into a MemoryStream and each file ReplaceFile or
// ReplaceFileOnDisk writes. Unarmed (the program's state, always), nothing fails and counting
// costs one atomic load.
namespace platform::fs {

// Arms the Nth counted write to fail (1 = the next one); 0 disarms and resets the count.
void FailNthWrite(int n);
// The writes counted since FailNthWrite armed it.
int CountedWrites();
// Counts one write; false when it is the one that must fail.
bool WriteMaySucceed();

}  // namespace platform::fs
