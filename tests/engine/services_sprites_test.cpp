#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "engine/assets/content_database.h"
#include "engine/core/files.h"
#include "engine/render/texture.h"
#include "engine/services/content_sprite_provider.h"

using namespace Engine;

TEST(ContentSprites, SheetRectanglesBecomeRendererSpritesCountedFromTheBottom) {
  auto dir = std::filesystem::temp_directory_path() / ("vardune-sprites-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(IMG_SavePNG(png, (dir / "icons.png").c_str()), 0);
  SDL_FreeSurface(png);
  Files::WriteFileAtomically((dir / "icons.png.json").string(), R"({"guid": "c0000000000000000000000000000001",
    "type": "SpriteSheet",
    "sprites": [{"name": "Icon_Might", "rect": {"x": 4, "y": 2, "width": 16, "height": 8}, "pivot": {"x": 0.5, "y": 0}}]})");

  Data::TypeRegistry types;
  RegisterEngineAssetTypes(types);
  ContentDatabase db(types);
  ASSERT_TRUE(db.LoadDirectory(dir.string()));
  ASSERT_TRUE(db.Problems().empty()) << ::testing::PrintToString(db.ProblemTexts());
  FileTextureProvider textures;
  ContentSpriteProvider sprites(db, textures);

  auto byName = sprites.GetSprite("Icon_Might");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->rect, (Rect{4, 32 - 2 - 8, 16, 8}));
  EXPECT_EQ(byName->pivot, Vector2(8, 0));
  EXPECT_EQ(sprites.GetSprite("Icon_Might"), byName) << "made once";
  auto byGuid = sprites.GetSprite("c0000000000000000000000000000001:Icon_Might");
  ASSERT_NE(byGuid, nullptr);
  EXPECT_EQ(byGuid->rect, byName->rect);
  EXPECT_NE(sprites.GetSprite("c0000000000000000000000000000001[Icon_Might]"), nullptr);
  EXPECT_EQ(sprites.GetSprite("Icon_Missing"), nullptr);
  EXPECT_EQ(sprites.GetSprite("nothex:Icon_Might"), nullptr);
  std::filesystem::remove_all(dir);
}
