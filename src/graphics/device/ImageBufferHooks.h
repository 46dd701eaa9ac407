#pragma once
// What the cockpit tells the image buffers: a failed copy names the panel being drawn when
// there is one. The cockpit registers the query; without it nothing is added to the message.
struct ComposePanel {
  int panel = 0, surface = 0, object = 0, button = 0;
};
using ComposePanelQuery = bool (*)(ComposePanel& panel);
void SetComposePanelQuery(ComposePanelQuery query);
