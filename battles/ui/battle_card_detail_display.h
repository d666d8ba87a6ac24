#pragma once
// The enlarged card of the player's hand, growing out of the pressed card button. The hand
// opens it through its card pop-up interface.
#include <string>

#include "battles/ui/card_hand_display.h"
#include "battles/ui/table_card_view.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "screens/widgets/detail_display.h"

namespace Vardune::RuneCards { class IPlayableCard; }

namespace Vardune::Battles::UI {

struct CardDetailDisplayArgs {
  const RuneCards::IPlayableCard* card = nullptr;
  Engine::Vector3 buttonWorldPos;
};

class CardDetailDisplay final : public DetailDisplay<CardDetailDisplayArgs>, public ICardDetailPopup {
 public:
  using Args = CardDetailDisplayArgs;
  // Editor-set.
  float _cardAnimDuration = 0.2f;
  Engine::Ease _cardAnimEasing = Engine::Ease::OUT_BACK;
  Engine::ComponentRef<CardView> _cardView;

  void ShowCardDetail(const RuneCards::IPlayableCard* card, Engine::Vector3 buttonWorldPos) override {
    Show(Args{card, buttonWorldPos});
  }

 protected:
  void UpdateDisplayDetails(const Args& args) override;
};

// The pop-up over parent with a large card in its middle.
CardDetailDisplay& BuildCardDetailDisplay(Engine::SceneObject& parent, const std::string& name);

}  // namespace Vardune::Battles::UI
