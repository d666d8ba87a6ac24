/*
 * Looks up sprites in real content folders, from JSON sheet and image file to the texture a frame
 * draws with. The fixture tests write their files, call Load, and then ask the provider for
 * sprites by name or guid. Two of them follow how ReleaseUnshownPictures drops the rasters of
 * pictures that are no longer drawn. The last test sets up EngineServices with a Runtime and a UI,
 * to compare rasterising with and without workers.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/assets/content_database.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/render/vector_picture.h"
#include "engine/services/content_sprite_provider.h"
#include "engine/services/engine_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

using namespace Engine;

namespace {

// Only the left half is painted. These tests rely on its size, 64 by 32, rather than on its
// colours.
constexpr const char* SQUARES =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">
         <rect x="0" y="0" width="32" height="32" fill="#ff0000"/></svg>)";

// A content folder of its own, written by the test and loaded into the provider.
class ContentSprites : public ::testing::Test {
 protected:
  // The process id keeps two runs at the same time apart, and the test name keeps the tests of one
  // run apart.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("vardune-sprites-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Members are destroyed in reverse order: sprites goes before the textures and the database it
  // was built from, and the database before its types.
  Data::TypeRegistry types;
  std::unique_ptr<ContentDatabase> db;
  FileTextureProvider textures;
  std::unique_ptr<ContentSpriteProvider> sprites;

  ContentSprites() { std::filesystem::create_directories(dir); }
  ~ContentSprites() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& name, const std::string& text) { Files::WriteFileAtomically((dir / name).string(), text); }
  // Reads the folder once, so every file a test needs must be written before this call. The types
  // are registered first because the JSON files name theirs, such as SpriteSheet.
  void Load() {
    RegisterEngineAssetTypes(types);
    db = std::make_unique<ContentDatabase>(types);
    ASSERT_TRUE(db->LoadDirectory(dir.string()));
    ASSERT_TRUE(db->Problems().empty()) << ::testing::PrintToString(db->ProblemTexts());
    sprites = std::make_unique<ContentSpriteProvider>(*db, textures);
  }
};

}  // namespace

TEST_F(ContentSprites, SheetRectanglesBecomeRendererSpritesCountedFromTheBottom) {
  // The image stays blank; what matters is its height of 32, which the rectangle's y is counted
  // against.
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(IMG_SavePNG(png, (dir / "icons.png").c_str()), 0);
  SDL_FreeSurface(png);
  // No image is named here: the sheet belongs to the file whose name it carries before ".json". A
  // sheet with another name says which image it means, as frames.json does in the next test.
  Write("icons.png.json", R"({"guid": "c0000000000000000000000000000001",
    "type": "SpriteSheet",
    "sprites": [{"name": "Icon_Might", "rect": {"x": 4, "y": 2, "width": 16, "height": 8}, "pivot": {"x": 0.5, "y": 0}}]})");
  Load();

  auto byName = sprites->GetSprite("Icon_Might");
  ASSERT_NE(byName, nullptr);
  // The sheet counts y from the bottom and the renderer from the top: 32 - 2 - 8 = 22.
  EXPECT_EQ(byName->rect, (Rect{4, 32 - 2 - 8, 16, 8}));
  // The sheet gives the pivot as a fraction of the rectangle, the sprite holds it in pixels: 0.5 x
  // 16 = 8 and 0 x 8 = 0.
  EXPECT_EQ(byName->pivot, Vector2(8, 0));
  EXPECT_EQ(sprites->GetSprite("Icon_Might"), byName) << "made once";
  // A sprite inside a sheet can be asked for as guid:name or as guid[name].
  auto byGuid = sprites->GetSprite("c0000000000000000000000000000001:Icon_Might");
  ASSERT_NE(byGuid, nullptr);
  EXPECT_EQ(byGuid->rect, byName->rect);
  EXPECT_NE(sprites->GetSprite("c0000000000000000000000000000001[Icon_Might]"), nullptr);
  LogCapture quiet;
  EXPECT_EQ(sprites->GetSprite("Icon_Missing"), nullptr);
  // The part after the colon exists, but a prefix that is no guid is not skipped to find it.
  EXPECT_EQ(sprites->GetSprite("nothex:Icon_Might"), nullptr);
}

TEST_F(ContentSprites, SvgSheetsAreWholePicturesOrNamedPartsWithBorders) {
  Write("portrait.svg", SQUARES);
  // Without a list of sprites the sheet is a single sprite, the whole picture, found by the
  // sheet's name or its guid.
  Write("portrait.svg.json", R"({"guid": "c0000000000000000000000000000002", "type": "SpriteSheet", "name": "Portrait_Ann"})");
  Write("frames.svg", SQUARES);
  Write("frames.json", R"({"guid": "c0000000000000000000000000000003",
    "type": "SpriteSheet", "image": "frames.svg",
    "sprites": [{"name": "Frame_Left", "rect": {"x": 0, "y": 0, "width": 32, "height": 32},
                 "border": {"left": 4, "bottom": 5, "right": 6, "top": 7}}]})");
  Load();

  auto whole = sprites->GetSprite("c0000000000000000000000000000002");
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(whole->picture, nullptr);
  EXPECT_EQ(whole->rect, (Rect{0, 0, 64, 32}));
  EXPECT_EQ(sprites->GetSprite("Portrait_Ann")->picture, whole->picture) << "by name, one picture per file";

  auto part = sprites->GetSprite("c0000000000000000000000000000003[Frame_Left]");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->rect, (Rect{0, 0, 32, 32}));
  // 32 of the 64 units across and all 32 down, as fractions of the picture.
  EXPECT_EQ(part->Uv(), (Rect{0, 0, 0.5f, 1}));
  EXPECT_EQ(part->borderLeft, 4);
  EXPECT_EQ(part->borderTop, 7);
  EXPECT_EQ(sprites->GetSprite("c0000000000000000000000000000003"), sprites->GetSprite("Frame_Left"))
      << "a sheet alone is its first sprite";

  LogCapture log;
  EXPECT_EQ(sprites->GetSprite("Icon_Nothing"), nullptr);
  EXPECT_EQ(sprites->GetSprite("Icon_Nothing"), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::ERROR), std::vector<std::string>{"No sprite \"Icon_Nothing\" in the content"})
      << "a missing sprite is said once";
}

// A picture left off screen lets go of its pixels after a while and draws again when shown.
TEST_F(ContentSprites, PicturesNotShownForAWhileReleaseTheirRasters) {
  Write("shown.svg", SQUARES);
  Write("shown.svg.json", R"({"guid": "c0000000000000000000000000000004", "type": "SpriteSheet", "name": "Shown"})");
  Write("left.svg", SQUARES);
  Write("left.svg.json", R"({"guid": "c0000000000000000000000000000005", "type": "SpriteSheet", "name": "Left"})");
  Load();
  auto shown = sprites->GetSprite("Shown");
  auto left = sprites->GetSprite("Left");
  ASSERT_TRUE(shown && left);
  ASSERT_NE(shown->TextureAt(1), nullptr);
  ASSERT_NE(left->TextureAt(1), nullptr);
  // Scale 1 was just rastered, so this finds that raster again. A weak pointer watches it without
  // keeping it alive.
  std::weak_ptr<const Texture> leftRaster = left->picture->RasterAt(1);
  // One round more than the limit. Drawing the shown picture in each round keeps it from ever
  // counting as left.
  for (int frame = 0; frame < ContentSpriteProvider::UNSHOWN_FRAMES + 1; ++frame) {
    shown->TextureAt(1);  // drawn every frame
    sprites->ReleaseUnshownPictures();
  }
  EXPECT_TRUE(leftRaster.expired());
  EXPECT_EQ(shown->picture->RasterCount(), 1) << "a picture on screen keeps its raster";
  EXPECT_NE(left->TextureAt(1), nullptr);
  // RasterCount counts the rasters made, not those held: one before the release and one after it.
  EXPECT_EQ(left->picture->RasterCount(), 2);
}

// Pictures left off screen keep only a few megabytes between them: past that, those left longest
// let go at once, without waiting for the frame count; a picture on screen keeps its raster.
TEST_F(ContentSprites, UnshownPicturesPastTheBudgetLetGoAtOnce) {
  // The second letters i, m and h have the codes 105, 109 and 104, so the guids end in 15, 19 and
  // 14 and stay distinct.
  for (const char* name : {"Big", "Small", "Shown"}) {
    Write(std::string(name) + ".svg", SQUARES);
    Write(std::string(name) + ".svg.json", std::string(R"({"guid": "c00000000000000000000000000000)") +
                                                std::to_string(10 + name[1] % 10) + R"(", "type": "SpriteSheet", "name": ")" +
                                                name + "\"}");
  }
  Load();
  auto big = sprites->GetSprite("Big"), small = sprites->GetSprite("Small"), shown = sprites->GetSprite("Shown");
  ASSERT_TRUE(big && small && shown);
  constexpr float LARGE = 40;  // 2560 x 1280 pixels: past the budget on its own
  // At four bytes a pixel the raster takes 13,107,200 bytes. It is made through the picture and
  // never drawn in the loop, so the big picture counts as left from the start.
  ASSERT_GT(big->picture->RasterAt(LARGE)->Pixels().size() * 4, ContentSpriteProvider::UNSHOWN_BYTES);
  std::weak_ptr<const Texture> bigRaster = big->picture->RasterAt(LARGE);
  for (int frame = 0; frame <= ContentSpriteProvider::BRIEFLY_UNSHOWN_FRAMES + 2; ++frame) {
    shown->TextureAt(LARGE);
    // Drawn in the first two rounds only. With the big raster gone, the small one's 64 x 32 x 4 =
    // 8192 bytes fit the budget.
    if (frame < 2) small->TextureAt(1);  // left after the big one
    sprites->ReleaseUnshownPictures();
  }
  EXPECT_TRUE(bigRaster.expired());
  EXPECT_GT(small->picture->RasterBytes(), 0u) << "within the budget, a small picture waits for the count";
  // This raster is as large as the one let go, so the budget does not apply to a picture that is
  // being drawn.
  EXPECT_GT(shown->picture->RasterBytes(), ContentSpriteProvider::UNSHOWN_BYTES) << "on screen";
}

// Headless, pictures rasterise at once; with a real clock (a window) the engine's workers make
// them: the first frame draws the image from the empty texture, never as a flat panel, and a
// frame after the raster is finished draws the picture.
TEST(EnginePictures, ARealClockRasterisesOnWorkersAndALaterFrameDrawsTheRaster) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vardune-window-art-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Files::WriteFileAtomically((dir / "art.svg").string(), SQUARES);
  Files::WriteFileAtomically((dir / "art.svg.json").string(),
                             R"({"guid": "c0000000000000000000000000000031", "type": "SpriteSheet", "name": "Art"})");
  {
    // With the default options there are no workers, so Rasters is null. The block ends this
    // runtime before the next one is made.
    Runtime headless;
    EngineServices services(headless);
    ASSERT_TRUE(services.LoadContent(dir.string()));
    EXPECT_EQ(services.Rasters(), nullptr);
  }
  Runtime::Options options;
  options.clockMode = Clock::Mode::REAL;
  Runtime runtime(options);
  EngineServices services(runtime);
  ASSERT_TRUE(services.LoadContent(dir.string()));
  ASSERT_NE(services.Rasters(), nullptr);
  UI::UiSystem& ui = UI::UiSystem::Install(runtime);
  ui.SetSpriteProvider(services.Sprites());
  ui.GetScreen().SetSize(200, 100);
  SceneObject& canvas = runtime.Scenes().CreateScene("Main").CreateRoot("Canvas");
  canvas.AddComponent<UI::Canvas>();
  SceneObject& art = canvas.CreateChild("Art");
  RectTransform& t = art.Transform();
  // With both anchors on one point, sizeDelta is the image's size itself: 128 by 64, twice the
  // picture's units, which is why a raster 128 wide is expected below.
  t.anchorMin = t.anchorMax = t.pivot = {0, 0};
  t.sizeDelta = {128, 64};
  art.AddComponent<UI::Image>().SetSpriteName("Art");

  runtime.RunFrames(1);
  ASSERT_FALSE(ui.CurrentDrawList().commands.empty());
  EXPECT_EQ(ui.CurrentDrawList().commands.front().texture, VectorPicture::Empty().get());
  while (services.Rasters()->Busy() && !services.Rasters()->HasFinished()) std::this_thread::yield();
  // The loop above only waits until the worker has finished. The raster is handed over within a
  // frame, and this same frame already draws with it.
  runtime.RunFrames(1);
  const Texture* drawn = ui.CurrentDrawList().commands.front().texture;
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->Width(), 128);
  // The provider belongs to services, which is destroyed before runtime and the UI installed in
  // it, so the UI must let go of it first.
  ui.SetSpriteProvider(nullptr);
  std::filesystem::remove_all(dir);
}
