#pragma once
// The font tool's two windows (art\main\fontview.scf and fonteditor.scf, in the main
// screen's window list) and the small window of the main screen's group with the button 988776601
// that opens it (fontopener.scf).
class Installation;

void WriteSampleFontTool(const Installation& data);
