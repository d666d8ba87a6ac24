/*
 * Works out shop prices and supplies what the rows for consumables and rune cards show. Each
 * getter resolves the reference again and, when there is no record, falls back to an empty image,
 * a value of -1 or an empty name, so callers need no null test.
 */
#include "screens/shop/shop_item_view.h"

#include <cmath>
#include <limits>

namespace Vardune::Shops::UI {

// Rounds up in single precision: 25 at 1.5 is 37.5 and costs 38, while 10 at 1.1f comes to exactly
// 11 and stays 11. In double the same product is just above 11 and would cost 12.
int32_t ShopItemView::AdjustedValue(int32_t baseValue, float valueMultiplier) {
  float product = static_cast<float>(baseValue) * valueMultiplier;
  // Content rates are read from files: a rate that makes no number gives no price.
  if (!std::isfinite(product) || product <= 0) return 0;
  float price = std::ceil(product);
  // The limit becomes 2147483648 as a float, so any price below it fits int32_t and the cast is
  // defined.
  if (price >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(price);
}

std::string ShopItemView::ConstructValueString(int32_t value) {
  return std::to_string(value) + "<sprite name=\"Icon_Gold_Currency\" tint>";
}

// ---- Consumables ----

Engine::AssetReference ShopConsumableView::GetImage(const Consumables::Consumable::AssetReference& item) {
  auto* record = Resolve<Consumables::Consumable>(item);
  return record ? Engine::AssetReference(record->Image()) : Engine::AssetReference{};
}

int32_t ShopConsumableView::GetBaseValue(const Consumables::Consumable::AssetReference& item) {
  auto* record = Resolve<Consumables::Consumable>(item);
  return record ? record->value : -1;
}

std::string ShopConsumableView::GetItemDisplayName(const Consumables::Consumable::AssetReference& item) {
  auto* record = Resolve<Consumables::Consumable>(item);
  return record ? record->DisplayName() : std::string();
}

// ---- Rune cards ----

const std::shared_ptr<const Engine::Sprite>& ShopRuneCardView::ChooseFrame(
    const RuneCard& card, const std::shared_ptr<const Engine::Sprite>& might,
    const std::shared_ptr<const Engine::Sprite>& arcane, const std::shared_ptr<const Engine::Sprite>& ruse) {
  // The comparisons are strict: levels 3, 3, 1 give arcane, while 3, 1, 3 and 1, 3, 3 and 0, 0, 0
  // give ruse.
  int32_t m = card.MinimumMightLevel();
  int32_t a = card.MinimumArcaneLevel();
  int32_t r = card.MinimumRuseLevel();
  if (m > a) return m > r ? might : ruse;
  return a > r ? arcane : ruse;
}

Engine::AssetReference ShopRuneCardView::GetImage(const RuneCard::AssetReference& item) {
  auto* record = Resolve<RuneCard>(item);
  return record ? Engine::AssetReference(record->Image()) : Engine::AssetReference{};
}

int32_t ShopRuneCardView::GetBaseValue(const RuneCard::AssetReference& item) {
  auto* record = Resolve<RuneCard>(item);
  return record ? record->value : -1;
}

std::string ShopRuneCardView::GetItemDisplayName(const RuneCard::AssetReference& item) {
  auto* record = Resolve<RuneCard>(item);
  return record ? record->DisplayName() : std::string();
}

void ShopRuneCardView::UpdatedUI(const RuneCard::AssetReference& item, int32_t, float) {
  auto* frame = _frame.Get();
  auto* record = Resolve<RuneCard>(item);
  // An unresolved card leaves the frame's sprite as it was.
  if (frame && record) frame->SetSprite(ChooseFrame(*record, _mightFrame, _arcaneFrame, _ruseFrame));
}

}  // namespace Vardune::Shops::UI
