/*
 * Lays an input surface over a window's client area and turns its mouse events into map movement.
 * AddMapPanner sets the surface up, reusing one that is there. MapPannerCB supplies the campaign
 * map to MoveMapByPanner, which scrolls or zooms it and asks ZoomKeepingPoint for the correction
 * after a wheel step.
 */
#include "ui/screens/campaignscreen/MapPanner.h"

#include "ui/controls/map/C_MapPanner.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/screens/campaignscreen/CampaignScreen.h"
#include "ui/screens/map/C_Map.h"
#include "ui/toolkit/C_Window.h"

void AddMapPanner(C_Window* window, int32_t menu, C_CallbackFunction callback) {
  if (window == nullptr) return;
  auto* panner = dynamic_cast<C_MapPanner*>(window->FindControl(kMapPannerID));
  if (panner == nullptr) {
    panner = new C_MapPanner();
    panner->Setup(kMapPannerID, 0);
    window->AddControl(panner);
  }
  // Without a client rectangle the panner keeps its earlier place and size.
  if (const platform::Rect* area = window->ClientRect(panner->GetClient()); area != nullptr) {
    panner->SetXY(area->left, area->top);
    panner->SetWH(area->right - area->left, area->bottom - area->top);
  }
  panner->SetDrawCallback(nullptr);
  panner->SetFlagBitOn(C_BIT_ABSOLUTE);
  panner->SetCallback(callback);
  panner->SetMenu(menu);
}

void MoveMapByPanner(C_Map& map, int16_t event, C_Base* control) {
  auto* panner = dynamic_cast<C_MapPanner*>(control);
  C_Window* window = control != nullptr ? control->GetParent() : nullptr;
  if (panner == nullptr || window == nullptr) return;
  const C_WindowLock hold(window);
  // The mouse as the handler last placed it over the panner, from the panner's centre.
  const int32_t m = panner->GetRelX() - panner->GetW() / 2, n = panner->GetRelY() - panner->GetH() / 2;
  switch (event) {
    case C_TYPE_MOUSEMOVE:
      // Negated so that the map follows the hand: dragging right scrolls the view left.
      map.Scroll(-panner->GetHorzMove(), -panner->GetVertMove());
      window->RefreshClient(0);
      break;
    case C_TYPE_WHEELUP:
    case C_TYPE_WHEELDOWN: {
      // Has to be read before the zoom changes it, as the correction needs both widths.
      const auto s0 = static_cast<float>(map.ZoomWidth());
      if (event == C_TYPE_WHEELUP) {
        map.ZoomIn();
      } else {
        map.ZoomOut();
      }
      const MapMove move = ZoomKeepingPoint(s0, static_cast<float>(map.ZoomWidth()), m, n);
      map.Scroll(move.dx, move.dy);
      map.Refresh();
      break;
    }
    case C_TYPE_MMOUSEDOWN:
      map.Scroll(m, n);
      map.Refresh();
      break;
    default: break;
  }
}

void MapPannerCB(int32_t, int16_t event, C_Base* control) {
  if (C_Map* map = CampaignMap()) MoveMapByPanner(*map, event, control);
}

MapMove ZoomKeepingPoint(float s0, float s1, int32_t m, int32_t n) {
  // A zero width would divide by zero, so the map is left where it is.
  if (s1 == 0.0f) return {};
  const auto move = [&](int32_t offset) {
    const auto o = static_cast<float>(offset);
    // From width 2000 to 1000 with the mouse 100 right of the centre: 2000 * 100 / 1000 - 100 =
    // 100, so the map scrolls 100.
    return s0 * o / s1 - o;
  };
  return {move(m), move(n)};
}
