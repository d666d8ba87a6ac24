/*
 * Declares a slot button and the two components that fill from a Loadout: a row of deck slots and
 * a character block. Both of these have their public fields wired from outside, get their services
 * through Inject, and then are given a loadout, which their tap handlers read again later. The row
 * creates its slot buttons from a prefab and listens to their Pressed event, while the block
 * listens to TapReceivers. Worlds, controllers and loadouts are held as plain pointers and not
 * owned; subscriptions are held by value and dropped in OnDestroy.
 */
#pragma once
// The pieces of an open party's detail panel: the player's and the ally's blocks, the rows of
// deck slots, and one slot. Taps on them open the item picker for that party.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battles/engine/battle_stat.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/async_image_loader.h"
#include "world/content/i_world.h"
#include "world/inventory/player_inventory.h"
#include "world/navigation/world_controller.h"

namespace Vardune::Inventory::UI {

// The vertical position the party screen hands to a picker and gets back.
float VerticalScrollPosition(const Engine::ComponentRef<Engine::UI::ScrollView>& scrollArea);

// Knows nothing of decks: it shows the card it is given and reports its index when clicked. That
// lets the scene also use one on its own for the special card.
class PartyCardButton final : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Engine::UI::Image> _bgImage;
  // _defaultSprite may be left unset; the first SetCard then takes the sprite that _bgImage has at
  // that moment.
  std::shared_ptr<const Engine::Sprite> _activeConsumableBGSprite, _mightBGSprite, _arcaneBGSprite, _ruseBGSprite,
      _defaultSprite;
  // Optional: the card's name, for content without card art.
  Engine::ComponentRef<Engine::UI::Text> _nameText;

  // Carries the index from the latest SetCard, so one handler can serve a whole row.
  Engine::Event<int> Pressed;

  // None shows an empty slot.
  void SetCard(const RuneCards::IPlayableCard* card, int index);
  int Index() const { return _index; }
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 private:
  int _index = 0;
  // Set by the first SetCard even if no sprite was found, so the background isn't asked again.
  bool _defaultSpriteTaken = false;
};

class PartyDeckList final : public Engine::Component {
 public:
  // Decides which deck of the loadout is shown, which size limit sets the number of slots, and
  // which kind of picker opens.
  enum class Type : int32_t { RUNE_CARD = 0, CONSUMABLE = 1 };

  // Editor-set.
  Type _type = Type::RUNE_CARD;
  // Has to carry a PartyCardButton; without one UpdateList stops adding slots.
  Engine::Prefab _cardTemplate;
  Engine::ComponentRef<Engine::UI::ScrollView> _scrollArea;

  // Call it before UpdateList, which otherwise only remembers the loadout. With a null context,
  // taps are neither blocked nor block others.
  void Inject(IWorld& world, WorldController& worldController, Engine::DiContainer& container,
              const PlayerInventory::Settings& inventorySettings, Vardune::UI::TapReceiver::InteractionContext* context);
  void UpdateList(Loadout& loadout);
  void OnCardButtonPressed(int index);
  const std::vector<PartyCardButton*>& CardButtons() const { return _cardButtons; }

 protected:
  void OnDestroy() override { _buttonSubscriptions.clear(); }

 private:
  template <class TAsset, class TAssetReference>
  void UpdateList(const std::vector<TAssetReference>& deck, int32_t buttonCount);

  IWorld* _world = nullptr;
  WorldController* _worldController = nullptr;
  Engine::DiContainer* _container = nullptr;
  const PlayerInventory::Settings* _inventorySettings = nullptr;
  Vardune::UI::TapReceiver::InteractionContext* _context = nullptr;
  Loadout* _loadout = nullptr;
  // The position in this vector is the slot's index. It only grows, with one subscription added
  // for each button.
  std::vector<PartyCardButton*> _cardButtons;
  std::vector<Engine::Subscription> _buttonSubscriptions;
};

// _isAlly divides the fields: the weapon, armor and element ones serve the player's block, while
// _characterButton and _defaultCharacterImage serve the ally's.
class PartyPlayerDetailView final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _characterImage;
  Engine::SceneObject* _defaultCharacterImage = nullptr;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _weaponImage, _armorImage;
  Engine::ComponentRef<Engine::UI::Text> _headerText, _healthText, _mightText, _arcaneText, _ruseText;
  // One per element, in element order.
  std::array<Engine::ComponentRef<Engine::UI::Text>, Battles::BattleStat::NUM_ELEMENTS> _attackElementsText,
      _defenseElementsText;
  Engine::ComponentRef<Engine::UI::ScrollView> _scrollArea;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _weaponSlotButton, _armorSlotButton, _characterButton;
  bool _isAlly = false;

  void Inject(IWorld& world, WorldController& worldController) {
    _world = &world;
    _worldController = &worldController;
  }
  void DisplayCharacter(Loadout& loadout);
  static void BuildStatLine(
      const std::array<Engine::ComponentRef<Engine::UI::Text>, Battles::BattleStat::NUM_ELEMENTS>& texts,
      const Battles::BattleStat& stat, std::string_view prefix, bool isResistance);

  void OnWeaponButtonPressed();
  void OnArmorButtonPressed();
  void OnCharacterButtonPressed();

 protected:
  void Awake() override;
  void OnDestroy() override { _tapSubscriptions.clear(); }

 private:
  void ShowCharacter(const ICharacter* character);

  IWorld* _world = nullptr;
  WorldController* _worldController = nullptr;
  // Stays null until DisplayCharacter, and the tap handlers do nothing until then.
  Loadout* _currentLoadout = nullptr;
  std::vector<Engine::Subscription> _tapSubscriptions;
};

}  // namespace Vardune::Inventory::UI
