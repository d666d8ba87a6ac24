#include "battles/ui/battle_scene.h"

#include <algorithm>
#include <memory>

#include "battles/ui/battle_card_detail_display.h"
#include "battles/ui/battle_detail_displays.h"
#include "battles/ui/battle_turn_animator.h"
#include "battles/ui/character_status_display.h"
#include "battles/ui/effect_indicators.h"
#include "battles/ui/special_mode_bar.h"
#include "battles/spinners/ui/spinner_view.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/shape_switch.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/screen_root.h"
#include "screens/framework/screen_transition_handlers.h"
#include "screens/widgets/card_view_templates.h"
#include "world/inventory/player_inventory.h"

namespace Vardune::Battles::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using Copperloom::Utilities::UI::PanelFader;
using Vardune::UI::Building::Framed;
namespace Frames = Vardune::UI::Building::Frames;

constexpr Color TEXT_COLOR{0.95f, 0.93f, 0.88f, 1};
constexpr Color SPINNER_COLOR{0.22f, 0.24f, 0.32f, 1};
constexpr float HAND_HEIGHT = 150;
constexpr float OPPONENT_HAND_HEIGHT = 100;
// A spinner's result chips: how far under its centre they sit, and half their row's width.
constexpr float SPINNER_RESULT_DROP = 188;
constexpr float SPINNER_RESULT_HALF_WIDTH = 205;

template <class T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(&object, [](T*) {});
}

// The player's inventory as the card table sees it.
class InventoryCardTable final : public RuneCards::ICardTableInventory {
 public:
  using Dependencies = Engine::Deps<PlayerInventory&>;
  explicit InventoryCardTable(PlayerInventory& inventory) : _inventory(inventory) {}
  void RemoveConsumableFromInventory(const Consumables::Consumable::AssetReference& consumable, bool allInstances) override {
    _inventory.RemoveConsumableFromInventory(consumable, allInstances);
  }

 private:
  PlayerInventory& _inventory;
};

SceneObject& Stretched(SceneObject& parent, std::string name) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.Transform().Stretch();
  return o;
}

SceneObject& Placed(SceneObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
  SceneObject& o = parent.CreateChild(std::move(name));
  RectTransform& t = o.Transform();
  t.anchorMin = t.anchorMax = anchor;
  t.pivot = {0.5f, 0.5f};
  t.anchoredPosition = position;
  t.sizeDelta = size;
  return o;
}

Image& Panel(SceneObject& o, Color color, bool takesTaps = false) {
  Image& image = o.AddComponent<Image>();
  image.SetColor(color);
  image.raycastTarget = takesTaps;
  return image;
}

Image& FramedPanel(SceneObject& o, bool takesTaps = false) {
  Image& image = Framed(o.AddComponent<Image>(), Frames::PANEL);
  image.raycastTarget = takesTaps;
  return image;
}

Text& Label(SceneObject& o, float size, const std::string& text = {}) {
  Text& label = o.AddComponent<Text>();
  label.SetFontSize(size);
  label.SetColor(TEXT_COLOR);
  label.SetWrap(true);
  label.SetAlignment(HorizontalAlignment::CENTER, VerticalAlignment::MIDDLE);
  label.raycastTarget = false;
  if (!text.empty()) label.SetText(text);
  return label;
}

Vardune::UI::AsyncImageLoader& Picture(SceneObject& parent, std::string name) {
  SceneObject& o = Stretched(parent, std::move(name));
  Image& image = o.AddComponent<Image>();
  image.raycastTarget = false;
  image.preserveAspect = true;
  image.SetEnabled(false);
  auto& loader = o.AddComponent<Vardune::UI::AsyncImageLoader>();
  loader._image = &image;
  return loader;
}

// A played card, large, with its own canvas so the animator can switch it off.
CardView& TableCard(SceneObject& table, std::string name, Vector2 position) {
  SceneObject& o = Placed(table, std::move(name), {0.5f, 0.5f}, position, {200, 280});
  o.AddComponent<Canvas>();
  o.AddComponent<PanelGroup>();
  // The plain card face the other screens use, so the title reads on its frame.
  Vardune::UI::PlayableCardView& face = Vardune::UI::BuildPlayableCardView(o);
  auto& view = o.AddComponent<CardView>();
  view._cardViewProxy = &face;
  return view;
}

