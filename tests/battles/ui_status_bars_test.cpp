/*
 * Checks the health panels of the battle screen, the detail pop-ups opened from them and the
 * opponent's backdrop. A test first adjusts the loadout, the bandit or the loader, then opens a
 * scene that builds the widgets. After that it writes the turn record, plays a strike or raises a
 * battle event, lets frames pass and reads the widgets' own fields. A strike gets its old and new
 * health as arguments, so the record is set to match beforehand.
 */
#include <gtest/gtest.h>

#include "battles/ui/battle_detail_displays.h"
#include "engine/assets/sprite_sheet.h"
#include "engine/data/json_reader.h"
#include "battles/ui/character_status_display.h"
#include "screens/widgets/fill_bar.h"
#include "ui_widgets_fixture.h"

using namespace BattleUiTest;
using ScreensTest::Place;
using Vardune::Battles::CharacterTurn;
using Vardune::Battles::UI::AllyCardDetailDisplay;
using Vardune::Battles::UI::CharacterDetailDisplay;
using Vardune::Battles::UI::CharacterStatusDisplay;

namespace {

CharacterTurn::DamageReport Damage(int physical, int fire = 0, int poison = 0) {
  CharacterTurn::DamageReport r;
  r.elemental.physical = physical;
  r.elemental.fire = fire;
  r.elemental.poison = poison;
  return r;
}

}  // namespace

// The four pointers stay null until Open has built the scene, so a test must call it before
// touching a panel. Since SetUp does not open the scene, a test can still choose an ally or add a
// portrait first.
class StatusBarsTest : public BattleWidgetsFixture {
 protected:
  CharacterStatusDisplay* player = nullptr;
  CharacterStatusDisplay* opponent = nullptr;
  CharacterDetailDisplay* details = nullptr;
  AllyCardDetailDisplay* allyCard = nullptr;

  void SetUp() override {
    BattleWidgetsFixture::SetUp();
    // The bandit's hit sounds: thresholds 0, 10 and 25.
    const auto sounds = nlohmann::json::parse(R"({"_damageAudioClips": [
        {"damageThreshold": 0, "audioClip": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "delay": 0, "volume": 0.5},
        {"damageThreshold": 10, "audioClip": "cccccccccccccccccccccccccccccccc", "delay": 0.2, "volume": 0.75},
        {"damageThreshold": 25, "audioClip": "dddddddddddddddddddddddddddddddd", "delay": 0, "volume": 1}]})");
    std::vector<Engine::Data::ContentProblem> problems;
    Engine::Data::ReadContext context{"bandit", &problems, nullptr};
    Engine::Data::ReadFields(sounds, rig.Bandit(), "", context);
    // A fatal failure in SetUp keeps the test body from running, so a problem in reading the clips
    // shows up here and not as a missing sound later.
    ASSERT_TRUE(problems.empty());
  }

  void Open() {
    // The first callback has to run before the second, because it fills the pointers that the
    // bindings dereference.
    OpenScene(
        [this](SceneObject& r) {
          player = &Vardune::Battles::UI::BuildCharacterStatusDisplay(r, "PlayerStatus", CharacterStatusDisplay::Character::PLAYER);
          opponent = &Vardune::Battles::UI::BuildCharacterStatusDisplay(r, "OpponentStatus", CharacterStatusDisplay::Character::OPPONENT);
          Place(player->Object(), 20, 20, 420, 120);
          Place(opponent->Object(), 800, 580, 420, 120);
          details = &Vardune::Battles::UI::BuildCharacterDetailDisplay(r, "CharacterDetails");
          allyCard = &Vardune::Battles::UI::BuildAllyCardDetailDisplay(r, "AllyCard");
        },
        [this](DiContainer& c) {
          c.Bind<CharacterDetailDisplay>().FromInstance(Borrow(*details));
          c.Bind<AllyCardDetailDisplay>().FromInstance(Borrow(*allyCard));
        });
    Frame();
  }
  Text& DamageLabel(CharacterStatusDisplay& d) { return *d._damageText.Get(); }
  std::string Shown(CharacterStatusDisplay& d) { return d._healthText->_text->GetText(); }
};

