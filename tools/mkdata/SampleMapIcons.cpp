#include "SampleMapIcons.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/resources/ResFileEncoder.h"

namespace {

constexpr uint16_t kKey = 0x7C1F, kBlack = 0;

std::string N(int value) { return std::to_string(value); }

constexpr uint16_t Rgb555(int r, int g, int b) { return static_cast<uint16_t>(r << 10 | g << 5 | b); }

// The icon files of each colour index: eight consecutive IDs from the first, but the last colour
// ends on 50264.
constexpr std::array<int, 8> kFirstFile = {50216, 50224, 50208, 50232, 50240, 50248, 50200, 50256};
int FileId(int colour, int set) { return colour == 7 && set == 7 ? 50264 : kFirstFile[colour] + set; }

// Bright fills that stand out from the map's greens and blues.
constexpr std::array<uint16_t, 8> kFills = {Rgb555(31, 31, 31), Rgb555(31, 0, 0),  Rgb555(0, 12, 31), Rgb555(31, 31, 0),
                                            Rgb555(31, 16, 0),  Rgb555(0, 31, 31), Rgb555(24, 0, 31), Rgb555(31, 0, 24)};

// The history map's team icons: filled diamonds, by their image IDs.
struct HistoryIcon {
  int id;
  uint16_t colour;
};
constexpr HistoryIcon kHistoryIcons[] = {{50212, Rgb555(4, 12, 31)},
                                         {50220, Rgb555(31, 28, 2)},
                                         {50228, Rgb555(31, 2, 2)},
                                         {50204, Rgb555(18, 18, 18)}};

enum class Shape { box, diamond, plainDiamond };

// A shape of the fill with a black outline on the colour key.
std::vector<uint16_t> Icon(Shape shape, int w, int h, uint16_t fill) {
  std::vector<uint16_t> pixels;
  const int hx = w / 2, hy = h / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (shape == Shape::box) {
        const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        pixels.push_back(edge ? kBlack : fill);
      } else {
        const int d = std::abs(x - hx) + std::abs(y - hy);
        const bool outline = shape == Shape::diamond && d == hx;
        pixels.push_back(d < hx || (d == hx && !outline) ? fill : outline ? kBlack : kKey);
      }
    }
  }
  return pixels;
}

// The images of every entity kind the map shows: flights, squadrons, packages, battalions,
// brigades, task forces, objectives, divisions; the squadron, package and victory icons of the
// objective lists and the unidentified flight.
struct KindIcon {
  int id;
  Shape shape;
  int w, h;
};
constexpr KindIcon kKinds[] = {{10100, Shape::diamond, 11, 11}, {10101, Shape::box, 7, 7},      {10102, Shape::diamond, 9, 9},
                               {10103, Shape::box, 13, 9},      {10104, Shape::box, 15, 11},    {10105, Shape::box, 13, 7},
                               {10106, Shape::box, 9, 9},       {10107, Shape::box, 17, 11},    {10117, Shape::box, 7, 7},
                               {10118, Shape::diamond, 9, 9},   {10119, Shape::diamond, 11, 11}, {10126, Shape::diamond, 11, 11}};

std::string RecordName(int id) { return "MAP_ICON_" + N(id); }

// The route markers: waypoints of the current route (normal, selected, third state for each of
// three kinds), of the teams' routes, the two markers and the leg labels' ground.
struct RouteImage {
  int id;
  Shape shape;
  int w, h;
  uint16_t fill;
};
std::vector<RouteImage> RouteImages() {
  std::vector<RouteImage> images;
  const uint16_t states[] = {Rgb555(31, 31, 31), Rgb555(31, 31, 0), Rgb555(18, 18, 18)};
  for (int i = 0; i < 9; ++i) images.push_back({10501 + i, Shape::diamond, 11, 11, states[i % 3]});
  for (int i = 0; i < 9; ++i) images.push_back({10510 + i, Shape::diamond, 7, 7, states[i % 3]});
  images.push_back({10519, Shape::box, 5, 5, Rgb555(31, 16, 0)});
  images.push_back({10520, Shape::box, 5, 5, Rgb555(31, 0, 0)});
  images.push_back({10521, Shape::box, 28, 12, Rgb555(4, 4, 6)});
  images.push_back({10522, Shape::box, 28, 12, Rgb555(8, 8, 12)});
  return images;
}

}  // namespace

void WriteSampleMapIcons(const Installation& data) {
  std::string ids;
  for (const KindIcon& kind : kKinds) ids += RecordName(kind.id) + " " + N(kind.id) + "\r\n";
  for (const HistoryIcon& icon : kHistoryIcons) ids += RecordName(icon.id) + " " + N(icon.id) + "\r\n";
  std::string list = "# The campaign map's team icons and route markers.\r\n";
  for (int colour = 0; colour < 8; ++colour) {
    ResFileEncoder icons;
    for (const KindIcon& kind : kKinds) {
      icons.AddImage16(RecordName(kind.id), kind.w, kind.h, Icon(kind.shape, kind.w, kind.h, kFills[colour]), true,
                       static_cast<int16_t>(kind.w / 2), static_cast<int16_t>(kind.h / 2));
    }
    const std::string name = "common\\mapicons" + N(colour);
    data.WriteBytes("Art\\" + name + ".idx", icons.IndexFile());
    data.WriteBytes("Art\\" + name + ".rsc", icons.DataFile());
    for (int set = 0; set < 8; ++set) {
      const int id = FileId(colour, set);
      bool history = false;
      for (const HistoryIcon& icon : kHistoryIcons) history = history || icon.id == id;
      if (!history) {
        list += "[LOADPRIVATERES] " + N(id) + " \"art\\" + name + "\"\r\n";
        continue;
      }
      // A file of its own with the history map's icon too, loaded so that its image ID is known.
      ResFileEncoder own;
      for (const KindIcon& kind : kKinds) {
        own.AddImage16(RecordName(kind.id), kind.w, kind.h, Icon(kind.shape, kind.w, kind.h, kFills[colour]), true,
                       static_cast<int16_t>(kind.w / 2), static_cast<int16_t>(kind.h / 2));
      }
      for (const HistoryIcon& icon : kHistoryIcons) {
        if (icon.id == id) own.AddImage16(RecordName(id), 7, 7, Icon(Shape::plainDiamond, 7, 7, icon.colour), true, 3, 3);
      }
      const std::string ownName = "common\\mapicons" + N(id);
      data.WriteBytes("Art\\" + ownName + ".idx", own.IndexFile());
      data.WriteBytes("Art\\" + ownName + ".rsc", own.DataFile());
      list += "[LOADRES] " + N(id) + " \"art\\" + ownName + "\"\r\n";
    }
  }
  ResFileEncoder route;
  for (const RouteImage& image : RouteImages()) {
    const std::string record = "MAP_ROUTE_" + N(image.id);
    ids += record + " " + N(image.id) + "\r\n";
    route.AddImage16(record, image.w, image.h, Icon(image.shape, image.w, image.h, image.fill), true,
                     static_cast<int16_t>(image.w / 2), static_cast<int16_t>(image.h / 2));
  }
  data.WriteBytes("Art\\common\\route.idx", route.IndexFile());
  data.WriteBytes("Art\\common\\route.rsc", route.DataFile());
  list += "[LOADRES] 1600030 \"art\\common\\route\"\r\n";
  data.WriteText("Art\\ids\\mapicons.id", ids);
  data.WriteText("Art\\common\\mapicons.irc", list);
}
