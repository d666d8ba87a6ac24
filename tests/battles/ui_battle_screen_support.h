/*
 * Builds and drives a whole battle screen for tests. SetUp loads the fixture assets into a fake
 * world and fills the loadout, params, spinner settings, audio manifest and scene values, which
 * StartBattle then hands to the scenes. A test that wants a different deck, an escape card or the
 * screen's own pop-up therefore changes those fields before it calls StartBattle. After that the
 * accessors look things up in the loaded battle scene, while Drag and Play move the battle on
 * through pointer events and frames. The recorders bound for audio, inventory and pop-up keep what
 * the screen asked for in call order.
 */
#pragma once
// The battle screen in a headless game: a game root over a small fixture world (a hero with a
// sword against a bandit whose behaviour graph plays Swipe and taunts), recording audio, and
// the real battle scene loaded on top. Helpers drag cards through the UI's pointer path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battles/ai/brain.h"
#include "battles/ai/brain_nodes.h"
#include "battles/engine/battle.h"
#include "battles/engine/card_table.h"
#include "battles/lasting_test_support.h"
#include "battles/spinners/ui/spinner_ring_style.h"
#include "battles/ui/battle_scene.h"
#include "battles/ui/battle_turn_animator.h"
#include "engine/assets/content_database.h"
#include "engine/assets/fake_asset_loader.h"
#include "engine/data/type_registry.h"
#include "narrative/conversations/tag_parser.h"
#include "narrative/nodes/node_types.h"
#include "screens/screens_fixture.h"
#include "screens/widgets_test_support.h"
#include "world/content/content_types.h"
#include "world/inventory/loadout.h"
#include "world/navigation/scene_directory.h"

namespace BattleScreenTest {

using namespace ScreensTest;
using namespace Vardune;
using namespace Vardune::Battles::UI;
using Vardune::Battles::Battle;
using Vardune::Battles::BattleResult;

// SetUp looks up and dereferences HERO and RUN, so the loaded fixtures must define both ids.
inline const char* HERO = "c1000000000000000000000000000001";
inline const char* BANDIT = "c1000000000000000000000000000002";
inline const char* WEAKLING = "c1000000000000000000000000000003";
inline const char* JAB = "c4000000000000000000000000000001";    // speed 2
inline const char* LUNGE = "c4000000000000000000000000000002";  // speed 3
inline const char* CRUSH = "c4000000000000000000000000000003";  // speed 1, needs might 9
inline const char* SWIPE = "c4000000000000000000000000000004";  // the bandit's, speed 2
inline const char* FURY = "c4000000000000000000000000000005";   // special ability
inline const char* RUN = "c4000000000000000000000000000006";    // escapes
inline const char* TONIC = "c5000000000000000000000000000001";
// Names the effect object that SetUp adds to the world by hand, not an asset read from the fixture
// directory.
inline const char* ESCAPE_EFFECT = "c8000000000000000000000000000001";

// Every clip the battle screen plays, told apart by its GUID.
inline Vardune::Audio::AudioClipReference Sound(int n) { return Vardune::Audio::AudioClipReference(VarduneTest::Guid(9000 + n)); }

// Records the music asked for as well as the one-shot sounds.
class BattleAudio : public OneShotRecorder {
 public:
  // Runtime keys in the order the changes were asked for. The other arguments of a change are not
  // kept.
  std::vector<std::string> music, ambient;
  void ChangeBackgroundMusic(const Vardune::Audio::AudioClipReference& clip, float, bool) override {
    music.push_back(clip.RuntimeKey());
  }
  void ChangeAmbientTrack(const Vardune::Audio::AudioClipReference& clip, float, bool) override {
    ambient.push_back(clip.RuntimeKey());
  }
};

struct FakeCardPopup : ICardDetailPopup {
  // A call with a null card is recorded as "none", so it still counts as an entry.
  std::vector<std::string> shown;
  void ShowCardDetail(const RuneCards::IPlayableCard* card, Engine::Vector3) override {
    shown.push_back(card ? card->DisplayName() : "none");
  }
};

struct RecordingInventory : RuneCards::ICardTableInventory {
  // GUIDs of the consumables the table asked to remove. Only the request is noted: the fixture's
  // loadout keeps its deck.
  std::vector<std::string> removed;
  void RemoveConsumableFromInventory(const Consumables::Consumable::AssetReference& c, bool) override {
    removed.push_back(c.AssetGUID());
  }
};

// The health panel as the turn animator sees it: records each hit it is asked to show.
class RecordingHealthPanel final : public Engine::Component, public ITurnHealthPanel {
 public:
  struct Hit {
    int32_t total, start, current;
  };
  std::vector<Hit> hits;
  // Must be set before the first DoDamageDisplay, which creates its sequence from this manager.
  Engine::TweenManager* tweens = nullptr;
  Engine::Sequence DoDamageDisplay(const Battles::CharacterTurn::DamageReport& report, int32_t start, int32_t current,
                                   float, float) override {
    hits.push_back({report.Total(), start, current});
    // The animator needs a sequence to work with, so it gets a new one to which nothing has been
    // added here.
    return tweens->CreateSequence();
  }
};

class BattleScreenFixture : public ScreensFixture {
 protected:
  std::shared_ptr<Engine::FakeAssetLoader> loader = std::make_shared<Engine::FakeAssetLoader>();
  Engine::Data::TypeRegistry types;
  std::unique_ptr<Engine::ContentDatabase> db;
  VarduneTest::FakeWorld world;
  EffectTest::TestEffect escapeEffect;
  Inventory::Loadout loadout;
  // The container receives this same shared object, so edits made before StartBattle are what the
  // battle reads.
  std::shared_ptr<Battles::StartBattleParams> params = std::make_shared<Battles::StartBattleParams>();
  std::shared_ptr<Spinners::Spinner::Settings> spinner = std::make_shared<Spinners::Spinner::Settings>();
  std::shared_ptr<Vardune::Audio::AudioManifest> manifest = std::make_shared<Vardune::Audio::AudioManifest>();
  BattleAudio audio;
  RecordingInventory inventory;
  FakeCardPopup popup;
  Battles::BattleReportCache reports;
  BattleSceneValues values;
  bool bindPopup = true;  // false: the screen's own card pop-up opens
  // Counts the calls of battleCompleted, so a test can tell a single exit from a repeated one.
  int exits = 0;

