/*
 * Fills the party screen from the inventory's live loadouts and turns taps into a change of party
 * or an item picker. The controller hands the list pointers to those loadouts; a row draws one of
 * them and the detail panel draws the open one. Making a party active goes through the inventory,
 * whose change event then refreshes the rows. A separate component refits the close button when
 * the screen's orientation changes.
 */
#include "screens/party/parties_panel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/text/placeholder.h"
#include "engine/ui/ui_system.h"
#include "screens/widgets/glyphs.h"

namespace Vardune::Inventory::UI {

using Vardune::UI::Glyphs;
using Discipline = Character::Discipline;
using Source = CharacterAttributeInterpreter::Source;

namespace {

// The ally's values stand out even when no colour settings are bound.
constexpr Engine::Color FALLBACK_BUFF_TINT{0.36f, 0.85f, 0.42f, 1};

// Clamps each channel to 0..1 and rounds it to a byte, so the result is six hex digits and fits
// the buffer with its terminator. The fallback tint's 0.36, 0.85, 0.42 become 92, 217, 107, which
// gives 5CD96B. Alpha is dropped.
std::string Hex(Engine::Color c) {
  auto channel = [](float v) { return static_cast<unsigned>(std::lround(Engine::Mathf::Clamp01(v) * 255.0f)); };
  char out[8];
  std::snprintf(out, sizeof out, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return out;
}

// Both tests have to pass before a reference is looked up or loaded; callers treat a failing one
// as an empty slot.
bool IsSet(const Engine::AssetReference& reference) {
  return !reference.AssetGUID().empty() && reference.RuntimeKeyIsValid();
}

}  // namespace

// Row.

void PartyListElementView::Inject(PlayerInventory& playerInventory, const PlayerInventory::Settings& inventorySettings,
                                  IWorld& world, CharacterAttributeInterpreter& attributeInterpreter,
                                  Vardune::UI::ColorSettings* colorSettings) {
  _playerInventory = &playerInventory;
  _inventorySettings = &inventorySettings;
  _world = &world;
  _attributeInterpreter = &attributeInterpreter;
  _colorSettings = colorSettings;
  // Both handlers capture this, so the subscriptions are kept as members and dropped in OnDestroy.
  _activeLoadoutChanged = _playerInventory->ActiveLoadoutChanged.Subscribe([this] { UpdateToggle(); });
  if (auto* toggle = _toggleButton.Get()) _togglePressed = toggle->PointerClick.Subscribe([this] { OnActiveTogglePressed(); });
}

void PartyListElementView::OnDestroy() {
  _activeLoadoutChanged = {};
  _togglePressed = {};
  ReleaseImageHandles();
}

// Runs before a row takes new content as well as on destruction, so a reused row does not show the
// last party's portraits while new ones load.
void PartyListElementView::ReleaseImageHandles() {
  for (auto* loader : {_playerImage.Get(), _allyImage.Get()}) {
    if (!loader) continue;
    loader->ReleaseImage();
    if (auto* image = loader->ImageComponent()) image->SetSprite(nullptr);
    loader->SetVisible(false);
  }
}

// Puts the glyph on one line and the coloured number below it. A value from the ally takes the
// buff tint and a trailing buff glyph; any other keeps the label's own colour, or white when there
// is no label to read it from.
std::string PartyListElementView::AttributeLine(std::string_view glyph, const CharacterAttributeInterpreter::Result& value,
                                                const Engine::ComponentRef<Engine::UI::Text>& text) const {
  bool fromAlly = value.second == Source::ALLY;
  Engine::Color color = Engine::Color::White();
  if (fromAlly) {
    color = _colorSettings ? _colorSettings->buffTint : FALLBACK_BUFF_TINT;
  } else if (auto* t = text.Get()) {
    color = t->GetColor();
  }
  return std::string(glyph) + "\n<color=#" + Hex(color) + ">" + std::to_string(value.first) +
         (fromAlly ? std::string(Glyphs::BUFF_TINTED_GLYPH_TAG) : std::string()) + "</color>";
}

// Content that is not a loadout pointer, or is a null one, gets only the base class's treatment.
// Otherwise the row reads everything through the pointer, so the loadout must stay alive while the
// row shows it.
void PartyListElementView::SetElement(int elementIndex, std::string elementTitle, const std::any& element) {
  _elementIndex = elementIndex;
  ReleaseImageHandles();
  const auto* loadout = std::any_cast<LoadoutElement>(&element);
  if (!loadout || !*loadout) {
    ExpandableListElementView::SetElement(elementIndex, std::move(elementTitle), element);
    return;
  }
  _loadout = *loadout;
  // The title is copied here, not moved, because the text with the health line is built from it
  // below.
  ExpandableListElementView::SetElement(elementIndex, elementTitle, element);

  const Character* ally = nullptr;
  // The ally stays null for an empty slot or without a world, which hides the portrait and leaves
  // the player's health alone in the sum.
  if (IsSet(_loadout->ally) && _world) ally = _world->GetWorldObject<Character>(_loadout->ally, true);
  if (auto* allyImage = _allyImage.Get()) allyImage->Object().SetActive(ally != nullptr);

  PlayerCharacter* player = _world ? _world->GetPlayerCharacter() : nullptr;
  // A missing character counts as 0: a player with 120 and an ally with 80 show 200, and the
  // player alone shows 120.
  int64_t health = (player ? player->MaxHealth() : 0) + (ally ? ally->MaxHealth() : 0);

  // Without a player or an interpreter the row shows three zeros, marked as the character's own so
  // that they get no buff tint.
  CharacterAttributeInterpreter::Result might{0, Source::CHARACTER}, arcane = might, ruse = might;
  if (player && _attributeInterpreter) {
    might = _attributeInterpreter->GetAttributeWithAllyOveride(*player, _loadout->ally, Discipline::MIGHT);
    arcane = _attributeInterpreter->GetAttributeWithAllyOveride(*player, _loadout->ally, Discipline::ARCANE);
    ruse = _attributeInterpreter->GetAttributeWithAllyOveride(*player, _loadout->ally, Discipline::RUSE);
  }

  if (ally && IsSet(ally->IconAsset()))
    if (auto* allyImage = _allyImage.Get()) ShowOnceLoaded(*allyImage, ally->IconAsset());

  if (auto* title = _elementTitleText.Get())
    title->SetText(elementTitle + "\n<size=80%>" + std::string(Glyphs::HEALTH_TINTED_GLYPH_TAG) +
                   std::to_string(health) + "</size>");
  if (auto* t = _mightAttributeText.Get()) t->SetText(AttributeLine(Glyphs::MIGHT_GLYPH_TAG, might, _mightAttributeText));
  if (auto* t = _arcaneAttributeText.Get())
    t->SetText(AttributeLine(Glyphs::ARCANE_GLYPH_TAG, arcane, _arcaneAttributeText));
  if (auto* t = _ruseAttributeText.Get()) t->SetText(AttributeLine(Glyphs::RUSE_GLYPH_TAG, ruse, _ruseAttributeText));

  if (player && IsSet(player->IconAsset()))
    if (auto* playerImage = _playerImage.Get()) ShowOnceLoaded(*playerImage, player->IconAsset());
  // The inventory's event reports only changes, so a freshly filled row has to read the active
  // flag itself.
  UpdateToggle();
}

void PartyListElementView::UpdateToggle() {
  // The inventory's event can arrive before the row has been given a loadout.
  if (!_loadout) return;
  if (auto* tick = _toggleImage.Get()) tick->SetEnabled(_loadout->isActive);
  if (auto* frame = _frameImage.Get()) frame->SetSprite(_loadout->isActive ? _selectedFrameSprite : _unselectedFrameSprite);
}

void PartyListElementView::OnActiveTogglePressed() {
  if (!_loadout || !_playerInventory) return;
  // Every row, this one included, follows through the inventory's event.
  _playerInventory->ApplyLoadout(_loadout->index);
}

// Detail panel.

void LoadoutDetailDisplay::Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager,
                                  Audio::AudioManifest* audioManifest, IWorld& world, WorldController& worldController,
                                  Vardune::UI::TapReceiver::InteractionContext* context,
                                  const PlayerInventory::Settings& inventorySettings) {
  ExpandableListElementDetailView<LoadoutElement>::Inject(tweens, audioManager, audioManifest);
  _world = &world;
  _worldController = &worldController;
  _context = context;
  _inventorySettings = &inventorySettings;
  // The label's own text serves as the template and is overwritten with the filled result, so the
  // minimum shown is the one known at injection.
  if (auto* warning = _invalidDeckWarningText.Get()) {
    warning->SetText(Engine::FillPlaceholder(warning->GetText(), inventorySettings.minRuneCardDeckSize));
  }
}

void LoadoutDetailDisplay::Awake() {
  if (auto* special = _specialAbilityButton.Get())
    _specialPressed = special->Pressed.Subscribe([this](int index) { OnSpecialCardPressed(index); });
}

// Pushes one loadout into every part of the panel. A null element leaves the panel as it was.
void LoadoutDetailDisplay::UpdateDetailsDisplay(const LoadoutElement& element) {
  if (!element) return;
  Loadout& loadout = *element;
  if (auto* v = _playerView.Get()) v->DisplayCharacter(loadout);
  if (auto* v = _allyView.Get()) v->DisplayCharacter(loadout);
  if (auto* v = _runeCardDeckView.Get()) v->UpdateList(loadout);
  if (auto* v = _consumableDeckView.Get()) v->UpdateList(loadout);
  if (auto* warning = _invalidDeckWarningText.Get()) {
    int32_t minimum = _inventorySettings ? _inventorySettings->minRuneCardDeckSize : 0;
    // The warning shows strictly below the minimum: with a minimum of 10, 9 cards show it and 10
    // hide it. Without settings the minimum is 0 and it stays hidden. The cast keeps the
    // comparison signed.
    warning->Object().SetActive(static_cast<int64_t>(loadout.runeCardDeck.size()) < minimum);
  }
  if (auto* special = _specialAbilityButton.Get()) {
    // The button is updated for an empty slot too, with a null card, so that a change of party
    // reaches it either way.
    const RuneCard* card = nullptr;
    if (IsSet(loadout.specialCard) && _world) card = _world->GetWorldObject<RuneCard>(loadout.specialCard, true);
    special->SetCard(card, 0);
  }
}

void LoadoutDetailDisplay::OnSpecialCardPressed(int) {
  // The shared context drops presses while it is disabled, so a second tap cannot open another
  // picker.
  if (_context && _context->isDisabled) return;
  // There may be no current element at all, or one holding a null loadout, so both are tested.
  // This comes before the context is disabled, since returning afterwards would leave it disabled
  // with no picker opened.
  const LoadoutElement* current = _currentElement ? &*_currentElement : nullptr;
  if (!current || !*current || !_worldController) return;
  if (_context) _context->isDisabled = true;
  Loadout& loadout = **current;
  _worldController->OpenItemPicker<RuneCard::AssetReference>(loadout.specialCard, loadout.index,
                                                             VerticalScrollPosition(_scrollArea), true, false);
}

// List and screen.

std::string PartiesView::GetElementTitle(const LoadoutElement&, int elementIndex) {
  // Indexes start at 0 and titles at 1, so index 0 reads "Party 1".
  return "Party " + std::to_string(elementIndex + 1);
}

// The order matters: the rows must exist before one can be selected, and the open panel changes
// the content's height, so the scroll position is set last.
void PartiesPanelController::Start() {
  auto* view = _view.Get();
  if (!view || !_inventory) return;
  std::vector<LoadoutElement> loadouts;
  // Iterating by reference makes each pointer lead to the inventory's own loadout; a pointer to a
  // loop copy would dangle.
  for (Loadout& l : _inventory->GetLoadouts()) loadouts.push_back(&l);
  view->SetElements(std::move(loadouts));
  Args args = _args ? *_args : Args{};
  // A negative index means that no party is opened.
  if (args.selectedParty >= 0) view->SelectElement(args.selectedParty, true);
  if (auto* scroll = _scrollArea.Get()) {
    // The position is relative to the content's size: lay the rows and the open panel out first.
    if (_ui) _ui->LayoutNow();
    scroll->SetVerticalNormalizedPosition(args.cachedScrollPosition);
  }
}

// Close button.

void CloseButtonFitter::Start() {
  if (!_ui) return;
  _orientation = _ui->GetScreen().Orientation();
  // Until this is set LateUpdate does nothing, so the first fit happens here and not against the
  // default orientation.
  _fitted = true;
  DoFit();
}

// Polls the orientation each frame but refits only when it differs from the last one seen.
void CloseButtonFitter::LateUpdate() {
  if (!_ui || !_fitted) return;
  Engine::UI::ScreenOrientation now = _ui->GetScreen().Orientation();
  if (now == _orientation) return;
  _orientation = now;
  DoFit();
}

void CloseButtonFitter::DoFit() {
  if (!_ui || !_buttonRoot || !_backFill) return;
  const Engine::UI::Screen& screen = _ui->GetScreen();
  Engine::RectTransform& button = _buttonRoot->Transform();
  Engine::RectTransform& back = _backFill->Transform();
  if (screen.Orientation() == Engine::UI::ScreenOrientation::LANDSCAPE_LEFT) {
    Engine::SceneObject* parent = _buttonRoot->Parent();
    float parentWidth = parent ? parent->Transform().rect.width : 0;
    // Converts the safe area's left inset from screen pixels to the parent's units: a parent 1280
    // wide on a 2560 pixel screen turns an inset of 100 into 50.
    float x = parentWidth / static_cast<float>(screen.Width()) * screen.SafeArea().x;
    button.anchoredPosition = {x, button.anchoredPosition.y};
    // The backing's left edge is pushed out by the same x that moved the button, so it keeps its
    // place on screen while the button shifts.
    back.SetOffsetMin({-20 - x, -20});
    back.SetOffsetMax({0, 20});
  } else {
    // Undoes the shift left by an earlier landscape-left fit, so turning the device back and forth
    // does not add up.
    button.anchoredPosition = {0, 0};
    back.SetOffsetMin({-20, -20});
    back.SetOffsetMax({0, 20});
  }
}

}  // namespace Vardune::Inventory::UI
