#pragma once
// An item, ally or gold award in the column: a line of text with a small button for the item
// before it (pressing it opens the item's detail) and the award's sound. The next tap on the
// screen continues.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/ui/text.h"
#include "narrative/conversation_views/conversation_item_detail_display.h"
#include "narrative/conversations/award_views.h"
#include "narrative/conversations/conversation_interaction.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/async_image_loader.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"

namespace Vardune::Conversations::UI {

// The item's button beside an award line: its icon, pressable.
class AwardItemButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _tapReceiver;

  // The icon of an ally, card, consumable, weapon, armor or key item; others keep the template's.
  void DisplayAsset(const Engine::DataAsset* item);
};

class InventoryAwardView final : public Engine::Component, public IInventoryAwardView, public IInteractionHandler {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _messageText;
  Engine::Prefab _allyPickerButtonTemplate, _consumablePickerButtonTemplate, _equipmentPickerButtonTemplate,
      _runeCardPickerButtonTemplate;
  Engine::Prefab _goldRewardTemplate, _keyItemButtonTemplate;

  void Inject(Engine::DiContainer& container, IConversationInteractionReceiver* interactionReceiver,
              ConversationItemDetailDisplay* detailDisplay, Audio::IAudioManager* audioManager,
              Audio::AudioManifest* audioManifest);

  void DisplayStatement(const Engine::DataAsset* item, bool wasRemoved, std::function<void()> onComplete) override;
  void DisplayGoldAward(int32_t amount, std::function<void()> onComplete) override;
  Engine::RectTransform& ViewRect() override { return Transform(); }
  void HandleInteraction() override;

  // The object placed before the text, or null.
  Engine::SceneObject* CurrentObject() const { return _currentObject; }

 protected:
  void OnDestroy() override;

 private:
  void Fill(const Engine::DataAsset* item, bool wasRemoved);
  // A copy of the template right before the text.
  Engine::SceneObject* PlaceBeforeText(const Engine::Prefab& prefab);
  void PlaceItemButton(const Engine::Prefab& prefab, const Engine::DataAsset& item);
  void Play(const Audio::AudioClipReference& clip);

  Engine::DiContainer* _container = nullptr;
  IConversationInteractionReceiver* _interactionReceiver = nullptr;
  ConversationItemDetailDisplay* _detailDisplay = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  std::function<void()> _onCompleteCallback;
  Engine::SceneObject* _currentObject = nullptr;
  Engine::Subscription _buttonClick;
};

}  // namespace Vardune::Conversations::UI
