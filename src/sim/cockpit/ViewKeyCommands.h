#pragma once
// The view and display key commands (views, padlock, panels, MFD steps, HUD switches, renderer
// switches, scale, detail, pan and zoom, mouse look), registered with the input's command table
// at start-up. Each acts on the out-the-window driver, the cockpit manager or the HUD.
void RegisterViewKeyCommands();
