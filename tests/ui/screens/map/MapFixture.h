#pragma once
// What the campaign map's tests share: a map window with a 200 x 100 client area at (10, 20), an
// 8-bit theater picture of the size the test asks for, and the map on them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestImage.h"
#include "ToolkitFixture.h"
#include "ui/screens/map/C_Map.h"

class MapTest : public testing::Test {
 protected:
  void SetUp() override { Use565(); }
  void TearDown() override {
    map.reset();
    listed.window->Cleanup();
  }
  // The map on the window with a picture of w x h pixels (palette index 1 everywhere).
  void Open(int w, int h, int clientW = 200, int clientH = 100) {
    picture = std::make_unique<TestImage>(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 1),
                                          std::vector<uint16_t>{0x0000, 0x07E0}, false);
    listed.window->SetClientArea(10, 20, clientW, clientH, 0);
    map = std::make_unique<C_Map>();
    map->SetMapImage(picture->get());
    map->SetWindow(listed.window.get());
  }

  ListedWindow listed{400, 300};
  std::unique_ptr<TestImage> picture;
  std::unique_ptr<C_Map> map;
};
