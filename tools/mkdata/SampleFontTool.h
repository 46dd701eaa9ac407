#pragma once
// The font tool's two windows (art\main\fontview.scf and fonteditor.scf, in the main
// screen's window list); the main screen's small button 988776601 (SampleMenuScripts.cpp) opens it.
class Installation;

void WriteSampleFontTool(const Installation& data);
