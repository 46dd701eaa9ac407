#pragma once
// The count of rendering contexts that share the numbered state table. The table's state blocks
// belong to one device, so the display device sets the count back to 0 whenever it changes.
inline int gContextStateTableCount = 0;