  void SetUp() override {
    runtime.ProjectContext().Bind<Engine::IAssetLoader>().FromInstance(
        std::static_pointer_cast<Engine::IAssetLoader>(loader));
    // All three registrations come before LoadDirectory, so the registry already knows the
    // content, node and brain types when the fixture files are read.
    RegisterContentTypes(types);
    Utilties::Nodes::RegisterNodeTypes(types);
    Battles::AI::Nodes::RegisterBrainTypes(types);
    db = std::make_unique<Engine::ContentDatabase>(types);
    db->LoadDirectory(std::string(VARDUNE_FIXTURES) + "/battles_ui");
    // The message is evaluated only when the assertion fails, so the first problem text is not
    // read from an empty list.
    ASSERT_TRUE(db->ProblemTexts().empty()) << db->ProblemTexts()[0];
    // An asset may match more than one of these interfaces, hence separate tests and no else. It
    // learns its own reference before it is enabled and enters the world last, so hooks that run
    // here can count only on the assets handled earlier.
    for (Engine::DataAsset* a : db->Assets()) {
      if (auto* r = dynamic_cast<IReferenceable*>(a)) r->SetOwnReference(a->SourceReference());
      if (auto* e = dynamic_cast<IEnableable*>(a)) e->OnEnable();
      if (auto* brain = dynamic_cast<Battles::AI::Brain*>(a)) brain->InitNodes();
      world.Add(a->SourceReference().AssetGUID(), *a);
    }
    world.player = Get<PlayerCharacter>(HERO);
    world.player->SetLoadout(&loadout);
    // Three cards for a hand of three (cardHandSize below), so each of them is dealt and ButtonFor
    // can find it by name whatever slot it lands in.
    loadout.runeCardDeck = {RuneCard::AssetReference(JAB), RuneCard::AssetReference(LUNGE),
                            RuneCard::AssetReference(CRUSH)};
    loadout.specialCard = RuneCard::AssetReference(FURY);
    loadout.weapon = Weapon::AssetReference("c2000000000000000000000000000001");
    loadout.armor = Armor::AssetReference("c3000000000000000000000000000001");

    // Running away is a single step in the POST_SPIN phase that marks the player's turn data as
    // escaped.
    escapeEffect.roots[Battles::TurnPhase::POST_SPIN].push_back(
        [](Battle& b) { b.GetPlayerCharacterTurnData().didEscape = true; });
    world.Add(ESCAPE_EFFECT, escapeEffect);
    // Points the loaded Run card at the effect just added, so playing it runs the step above.
    const VarduneTest::FieldValues runValues{{"_effect", VarduneTest::Ref(ESCAPE_EFFECT)}};
    VarduneTest::FieldSetter runEffect(runValues);
    Get<RuneCard>(RUN)->Describe(runEffect);

    params->opponentCharacter = Character::AssetReference(BANDIT);
    params->battleCompleted = [this](Battle&) { ++exits; };
    // The first entry spells out std::pair, which fixes the element type; the braces after it
    // convert to it. The regions keep this order in the settings: normal at 0, critical at 1, miss
    // at 2.
    for (auto [region, m] : {std::pair{Spinners::SpinnerRegion::NORMAL, 1.0f}, {Spinners::SpinnerRegion::CRITICAL, 2.0f},
                             {Spinners::SpinnerRegion::MISS, 0.0f}}) {
      Spinners::Spinner::Settings::Region r;
      r.region = region;
      r.statMultiplier = m;
      spinner->regions.push_back(r);
    }
    spinner->rings = {Spinners::SpinnerRing::ATTACK, Spinners::SpinnerRing::DEFENSE, Spinners::SpinnerRing::SPECIAL};
    spinner->rotationSpeed = 1;
    spinner->autoRotationSpeed = 4;
    spinner->minAutoRevolutions = 1;
    spinner->autoRevolutionInterval = 1;
    spinner->specialRingRegions = {0, 0, 1};

    Vardune::Audio::AudioManifest& m = *manifest;
    int n = 0;
    // n is raised before each use, so tap gets Sound(1), cancel Sound(2), and so on up to
    // Sound(18) for the default music. Distinct keys are what let Played tell one clip from
    // another; a clip added to the manifest needs a place in this list to be told apart as well.
    for (Vardune::Audio::AudioClipReference* clip :
         {&m.tap, &m.cancel, &m.cardPlayedClip, &m.dealCardClip, &m.cardRevealClip, &m.cardFailedClip,
          &m.spinnerStartClip, &m.spinnerStopClip, &m.physicalHitClip, &m.missOrBlockClip, &m.fireHitClip,
          &m.iceHitClip, &m.earthHitClip, &m.poisonHitClip, &m.battleVictory, &m.battleDefeat, &m.battleEscaped,
          &m.defaultBattleMusic})
      *clip = Sound(++n);
    // Counts only the drawn cards. The escape button comes on top, so a battle that allows escape
    // shows four buttons.
    values._battleInstaller._settings.cardHandSize = 3;
    values._escapeCard = RuneCard::AssetReference(RUN);
  }