TurnResultStatView& StatView(SceneObject& parent, std::string name, Vector2 position) {
  SceneObject& o = Placed(parent, std::move(name), {0.5f, 0.5f}, position, {150, 150});
  FramedPanel(o);
  auto& view = o.AddComponent<TurnResultStatView>();
  view._text = &Label(Stretched(o, "Text"), 22);
  return view;
}

Prefab CardButtonTemplate() {
  return Prefab{"CardButton", [](SceneObject& o) {
                  RectTransform& t = o.Transform();
                  t.anchorMin = t.anchorMax = {1, 0};
                  t.pivot = {0.5f, 0.5f};
                  o.AddComponent<PanelGroup>();
                  Image& frame = Framed(o.AddComponent<Image>(), "Frame_Card_Rune");
                  o.AddComponent<Vardune::UI::DraggableButton>();
                  auto& picture = Picture(o, "Picture");
                  Label(Stretched(o, "Name"), 20);
                  SceneObject& badge = Placed(o, "InsufficientAttributes", {1, 1}, {-16, -16}, {24, 24});
                  Panel(badge, {0.85f, 0.2f, 0.2f, 1});
                  auto& badgeGroup = badge.AddComponent<PanelGroup>();
                  badgeGroup.SetAlpha(0);
                  auto& button = o.AddComponent<CardButton>();
                  button._frame = &frame;
                  button._mightFrame = button._arcaneFrame = button._ruseFrame = button._defaultFrame =
                      Sprite::Named("Frame_Card_Rune");
                  button._consumableFrame = Sprite::Named("Frame_Card_Consumable");
                  button._specialFrame = Sprite::Named("Frame_Card_Special");
                  button._image = &picture;
                  button._insufficientAttributeBadge = &badgeGroup;
                }};
}

Prefab MockCardTemplate() {
  return Prefab{"FaceDownCard", [](SceneObject& o) {
                  RectTransform& t = o.Transform();
                  t.anchorMin = t.anchorMax = {0, 1};
                  t.pivot = {0.5f, 0.5f};
                  t.sizeDelta = {OPPONENT_HAND_HEIGHT, OPPONENT_HAND_HEIGHT};
                  o.AddComponent<PanelGroup>();
                  Image& frame = Framed(o.AddComponent<Image>(), "Frame_Card_Rune");
                  frame.raycastTarget = false;
                  SceneObject& pictureObject = Stretched(o, "Picture");
                  Image& pictureImage = pictureObject.AddComponent<Image>();
                  pictureImage.raycastTarget = false;
                  pictureImage.SetEnabled(false);
                  // The picture loader sits on the card itself and draws into its picture.
                  auto& loader = o.AddComponent<Vardune::UI::AsyncImageLoader>();
                  loader._image = &pictureImage;
                  auto& mock = o.AddComponent<MockCardButton>();
                  mock._frame = &frame;
                  mock._normalFrame = mock._mightFrame = mock._arcaneFrame = mock._ruseFrame =
                      Sprite::Named("Frame_Card_Rune");
                  mock._specialFrame = Sprite::Named("Frame_Card_Special");
                  mock._backface = Sprite::Named("Card_Back");  // face down, not an empty frame
                }};
}

// Places a widget its builder made at a corner-relative position.
SceneObject& Put(SceneObject& o, Vector2 anchor, Vector2 position, float scale = 1) {
  RectTransform& t = o.Transform();
  t.anchorMin = t.anchorMax = anchor;
  t.anchoredPosition = position;
  t.localScale = {scale, scale, 1};
  return o;
}

// Moves the part at path (from the root) to a position from its anchor; a scale or size of 0
// keeps what the builder gave.
void Place(SceneObject& root, const char* path, Vector2 anchor, Vector2 position, float scale = 0, Vector2 size = {}) {
  SceneObject* o = root.Find(path);
  if (!o) return;
  RectTransform& t = o->Transform();
  t.anchorMin = t.anchorMax = anchor;
  t.anchoredPosition = position;
  if (scale > 0) t.localScale = {scale, scale, 1};
  if (size.x > 0) t.sizeDelta = size;
}

