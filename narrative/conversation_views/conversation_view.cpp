/*
 * Hands out the views that show a conversation and places them in one scrolling column. A request
 * for a message view starts the backdrop and then instantiates a template under the column's
 * parent through the container, so Inject has to run before such a request. The prompt and the
 * quest popup already exist in the scene and are just returned. Inserting a view puts it at the
 * end of the column, rebuilds the layout and scrolls down, and a flag gives the first insertion
 * its own sound and delay.
 */
#include "narrative/conversation_views/conversation_view.h"

#include <cassert>

#include "narrative/conversations/scene_nodes.h"
#include "screens/shop/shop_view.h"

namespace Vardune::Conversations::UI {

void ConversationView::Inject(Engine::DiContainer& container, ConversationStartParams& startParams,
                              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
  // A template set in the editor wins; the factory is asked only when that slot is empty. With
  // neither, GetShopView returns null.
  if (!_shopViewTemplate)
    if (auto* shopViews = container.TryResolve<Shops::UI::ShopViewFactory>()) _shopViewTemplate = shopViews->shopViewTemplate;
  _container = &container;
  _delayBeforeStarting = startParams.delayBeforeStarting;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
}

void ConversationView::StartBackdropLoad() {
  // Set even when there is no backdrop loader, so HasRequestedView tells of the request and not of
  // the load.
  _hasRequestedView = true;
  // The view getters come through here on each request; the check keeps a later one from loading
  // the backdrop again.
  if (auto* bg = _bgImageLoader.Get(); bg && !bg->HasStartedLoad()) bg->Load();
}

IStatementView& ConversationView::GetStatementView(Nodes::StatementNode::Speaker speaker) {
  using Speaker = Nodes::StatementNode::Speaker;
  StartBackdropLoad();
  // The conversant's template is the fallback for a speaker that is neither PLAYER nor NARRATOR.
  const Engine::Prefab* prefab = &_conversantStatementTemplate;
  if (speaker == Speaker::PLAYER) prefab = &_playerStatementTemplate;
  if (speaker == Speaker::NARRATOR) prefab = &_narratorStatementTemplate;
  assert(_container && _scrollableContentParent && *prefab && "the conversation scene sets its templates");
  Engine::SceneObject& copy = _container->InstantiatePrefab(*prefab, *_scrollableContentParent);
  StatementView* view = copy.GetComponent<StatementView>();
  assert(view && "a statement template holds a statement view");
  return *view;
}

IPromptView& ConversationView::GetPromptView() {
  StartBackdropLoad();
  PromptView* prompt = _promptView.Get();
  assert(prompt && "the conversation scene has a prompt view");
  return *prompt;
}

template <class View>
View& ConversationView::NewInColumn(const Engine::Prefab& prefab) {
  StartBackdropLoad();
  assert(_container && _scrollableContentParent && prefab && "the conversation scene sets its templates");
  Engine::SceneObject& copy = _container->InstantiatePrefab(prefab, *_scrollableContentParent);
  View* view = copy.GetComponent<View>();
  assert(view && "a template holds its view");
  return *view;
}

IAttributeTestView& ConversationView::GetAttributeTestView() {
  AttributeTestView& view = NewInColumn<AttributeTestView>(_attributeTestViewTemplate);
  // The scroll reads the column's height when it moves, after the view has been filled.
  InsertViewInColumn(view.Transform());
  return view;
}

IAttributeAwardView& ConversationView::GetAttributeAwardView() {
  return NewInColumn<AttributeAwardView>(_attributeAwardViewTemplate);
}

IInventoryAwardView& ConversationView::GetInventoryAwardView() {
  return NewInColumn<InventoryAwardView>(_inventoryStatementTemplate);
}

IQuestStatusPopup& ConversationView::GetQuestStatusPopup() {
  StartBackdropLoad();
  QuestStatusPopup* popup = _questStatusPopup.Get();
  assert(popup && "the conversation scene has a quest popup");
  return *popup;
}

Shops::UI::IShopView* ConversationView::GetShopView() {
  StartBackdropLoad();
  if (!_shopViewTemplate || !_container) return nullptr;
  // Parented to this object and not to the column, so the shop takes no slot among the messages.
  // The result is also null when the copy holds no IShopView.
  Engine::SceneObject& copy = _container->InstantiatePrefab(_shopViewTemplate, Object());
  return copy.GetComponent<Shops::UI::IShopView>();
}

Engine::SceneObject* ConversationView::ColumnChildOf(Engine::RectTransform& view) const {
  if (!_scrollableContentParent) return nullptr;
  // Compares transform addresses among direct children only. A view nested deeper or placed
  // elsewhere gives null, and the callers then skip the reordering but still rebuild the layout.
  for (const auto& child : _scrollableContentParent->Children())
    if (&child->Transform() == &view) return child.get();
  return nullptr;
}

void ConversationView::RelayoutColumn() {
  if (_scrollableContentParent) Engine::UI::Layout::ForceRebuildLayoutImmediate(*_scrollableContentParent);
}

void ConversationView::InsertViewInColumn(Engine::RectTransform& view) {
  // A fresh copy is already last, but a reused view such as the prompt may have newer messages
  // after it.
  if (Engine::SceneObject* object = ColumnChildOf(view)) object->SetAsLastSibling();
  // Rebuilt at once, so that the new order and height are in place when the scroll is requested.
  RelayoutColumn();
  ConversationScrollView* scroll = _scrollView.Get();
  // Later messages scroll with no delay. The first one plays the slide-in sound and waits 0.25, or
  // 1.25 when the conversation was started with a delay.
  if (_firstElementInserted) {
    if (scroll) scroll->ScrollToBottom(0);
  } else {
    if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->slideIn, 1.0f);
    if (scroll) scroll->ScrollToBottom(_delayBeforeStarting ? DELAYED_FIRST_SCROLL_DELAY : FIRST_SCROLL_DELAY);
  }
  _firstElementInserted = true;
}

// Moves the view to the start of the column, not the end. It neither scrolls nor counts as the
// first insertion.
void ConversationView::AppendViewInColumn(Engine::RectTransform& view) {
  if (Engine::SceneObject* object = ColumnChildOf(view)) object->SetAsFirstSibling();
  RelayoutColumn();
}

void ConversationView::ToggleConversationCanvas(bool enabled) {
  // The shop may have changed the player's gold and levels.
  if (enabled && _characterStats) {
    _characterStats->UpdateGoldImmediate();
    _characterStats->UpdateAttributesImmediate();
  }
  auto* fader = _conversationCanvasFader.Get();
  // Without a fader the stats above are still refreshed, and the canvas stays as it is.
  if (!fader) return;
  if (enabled) {
    fader->FadeIn(true);
  } else {
    fader->FadeOut(true);
  }
}

}  // namespace Vardune::Conversations::UI
