#pragma once
// Turning the 2D cockpit's kneeboard pages: the page key runs 0, 2, 1, 0 (KneeboardTogglePage,
// MiscKeyCommands.cpp) and three cockpit buttons choose the map (1), the briefing (0) and the
// steerpoints (2). Nothing happens without a 2D cockpit.
void KneeboardStepPage();
void KneeboardShowMap();
void KneeboardShowBriefing();
void KneeboardShowSteerpoints();