// Fits the screen to a canvas of w x h units; at 1280 x 720 it leaves the layout above as it is.
// A narrower wide window shrinks the top row (both panels and the opponent's hand between them)
// to its width and the player's hand to what the special mode's corner leaves. An upright one
// cannot stand the two sides side by side: the panels share the top, the spinners (and the cards
// that enter them) stack with the opponent's above, each side's results stand beside its
// spinner, and the hand spans the bottom under the special mode's bar and button. Done before
// the animator and the result views note their home positions, so a window turned during a
// battle keeps the arrangement the battle opened with.
void FitToCanvas(SceneObject& root, float w, float h) {
  // Where a card dropped on the table and a discarded one go, from the hand's lower right.
  const float handRight = 20;
  const Vector2 drop{-(w / 2 - handRight), h / 2 - 20};
  if (h <= w) {
    const float s = std::min(1.0f, (w - 40) / 1240);
    Place(root, "PlayerStatus", {0, 1}, {20 + 210 * s, -(15 + 60 * s)}, s);
    Place(root, "OpponentStatus", {1, 1}, {-(20 + 210 * s), -(15 + 60 * s)}, s);
    Place(root, "PlayerEffects", {0, 1}, {20 + 200 * s, -(15 + 140 * s)}, 0.55f * s);
    Place(root, "PlayerTraits", {0, 1}, {20 + 140 * s, -(15 + 175 * s)}, 0.55f * s);
    Place(root, "OpponentEffects", {1, 1}, {-(20 + 200 * s), -(15 + 140 * s)}, 0.55f * s);
    Place(root, "OpponentTraits", {1, 1}, {-(20 + 140 * s), -(15 + 175 * s)}, 0.55f * s);
    Place(root, "OpponentSpecialBar", {1, 1}, {-(20 + 160 * s), -(15 + 210 * s)}, s);
    // The spinners come in so the rows of where they stopped, under them, stay on screen.
    const float spinnerX = std::min(300.0f, w / 2 - 225);
    for (const char* side : {"Table/PlayerSpinner", "Table/PlayerCard"}) Place(root, side, {0.5f, 0.5f}, {-spinnerX, 0});
    for (const char* side : {"Table/OpponentSpinner", "Table/OpponentCard"}) Place(root, side, {0.5f, 0.5f}, {spinnerX, 0});
    const float opponentHandX = 20 + 420 * s;
    Place(root, "OpponentHand", {0, 1}, {opponentHandX, -20}, s);
    // Its cards fly to the opponent's spinner, in the hand's own (scaled) units.
    Place(root, "OpponentHand/DropTarget", {0, 1}, {(w / 2 + spinnerX - opponentHandX) / s, (80 - h / 2) / s});
    // The special mode's corner keeps 340 units at the left.
    Place(root, "PlayerHand", {1, 0}, {-handRight, 20}, 0, {std::min(900.0f, w - 360), HAND_HEIGHT});
    Place(root, "PlayerHand/DropTarget", {1, 0}, drop);
    Place(root, "PlayerHand/DiscardTarget", {1, 0}, {drop.x, -260});
    const float side = std::min(450.0f, w / 2 - 85);
    Place(root, "Results/PlayerAttack", {0.5f, 0.5f}, {-side, 60});
    Place(root, "Results/PlayerDefense", {0.5f, 0.5f}, {-side, -110});
    Place(root, "Results/OpponentAttack", {0.5f, 0.5f}, {side, 60});
    Place(root, "Results/OpponentDefense", {0.5f, 0.5f}, {side, -110});
    // The speeds keep their gap beside the defenses.
    Place(root, "Results/PlayerSpeed", {0.5f, 0.5f}, {-(side - 170), -110});
    Place(root, "Results/OpponentSpeed", {0.5f, 0.5f}, {side - 170, -110});
    return;
  }
  // From the bottom: the hand, the special mode's button and bar, the player's spinner over the
  // row of where it stopped, the opponent's over its row, the opponent's hand and the panels.
  constexpr float PANEL_SCALE = 0.82f, PLAYER_SPINNER_Y = -156, OPPONENT_SPINNER_Y = 215;
  constexpr float OPPONENT_HAND_SCALE = 0.8f, OPPONENT_HAND_TOP = -180;
  Place(root, "PlayerStatus", {0, 1}, {182, -59}, PANEL_SCALE);
  Place(root, "OpponentStatus", {1, 1}, {-182, -59}, PANEL_SCALE);
  Place(root, "PlayerEffects", {0, 1}, {174, -126});
  Place(root, "PlayerTraits", {0, 1}, {125, -154});
  Place(root, "OpponentEffects", {1, 1}, {-174, -126});
  Place(root, "OpponentTraits", {1, 1}, {-125, -154});
  // Room at the outer ends for the bars' stars.
  Place(root, "OpponentSpecialBar", {1, 1}, {-170, -190});
  Place(root, "OpponentHand", {0, 1}, {20, OPPONENT_HAND_TOP}, OPPONENT_HAND_SCALE);
  // Its cards fly to just above the middle of the opponent's spinner, as in a wide window.
  Place(root, "OpponentHand/DropTarget", {0, 1},
        Vector2{w / 2 - 20, h / 2 + OPPONENT_SPINNER_Y + 60 - (h + OPPONENT_HAND_TOP)} / OPPONENT_HAND_SCALE);
  Place(root, "PlayerSpecialBar", {0, 0}, {180, 255});
  Place(root, "SpecialModeButton", {0, 0}, {100, 208});
  Place(root, "PlayerHand", {1, 0}, {-handRight, 20}, 0, {w - 2 * handRight, HAND_HEIGHT});
  Place(root, "PlayerHand/DropTarget", {1, 0}, drop);
  Place(root, "PlayerHand/DiscardTarget", {1, 0}, {drop.x, -260});
  Place(root, "Table/PlayerSpinner", {0.5f, 0.5f}, {0, PLAYER_SPINNER_Y});
  Place(root, "Table/OpponentSpinner", {0.5f, 0.5f}, {0, OPPONENT_SPINNER_Y});
  Place(root, "Table/PlayerCard", {0.5f, 0.5f}, {0, PLAYER_SPINNER_Y});
  Place(root, "Table/OpponentCard", {0.5f, 0.5f}, {0, OPPONENT_SPINNER_Y});
  Place(root, "Table/CardDetailInstructions", {0.5f, 0}, {0, 300});
  Place(root, "Results/PlayerAttack", {0.5f, 0.5f}, {-270, PLAYER_SPINNER_Y + 80});
  Place(root, "Results/PlayerDefense", {0.5f, 0.5f}, {-270, PLAYER_SPINNER_Y - 80});
  Place(root, "Results/PlayerSpeed", {0.5f, 0.5f}, {270, PLAYER_SPINNER_Y - 80});
  Place(root, "Results/OpponentAttack", {0.5f, 0.5f}, {270, OPPONENT_SPINNER_Y + 110});
  Place(root, "Results/OpponentDefense", {0.5f, 0.5f}, {270, OPPONENT_SPINNER_Y - 45});
  Place(root, "Results/OpponentSpeed", {0.5f, 0.5f}, {-270, OPPONENT_SPINNER_Y + 40});
  // Over the opponent's spinner: between the spinners stands its row.
  Place(root, "Results/Message", {0.5f, 0.5f}, {0, OPPONENT_SPINNER_Y});
  Place(root, "Results/Damage", {0.5f, 0.5f}, {270, -60});
  Place(root, "Taunt/Bubble", {1, 1}, {-250, -375});  // under the opponent's hand
}

