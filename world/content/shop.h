/*
 * Holds what a shop offers as lists of references, one list per kind of item, with two sets of
 * price multipliers, one for purchases and one for trade-ins. No price is computed here; Describe
 * only passes the rates and the stock to a visitor.
 */
#pragma once
// A shop's stock and price rates; the shop screen loads it by reference.
#include <array>
#include <vector>

#include "world/content/consumable.h"
#include "world/content/equipment.h"
#include "world/content/rune_card.h"

namespace Vardune::Shops {

class Shop : public Engine::DataAssetOf<Shop>, public ReferenceableRecord {
 public:
  using AssetReference = TypedReference<Shop>;
  enum class Mode : int32_t { BUY = 0, SELL = 1 };

  // Price multipliers per kind of item.
  struct PriceMultiplierGroup {
    // Zero unless set, so a group made with the default constructor multiplies prices to nothing.
    float runeCard = 0;
    float consumable = 0;
    float weapon = 0;
    float armor = 0;
    PriceMultiplierGroup() = default;
    // Gives all four kinds the same rate. It is explicit, so a bare float does not turn into a
    // group unnoticed.
    explicit PriceMultiplierGroup(float rate) : runeCard(rate), consumable(rate), weapon(rate), armor(rate) {}
    void Describe(Engine::Data::FieldVisitor& v) {
      v.Field("runeCard", runeCard);
      v.Field("consumable", consumable);
      v.Field("weapon", weapon);
      v.Field("armor", armor);
    }
  };

  // Until a visitor changes them, the rates stand for full price on purchases and half on
  // trade-ins, which takes 40 to 20.
  PriceMultiplierGroup purchaseRates{1.0f};
  PriceMultiplierGroup tradeInRates{0.5f};
  std::vector<RuneCard::AssetReference> runeCards;
  std::vector<Consumables::Consumable::AssetReference> consumables;
  std::vector<Weapon::AssetReference> weapons;
  std::vector<Armor::AssetReference> armor;

  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("purchaseRates", purchaseRates);
    v.Field("tradeInRates", tradeInRates);
    v.Field("runeCards", runeCards);
    v.Field("consumables", consumables);
    v.Field("weapons", weapons);
    v.Field("armor", armor);
  }
};

}  // namespace Vardune::Shops

template <>
struct Engine::Data::EnumNames<Vardune::Shops::Shop::Mode> {
  // The numbers have to match Mode, and a further mode also needs a larger array size.
  static constexpr std::array<EnumName, 2> values{{{0, "BUY"}, {1, "SELL"}}};
};