TEST_F(StatusBarsTest, APanelShowsItsSideAndTheAllyItHas) {
  rig.loadout.ally = Vardune::Character::AssetReference(BattleTest::SQUIRE);
  const AssetReference face("f2000000000000000000000000000001", "Bandit");
  const VarduneTest::FieldValues values{{"_iconAsset", VarduneTest::Ref(face.AssetGUID(), "Bandit")}};
  VarduneTest::FieldSetter setter(values);
  rig.Bandit().Describe(setter);
  auto rect = std::make_unique<SpriteRect>();
  rect->SetName("Bandit");
  loader->Add(face, std::move(rect));
  Open();
  const Image* portrait = opponent->_mainCharImage->ImageComponent();
  ASSERT_NE(portrait->GetSprite(), nullptr) << "the portrait loads once the panel runs";
  // The loaded sprite carries the reference's runtime key as its name, which proves that this very
  // asset arrived and not just some sprite.
  EXPECT_EQ(portrait->GetSprite()->name, face.RuntimeKey());
  EXPECT_EQ(player->_nameText->GetText(), "Hero");
  EXPECT_EQ(opponent->_nameText->GetText(), "Bandit");
  EXPECT_EQ(Shown(*player), "80") << "hero and squire pool their health";
  EXPECT_EQ(Shown(*opponent), "40");
  EXPECT_FLOAT_EQ(player->_healthBar->GetFill(), 1);
  EXPECT_TRUE(player->_allyImageRoot->ActiveSelf());
  EXPECT_FALSE(opponent->_allyImageRoot->ActiveSelf()) << "the bandit fights alone";
  EXPECT_FALSE(player->_allyDisabledImage->Enabled());
  EXPECT_FALSE(DamageLabel(*player).Enabled());

  // The ally mark follows the turn record after each turn.
  rig.battle->GetPlayerCharacterTurnData().allyDisabled = true;
  // The mark is read straight after the event, without a frame, so the panel has to update it
  // while handling the event. The flag must therefore be written first.
  rig.battle->BattleTurnCompleted.Raise(*rig.battle);
  EXPECT_TRUE(player->_allyDisabledImage->Enabled());
}

TEST_F(StatusBarsTest, BothBarsDrawFullFromTheFirstFrame) {
  // The bars are filled at injection, before the panels have been laid out.
  Open();
  for (CharacterStatusDisplay* panel : {player, opponent}) {
    const auto& bar = dynamic_cast<const Vardune::UI::FillBarRect&>(*panel->_healthBar.Get());
    const float area = bar._fillAreaRect->Transform().rect.width;
    // An area without width would make the comparison below 0 against 0, which passes without
    // showing a full bar.
    ASSERT_GT(area, 0);
    EXPECT_FLOAT_EQ(bar._fillRect->Transform().rect.width, area) << panel->Object().Name();
  }
}

