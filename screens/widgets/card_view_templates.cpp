/*
 * Builds the card views and the spinner ring in code and points each view's fields at the parts it
 * made. Small helpers place a child by fractions of its parent and give it an image, a text or a
 * loader. Parts that overlap are created back to front, so their order matters. Texts start empty
 * and portraits without a picture; the views fill them when they are given something to show.
 */
#include "screens/widgets/card_view_templates.h"

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/framework/scene_building.h"
#include "screens/widgets/async_image_loader.h"

namespace Vardune::UI {

namespace {

using namespace Engine;
using namespace Engine::UI;
using namespace Building;

// Shows behind a portrait that is missing or, because it keeps its proportions, doesn't fill its
// area.
constexpr Color CARD_PICTURE{0.12f, 0.12f, 0.14f, 1};
// Normal, critical, miss: Sand, Lantern, Slate.
constexpr Color REGION_COLORS[] = {{0.890f, 0.784f, 0.561f, 1}, {0.949f, 0.710f, 0.267f, 1}, {0.290f, 0.329f, 0.400f, 1}};

Image& Picture(SceneObject& parent, std::string name, Vector2 min, Vector2 max, Color color) {
  Image& image = Anchored(parent, std::move(name), min, max).AddComponent<Image>();
  image.SetColor(color);
  // The picture takes no taps, so it can't block one meant for something beneath it.
  image.raycastTarget = false;
  return image;
}

// Wrapping stays off for short parts such as titles and numbers and is turned on for descriptions.
Text& Line(SceneObject& parent, std::string name, Vector2 min, Vector2 max, float size, bool wrap = false) {
  Text& text = Label(Anchored(parent, std::move(name), min, max), "", size);
  text.SetWrap(wrap);
  return text;
}

// The image and its loader share one object. Only the loader is returned, because the views change
// the picture and its visibility through it. The white tint leaves the sprite's own colours as
// they are.
AsyncImageLoader& Portrait(SceneObject& parent, Vector2 min, Vector2 max) {
  Image& image = Picture(parent, "Image", min, max, {1, 1, 1, 1});
  image.preserveAspect = true;
  auto& loader = image.Object().AddComponent<AsyncImageLoader>();
  loader._image = &image;
  // A card without a picture shows the dark ground behind it, not a white square.
  loader._nullRefBehavior = AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE;
  return loader;
}

}  // namespace

PlayableCardView& BuildPlayableCardView(SceneObject& card) {
  // The kind's frame, until the card's settings name one of their own.
  Image& frame = Framed(card.AddComponent<Image>(), "Frame_Card_Rune");
  auto& view = card.AddComponent<PlayableCardView>();
  view._frameImage = &frame;
  // Each kind of card has its own frame; the effect blocks are marked by what they do now
  // (an attack) and what lasts (a buff).
  for (PlayableCardView::CardTypeSettings* settings :
       {&view._mightCardSettings, &view._arcaneCardSettings, &view._ruseCardSettings, &view._genericCardSettings,
        &view._specialCardSettings, &view._consumableSettings}) {
    // All six kinds get the same sprites and colours here, so a kind that isn't overridden below
    // still has a complete set.
    settings->frameSprite = Sprite::Named("Frame_Card_Rune");
    settings->instantEffectSprite = Sprite::Named("Icon_Attack");
    settings->multiTurnEffectSprite = Sprite::Named("Icons_Buff");
    settings->titleTextColor = settings->descriptionTextColor = Palette::TEXT;
  }
  // These two have to follow the loop, which would otherwise put the rune frame back.
  view._specialCardSettings.frameSprite = Sprite::Named("Frame_Card_Special");
  view._consumableSettings.frameSprite = Sprite::Named("Frame_Card_Consumable");
  view._titleText = &Line(card, "Title", {0.05f, 0.86f}, {0.95f, 0.97f}, 20);
  // Has the same corners as the portrait and is made before it, so the portrait lies on top.
  Picture(card, "PictureBack", {0.1f, 0.5f}, {0.9f, 0.85f}, CARD_PICTURE);
  view._imageLoader = &Portrait(card, {0.1f, 0.5f}, {0.9f, 0.85f});
  view._attributeText = &Line(card, "Attribute", {0.02f, 0.86f}, {0.2f, 0.97f}, 18);
  // The speed number shares these corners and is made afterwards, so it lies over its frame.
  view._speedFrameImage = &Picture(card, "SpeedFrame", {0.8f, 0.86f}, {0.98f, 0.97f}, CARD_PICTURE);
  view._speedText = &Line(card, "Speed", {0.8f, 0.86f}, {0.98f, 0.97f}, 18);

  // The icon and text are children of this object, so ShowFace can hide the whole block with one
  // switch. Their corners are fractions of the block, not of the card: the icon ends at 0.12 of
  // its width and the text starts at 0.14.
  SceneObject& instant = Anchored(card, "InstantEffects", {0.05f, 0.27f}, {0.95f, 0.49f});
  view._instantEffectsDescriptionObject = &instant;
  view._instantEffectSprite = &Picture(instant, "Icon", {0, 0.6f}, {0.12f, 1}, {1, 1, 1, 1});
  view._instantEffectsDescription = &Line(instant, "Description", {0.14f, 0}, {1, 1}, 15, true);
  // A thin line in the gap between the blocks: the lasting one ends at 0.25 and the instant one
  // begins at 0.27.
  SceneObject& separator = Anchored(card, "Separator", {0.1f, 0.255f}, {0.9f, 0.26f});
  separator.AddComponent<Image>().SetColor(Palette::HINT);
  view._descriptionsSeparator = &separator;
  SceneObject& lasting = Anchored(card, "MultiTurnEffects", {0.05f, 0.03f}, {0.95f, 0.25f});
  view._multiTurnEffectsDescriptionObject = &lasting;
  view._multiTurnEffectSprite = &Picture(lasting, "Icon", {0, 0.6f}, {0.12f, 1}, {1, 1, 1, 1});
  // Sits directly under the icon, in the same column, so it doesn't take width from the
  // description.
  view._multiTurnEffectsDurationText = &Line(lasting, "Duration", {0, 0.2f}, {0.12f, 0.6f}, 14);
  view._multiTurnEffectsDescription = &Line(lasting, "Description", {0.14f, 0}, {1, 1}, 15, true);
  return view;
}

CharacterCardView& BuildCharacterCardView(SceneObject& card) {
  // The kind's frame, until the card's settings name one of their own.
  Image& frame = Framed(card.AddComponent<Image>(), "Frame_Card_Rune");
  auto& view = card.AddComponent<CharacterCardView>();
  view._frame = &frame;
  view._nameText = &Line(card, "Name", {0.05f, 0.86f}, {0.95f, 0.97f}, 20);
  Picture(card, "PictureBack", {0.1f, 0.45f}, {0.9f, 0.85f}, CARD_PICTURE);
  view._image = &Portrait(card, {0.1f, 0.45f}, {0.9f, 0.85f});
  // One row split into four equal quarters. The view switches the row as a whole, so the four
  // texts need no handling of their own on the card's back.
  SceneObject& attributes = Anchored(card, "Attributes", {0.05f, 0.33f}, {0.95f, 0.44f});
  view._attributeRect = &attributes;
  view._maxHealthText = &Line(attributes, "MaxHealth", {0, 0}, {0.25f, 1}, 18);
  view._mightText = &Line(attributes, "Might", {0.25f, 0}, {0.5f, 1}, 18);
  view._arcaneText = &Line(attributes, "Arcane", {0.5f, 0}, {0.75f, 1}, 18);
  view._ruseText = &Line(attributes, "Ruse", {0.75f, 0}, {1, 1}, 18);
  SceneObject& separator = Anchored(card, "Separator", {0.1f, 0.32f}, {0.9f, 0.325f});
  separator.AddComponent<Image>().SetColor(Palette::HINT);
  view._descriptionSeparator = &separator;
  // Effect and bio each get half of this area. ShowCharacter switches them one by one when a text
  // is blank, while the area itself goes off only for the back.
  SceneObject& description = Anchored(card, "Description", {0.05f, 0.03f}, {0.95f, 0.31f});
  view._descriptionRect = &description;
  view._allyEffectText = &Line(description, "AllyEffect", {0, 0.5f}, {1, 1}, 15, true);
  view._allyBioText = &Line(description, "AllyBio", {0, 0}, {1, 0.5f}, 14, true);
  return view;
}

EquipmentCardView& BuildEquipmentCardView(SceneObject& card) {
  // The kind's frame, until the card's settings name one of their own.
  Image& frame = Framed(card.AddComponent<Image>(), "Frame_Card_Equipment");
  auto& view = card.AddComponent<EquipmentCardView>();
  view._frame = &frame;
  view._title = &Line(card, "Title", {0.05f, 0.86f}, {0.95f, 0.97f}, 20);
  Picture(card, "PictureBack", {0.1f, 0.5f}, {0.9f, 0.85f}, CARD_PICTURE);
  view._image = &Portrait(card, {0.1f, 0.5f}, {0.9f, 0.85f});
  view._typeImage = &Picture(card, "Type", {0.02f, 0.86f}, {0.14f, 0.97f}, {1, 1, 1, 1});
  view._attributeImage = &Picture(card, "AttributeIcon", {0.8f, 0.86f}, {0.9f, 0.97f}, {1, 1, 1, 1});
  view._typeImage->preserveAspect = view._attributeImage->preserveAspect = true;
  // SetCard picks from these by the item's type and discipline, so they have to be in place before
  // the first item is shown.
  view._normalFrame = Sprite::Named("Frame_Card_Equipment");
  view._weaponSprite = Sprite::Named("Icon_Item_Weapon");
  view._armorSprite = Sprite::Named("Icon_Item_Armor");
  view._mightSprite = Sprite::Named("Icon_Might");
  view._arcaneSprite = Sprite::Named("Icon_Arcane1");
  view._ruseSprite = Sprite::Named("Icon_Ruse");
  view._skillSprite = Sprite::Named("Icon_Skill");
  view._attributeText = &Line(card, "Threshold", {0.88f, 0.86f}, {0.99f, 0.97f}, 18);
  // The ring ends at 0.4 of the card's width and the description starts at 0.42, so the two don't
  // overlap.
  SceneObject& ring = Anchored(card, "Ring", {0.05f, 0.05f}, {0.4f, 0.45f});
  view._ringView = &BuildSpinnerRingView(ring, 40);
  view._description = &Line(card, "Description", {0.42f, 0.05f}, {0.95f, 0.45f}, 15, true);
  return view;
}

// Each pass adds one entry to every list of the view, so the same index means the same wedge in
// all of them. The size of the wedges isn't set here, only their look and their place in the
// lists.
Spinners::UI::SpinnerRingView& BuildSpinnerRingView(SceneObject& ring, float labelRadius) {
  auto& view = ring.AddComponent<Spinners::UI::SpinnerRingView>();
  // The count has to match the entries of REGION_COLORS; a higher one would read past the end of
  // the array.
  for (int i = 0; i < 3; ++i) {
    SceneObject& region = Stretched(ring, "Region" + std::to_string(i));
    Image& fill = region.AddComponent<Image>();
    // A radial fill of a ring-shaped picture: a wedge of the band.
    fill.SetSpriteName("Ring_Middle");
    fill.preserveAspect = true;  // a ring, whatever shape the card leaves it
    fill.type = Image::Type::FILLED;
    fill.fillMethod = Image::FillMethod::RADIAL_360;
    fill.SetColor(REGION_COLORS[i]);
    fill.raycastTarget = false;
    view._regions.push_back(&fill);
    // Without masks a tint cannot be clipped to its wedge: the tint target is an invisible holder
    // that keeps the label upright, and the wedges keep their plain colours.
    SceneObject& tint = Stretched(region, "Tint");
    Image& tintImage = tint.AddComponent<Image>();
    tintImage.raycastTarget = false;
    // Only the image component is disabled. The label sits on a child object and stays visible.
    tintImage.SetEnabled(false);
    view._tintTargets.push_back(&tintImage);
    Text& label = Label(Stretched(tint, "Label"), "", 14);
    view._regionLabelTexts.push_back(&label);
    // The one label serves as both the text and the curve, so both lists point at the same
    // component.
    view._regionLabelCurves.push_back(&label);
  }
  view._labelPosRadius = labelRadius;
  return view;
}

}  // namespace Vardune::UI
