// Where the menus look for their art: a theater's art folder stands for the "art" that begins
// every menu name, so a name is looked for once in each folder and never under "art\art".
#include <gtest/gtest.h>

#include <string>

#include "ResourceFixture.h"
#include "app/GlobalSettings.h"
#include "resmgr/ResMgr.h"
#include "ui/resources/ArtFolders.h"

TEST(MenuArtPath, AFolderNamedAsTheNamesFirstPartStandsForIt) {
  const struct {
    const char* folder;
    const char* name;
    const char* path;
  } cases[] = {
      {"data\\art", "art\\main\\main.scf", "data\\art\\main\\main.scf"},
      {"/home/p/data\\Art", "art\\userids.lst", "/home/p/data\\Art\\userids.lst"},
      {"/home/p/data/art", "ART\\x.tga", "/home/p/data/art\\x.tga"},
      {"data", "art\\main\\main.scf", "data\\art\\main\\main.scf"},
      {"data\\artwork", "art\\x.scf", "data\\artwork\\art\\x.scf"},
      {"data\\art", "main.scf", "data\\art\\main.scf"},
      {"", "art\\x.scf", "art\\x.scf"},
  };
  for (const auto& c : cases) EXPECT_EQ(MenuArtPath(c.folder, c.name), c.path) << c.folder << " + " << c.name;
}

// The sample theater's art folder is the data folder's "art"; the main art folder is the data
// folder itself. A menu file opens from the first.
TEST(MenuArtPath, TheTheatersArtFolderOpensMenuNames) {
  const ArtFolder art;
  art.Write("art\\main\\main.scf", {'#'});
  gFolders.uiArt = gFolders.data + "\\art";
  std::string opened;
  FILE* file = OpenMenuArtFile("art\\main\\main.scf", "rb", &opened);
  ASSERT_NE(file, nullptr);
  ResFClose(file);
  EXPECT_EQ(opened, gFolders.data + "\\art\\main\\main.scf");
  EXPECT_EQ(OpenMenuArtFile("art\\missing.lst", "rb"), nullptr);
}
