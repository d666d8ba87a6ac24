#pragma once
// The buttons of an item picker's lists: one owned item with a badge counting its copies. Also
// used wherever an item is shown as a small tappable card.
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "engine/assets/asset_reference.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/data/data_asset.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "screens/widgets/async_image_loader.h"

namespace Vardune::Inventory::UI {

class CountBadge final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _text;

  void SetCount(int count);
};

class PickerButton : public Engine::Component, public Engine::UI::IPointerClickHandler {
 public:
  // Editor-set: copied under the button when a count above 1 is shown.
  Engine::Prefab _countBadgeTemplate;
  // Optional: the item's name, for content without item art.
  Engine::ComponentRef<Engine::UI::Text> _nameText;

  Engine::Event<PickerButton&> Pressed;

  // A count of 1 or less shows no badge.
  template <class TAsset, class TAssetReference>
  void DisplayAsset(const TAsset* asset, const TAssetReference& reference, int count) {
    _assetRef = reference;
    _referenceType = std::type_index(typeid(TAssetReference));
    UpdateUI(asset, count);
    ShowName(asset);
    ShowCount(count);
  }
  const Engine::AssetReference& GetAssetReference() const { return _assetRef; }
  // The kind of reference shown, so a list can refuse a button of another kind.
  std::type_index ReferenceType() const { return _referenceType; }
  CountBadge* Badge() const { return _countBadge.Get(); }

  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

 protected:
  // The asset may be none (a reference that did not resolve).
  virtual void UpdateUI(const Engine::DataAsset* asset, int count) = 0;

 private:
  void ShowCount(int count);
  void ShowName(const Engine::DataAsset* asset);

  Engine::ComponentRef<CountBadge> _countBadge;
  Engine::AssetReference _assetRef;
  std::type_index _referenceType = std::type_index(typeid(void));
};

class RuneCardPickerButton final : public PickerButton {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Engine::UI::Image> _frame;
  std::shared_ptr<const Engine::Sprite> _mightBG, _ruseBG, _arcaneBG;

 protected:
  void UpdateUI(const Engine::DataAsset* asset, int count) override;
};

class SimplePickerButton final : public PickerButton {
 public:
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;

 protected:
  void UpdateUI(const Engine::DataAsset* asset, int count) override;
};

}  // namespace Vardune::Inventory::UI
