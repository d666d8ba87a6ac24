// The battle screen's result widgets: stat and damage texts, the strike message, the failure
// banner, the result window and the opponent's taunt bubble.
#include "battles/ui_battle_screen_support.h"
#include "battles/spinners/ui/spinner_view.h"
#include "battles/ui/character_status_display.h"
#include "screens/widgets/glyphs.h"

using namespace BattleScreenTest;
using Engine::Vector2;
using Vardune::UI::Glyphs;

namespace {

class TurnWidgetsTest : public BattleScreenFixture {
 protected:
  // Fetches a widget by its path below the screen root, so a test can call it and read its fields
  // directly. The path is printed when the component is missing.
  template <class T>
  T& At(const std::string& path) {
    T* t = Root().Find(path)->GetComponent<T>();
    EXPECT_NE(t, nullptr) << path;
    return *t;
  }
};

// Expected strings are put together from the glyph table by element value, so no test spells out a
// glyph itself.
std::string G(Battles::Elements e) { return Glyphs::GetGlyph(static_cast<int32_t>(e), false); }

}  // namespace

TEST_F(TurnWidgetsTest, StatDamageAndMessageTextsNameWhatTheTurnDid) {
  StartBattle();
  using E = Battles::Elements;
  TurnResultStatView& attack = At<TurnResultStatView>("Results/PlayerAttack");
  TurnResultStatView& defense = At<TurnResultStatView>("Results/OpponentDefense");
  Battles::BattleStat stat;
  stat.physical = 0;
  stat.fire = 3;
  // Ice and earth are left unset and must not appear in the text. The negative poison shows that a
  // value below 0 still gets its line.
  stat.poison = -2;
  attack.SetAttackText(stat);
  EXPECT_EQ(attack._text->GetText(), std::string(Glyphs::ATTACK_GLYPH_TAG) + "\n" + G(E::PHYSICAL) + "0\n" + G(E::FIRE) +
                                         "3\n" + G(E::POISON) + "-2")
      << "physical always, the others only when not 0";
  defense.SetDefenseText(stat);
  // Elemental defenses carry a percent sign, while physical defense is a plain number.
  EXPECT_EQ(defense._text->GetText(), std::string(Glyphs::DEFENSE_GLYPH_TAG) + "\n" + G(E::PHYSICAL) + "0\n" +
                                          G(E::FIRE) + "3%\n" + G(E::POISON) + "-2%");
  attack.SetSpeedText(3);
  EXPECT_EQ(attack._text->GetText(), std::string(Glyphs::SPEED_GLYPH_TAG) + " 3");
  // Only x is scaled, here to a quarter of the anchor's x; y stays as it is.
  EXPECT_EQ(attack.GetComparisonPosition(0.25f), (Vector2{attack.DefaultAnchorPos().x * 0.25f, attack.DefaultAnchorPos().y}));

  TurnDamageDisplay& damage = At<TurnDamageDisplay>("Results/Damage");
  Battles::CharacterTurn::DamageReport report;
  report.elemental.physical = 4;
  report.elemental.earth = 2;
  report.elemental.ice = 1;
  damage.SetDamage(report);
  // The lines follow the widget's own order, not the order of assignment: ice 1 comes before earth
  // 2. Fire and poison did no damage and get no line. Here the number stands before the glyph.
  EXPECT_EQ(damage._text->GetText(), "4" + G(E::PHYSICAL) + "\n1" + G(E::ICE) + "\n2" + G(E::EARTH));

  TurnMessagePanelDisplay& message = At<TurnMessagePanelDisplay>("Results/Message");
  // The flag alone decides whether "First" is added, as the second call with false shows.
  message.SetDisplay(*Get<PlayerCharacter>(HERO), true);
  EXPECT_EQ(message._text->GetText(), "Hero Strikes First");
  message.SetDisplay(*Get<Character>(BANDIT), false);
  EXPECT_EQ(message._text->GetText(), "Bandit Strikes");
}

TEST_F(TurnWidgetsTest, TheFailureBannerSlidesInFromTheMirroredSideAndOutPastTheParent) {
  StartBattle();
  // Made afresh at another place: it takes its position when it is created.
  Engine::Prefab at200{"Banner", [](Engine::SceneObject& o) {
                         // The position is set before the component is added, so that the banner
                         // finds 200 and not a default when it is created.
                         o.Transform().anchoredPosition = {200, 0};
                         o.AddComponent<CardFailurePanel>()._canvas = &o.AddComponent<Engine::UI::Canvas>();
                       }};
  Engine::SceneObject& o = Scene().InstantiatePrefab(at200, Root());
  CardFailurePanel& banner = *o.GetComponent<CardFailurePanel>();
  Frame();
  EXPECT_FALSE(banner._canvas->Enabled());
  // The returned sequence is not kept; it plays as the following frames advance the clock.
  banner.GetDisplaySequence();
  Frame();
  EXPECT_TRUE(banner._canvas->Enabled());
  // One frame into the slide from -200 to 200 the banner has to be still left of 0, which shows
  // that it did not start at its resting place.
  EXPECT_LT(o.Transform().anchoredPosition.x, 0) << "it enters from -200";
  Advance(0.25);
  EXPECT_EQ(o.Transform().anchoredPosition.x, 200);
  Advance(1.25);
  // From rest at 200 the banner travels one parent width to the left: 200 - 1280 = -1080. The
  // canvas is off by then, so a banner that has left is no longer drawn.
  EXPECT_EQ(o.Transform().anchoredPosition.x, 200 - 1280) << "out past the parent's width";
  EXPECT_FALSE(banner._canvas->Enabled());
}

