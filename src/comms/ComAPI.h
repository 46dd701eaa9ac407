#pragma once
// The communications layer's public calls.

// Loads the socket library for the layer (reference-counted); false when it cannot be loaded.
bool LoadSocketLibrary();