void BuildScene(Scene& scene, const BattleSceneValues& values) {
  SceneObject& root = scene.CreateRoot("Canvas");
  auto& canvas = root.AddComponent<Canvas>();
  auto& scaler = root.AddComponent<CanvasScaler>();
  auto& rootGroup = root.AddComponent<PanelGroup>();
  auto& transition = root.AddComponent<Vardune::UI::BattleScreenTransitionHandler>();
  auto& screen = root.AddComponent<Vardune::UI::ScreenRoot>();
  screen._rootCanvas = &canvas;
  screen._rootPanelGroup = &rootGroup;
  screen._transitionHandler = &transition;
  screen._autoActivate = false;  // the backdrop activates it

  // The opponent's backdrop; it shows the screen once it has loaded or failed.
  OpponentImage& backdrop = BuildOpponentImage(root, "Backdrop", screen);

  // Health panels with the rows of what changes each side's numbers beneath.
  CharacterStatusDisplay& playerStatus = BuildCharacterStatusDisplay(root, "PlayerStatus", CharacterStatusDisplay::Character::PLAYER);
  Put(playerStatus.Object(), {0, 1}, {230, -75});
  CharacterStatusDisplay& opponentStatus = BuildCharacterStatusDisplay(root, "OpponentStatus", CharacterStatusDisplay::Character::OPPONENT);
  Put(opponentStatus.Object(), {1, 1}, {-230, -75});
  opponentStatus._characterBG = &backdrop;
  Put(BuildActiveEffectsDisplay(root, "PlayerEffects", CharacterDesignation::SELF).Object(), {0, 1}, {220, -155}, 0.55f);
  Put(BuildActiveTraitsDisplay(root, "PlayerTraits", CharacterDesignation::SELF).Object(), {0, 1}, {160, -190}, 0.55f);
  Put(BuildActiveEffectsDisplay(root, "OpponentEffects", CharacterDesignation::OPPONENT).Object(), {1, 1}, {-220, -155}, 0.55f);
  Put(BuildActiveTraitsDisplay(root, "OpponentTraits", CharacterDesignation::OPPONENT).Object(), {1, 1}, {-160, -190}, 0.55f);

  // Special mode: both meters and the player's button.
  Put(BuildSpecialModeBar(root, "PlayerSpecialBar", CharacterDesignation::SELF).Object(), {0, 0}, {180, 130});
  Put(BuildSpecialModeButton(root, "SpecialModeButton").Object(), {0, 0}, {120, 70});
  Put(BuildSpecialModeBar(root, "OpponentSpecialBar", CharacterDesignation::OPPONENT).Object(), {1, 1}, {-180, -225});

  // The player's hand along the bottom right; its targets share the buttons' anchor.
  SceneObject& handObject = root.CreateChild("PlayerHand");
  RectTransform& h = handObject.Transform();
  h.anchorMin = h.anchorMax = {1, 0};
  h.pivot = {1, 0};
  h.anchoredPosition = {-20, 20};
  h.sizeDelta = {900, HAND_HEIGHT};
  SceneObject& dropObject = Placed(handObject, "DropTarget", {1, 0}, {-620, 340}, {320, 360});
  Panel(dropObject, {1, 1, 1, 0.15f});
  auto& drop = dropObject.AddComponent<PanelFader>();
  drop._alphaOnAwake = 0;
  SceneObject& draw = Placed(handObject, "DrawOrigin", {1, 0}, {120, 75}, {10, 10});
  SceneObject& discard = Placed(handObject, "DiscardTarget", {1, 0}, {-620, -260}, {10, 10});
  auto& hand = handObject.AddComponent<CardHandDisplay>();
  hand._cardButtonTemplate = CardButtonTemplate();
  hand._dropTarget = &drop;
  hand._drawOrigin = &draw;
  hand._discardTarget = &discard;
  hand._escapeCard = values._escapeCard;

  // The opponent's face-down hand along the top.
  SceneObject& opponentHandObject = root.CreateChild("OpponentHand");
  RectTransform& oh = opponentHandObject.Transform();
  oh.anchorMin = oh.anchorMax = {0, 1};
  oh.pivot = {0, 1};
  oh.anchoredPosition = {440, -20};
  oh.sizeDelta = {400, OPPONENT_HAND_HEIGHT};
  SceneObject& opponentDrop = Placed(opponentHandObject, "DropTarget", {0, 1}, {500, -280}, {10, 10});
  SceneObject& opponentDraw = Placed(opponentHandObject, "DrawOrigin", {0, 1}, {-120, -50}, {10, 10});
  SceneObject& opponentDiscard = Placed(opponentHandObject, "DiscardTarget", {0, 1}, {200, 160}, {10, 10});
  auto& opponentHand = opponentHandObject.AddComponent<MockCardHandDisplay>();
  opponentHand._buttonTemplate = MockCardTemplate();
  opponentHand._dropTarget = &opponentDrop;
  opponentHand._drawOrigin = &opponentDraw;
  opponentHand._discardTarget = &opponentDiscard;

  // Dims the screen while a turn is presented and takes the taps that stop rings and skip.
  SceneObject& faderObject = Stretched(root, "TurnFader");
  faderObject.AddComponent<Canvas>();
  Panel(faderObject, {0, 0, 0, 0.45f}, true);
  auto& fader = faderObject.AddComponent<PanelFader>();
  fader._alphaOnAwake = 0;
  auto& tap = faderObject.AddComponent<Vardune::UI::TapReceiver>();

  // The table: spinners, and the played cards entering from them.
  SceneObject& table = Stretched(root, "Table");
  auto spinnerView = [&table](const char* name, Vector2 position) -> SceneObject& {
    Spinners::UI::SpinnerView& view = Spinners::UI::BuildSpinnerView(table, name);
    return Put(view.Object(), {0.5f, 0.5f}, position);
  };
  SceneObject& playerSpinner = spinnerView("PlayerSpinner", {-300, 0});
  SceneObject& opponentSpinner = spinnerView("OpponentSpinner", {300, 0});
  // Under each spinner, moving and shrinking with it.
  auto spinnerResult = [&values](SceneObject& spinner) -> SpinnerResultDisplay& {
    SpinnerResultDisplay& display = BuildSpinnerResultDisplay(spinner, "Result");
    Put(display.Object(), {0.5f, 0.5f}, {0, -SPINNER_RESULT_DROP});
    display.Transform().sizeDelta = {2 * SPINNER_RESULT_HALF_WIDTH, 42};
    display._looks = values._spinnerResultLooks;
    return display;
  };
  SpinnerResultDisplay& playerSpinnerResult = spinnerResult(playerSpinner);
  SpinnerResultDisplay& opponentSpinnerResult = spinnerResult(opponentSpinner);
  PlayerSpecialEffectPlayer& specialEffect = BuildPlayerSpecialEffectPlayer(playerSpinner, "SpecialModeEffect");
  specialEffect._effect = values._specialModeEffect;
  CardView& playerCard = TableCard(table, "PlayerCard", {-300, 0});
  CardView& opponentCard = TableCard(table, "OpponentCard", {300, 0});
  SceneObject& instructions = Placed(table, "CardDetailInstructions", {0.5f, 0}, {0, 200}, {600, 40});
  auto& instructionsGroup = instructions.AddComponent<PanelGroup>();
  Label(instructions, 20, "Hold to keep the cards in view");

  // The turn's results.
  SceneObject& results = Stretched(root, "Results");
  auto& resultsFader = results.AddComponent<PanelFader>();
  resultsFader._alphaOnAwake = 0;
  TurnResultStatView& playerAttack = StatView(results, "PlayerAttack", {-450, 60});
  TurnResultStatView& playerDefense = StatView(results, "PlayerDefense", {-450, -110});
  TurnResultStatView& playerSpeed = StatView(results, "PlayerSpeed", {-280, -110});
  TurnResultStatView& opponentAttack = StatView(results, "OpponentAttack", {450, 60});
  TurnResultStatView& opponentDefense = StatView(results, "OpponentDefense", {450, -110});
  TurnResultStatView& opponentSpeed = StatView(results, "OpponentSpeed", {280, -110});
  SceneObject& messageObject = Placed(results, "Message", {0.5f, 0.5f}, {0, 230}, {560, 70});
  FramedPanel(messageObject);
  auto& messageGroup = messageObject.AddComponent<PanelGroup>();
  auto& message = messageObject.AddComponent<TurnMessagePanelDisplay>();
  message._panelGroup = &messageGroup;
  SceneObject& portrait = Placed(messageObject, "Portrait", {0, 0.5f}, {40, 0}, {60, 60});
  message._image = &Picture(portrait, "Icon");
  message._text = &Label(Placed(messageObject, "Text", {0.5f, 0.5f}, {30, 0}, {460, 60}), 28);
  SceneObject& damageObject = Placed(results, "Damage", {0.5f, 0.5f}, {0, 60}, {220, 160});
  auto& damageGroup = damageObject.AddComponent<PanelGroup>();
  auto& damage = damageObject.AddComponent<TurnDamageDisplay>();
  damage._panelGroup = &damageGroup;
  damage._text = &Label(Stretched(damageObject, "Text"), 34);

  SceneObject& failureObject = Placed(root, "CardFailure", {0.5f, 0.5f}, {0, 0}, {520, 90});
  auto& failureCanvas = failureObject.AddComponent<Canvas>();
  Panel(failureObject, {0.55f, 0.12f, 0.12f, 0.95f});
  Label(Stretched(failureObject, "Text"), 30, "The card failed");
  auto& failure = failureObject.AddComponent<CardFailurePanel>();
  failure._canvas = &failureCanvas;

  // The opponent's taunt: a tap on the bubble puts it away.
  SceneObject& tauntObject = Stretched(root, "Taunt");
  auto& tauntCanvas = tauntObject.AddComponent<Canvas>();
  SceneObject& bubble = Placed(tauntObject, "Bubble", {1, 1}, {-260, -190}, {460, 130});
  FramedPanel(bubble, true);
  auto& receiver = bubble.AddComponent<Conversations::UI::ConversationInteractionReceiver>();
  SceneObject& tauntPortrait = Placed(bubble, "Portrait", {0, 0.5f}, {50, 0}, {72, 72});
  auto& tauntText = Label(Placed(bubble, "Message", {0.5f, 0.5f}, {40, 0}, {350, 120}), 22);
  auto& statement = bubble.AddComponent<Conversations::UI::StatementView>();
  statement._messageText = &tauntText;
  statement._speakerIconImage = &Picture(tauntPortrait, "Icon");
  auto& taunt = tauntObject.AddComponent<AITauntDisplay>();
  taunt._canvas = &tauntCanvas;
  taunt._contentTransform = &bubble;
  taunt._statementView = &statement;

  // The result window over everything.
  SceneObject& resultObject = Stretched(root, "Result");
  auto& resultCanvas = resultObject.AddComponent<Canvas>();
  auto& resultGroup = resultObject.AddComponent<PanelGroup>();
  Panel(resultObject, {0, 0, 0, 0.55f}, true);
  auto& resultTap = resultObject.AddComponent<Vardune::UI::TapReceiver>();
  SceneObject& window = Placed(resultObject, "Window", {0.5f, 0.5f}, {0, 0}, {520, 260});
  Image& windowImage = FramedPanel(window);
  auto& resultText = Label(Stretched(window, "Message"), 64);
  auto& result = resultObject.AddComponent<BattleResultView>();
  result._canvas = &resultCanvas;
  result._panelGroup = &resultGroup;
  result._button = &resultTap;
  result._windowImage = &windowImage;
  result._messageText = &resultText;
  result._victoryWindowSprite = Sprite::Named("Frame_Result_Victory");
  result._defeatWindowSprite = Sprite::Named("Frame_Result_Defeat");
  result._escapedWindowSprite = Sprite::Named("Frame_Result_Escaped");

  // The detail pop-ups over everything.
  CharacterDetailDisplay& characterDetail = BuildCharacterDetailDisplay(root, "CharacterDetail");
  AllyCardDetailDisplay& allyDetail = BuildAllyCardDetailDisplay(root, "AllyCardDetail");
  BuffsDetailDisplay& buffsDetail = BuildBuffsDetailDisplay(root, "BuffsDetail");
  TraitDetailDisplay& traitDetail = BuildTraitDetailDisplay(root, "TraitDetail");
  CardDetailDisplay& cardDetail = BuildCardDetailDisplay(root, "CardDetail");

  if (auto units = Engine::UI::CanvasUnitsOnScreen(scene, scaler)) FitToCanvas(root, units->x, units->y);

  auto& animator = root.AddComponent<BattleTurnAnimator>();
  specialEffect._turnAnimator = &animator;
  animator._playerAutoSpinnerView = &playerSpinner;
  animator._opponentAutoSpinnerView = &opponentSpinner;
  animator._playerCardView = &playerCard;
  animator._opponentCardView = &opponentCard;
  animator._cardDetailInstructionsGroup = &instructionsGroup;
  animator._fader = &fader;
  animator._button = &tap;
  animator._resultsFader = &resultsFader;
  animator._playerStatusView = &playerStatus.Object();
  animator._opponentStatusView = &opponentStatus.Object();
  animator._playerAttackStatView = &playerAttack;
  animator._playerDefenseStatView = &playerDefense;
  animator._playerSpeedStatView = &playerSpeed;
  animator._opponentAttackStatView = &opponentAttack;
  animator._opponentDefenseStatView = &opponentDefense;
  animator._opponentSpeedStatView = &opponentSpeed;
  animator._damageDisplay = &damage;
  animator._messageDisplay = &message;
  animator._cardFailurePanel = &failure;
  animator._playerHand = &hand;
  animator._opponentHand = &opponentHand;
  animator._tauntView = &taunt;
  animator._resultView = &result;
  animator._playerSpinnerResult = &playerSpinnerResult;
  animator._opponentSpinnerResult = &opponentSpinnerResult;

  scene.AddInstaller([](DiContainer& c) { Vardune::UI::InteractionContextInstaller::InstallBindings(c); });
  // The installer binds its settings by reference: it lives as long as the scene.
  auto installer = std::make_shared<Installer::BattleInstaller>(values._battleInstaller);
  scene.AddInstaller([installer](DiContainer& c) { installer->InstallBindings(c); });
  scene.AddInstaller([&animator, &receiver, &characterDetail, &allyDetail, &buffsDetail, &traitDetail,
                      &cardDetail](DiContainer& c) {
    c.Bind<IBattleTurnAnimator>().FromInstance(Borrow<IBattleTurnAnimator>(animator));
    c.Bind<CharacterDetailDisplay>().FromInstance(Borrow(characterDetail));
    c.Bind<AllyCardDetailDisplay>().FromInstance(Borrow(allyDetail));
    c.Bind<BuffsDetailDisplay>().FromInstance(Borrow(buffsDetail));
    c.Bind<TraitDetailDisplay>().FromInstance(Borrow(traitDetail));
    // A game (or test) may bind its own card pop-up.
    if (!c.HasBinding<ICardDetailPopup>()) c.Bind<ICardDetailPopup>().FromInstance(Borrow<ICardDetailPopup>(cardDetail));
    c.Bind<TurnResultTextBuilder>().AsSingle();
    c.Bind<Conversations::UI::ConversationInteractionReceiver>().FromInstance(Borrow(receiver));
    // A game (or test) may bind its own; the game's inventory serves otherwise.
    if (!c.HasBinding<RuneCards::ICardTableInventory>())
      c.Bind<RuneCards::ICardTableInventory>().To<InventoryCardTable>().AsSingle();
    if (!c.HasBinding<RuneCards::CardTableDeckSettings>())
      c.Bind<RuneCards::CardTableDeckSettings>().FromFactory([](DiContainer& container) {
        auto settings = std::make_shared<RuneCards::CardTableDeckSettings>();
        if (auto* inventory = container.TryResolve<PlayerInventory::Settings>()) {
          settings->minRuneCardDeckSize = inventory->minRuneCardDeckSize;
          settings->defaultCards = inventory->defaultCards;
        }
        return settings;
      });
  });
}

}  // namespace

void RegisterBattleScene(Engine::Runtime& runtime, const std::string& sceneName, BattleSceneValues values) {
  runtime.Scenes().Register(sceneName, [values](Engine::Scene& scene) { BuildScene(scene, values); });
}

}  // namespace Vardune::Battles::UI
