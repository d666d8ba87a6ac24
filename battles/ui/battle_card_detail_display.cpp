/*
 * Fills the enlarged card with the pressed card's data, asks its view for the entry sequence from
 * the button's position, and builds the whole pop-up in code: a dimmed tap layer with a fixed-size
 * card on top.
 */
#include "battles/ui/battle_card_detail_display.h"

#include "battles/ui/widget_parts.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "screens/widgets/card_views.h"

namespace Vardune::Battles::UI {

void CardDetailDisplay::UpdateDisplayDetails(const Args& args) {
  CardView* view = _cardView.Get();
  if (!view) return;
  // The face gets its card before the entry sequence, so the card that grows out of the button
  // already shows the new content. A null card is passed on to SetCard as it is.
  if (auto* face = view->_cardViewProxy.Get()) face->SetCard(args.card);
  view->GetEntrySequenceWorldSpace(args.buttonWorldPos, _cardAnimDuration, _cardAnimEasing);
}

CardDetailDisplay& BuildCardDetailDisplay(Engine::SceneObject& parent, const std::string& name) {
  using namespace Parts;
  Engine::SceneObject& root = Stretched(parent, name);
  auto& canvas = root.AddComponent<Engine::UI::Canvas>();
  canvas.SetSortOrder(20);
  auto& group = root.AddComponent<Engine::UI::PanelGroup>();
  Plain(root, DIM_COLOR, true);
  auto& tap = root.AddComponent<Vardune::UI::TapReceiver>();

  Engine::SceneObject& card = root.CreateChild("Card");
  // The parts below are anchored as fractions of this size: the picture spans 0.84 of 360 by 0.40
  // of 500, about 302 by 200, and the title, picture and two effect texts take separate bands from
  // top to bottom.
  card.Transform().sizeDelta = {360, 500};
  card.AddComponent<Engine::UI::Canvas>();
  card.AddComponent<Engine::UI::PanelGroup>();
  auto& frame = Plain(card, Engine::Color{0.30f, 0.27f, 0.20f, 1});
  auto& face = card.AddComponent<Vardune::UI::PlayableCardView>();
  face._frameImage = &frame;
  Engine::SceneObject& picture = Anchored(card, "Picture", {0.08f, 0.45f}, {0.92f, 0.85f});
  auto& image = picture.AddComponent<Engine::UI::Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  auto& loader = picture.AddComponent<Vardune::UI::AsyncImageLoader>();
  loader._image = &image;
  face._imageLoader = &loader;
  face._titleText = &Label(Anchored(card, "Title", {0.05f, 0.87f}, {0.95f, 0.98f}), "", 30);
  Engine::SceneObject& instant = Anchored(card, "Instant", {0.06f, 0.22f}, {0.94f, 0.43f});
  face._instantEffectsDescriptionObject = &instant;
  face._instantEffectsDescription = &Label(instant, "", 22);
  Engine::SceneObject& lasting = Anchored(card, "Lasting", {0.06f, 0.03f}, {0.94f, 0.21f});
  face._multiTurnEffectsDescriptionObject = &lasting;
  face._multiTurnEffectsDescription = &Label(lasting, "", 20);
  auto& view = card.AddComponent<CardView>();
  view._cardViewProxy = &face;

  auto& display = root.AddComponent<CardDetailDisplay>();
  display._canvas = &canvas;
  display._panelGroup = &group;
  display._tapReceiver = &tap;
  // Without this reference UpdateDisplayDetails returns at once, leaving the card unfilled.
  display._cardView = &view;
  return display;
}

}  // namespace Vardune::Battles::UI
