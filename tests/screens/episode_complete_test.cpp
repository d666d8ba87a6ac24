// The episode's completion screen: opened by the hub, it offers the way back to the main menu,
// which replaces the whole running game; a second tap while the menu loads does nothing more.
#include <gtest/gtest.h>

#include "engine/services/engine_services.h"
#include "game/game_boot.h"
#include "game/game_values.h"
#include "hud_fixture.h"
#include "screens/episode/episode_complete_scene.h"

namespace ScreensTest {
namespace {

class EpisodeCompleteTest : public HudFixture {
 protected:
  void SetUp() override {
    directory->episodeOneCompleteScene = "EpisodeComplete";
    Vardune::UI::RegisterEpisodeCompleteScene(runtime, "EpisodeComplete", {"The End", "Boats come home.", "Back"});
    StartWorldRoot();
  }
};

TEST_F(EpisodeCompleteTest, TheHubOpensItAndItsButtonLeavesTheGameForTheMainMenu) {
  Hub().OpenEpisodeOneCompleteScene();
  Frame(30);
  ASSERT_NE(Find("EpisodeComplete"), nullptr);
  // The words are the episode's, as its content gives them.
  for (auto [path, text] : {std::pair{"Heading", "The End"}, {"Message", "Boats come home."}, {"MainMenu/Label", "Back"}})
    EXPECT_EQ(Find("EpisodeComplete")->Find(std::string("Canvas/Panel/") + path)->GetComponent<Engine::UI::Text>()->GetText(), text);
  loaded.clear();
  audio.requests.clear();

  TapObject("EpisodeComplete/Canvas/Panel/MainMenu");
  TapObject("EpisodeComplete/Canvas/Panel/MainMenu");
  Frame(5);
  EXPECT_EQ(Count(loaded, "MainMenu"), 1);
  EXPECT_EQ(Count(audio.requests, Shot(manifest.confirm)), 1);
  // Loaded as the only scene: neither the game root nor the completion screen is left.
  EXPECT_EQ(Find("GameRoot"), nullptr);
  EXPECT_EQ(Find("EpisodeComplete"), nullptr);
}

TEST(GameScenes, TheGameRegistersTheEpisodeCompletionItsSceneDirectoryNames) {
  Engine::Runtime runtime;
  Engine::EngineServices services{runtime};
  runtime.GetAppInfo().contentPath = std::string(VARDUNE_SOURCE_DIR) + "/content";
  Vardune::Boot::RegisterGame(runtime);
  const auto& values = runtime.ProjectContext().Resolve<Vardune::Boot::GameValues>();
  const std::string& scene = values.sceneDirectory._sceneDirectory.episodeOneCompleteScene;
  ASSERT_FALSE(scene.empty());
  EXPECT_FALSE(values.episodeComplete._message.empty()) << "the episode's closing words come with its content";
  EXPECT_TRUE(runtime.Scenes().IsRegistered(scene)) << scene;
}

}  // namespace
}  // namespace ScreensTest
