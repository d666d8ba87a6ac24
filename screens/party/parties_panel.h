#pragma once
// The party screen: the player's loadouts as an accordion of parties. A row shows a party's
// health, attributes and portraits and makes it active; the open row's panel shows its gear and
// decks, whose taps open the item pickers.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "screens/party/party_detail_views.h"
#include "screens/widgets/color_settings.h"
#include "screens/widgets/expandable_list.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/navigation/hand_off_records.h"

namespace Vardune::Inventory::UI {

// Rows hold the inventory's own loadouts, so edits and the active flag show without copies.
using LoadoutElement = Loadout*;

class PartyListElementView final : public Vardune::UI::ExpandableListElementView {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _mightAttributeText, _arcaneAttributeText, _ruseAttributeText;
  Engine::ComponentRef<Engine::UI::Image> _frameImage;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _playerImage, _allyImage;
  std::shared_ptr<const Engine::Sprite> _selectedFrameSprite, _unselectedFrameSprite;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _toggleButton;
  Engine::ComponentRef<Engine::UI::Image> _toggleImage;

  // Without colour settings the ally's values take a fixed buff tint.
  void Inject(PlayerInventory& playerInventory, const PlayerInventory::Settings& inventorySettings, IWorld& world,
              CharacterAttributeInterpreter& attributeInterpreter, Vardune::UI::ColorSettings* colorSettings);

  using ExpandableListElementView::SetElement;
  void SetElement(int elementIndex, std::string elementTitle, const std::any& element) override;
  void UpdateToggle();
  void OnActiveTogglePressed();
  void ReleaseImageHandles();
  Loadout* CurrentLoadout() const { return _loadout; }

 protected:
  void OnDestroy() override;

 private:
  std::string AttributeLine(std::string_view glyph, const CharacterAttributeInterpreter::Result& value,
                            const Engine::ComponentRef<Engine::UI::Text>& text) const;

  PlayerInventory* _playerInventory = nullptr;
  const PlayerInventory::Settings* _inventorySettings = nullptr;
  IWorld* _world = nullptr;
  CharacterAttributeInterpreter* _attributeInterpreter = nullptr;
  Vardune::UI::ColorSettings* _colorSettings = nullptr;
  Loadout* _loadout = nullptr;
  Engine::Subscription _activeLoadoutChanged;
  Engine::Subscription _togglePressed;
};

class LoadoutDetailDisplay final : public Vardune::UI::ExpandableListElementDetailView<LoadoutElement> {
 public:
  // Editor-set.
  Engine::ComponentRef<PartyPlayerDetailView> _playerView, _allyView;
  Engine::ComponentRef<PartyDeckList> _runeCardDeckView, _consumableDeckView;
  Engine::ComponentRef<Engine::UI::ScrollView> _scrollArea;
  Engine::ComponentRef<Engine::UI::Text> _invalidDeckWarningText;
  Engine::ComponentRef<PartyCardButton> _specialAbilityButton;

  void Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
              IWorld& world, WorldController& worldController, Vardune::UI::TapReceiver::InteractionContext* context,
              const PlayerInventory::Settings& inventorySettings);
  void OnSpecialCardPressed(int index);

 protected:
  void Awake() override;
  void OnDestroy() override { _specialPressed = {}; }
  void UpdateDetailsDisplay(const LoadoutElement& loadout) override;

 private:
  IWorld* _world = nullptr;
  WorldController* _worldController = nullptr;
  Vardune::UI::TapReceiver::InteractionContext* _context = nullptr;
  const PlayerInventory::Settings* _inventorySettings = nullptr;
  Engine::Subscription _specialPressed;
};

class PartiesView final : public Vardune::UI::ExpandableList<LoadoutElement, LoadoutDetailDisplay> {
 protected:
  std::string GetElementTitle(const LoadoutElement& element, int elementIndex) override;
};

class PartiesPanelController final : public Engine::Component {
 public:
  using Args = PartiesPanelArgs;

  // Editor-set.
  Engine::ComponentRef<PartiesView> _view;
  Engine::ComponentRef<Engine::UI::ScrollView> _scrollArea;

  // Without a bound record the screen opens as from the menu bar.
  void Inject(Args* args, PlayerInventory& inventory, Engine::UI::UiSystem* ui) {
    _args = args;
    _inventory = &inventory;
    _ui = ui;
  }

 protected:
  void Start() override;

 private:
  Args* _args = nullptr;
  PlayerInventory* _inventory = nullptr;
  Engine::UI::UiSystem* _ui = nullptr;
};

// Keeps the overlay's close button clear of a notch on the left in landscape-left.
class CloseButtonFitter final : public Engine::Component {
 public:
  // Editor-set.
  Engine::SceneObject* _buttonRoot = nullptr;
  Engine::SceneObject* _backFill = nullptr;

  void Inject(Engine::UI::UiSystem* ui) { _ui = ui; }
  void DoFit();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Engine::UI::ScreenOrientation _orientation = Engine::UI::ScreenOrientation::LANDSCAPE_LEFT;
  bool _fitted = false;
  Engine::UI::UiSystem* _ui = nullptr;
};

}  // namespace Vardune::Inventory::UI