  template <class T>
  T* Get(const char* guid) {
    // Gives null when the object found under the GUID is not a T, so the caller must ask for the
    // right type.
    return dynamic_cast<T*>(world.GetWorldObject(Engine::AssetReference(guid), false));
  }

  // The game root with the world's services, then the battle scene for params.
  void StartBattle() {
    // Both lambdas reach the fixture through this and read its fields when they run, so the
    // fixture must still be alive then.
    runtime.Scenes().Register("GameRoot", [this](Engine::Scene& s) {
      s.CreateRoot("Root");
      s.AddInstaller([this](Engine::DiContainer& c) {
        c.Bind<ScreenRoot::Stack>().AsSingle().NonLazy();
        c.Bind<GameState::SceneDirectory>().FromInstance(directory);
        c.Bind<IWorld>().FromInstance(Borrow<IWorld>(world));
        c.Bind<Battles::StartBattleParams>().FromInstance(params);
        c.Bind<Spinners::Spinner::Settings>().FromInstance(spinner);
        Spinners::UI::BindSpinnerRingStyle(c);
        c.Bind<Battles::BattleReportCache>().FromInstance(Borrow(reports));
        c.Bind<Vardune::Audio::IAudioManager>().FromInstance(Borrow<Vardune::Audio::IAudioManager>(audio));
        c.Bind<Vardune::Audio::AudioManifest>().FromInstance(manifest);
        c.Bind<RuneCards::ICardTableInventory>().FromInstance(Borrow<RuneCards::ICardTableInventory>(inventory));
        c.Bind<RuneCards::CardTableDeckSettings>().FromInstance(std::make_shared<RuneCards::CardTableDeckSettings>());
        // Left unbound when a test clears bindPopup, so that a tap is not taken by the recorder.
        if (bindPopup) c.Bind<ICardDetailPopup>().FromInstance(Borrow<ICardDetailPopup>(popup));
        c.Bind<GameState::GlobalStateDirectory>().AsSingle();
        c.Bind<Conversations::TagSystem::DynamicTagResolver>().AsSingle();
        c.Bind<Conversations::TagSystem::TagParser>().AsSingle();
      });
    });
    // The game root goes first because it carries the bindings the battle scene is built on.
    Load("GameRoot", Engine::LoadSceneMode::SINGLE);
    RegisterBattleScene(runtime, "Battle", values);
    // A failed ASSERT leaves only this helper; the test that called it carries on with its next
    // line.
    ASSERT_NE(Load("Battle"), nullptr);
    Frame();
  }