TEST_F(TurnWidgetsTest, TheResultWindowNamesEachResultWithItsSoundAndTakesTapsOnceShown) {
  StartBattle();
  BattleResultView& view = At<BattleResultView>("Result");
  EXPECT_FALSE(view._canvas->Enabled());
  struct Case {
    BattleResult result;
    const char* message;
    const Vardune::Audio::AudioClipReference* clip;
  } cases[] = {{BattleResult::PLAYER_VICTORY, "VICTORY", &manifest->battleVictory},
               {BattleResult::PLAYER_DEFEAT, "DEFEAT", &manifest->battleDefeat},
               {BattleResult::PLAYER_ESCAPE, "ESCAPED", &manifest->battleEscaped},
               {BattleResult::IN_PROGRESS, "", nullptr}};
  for (const Case& c : cases) {
    // One view serves all the cases, so the recorder is emptied each time and holds only the sound
    // of the current result. IN_PROGRESS comes last and must replace the text left by the case
    // before it with an empty one, without a sound.
    audio.played.clear();
    view.DisplayResult(c.result);
    EXPECT_EQ(view._messageText->GetText(), c.message);
    EXPECT_EQ(audio.played, c.clip ? std::vector<std::string>{c.clip->RuntimeKey()} : std::vector<std::string>{});
  }
  EXPECT_TRUE(view._canvas->Enabled());
  EXPECT_FALSE(view._panelGroup->Interactable()) << "not before it has faded in";
  // This tap arrives before the fade has ended and must not be remembered: exits is still 0 here,
  // and reaches only 1 after the later taps.
  Tap({640, 360});
  EXPECT_EQ(exits, 0);
  Advance(0.3);
  EXPECT_TRUE(view._panelGroup->Interactable());
  Tap({640, 360});
  // The second tap must not leave the battle twice. The interaction context is shared through the
  // scene's container, and it has to be disabled once the exit is under way.
  Tap({640, 360});
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(Scene().Resolve<Vardune::UI::TapReceiver::InteractionContext>().isDisabled);
}

TEST_F(TurnWidgetsTest, TheOpponentsTauntsWaitForTheAnimatorAndATapPutsThemAway) {
  StartBattle();
  AITauntDisplay& taunt = At<AITauntDisplay>("Taunt");
  auto& statement = *taunt._statementView.Get();
  EXPECT_FALSE(taunt.IsVisible()) << "the greeting sent at set-up shows a moment later";
  Advance(0.2);
  EXPECT_TRUE(taunt.IsVisible());
  EXPECT_TRUE(taunt._canvas->Enabled());
  EXPECT_NE(statement._messageText->GetText().find("Your purse or your life!"), std::string::npos);
  // The queue has to be empty once the bubble is up, or the same greeting could be shown again.
  EXPECT_TRUE(Scene().Resolve<Battles::AI::AIInterpreter>().QueuedTaunt().empty()) << "taken from the interpreter";

  Advance(1.5);
  Play("Jab");
  EXPECT_FALSE(taunt.IsVisible()) << "a played card puts the taunt away";
  // The wait is bounded: a taunt that never comes fails the test after 1200 frames instead of
  // hanging it. The lambda stops on the first visible frame, so the checks below see the taunt as
  // it appears.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 1200 && !taunt.IsVisible(); ++i) Frame();
    return taunt.IsVisible();
  }()) << "the taunt queued after the turn shows with the hand";
  EXPECT_FALSE(TheBattle().IsTurnInProgress());
  EXPECT_NE(statement._messageText->GetText().find("Again!"), std::string::npos);

  Advance(3);  // typed out
  Tap(WorldCenter(*taunt._contentTransform));
  Tap(WorldCenter(*taunt._contentTransform));
  // The taunt counts as hidden straight after the taps, while the canvas is looked at only 0.3
  // seconds later, when it must be off.
  EXPECT_FALSE(taunt.IsVisible());
  Advance(0.3);
  EXPECT_FALSE(taunt._canvas->Enabled());
}

TEST_F(TurnWidgetsTest, TheScreenShowsOnceTheBackdropIsReadyAndItsPanelsTakeEachStrike) {
  StartBattle();
  EXPECT_TRUE(RootOf("Battle")->IsScreenActive()) << "a bandit without a backdrop shows the screen at once";
  auto& player = At<CharacterStatusDisplay>("PlayerStatus");
  auto& opponent = At<CharacterStatusDisplay>("OpponentStatus");
  EXPECT_EQ(opponent._healthText->GetHealth(), 40);
  Advance(1.5);
  Play("Jab");
  // Long enough for the whole turn to play out, which the next check confirms before any health is
  // read.
  Advance(12);
  EXPECT_FALSE(TheBattle().IsTurnInProgress());
  // Sword 10 against hide 1, club 6 against mail 2.
  EXPECT_EQ(opponent._healthText->GetHealth(), 31);
  // The hero loses 6 - 2 = 4 and is left with 26; the bandit above goes from 40 to 40 - (10 - 1) =
  // 31.
  EXPECT_EQ(player._healthText->GetHealth(), 26);
  // Addresses are compared: the view must be bound to the animator's own spinner, not to one that
  // merely looks the same.
  EXPECT_EQ(At<Spinners::UI::SpinnerView>("Table/PlayerSpinner").BoundSpinner(), &Animator().PlayerSpinner());
}