TEST_F(StatusBarsTest, TheDamageLabelTellsLossAndHealing) {
  // Total damage minus net loss is the healing. With 12 and 7 it is 5, so a green +5 goes above
  // -12; with 0 and -6 only +6 is left. When the loss exceeds the total, as with 5 and 8, there is
  // no healing to show and the label gives the loss, -8.
  struct Case {
    int total, loss;
    std::string text;
  } cases[] = {
      {12, 12, "-12"},
      {0, -6, "<color=#A0FFDB>+6</color>"},
      {12, 7, "<color=#A0FFDB>+5</color>\n-12"},
      {5, 8, "-8"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharacterStatusDisplay::DamageLabelText(c.total, c.loss), c.text) << c.total << " " << c.loss;
}

TEST_F(StatusBarsTest, AStrikeShakesThePanelThenRunsTheBarAndTheNumberWithTheFlyingLabel) {
  Open();
  CharacterTurn& turn = rig.battle->GetAICharacterTurnData();
  turn.maxHealth = 100;
  turn.currentHealth = 88;
  // The strength rises in a straight line from 10 at a loss of 1 and is held at 75: a loss of 12
  // gives 10 + 11 / 39 * 65, about 28.3, while 60 is past the end of the line.
  EXPECT_NEAR(opponent->HitShakeStrength(12), 10 + (11.0f / 39.0f) * 65, 1e-3);
  EXPECT_FLOAT_EQ(opponent->HitShakeStrength(1), 10);
  EXPECT_FLOAT_EQ(opponent->HitShakeStrength(60), 75);

  SceneObject& body = *opponent->_hitAnimTransform;
  const Vector2 rest = body.Transform().anchoredPosition;
  auto* panel = opponent->Object().GetComponent<Vardune::Battles::UI::ITurnHealthPanel>();
  ASSERT_EQ(panel, opponent) << "the turn animator asks the panel's object";
  Sequence s = panel->DoDamageDisplay(Damage(12), 100, 88, 1.0f, 0.25f);
  Frame(2);
  EXPECT_TRUE(DamageLabel(*opponent).Enabled());
  EXPECT_EQ(DamageLabel(*opponent).GetText(), "-12");
  EXPECT_NE(body.Transform().anchoredPosition, rest) << "the panel shakes at once";
  // Loss 12 plays the bandit's second sound after its 0.2 s pause, at its own volume.
  EXPECT_TRUE(audio->sounds.empty());
  // The clock has to pass the clip's 0.2 s delay. By then the shake must be over too, and the
  // exact comparison asks for the old place itself, not one close to it.
  Advance(0.25);
  EXPECT_EQ(audio->sounds, (std::vector<std::pair<std::string, float>>{{CLIP_B.RuntimeKey(), 0.75f}}));
  EXPECT_EQ(body.Transform().anchoredPosition, rest) << "the shake ends where it began";

  Advance(2);
  EXPECT_FALSE(s.IsActive());
  EXPECT_NEAR(opponent->_healthBar->GetFill(), 0.88f, 1e-4);
  EXPECT_EQ(Shown(*opponent), "88");
  EXPECT_EQ(opponent->_healthText->GetHealth(), 88);
  EXPECT_FALSE(DamageLabel(*opponent).Enabled());
}

TEST_F(StatusBarsTest, DamageSoundsFollowTheThresholds) {
  const std::vector<Vardune::CharacterDamageAudioClip>& clips = rig.Bandit().DamageAudioClips();
  ASSERT_EQ(clips.size(), 3u);
  struct Case {
    int loss;
    int clip;  // index, or -1 for none
  } cases[] = {{9, 0}, {10, 1}, {24, 1}, {25, 2}, {30, 2}, {-1, -1}};
  // The clip with the highest threshold not above the loss wins: 24 still takes the one for 10,
  // and 25 moves on to the third. A loss of -1, which is healing, lies below threshold 0 and finds
  // none. The result points into the vector, so subtracting its start gives the index.
  for (const Case& c : cases) {
    const auto* found = CharacterStatusDisplay::DamageClipFor(clips, c.loss);
    EXPECT_EQ(found ? static_cast<int>(found - clips.data()) : -1, c.clip) << c.loss;
  }
  std::vector<Vardune::CharacterDamageAudioClip> fromFive(1);
  fromFive[0].damageThreshold = 5;
  EXPECT_EQ(CharacterStatusDisplay::DamageClipFor(fromFive, 4), nullptr) << "below the first threshold: silent";
}

TEST_F(StatusBarsTest, AHealingTurnShowsTheGreenNumberWithoutShakeOrSound) {
  Open();
  CharacterTurn& turn = rig.battle->GetAICharacterTurnData();
  turn.maxHealth = 100;
  turn.currentHealth = 86;
  SceneObject& body = *opponent->_hitAnimTransform;
  const Vector2 rest = body.Transform().anchoredPosition;
  // Health rises from 80 to 86 while the report deals nothing, so the net loss is 80 - 86 = -6 and
  // the label shows a gain of 6.
  opponent->DoDamageDisplay(Damage(0), 80, 86, 1.0f, 0.25f);
  Frame();
  EXPECT_TRUE(DamageLabel(*opponent).Enabled());
  EXPECT_EQ(DamageLabel(*opponent).GetText(), "<color=#A0FFDB>+6</color>");
  Advance(0.1);
  EXPECT_EQ(body.Transform().anchoredPosition, rest);
  Advance(2);
  EXPECT_TRUE(audio->sounds.empty());
  EXPECT_EQ(Shown(*opponent), "86");
}

TEST_F(StatusBarsTest, AStrikeThatChangesNothingShowsNoLabel) {
  Open();
  CharacterTurn& turn = rig.battle->GetAICharacterTurnData();
  const std::string before = Shown(*opponent);
  int enabledFrames = 0;
  opponent->DoDamageDisplay(Damage(0), turn.currentHealth, turn.currentHealth, 1.0f, 0.25f);
  // Looking after each of 120 frames catches a label that flashes up briefly, which a check at the
  // end would miss. The bandit does have a clip with threshold 0, so the silence expected below is
  // not for want of a low threshold.
  for (int i = 0; i < 120; ++i) {
    Frame();
    enabledFrames += DamageLabel(*opponent).Enabled() ? 1 : 0;
  }
  EXPECT_EQ(enabledFrames, 0);
  EXPECT_EQ(Shown(*opponent), before);
  EXPECT_TRUE(audio->sounds.empty());
}

TEST_F(StatusBarsTest, AConsumableMovesBarAndNumberAtOnce) {
  Open();
  CharacterTurn& turn = rig.battle->GetPlayerCharacterTurnData();
  // Halving is integer division, so a fill of 0.5 needs an even maximum: 20 of 41 would be 0.488,
  // outside the tolerance. The record has to change before the event that makes the panel show it.
  turn.currentHealth = turn.maxHealth / 2;
  rig.battle->BattleConsumableEvaluated.Raise();
  Advance(0.3);
  EXPECT_NEAR(player->_healthBar->GetFill(), 0.5f, 1e-3);
  EXPECT_EQ(Shown(*player), std::to_string(turn.maxHealth / 2));
  EXPECT_EQ(player->GetCurrentHealth(), turn.maxHealth / 2);
}

TEST_F(StatusBarsTest, TappingThePanelOrTheAllyOpensTheirPopUps) {
  rig.loadout.ally = Vardune::Character::AssetReference(BattleTest::SQUIRE);
  Open();
  Tap({60, 80});
  Advance(0.4);
  EXPECT_TRUE(details->_canvas->Enabled());
  EXPECT_EQ(details->_characterNameText->GetText(), "Hero");
  Tap({40, 700});  // beside its panel: closes it
  Advance(0.4);
  EXPECT_FALSE(details->_canvas->Enabled());

  // The ally portrait sits over the panel.
  Tap({160, 60});
  // The point (160, 60) also lies inside the player's panel, so the card opens only if the
  // portrait takes the tap ahead of the panel.
  Advance(0.4);
  EXPECT_TRUE(allyCard->_canvas->Enabled());
  EXPECT_EQ(allyCard->_cardView->_nameText->GetText(), "Squire");
}

namespace {

const AssetReference BACKDROP("f1000000000000000000000000000001", "Camp");

// A row sets the bandit's reference and the loader's behaviour, then says whether the screen must
// hold back and whether the picture ends up white. White goes with a loaded backdrop; a missing or
// failed one must show another colour.
struct BackdropCase {
  const char* what;
  bool hasReference;
  FakeAssetLoader::Mode mode;
  bool waitsForLoad;
  bool white;
};

}  // namespace

class BackdropTest : public BattleWidgetsFixture, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(BackdropTest, TheScreenActivatesOnceTheBackdropHasLoadedOrFailed) {
  const BackdropCase& c = GetParam();
  if (c.hasReference) {
    const VarduneTest::FieldValues values{{"_battleBGAsset", VarduneTest::Ref(BACKDROP.AssetGUID(), "Camp")}};
    VarduneTest::FieldSetter setter(values);
    rig.Bandit().Describe(setter);
  }
  auto rect = std::make_unique<SpriteRect>();
  rect->SetName("Camp");
  loader->Add(BACKDROP, std::move(rect));
  loader->SetMode(BACKDROP, c.mode);
  Vardune::Battles::UI::OpponentImage* backdrop = nullptr;
  Vardune::UI::ScreenRoot* screen = nullptr;
  StartGameRoot();  // the screen stack
  OpenScene([&](SceneObject& r) {
    auto& group = r.AddComponent<PanelGroup>();
    screen = &r.AddComponent<Vardune::UI::ScreenRoot>();
    screen->_rootCanvas = r.GetComponent<Canvas>();
    screen->_rootPanelGroup = &group;
    // With automatic activation off, the activation expected below has to come from the backdrop,
    // which is handed the screen when it is built.
    screen->_autoActivate = false;
    backdrop = &Vardune::Battles::UI::BuildOpponentImage(r, "Backdrop", *screen);
  });
  Frame();  // the load starts with the first frame
  if (c.waitsForLoad) {
    EXPECT_FALSE(screen->IsScreenActive()) << c.what;
  }
  // Delayed loads stay pending until this call, so it separates the waiting screen from the active
  // one. A failed load has to release the screen as well, or the battle would stay hidden.
  loader->ProcessCompletions();
  Frame();
  EXPECT_TRUE(screen->IsScreenActive()) << c.what;
  Image& picture = *backdrop->_animRoot->GetComponent<Image>();
  EXPECT_EQ(picture.GetColor() == Color::White(), c.white) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Backdrops, BackdropTest,
                         ::testing::Values(BackdropCase{"no backdrop", false, FakeAssetLoader::Mode::AT_ONCE, false, false},
                                           BackdropCase{"loaded later", true, FakeAssetLoader::Mode::LATER, true, true},
                                           BackdropCase{"failed later", true, FakeAssetLoader::Mode::FAIL_LATER, true, false}));

TEST_F(StatusBarsTest, ASkippedStrikeEndsWithTheNewHealthAndNoLabelLeftBehind) {
  Open();
  CharacterTurn& turn = rig.battle->GetAICharacterTurnData();
  turn.maxHealth = 40;
  turn.currentHealth = 30;
  Sequence s = opponent->DoDamageDisplay(Damage(10), 40, 30, 2.5f, 0.625f);
  Frame(3);
  ASSERT_TRUE(DamageLabel(*opponent).Enabled());
  s.Complete(false);  // the animator's skip on a tap
  Frame();
  EXPECT_FALSE(DamageLabel(*opponent).Enabled());
  EXPECT_EQ(Shown(*opponent), "30");
  // Completing early must still land on the final values: 30 of 40 fills 0.75 of the bar, although
  // just a few frames of the strike had played.
  EXPECT_NEAR(opponent->_healthBar->GetFill(), 0.75f, 1e-4);
}
