#pragma once
// The mouse cursors the sim draws over each frame, from cursor.dat.

// 1 when every cursor loaded, 0 when cursor.dat is missing or a line does not parse.
int CreateSimCursors();
void FreeSimCursors();
