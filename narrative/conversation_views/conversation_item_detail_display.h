#pragma once
// The full-screen detail of an item, ally or card shown from an award in the conversation: the
// one card view that fits the content, each on its own canvas so the other two stay hidden.
#include "engine/data/data_asset.h"
#include "engine/ui/canvas.h"
#include "screens/widgets/card_views.h"
#include "screens/widgets/detail_display.h"

namespace Vardune::Conversations::UI {

class ConversationItemDetailDisplay final : public Battles::UI::DetailDisplay<const Engine::DataAsset*> {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::PlayableCardView> _playableCardView;
  Engine::ComponentRef<Vardune::UI::EquipmentCardView> _equipmentCardView;
  Engine::ComponentRef<Vardune::UI::CharacterCardView> _characterCardView;

  void UpdateDisplayDetails(const Engine::DataAsset* const& item) override;

 protected:
  void Start() override { FindCanvases(); }

 private:
  void FindCanvases();
  // Turns on the one canvas given and off the other two.
  void ShowOnly(Engine::UI::Canvas* shown);

  Engine::ComponentRef<Engine::UI::Canvas> _playableCardCanvas, _equipmentCardCanvas, _characterCardCanvas;
  bool _hasCanvases = false;
};

}  // namespace Vardune::Conversations::UI
