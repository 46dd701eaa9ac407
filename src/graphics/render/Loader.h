#pragma once
// The background loader thread of the renderers, which reads terrain, object and texture data
// for the drawing thread.

// Starts the loader and sets the time manager to the configured date (g_nYear, g_nDay).
void LoaderStart();
// Drops the requests still queued.
void LoaderCancelRequests();
// Stops the loader thread.
void LoaderStop();