  template <class T>
  static std::shared_ptr<T> Borrow(T& object) {
    // The deleter does nothing, since the object belongs to the fixture. The pointer does not
    // extend its life, so it must not be used after the fixture is gone.
    return std::shared_ptr<T>(&object, [](T*) {});
  }

  Engine::DiContainer& Scene() { return Find("Battle")->Container(); }
  Battle& TheBattle() { return Scene().Resolve<Battle>(); }
  Engine::SceneObject& Root() { return *Find("Battle")->Roots().front(); }
  template <class T>
  T& Component() {
    T* t = Root().GetComponentInChildren<T>(true);
    EXPECT_NE(t, nullptr);
    return *t;
  }
  CardHandDisplay& Hand() { return Component<CardHandDisplay>(); }
  BattleTurnAnimator& Animator() { return Component<BattleTurnAnimator>(); }

  CardButton* ButtonFor(const std::string& name) {
    // Slots without a card are skipped. The first match wins if two cards share a name, and a name
    // not in the hand gives null.
    for (CardButton* b : Hand().CardButtons())
      if (b->Card() && b->Card()->DisplayName() == name) return b;
    return nullptr;
  }
  // The world point of an anchored position of the hand's buttons.
  Engine::Vector2 HandPoint(Engine::Vector2 anchored) {
    Engine::SceneObject& hand = Hand().Object();
    const Engine::RectTransform& t = hand.Transform();
    // Anchored positions count from the corner of the hand's rect with the largest x and smallest
    // y. A card at (-75, 75) thus lies 75 inside the right edge and 75 above the lower one.
    return t.localToWorld.Apply({t.rect.XMax() + anchored.x, t.rect.y + anchored.y});
  }
  // Presses the card at its place, drags it in steps and lets go with its centre on the hand
  // point `to` (the card keeps its offset from the finger from where the drag began).
  void Drag(CardButton& button, Engine::Vector2 to) {
    const Engine::Vector2 from = WorldCenter(button.Object());
    const Engine::Vector2 end = HandPoint(to);
    // The card's centre trails the finger by this much for the whole drag, so the same offset is
    // added to every later point, the release included.
    const Engine::Vector2 grip{0, 16};  // past the drag threshold
    ui.PointerDown(from);
    Frame();
    ui.PointerMove(from + grip);
    Frame();
    // Quarter steps, with a frame after each so the screen handles them one by one. For a drag of
    // 400 units the finger is 100, 200, 300 and then 400 along, and that last point equals end +
    // grip, where it lets go.
    for (int i = 1; i <= 4; ++i) {
      ui.PointerMove(from + grip + (end - from) * (static_cast<float>(i) / 4));
      Frame();
    }
    ui.PointerUp(end + grip);
    Frame();
  }
  void Play(const std::string& name) {
    CardButton* b = ButtonFor(name);
    ASSERT_NE(b, nullptr) << name;
    // Aims at the card's own table position. A refused play raises no failure here, so the caller
    // checks the battle afterwards.
    Drag(*b, b->TargetPosition());
  }
  // Frames until the battle's turn has been completed and its presentation has ended.
  void PlayOutTurn(double seconds = 12) { Advance(seconds); }
  bool Played(const Vardune::Audio::AudioClipReference& clip) const {
    // Searches the whole record, not just the latest action, so a clip heard earlier in the test
    // also counts.
    for (auto& p : audio.played)
      if (p == clip.RuntimeKey()) return true;
    return false;
  }
};

}  // namespace BattleScreenTest
