/*
 * Shows one award as a line of text with an object placed before it and a matching sound. Item
 * awards choose the wording, template and sound by the asset's runtime type, gold awards by the
 * sign of the amount. Both store a completion callback and make this view the current interaction
 * handler; HandleInteraction gives that role up and runs the callback. Without Inject the text and
 * object can still appear, but nothing sounds and no handler is registered.
 */
#include "narrative/conversation_views/inventory_award_view.h"

#include <cstdlib>

#include "narrative/conversations/award_nodes.h"
#include "world/content/character.h"
#include "world/content/consumable.h"
#include "world/content/equipment.h"
#include "world/content/key_item.h"
#include "world/content/rune_card.h"

namespace Vardune::Conversations::UI {

void AwardItemButton::DisplayAsset(const Engine::DataAsset* item) {
  auto* image = _image.Get();
  if (!image || !item) return;
  if (const auto* character = dynamic_cast<const Character*>(item)) {
    // Matched by interface, so an asset that implements IPlayableCard takes its picture from here
    // whatever its class; Fill is where consumables and rune cards are told apart.
    image->SetImage(character->IconAsset());
  } else if (const auto* card = dynamic_cast<const RuneCards::IPlayableCard*>(item)) {
    image->SetImage(card->Image());
  } else if (const auto* equipment = dynamic_cast<const Equipment*>(item)) {
    image->SetImage(equipment->IconAsset());
  } else if (const auto* key = dynamic_cast<const Inventory::KeyItem*>(item)) {
    image->SetImage(key->image);
  }
}

// All of these are kept as plain pointers and not owned. The receiver has to stay alive until
// OnDestroy has run, since it is used there.
void InventoryAwardView::Inject(Engine::DiContainer& container, IConversationInteractionReceiver* interactionReceiver,
                                ConversationItemDetailDisplay* detailDisplay, Audio::IAudioManager* audioManager,
                                Audio::AudioManifest* audioManifest) {
  _container = &container;
  _interactionReceiver = interactionReceiver;
  _detailDisplay = detailDisplay;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
}

void InventoryAwardView::Play(const Audio::AudioClipReference& clip) {
  if (_audioManager) _audioManager->PlayOneShot(clip, 1);
}

Engine::SceneObject* InventoryAwardView::PlaceBeforeText(const Engine::Prefab& prefab) {
  auto* text = _messageText.Get();
  // Without a template, a label or a parent for the label there is no place for the copy, so the
  // award stays text only.
  if (!prefab || !text || !text->Object().Parent()) return nullptr;
  Engine::SceneObject& textObject = text->Object();
  // Injected, unlike a plain copy, so that the item's icon can load.
  Engine::SceneObject& copy = _container ? _container->InstantiatePrefab(prefab, *textObject.Parent())
                                         : Engine::Instantiate(prefab, *textObject.Parent());
  // Taking the text's own index pushes the text one place on: with the text at 1, the copy becomes
  // 1 and the text 2.
  copy.SetSiblingIndex(textObject.SiblingIndex());
  _currentObject = &copy;
  return &copy;
}

// A missing part ends the setup but leaves the copy in place: without an AwardItemButton it keeps
// the template's look, and without a tap receiver it shows the icon but gets no press handler
// here.
void InventoryAwardView::PlaceItemButton(const Engine::Prefab& prefab, const Engine::DataAsset& item) {
  Engine::SceneObject* copy = PlaceBeforeText(prefab);
  if (!copy) return;
  auto* button = copy->GetComponent<AwardItemButton>();
  if (!button) return;
  button->DisplayAsset(&item);
  auto* tap = button->_tapReceiver.Get();
  if (!tap) return;
  // Captured as a pointer, so the asset has to stay loaded for as long as the button can be
  // pressed.
  const Engine::DataAsset* shown = &item;
  // The handler goes through a reference that it checks on each press, so a press after the view
  // is gone does nothing.
  Engine::ComponentRef<InventoryAwardView> self(this);
  _buttonClick = tap->PointerClick.Subscribe([self, shown] {
    auto* s = self.Get();
    if (!s) return;
    // The pop-up plays the tap sound as it opens; without one the press still sounds.
    if (s->_detailDisplay) {
      s->_detailDisplay->Show(shown);
    } else if (s->_audioManifest) {
      s->Play(s->_audioManifest->tap);
    }
  });
}

void InventoryAwardView::Fill(const Engine::DataAsset* item, bool wasRemoved) {
  if (!item) return;
  // The leading space joins the text to the item's name, which comes first.
  const std::string itemText = wasRemoved ? " removed from inventory." : " added to inventory.";
  auto* label = _messageText.Get();
  auto setText = [label](const std::string& text) {
    if (label) label->SetText(text);
  };
  Audio::AudioManifest* m = _audioManifest;
  // Each branch names its pair of clips as manifest members, and wasRemoved picks one of them
  // here. Without a manifest the award is silent.
  auto sound = [&](Audio::AudioClipReference Audio::AudioManifest::*added,
                   Audio::AudioClipReference Audio::AudioManifest::*removed) {
    if (m) Play(m->*(wasRemoved ? removed : added));
  };
  using M = Audio::AudioManifest;
  // The first matching type decides text, template and sound together. An asset that matches no
  // branch leaves the label as it was and plays nothing.
  if (const auto* ally = dynamic_cast<const Character*>(item)) {
    setText(ally->Name() + (wasRemoved ? " left the party." : " joined the party."));
    PlaceItemButton(_allyPickerButtonTemplate, *item);
    sound(&M::allyJoinedParty, &M::allyLeftParty);
  } else if (const auto* consumable = dynamic_cast<const Consumables::Consumable*>(item)) {
    setText(consumable->DisplayName() + itemText);
    PlaceItemButton(_consumablePickerButtonTemplate, *item);
    sound(&M::cardAddedToInventory, &M::cardRemovedFromInventory);
  } else if (const auto* card = dynamic_cast<const RuneCard*>(item)) {
    setText(card->DisplayName() + itemText);
    PlaceItemButton(_runeCardPickerButtonTemplate, *item);
    sound(&M::cardAddedToInventory, &M::cardRemovedFromInventory);
  } else if (const auto* equipment = dynamic_cast<const Equipment*>(item)) {
    // Weapons and armor alike.
    setText(equipment->DisplayName() + itemText);
    PlaceItemButton(_equipmentPickerButtonTemplate, *item);
    sound(&M::equipmentAddedToInventory, &M::equipmentRemovedFromInventory);
  } else if (const auto* key = dynamic_cast<const Inventory::KeyItem*>(item)) {
    setText(key->displayName + itemText);
    // Placed without PlaceItemButton, so a key item shows the template's own look and a press on
    // it opens no detail.
    PlaceBeforeText(_keyItemButtonTemplate);
    sound(&M::keyItemAddedToInventory, &M::keyItemRemovedFromInventory);
  }
}

void InventoryAwardView::DisplayStatement(const Engine::DataAsset* item, bool wasRemoved,
                                          std::function<void()> onComplete) {
  _onCompleteCallback = std::move(onComplete);
  Fill(item, wasRemoved);
  // Registered even when the item is null or of an unhandled type, so the conversation can still
  // be continued.
  if (_interactionReceiver) _interactionReceiver->SetCurrentHandler(this);
}

void InventoryAwardView::DisplayGoldAward(int32_t amount, std::function<void()> onComplete) {
  _onCompleteCallback = std::move(onComplete);
  if (_interactionReceiver) _interactionReceiver->SetCurrentHandler(this);
  const std::string icon = Nodes::GOLD_SPRITE_TAG;
  std::string text;
  if (amount > 0) {
    text = std::to_string(amount) + " gold " + icon + " received.";
    if (_audioManifest) Play(_audioManifest->goldAdded);
  } else {
    // Widened to 64 bits before abs, because the lowest int32_t, -2147483648, has no positive
    // counterpart in 32 bits. An amount of -25 reads as 25 gold lost.
    text = "You lost " + std::to_string(std::abs(static_cast<int64_t>(amount))) + " gold " + icon + ".";
    if (_audioManifest) Play(_audioManifest->goldRemoved);
  }
  if (auto* label = _messageText.Get()) label->SetText(text);
  PlaceBeforeText(_goldRewardTemplate);
}

void InventoryAwardView::HandleInteraction() {
  // Cleared only while this view is still the handler, so that another view's registration is not
  // wiped. It happens before the callback, which may bring up the next view and have it register
  // itself.
  if (_interactionReceiver && _interactionReceiver->CurrentHandler() == this)
    _interactionReceiver->SetCurrentHandler(nullptr);
  // Called through a copy, so the function stays valid if the callback destroys this view or gives
  // it a new callback.
  auto callback = _onCompleteCallback;
  if (callback) callback();
}

// Leaves no press handler subscribed and no pointer to this view in the receiver once it is gone.
void InventoryAwardView::OnDestroy() {
  _buttonClick.Reset();
  if (_interactionReceiver && _interactionReceiver->CurrentHandler() == this)
    _interactionReceiver->SetCurrentHandler(nullptr);
}

}  // namespace Vardune::Conversations::UI
