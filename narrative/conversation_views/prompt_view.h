/*
 * Pairs the prompt with the button component it fills. The prompt turns response payloads into
 * button texts, ids and attribute-check details, and the buttons hand the chosen id back through a
 * callback. Inject has to come before DisplayResponses, because it creates the buttons and without
 * them no response appears.
 */
#pragma once
// The player's prompt: one view in the column, reused for every prompt, with a fixed set of
// response buttons made once. Each button reports its response id through its own tap receiver.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "narrative/conversations/conversation_view.h"
#include "narrative/conversations/tag_parser.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/async_image_loader.h"
#include "world/content/i_world.h"

namespace Vardune::Conversations::UI {

// One answer of the prompt, refilled for each use. After DisplayMessage the caller must also set
// or clear the attribute-check parts, since DisplayMessage leaves them as the previous use had
// them.
class PromptResponseButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _attributeRangeText;
  Engine::ComponentRef<Engine::UI::Image> _attributeImage;
  Engine::ComponentRef<Engine::UI::Image> _attributeFill;
  Engine::ComponentRef<Engine::UI::Text> _responseText;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _buttonSelectable;

  // Optional and not owned; with null the response text is shown unparsed.
  void Inject(TagSystem::TagParser* tagParser) { _tagParser = tagParser; }

  void DisplayMessage(const std::string& message, int32_t id, std::function<void(int32_t)> onSelected);
  void SetAttributeCheckStats(int32_t minBound, int32_t maxBound, std::shared_ptr<const Engine::Sprite> sprite,
                              Engine::Color tint);
  void ClearAttributeCheckStats();
  int32_t ResponseID() const { return _responseID; }

 protected:
  void Awake() override;
  // The tap handler captures this button, so its subscription must not outlast the component.
  void OnDestroy() override { _click.Reset(); }

 private:
  void OnClick();

  TagSystem::TagParser* _tagParser = nullptr;
  std::function<void(int32_t)> _onSelectedCallback;
  // A negative id means there is nothing to report, and OnClick then returns without calling back.
  int32_t _responseID = -1;
  Engine::Subscription _click;
};

class PromptView final : public Engine::Component, public IPromptView {
 public:
  using Attribute = Nodes::PlayerAttributeCheckNode::Attribute;

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _playerNameText;
  Engine::Prefab _responseButtonTemplate;
  // When null, the buttons are created directly under the prompt's own object.
  Engine::SceneObject* _responseButtonParent = nullptr;
  // Read only in Inject, so a later change adds no buttons. It also caps what is shown: with 8, a
  // ninth response gets no button.
  int _maxResponseCount = 8;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _playerPortrait;
  std::shared_ptr<const Engine::Sprite> _skillSprite, _mightSprite, _ruseSprite, _arcaneSprite;
  Engine::Color _skillFillColor, _mightFillColor, _ruseFillColor, _arcaneFillColor;

  // Makes the buttons and shows the player; the prompt waits hidden.
  void Inject(IWorld& world, Engine::DiContainer& container);

  // Uses the first count entries of the list, limited by the list's size and the number of
  // buttons.
  void DisplayResponses(const std::vector<ResponseViewPayload>& responses, int count,
                        std::function<void(int32_t)> onSelected) override;
  void Hide() override;
  Engine::RectTransform& ViewRect() override { return Transform(); }

  // Includes hidden buttons. After DisplayResponses, the shown button at an index holds the
  // response at that same index.
  const std::vector<PromptResponseButton*>& ResponseButtons() const { return _responseButtons; }

 protected:
  void Start() override;

 private:
  // Kept from Inject because Start needs the player again for the portrait.
  IWorld* _world = nullptr;
  // Not owned: the components belong to the scene objects that Inject created.
  std::vector<PromptResponseButton*> _responseButtons;
};

}  // namespace Vardune::Conversations::UI
