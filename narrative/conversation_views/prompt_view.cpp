/*
 * Fills and hides a pool of response buttons for the player's prompt. PromptView::Inject creates
 * the pool, Start loads the portrait, and each DisplayResponses call fills the first buttons and
 * hides the rest. A pressed button passes its stored id to the callback given with that prompt.
 * The press itself does not hide the prompt; that takes a call to Hide.
 */
#include "narrative/conversation_views/prompt_view.h"

#include <algorithm>

#include "world/content/character.h"

namespace Vardune::Conversations::UI {

void PromptResponseButton::Awake() {
  // Subscribed once. Refilling the button changes only the stored id and callback, which OnClick
  // reads at the time of the press.
  if (auto* tap = _buttonSelectable.Get()) _click = tap->PointerClick.Subscribe([this] { OnClick(); });
}

void PromptResponseButton::DisplayMessage(const std::string& message, int32_t id,
                                          std::function<void(int32_t)> onSelected) {
  // Without a parser the message is shown as it came, tags included.
  if (auto* label = _responseText.Get()) label->SetText(_tagParser ? _tagParser->Parse(message) : message);
  _responseID = id;
  _onSelectedCallback = std::move(onSelected);
}

// Bounds 3 and 7 read "3-7". Each part is switched on again, since an earlier plain response may
// have hidden it.
void PromptResponseButton::SetAttributeCheckStats(int32_t minBound, int32_t maxBound,
                                                  std::shared_ptr<const Engine::Sprite> sprite, Engine::Color tint) {
  if (auto* range = _attributeRangeText.Get()) {
    range->SetText(std::to_string(minBound) + "-" + std::to_string(maxBound));
    range->Object().SetActive(true);
  }
  if (auto* fill = _attributeFill.Get()) {
    fill->SetColor(tint);
    fill->Object().SetActive(true);
  }
  if (auto* image = _attributeImage.Get()) {
    image->SetSprite(std::move(sprite));
    image->Object().SetActive(true);
  }
}

void PromptResponseButton::ClearAttributeCheckStats() {
  if (auto* range = _attributeRangeText.Get()) range->Object().SetActive(false);
  if (auto* image = _attributeImage.Get()) image->Object().SetActive(false);
  if (auto* fill = _attributeFill.Get()) fill->Object().SetActive(false);
}

void PromptResponseButton::OnClick() {
  // The id is -1 until the first DisplayMessage, so an unfilled button ignores presses, while 0 is
  // a valid id.
  if (_responseID < 0) return;
  // A copy: the choice may hide this prompt and show the next one, refilling this button.
  auto callback = _onSelectedCallback;
  if (callback) callback(_responseID);
}

void PromptView::Inject(IWorld& world, Engine::DiContainer& container) {
  _responseButtons.clear();
  Engine::SceneObject* parent = _responseButtonParent ? _responseButtonParent : &Object();
  if (_responseButtonTemplate) {
    // A negative limit counts as zero and makes no buttons.
    for (int i = 0; i < std::max(_maxResponseCount, 0); ++i) {
      Engine::SceneObject& copy = container.InstantiatePrefab(_responseButtonTemplate, *parent);
      // Distinct names, so a script can press the third response.
      if (i > 0) copy.SetName(copy.Name() + std::to_string(i));
      copy.SetActive(false);
      // A copy without the component stays hidden and is not listed, so the list can be shorter
      // than the limit.
      if (auto* button = copy.GetComponent<PromptResponseButton>()) _responseButtons.push_back(button);
    }
  }
  _world = &world;
  if (PlayerCharacter* player = world.GetPlayerCharacter())
    if (auto* name = _playerNameText.Get()) name->SetText(player->Name());
  Object().SetActive(false);
}

void PromptView::Start() {
  // Not at injection: the portrait's loader, deeper in the view, is injected after the view.
  PlayerCharacter* player = _world ? _world->GetPlayerCharacter() : nullptr;
  auto* portrait = _playerPortrait.Get();
  if (!player || !portrait) return;
  // The load may finish after the portrait is gone, so the callback checks this reference before
  // it enables the image.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> loader(portrait);
  portrait->SetImage(player->IconAsset(), [loader] {
    if (auto* l = loader.Get())
      if (auto* image = l->ImageComponent()) image->SetEnabled(true);
  });
}

void PromptView::DisplayResponses(const std::vector<ResponseViewPayload>& responses, int count,
                                  std::function<void(int32_t)> onSelected) {
  // The smallest of the three numbers, and at least 0: a count of 5 with 3 responses and 8 buttons
  // shows 3, and a count of -1 shows none.
  int shown = std::clamp(count, 0, std::min(static_cast<int>(responses.size()), static_cast<int>(_responseButtons.size())));
  for (int i = 0; i < shown; ++i) {
    PromptResponseButton& button = *_responseButtons[i];
    const ResponseViewPayload& response = responses[i];
    button.Object().SetActive(true);
    button.DisplayMessage(response.message, response.responseID, onSelected);
    if (response.isAttributeCheck) {
      std::shared_ptr<const Engine::Sprite> sprite;
      // An attribute outside the switch keeps an empty sprite and a clear fill.
      Engine::Color fill = Engine::Color::Clear();
      switch (response.attribute) {
        case Attribute::MIGHT: sprite = _mightSprite; fill = _mightFillColor; break;
        case Attribute::RUSE: sprite = _ruseSprite; fill = _ruseFillColor; break;
        case Attribute::ARCANE: sprite = _arcaneSprite; fill = _arcaneFillColor; break;
        case Attribute::SKILL: sprite = _skillSprite; fill = _skillFillColor; break;
      }
      button.SetAttributeCheckStats(response.minAttributeBound, response.maxAttributeBound, std::move(sprite), fill);
    } else {
      button.ClearAttributeCheckStats();
    }
  }
  // Hides what a longer prompt left behind: after five responses, a prompt with two hides the
  // buttons from index 2 on.
  for (size_t i = static_cast<size_t>(shown); i < _responseButtons.size(); ++i)
    _responseButtons[i]->Object().SetActive(false);
  // The view is reused, so it has to move behind the messages added since its last showing.
  Object().SetAsLastSibling();
  Object().SetActive(true);
}

void PromptView::Hide() { Object().SetActive(false); }

}  // namespace Vardune::Conversations::UI
