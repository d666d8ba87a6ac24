/*
 * Shows an asset in the card view that fits its runtime type. UpdateDisplayDetails finds the type
 * by casting, switches the canvases and then fills the view.
 */
#include "narrative/conversation_views/conversation_item_detail_display.h"

#include "engine/core/scene_object.h"
#include "world/content/character.h"
#include "world/content/equipment.h"
#include "world/content/world_object.h"

namespace Vardune::Conversations::UI {

namespace {
// Yields null for an unset view, and adds a canvas to a view's object that has none.
template <class View>
Engine::UI::Canvas* CanvasOn(Engine::ComponentRef<View>& view) {
  auto* v = view.Get();
  return v ? &v->Object().template GetOrAddComponent<Engine::UI::Canvas>() : nullptr;
}
}  // namespace

void ConversationItemDetailDisplay::FindCanvases() {
  // Start or the first update gets here first; the flag makes the second call a no-op.
  if (_hasCanvases) return;
  _hasCanvases = true;
  _playableCardCanvas = CanvasOn(_playableCardView);
  _equipmentCardCanvas = CanvasOn(_equipmentCardView);
  _characterCardCanvas = CanvasOn(_characterCardView);
}

void ConversationItemDetailDisplay::ShowOnly(Engine::UI::Canvas* shown) {
  // An unset canvas is skipped. Passing null turns all of them off.
  for (auto* canvas : {_playableCardCanvas.Get(), _equipmentCardCanvas.Get(), _characterCardCanvas.Get()})
    if (canvas && canvas != shown) canvas->SetEnabled(false);
  if (shown) shown->SetEnabled(true);
}

void ConversationItemDetailDisplay::UpdateDisplayDetails(const Engine::DataAsset* const& item) {
  if (!item) return;
  FindCanvases();
  // The order decides for an asset that matches more than one type: the playable card wins. An
  // asset of no listed type leaves the display unchanged, as null does.
  if (const auto* card = dynamic_cast<const RuneCards::IPlayableCard*>(item)) {
    ShowOnly(_playableCardCanvas.Get());
    if (auto* view = _playableCardView.Get()) view->SetCard(card);
  } else if (const auto* equipment = dynamic_cast<const Equipment*>(item)) {
    ShowOnly(_equipmentCardCanvas.Get());
    if (auto* view = _equipmentCardView.Get()) view->SetCard(equipment);
  } else if (const auto* character = dynamic_cast<const Character*>(item)) {
    ShowOnly(_characterCardCanvas.Get());
    if (auto* view = _characterCardView.Get()) view->ShowCharacter(character);
  }
}

}  // namespace Vardune::Conversations::UI
