/*
 * Builds card views, glyph tags and a spinner ring in a bare scene, feeds them records made from
 * JSON and reads back the texts, colours, sprites and visibility they end up with. The views are
 * mostly wired by hand with named sprites, so a wrong frame shows up as a wrong name; the last
 * test uses ready-made layouts instead. Where one view is given several items in turn, ending with
 * null, the test also checks that nothing of the former item remains. The ring tests share a
 * prepared style and ring, which the equipment card test reuses to draw an item's regions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/json_reader.h"
#include "screens/widgets/card_view_templates.h"
#include "screens/widgets/card_views.h"
#include "screens/widgets/glyphs.h"
#include "screens/widgets/spinner_ring_view.h"
#include "screens_fixture.h"
#include "world/content/character.h"
#include "world/content/consumable.h"
#include "world/content/equipment.h"
#include "world/content/rune_card.h"

using namespace ScreensTest;
using Vardune::UI::CharacterCardView;
using Vardune::UI::EquipmentCardView;
using Vardune::UI::Glyphs;
using Vardune::UI::PlayableCardView;
using Vardune::Spinners::UI::SpinnerRingStyle;
using Vardune::Spinners::SpinnerRegion;
using Vardune::Spinners::UI::SpinnerRingView;

namespace {

// Reads the fields onto a default object, so a field missing from the JSON keeps its default. The
// JSON comes in by value, and the added name does not reach the caller's copy. A reading problem
// fails the test, but the record is still returned.
template <class T>
std::unique_ptr<T> FromJson(nlohmann::json fields) {
  auto record = std::make_unique<T>();
  std::vector<Engine::Data::ContentProblem> problems;
  Engine::Data::ReadContext context{"test", &problems, nullptr};
  fields["name"] = "Test";
  Engine::Data::ReadFields(fields, *record, "", context);
  EXPECT_TRUE(problems.empty());
  // Record types with an OnEnable get the call after their fields are read. The check is made at
  // compile time, so types without one work here too.
  if constexpr (requires { record->OnEnable(); }) record->OnEnable();
  return record;
}

// Gives a sprite a readable name, so expectations can compare names instead of pointers.
std::shared_ptr<const Sprite> NamedSprite(const std::string& name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  return s;
}
// A missing image and an image without a sprite both give "none", so a failed comparison stays
// readable and no null is followed.
std::string NameOf(const ComponentRef<Image>& ref) {
  const Image* image = ref.Get();
  return image && image->GetSprite() ? image->GetSprite()->name : "none";
}

// The tests that use this id check only whether the image component is enabled, not which picture
// arrives.
const std::string IMAGE = "cccccccccccccccccccccccccccccccc";

}  // namespace

// Supplies one scene with a canvas root, and helpers that add a named child carrying the needed
// component. Views are wired by assigning their fields, so a test that only chooses settings can
// leave the texts and images out.
class CardsViewsTest : public ScreensFixture {
 protected:
  // These members initialise in order, each from the one above: the scene from the fixture's
  // runtime, the root from the scene, the canvas from the root.
  Scene& scene = runtime.Scenes().CreateScene("Cards");
  SceneObject& root = scene.CreateRoot("Canvas");
  Canvas& canvas = root.AddComponent<Canvas>();

  Text& AddText(SceneObject& parent, const std::string& name) { return parent.CreateChild(name).AddComponent<Text>(); }
  Image& AddImage(SceneObject& parent, const std::string& name) { return parent.CreateChild(name).AddComponent<Image>(); }
  Vardune::UI::AsyncImageLoader& AddLoader(SceneObject& parent) {
    SceneObject& o = parent.CreateChild("Art");
    auto& image = o.AddComponent<Image>();
    // The loader is created through the scene's container rather than with AddComponent, so that
    // its dependencies can be injected. Its image is then set by hand to the one on the same
    // object.
    auto& loader = scene.Container().InstantiateComponent<Vardune::UI::AsyncImageLoader>(o);
    loader._image = &image;
    return loader;
  }
  // Sprite names start with kind, so an expected "might frame" also tells which settings were
  // used. A rune card's title takes the red and its effect texts the blue. The two flags decide
  // whether the attribute and speed texts are shown.
  PlayableCardView::CardTypeSettings Settings(const std::string& kind, bool attribute, bool speed) {
    return {NamedSprite(kind + " frame"), NamedSprite(kind + " instant"), NamedSprite(kind + " lasting"),
            Color(1, 0, 0), Color(0, 0, 1), attribute, speed};
  }
};

// A special ability takes its own settings whatever its minimums are, and three equal minimums
// take the generic ones. Otherwise the highest minimum decides, and in a tie the later of might,
// arcane and ruse wins: 4, 4, 2 gives arcane, while 1, 3, 3 gives ruse.
TEST_F(CardsViewsTest, ARuneCardTakesTheFrameOfItsHighestAttributeWithTiesToArcaneThenRuse) {
  PlayableCardView& view = root.CreateChild("Card").AddComponent<PlayableCardView>();
  view._mightCardSettings = Settings("might", true, true);
  view._arcaneCardSettings = Settings("arcane", true, true);
  view._ruseCardSettings = Settings("ruse", true, true);
  view._genericCardSettings = Settings("generic", false, true);
  view._specialCardSettings = Settings("special", false, false);
  struct Case {
    int might, arcane, ruse;
    bool special;
    // Points at a field of the view, so the comparison checks which settings were picked and not
    // merely equal contents.
    const PlayableCardView::CardTypeSettings* settings;
    // The number returned with the settings: the highest minimum, or 0 for a special ability even
    // when its might minimum is 5.
    int value;
  } cases[] = {
      {0, 0, 0, false, &view._genericCardSettings, 0},  {2, 2, 2, false, &view._genericCardSettings, 2},
      {4, 1, 1, false, &view._mightCardSettings, 4},    {4, 4, 2, false, &view._arcaneCardSettings, 4},
      {3, 3, 1, false, &view._arcaneCardSettings, 3},   {4, 2, 4, false, &view._ruseCardSettings, 4},
      {1, 3, 3, false, &view._ruseCardSettings, 3},     {5, 0, 0, true, &view._specialCardSettings, 0},
  };
  for (const Case& c : cases) {
    auto card = FromJson<Vardune::RuneCard>(
        {{"_minimumMight", c.might}, {"_minimumArcane", c.arcane}, {"_minimumRuse", c.ruse}, {"_isSpecialAbility", c.special}});
    auto [settings, value] = view.ChooseCardSettings(*card);
    // The digits printed on failure identify the row, for example 4420 for might 4, arcane 4, ruse
    // 2 and not special.
    EXPECT_EQ(settings, c.settings) << c.might << c.arcane << c.ruse << c.special;
    EXPECT_EQ(value, c.value) << c.might << c.arcane << c.ruse << c.special;
  }
}

// One view shows two rune cards, a consumable and the back in turn. Nothing is rebuilt in between,
// so each step also checks that SetCard hides or replaces what the former item left.
TEST_F(CardsViewsTest, ACardViewShowsARuneCardAConsumableAndTheBack) {
  SceneObject& o = root.CreateChild("Card");
  PlayableCardView& view = o.AddComponent<PlayableCardView>();
  view._titleText = &AddText(o, "Title");
  view._attributeText = &AddText(o, "Attribute");
  view._speedText = &AddText(o, "Speed");
  view._instantEffectsDescriptionObject = &o.CreateChild("Instant");
  view._instantEffectsDescription = &AddText(*view._instantEffectsDescriptionObject, "Text");
  view._instantEffectSprite = &AddImage(*view._instantEffectsDescriptionObject, "Icon");
  view._multiTurnEffectsDescriptionObject = &o.CreateChild("Lasting");
  view._multiTurnEffectsDescription = &AddText(*view._multiTurnEffectsDescriptionObject, "Text");
  view._multiTurnEffectsDurationText = &AddText(*view._multiTurnEffectsDescriptionObject, "Turns");
  view._multiTurnEffectSprite = &AddImage(*view._multiTurnEffectsDescriptionObject, "Icon");
  view._descriptionsSeparator = &o.CreateChild("Separator");
  view._imageLoader = &AddLoader(o);
  view._frameImage = &AddImage(o, "Frame");
  view._speedFrameImage = &AddImage(o, "SpeedFrame");
  view._defaultSpeedSprite = NamedSprite("speed ?");
  // The index is the speed, so the list covers 0 to 4. Speed 3 finds "speed 3", and speed 7 falls
  // back to the default sprite.
  for (int i = 0; i < 5; ++i) view._speedSprites.push_back(NamedSprite("speed " + std::to_string(i)));
  // Of the rune card settings only the might ones are filled in, so the rune cards in this test
  // need might as their highest minimum.
  view._mightCardSettings = Settings("might", true, true);
  view._consumableSettings = Settings("consumable", false, false);
  view._backface = NamedSprite("back");

  auto fireball = FromJson<Vardune::RuneCard>({{"_displayName", "Fireball"},
                                               {"_instantEffectsDescription", "3<sprite name=\"Icon_Element_Fire\">"},
                                               {"_multiTurnEffectsDescription", "1 burn"},
                                               {"_multiTurnEffectsDescriptionDuration", 2},
                                               {"_image", IMAGE},
                                               {"_speed", 3},
                                               {"_minimumMight", 4}});
  // Might 4 is above the minimums left at their defaults, which selects the might settings, and
  // the same 4 becomes the attribute text.
  view.SetCard(fireball.get());
  EXPECT_EQ(view._titleText->GetText(), "Fireball");
  EXPECT_EQ(view._titleText->GetColor(), Color(1, 0, 0));
  EXPECT_TRUE(view._titleText->Enabled());
  EXPECT_EQ(view._instantEffectsDescription->GetText(), "3<sprite name=\"Icon_Element_Fire\">");
  EXPECT_EQ(view._instantEffectsDescription->GetColor(), Color(0, 0, 1));
  EXPECT_EQ(NameOf(view._instantEffectSprite), "might instant");
  EXPECT_EQ(view._multiTurnEffectsDurationText->GetText(), "2");
  EXPECT_EQ(view._multiTurnEffectsDurationText->GetColor(), Color(0, 0, 1));
  EXPECT_TRUE(view._descriptionsSeparator->ActiveSelf()) << "both blocks are shown";
  EXPECT_EQ(view._attributeText->GetText(), "4");
  EXPECT_TRUE(view._attributeText->Enabled());
  EXPECT_EQ(view._speedText->GetText(), "3");
  EXPECT_EQ(NameOf(view._speedFrameImage), "speed 3");
  EXPECT_EQ(NameOf(view._frameImage), "might frame");
  EXPECT_TRUE(view._imageLoader->ImageComponent()->Enabled());

  // Instant text only, and a speed beyond the sprites.
  auto jab = FromJson<Vardune::RuneCard>(
      {{"_displayName", "Jab"}, {"_instantEffectsDescription", "2"}, {"_multiTurnEffectsDescription", "  "},
       {"_speed", 7}, {"_minimumMight", 1}});
  // The separator needs both blocks. Jab's second description is only spaces, so one block remains
  // and the separator goes as well.
  view.SetCard(jab.get());
  EXPECT_TRUE(view._instantEffectsDescriptionObject->ActiveSelf());
  EXPECT_FALSE(view._multiTurnEffectsDescriptionObject->ActiveSelf()) << "a blank text hides its block";
  EXPECT_FALSE(view._descriptionsSeparator->ActiveSelf());
  EXPECT_EQ(NameOf(view._speedFrameImage), "speed ?");

  auto potion = FromJson<Vardune::Consumables::Consumable>(
      {{"_displayName", "Potion"}, {"_multiTurnEffectsDescription", "Heals for {0} turns."}, {"_multiTurnEffectsDescriptionDuration", 3}});
  // The consumable settings carry blue too, the colour the rune card left here. Green is set first
  // so that an overwrite would be noticed.
  view._multiTurnEffectsDurationText->SetColor(Color(0, 1, 0));
  view.SetCard(potion.get());
  EXPECT_EQ(view._titleText->GetText(), "Potion");
  EXPECT_EQ(NameOf(view._frameImage), "consumable frame");
  EXPECT_FALSE(view._instantEffectsDescriptionObject->ActiveSelf());
  EXPECT_TRUE(view._multiTurnEffectsDescriptionObject->ActiveSelf());
  EXPECT_EQ(view._multiTurnEffectsDurationText->GetText(), "3");
  EXPECT_EQ(view._multiTurnEffectsDescription->GetText(), "Heals for 3 turns.") << "{0} is the turns it lasts";
  EXPECT_EQ(view._multiTurnEffectsDurationText->GetColor(), Color(0, 1, 0)) << "a consumable keeps the turns' colour";
  // The consumable settings have both flags off, so the attribute and speed parts switched on by
  // the rune cards must go off again.
  EXPECT_FALSE(view._attributeText->Enabled());
  EXPECT_FALSE(view._speedText->Enabled());
  EXPECT_FALSE(view._speedFrameImage->Enabled());

  // Null stands for the face-down card: the frame image takes the backface sprite, and the texts,
  // blocks and art are hidden.
  view.SetCard(nullptr);
  EXPECT_EQ(NameOf(view._frameImage), "back");
  EXPECT_FALSE(view._titleText->Enabled());
  EXPECT_FALSE(view._multiTurnEffectsDescriptionObject->ActiveSelf());
  EXPECT_FALSE(view._imageLoader->ImageComponent()->Enabled());
}

// The attributes and descriptions sit under two group objects, which the back switches off as a
// whole. The frame, name and art lie outside them and are checked one by one.
TEST_F(CardsViewsTest, ACharacterCardShowsTheAllyOrItsBack) {
  SceneObject& o = root.CreateChild("Ally");
  CharacterCardView& view = o.AddComponent<CharacterCardView>();
  view._frame = &AddImage(o, "Frame");
  view._frontSprite = NamedSprite("front");
  view._backfaceSprite = NamedSprite("back");
  view._nameText = &AddText(o, "Name");
  view._image = &AddLoader(o);
  view._attributeRect = &o.CreateChild("Attributes");
  view._descriptionRect = &o.CreateChild("Description");
  view._maxHealthText = &AddText(*view._attributeRect, "Health");
  view._mightText = &AddText(*view._attributeRect, "Might");
  view._arcaneText = &AddText(*view._attributeRect, "Arcane");
  view._ruseText = &AddText(*view._attributeRect, "Ruse");
  view._allyEffectText = &AddText(*view._descriptionRect, "Effect");
  view._allyBioText = &AddText(*view._descriptionRect, "Bio");
  view._descriptionSeparator = &view._descriptionRect->CreateChild("Separator");

  // Mira has an effect text but no bio, so the effect stays active while the bio object and the
  // separator are switched off.
  auto mira = FromJson<Vardune::Character>({{"_name", "Mira"}, {"_maxHealth", 12}, {"_might", 2}, {"_arcane", 5},
                                            {"_ruse", 1}, {"_iconAsset", IMAGE},
                                            {"_allyEffectDescription", "+1<sprite name=\"Icon_Arcane1\">"}});
  view.ShowCharacter(mira.get());
  EXPECT_EQ(NameOf(view._frame), "front");
  EXPECT_EQ(view._nameText->GetText(), "Mira");
  struct Shown {
    Text* text;
    const char* value;
  } shown[] = {{view._maxHealthText.Get(), "12"}, {view._mightText.Get(), "2"}, {view._arcaneText.Get(), "5"},
               {view._ruseText.Get(), "1"}, {view._allyEffectText.Get(), "+1<sprite name=\"Icon_Arcane1\">"}};
  // The object's name is printed on failure, so the message says which of the paired texts
  // differed.
  for (const Shown& s : shown) EXPECT_EQ(s.text->GetText(), s.value) << s.text->Object().Name();
  EXPECT_TRUE(view._allyEffectText->Object().ActiveSelf());
  EXPECT_FALSE(view._allyBioText->Object().ActiveSelf()) << "no bio";
  EXPECT_FALSE(view._descriptionSeparator->ActiveSelf());
  EXPECT_TRUE(view._attributeRect->ActiveSelf());

  view.ShowCharacter(nullptr);
  EXPECT_EQ(NameOf(view._frame), "back");
  EXPECT_FALSE(view._attributeRect->ActiveSelf());
  EXPECT_FALSE(view._descriptionRect->ActiveSelf());
  // The name is a child of the card itself, so switching the groups off does not hide it and its
  // component must be disabled.
  EXPECT_FALSE(view._nameText->Enabled());
  EXPECT_FALSE(view._image->ImageComponent()->Enabled());
}

// The flag adds a colour attribute inside the sprite tag; without it the tag holds the name alone.
// Physical is compared with its own constant.
TEST_F(CardsViewsTest, GlyphsOfElements) {
  using Vardune::Battles::Elements;
  auto glyph = [](Elements e, bool colored) { return Glyphs::GetGlyph(static_cast<int32_t>(e), colored); };
  EXPECT_EQ(glyph(Elements::PHYSICAL, true), Glyphs::PHYSICAL_GLYPH_TAG);
  EXPECT_EQ(glyph(Elements::FIRE, true), R"(<sprite name="Icon_Element_Fire" color=$A97A4F>)");
  EXPECT_EQ(glyph(Elements::EARTH, true), R"(<sprite name="Icon_Element_Earth" color=$A97A4F>)");
  EXPECT_EQ(glyph(Elements::POISON, false), R"(<sprite name="Icon_Poison">)");
  EXPECT_EQ(glyph(Elements::ICE, false), R"(<sprite name="Icon_Element_Ice">)");
  // An index above or below the elements gives an empty string instead of a tag. GetGlyph takes a
  // plain integer, so such numbers can reach it.
  EXPECT_EQ(Glyphs::GetGlyph(9, true), "");
  EXPECT_EQ(Glyphs::GetGlyph(-1, false), "");
}

// Adds a style and a ring whose parallel lists hold one entry per region: index 0 for normal, 1
// for critical and 2 for miss. Style and lists must keep the same order, because the tests compare
// them by index.
class CardsSpinnerRingTest : public CardsViewsTest {
 protected:
  SpinnerRingStyle style;
  SpinnerRingView* ring = nullptr;

  void SetUp() override {
    // The last number of each region becomes its label, so 1.5 and 2 appear as numbers with an
    // icon, while 0 appears as MISS.
    style.regions = {{SpinnerRegion::NORMAL, Color(1, 0, 0), Color(0.5f, 0, 0), 1.5f},
                        {SpinnerRegion::CRITICAL, Color(0, 1, 0), Color(0, 0.5f, 0), 2},
                        {SpinnerRegion::MISS, Color(0, 0, 1), Color(0, 0, 0.5f), 0}};
    style.ringIconNames = {"Icon_Defense", "Icon_Attack"};
    SceneObject& o = root.CreateChild("Ring");
    ring = &o.AddComponent<SpinnerRingView>();
    for (int i = 0; i < 3; ++i) {
      ring->_regions.push_back(&AddImage(o, "Region"));
      ring->_tintTargets.push_back(&AddImage(o, "Tint"));
      Text& label = AddText(o, "Label");
      // One text component serves as both label and curve, so wording and bending are read from
      // the same place.
      ring->_regionLabelTexts.push_back(&label);
      ring->_regionLabelCurves.push_back(&label);
    }
    ring->_labelPosRadius = 80;
    // Index 1 picks "Icon_Attack" from the icon names, which is why the expected labels carry that
    // icon.
    ring->_ringIndex = 1;
    // Injection comes last because it writes the labels from the fields set above. The label test
    // reads them without any further call.
    ring->Inject(&style);
  }
};

TEST_F(CardsSpinnerRingTest, LabelsComeFromTheSettingsAndRegionsFillFromTheCorrectedSet) {
  // A whole number is written without decimals, and the miss label has no icon.
  struct Label {
    const char* text;
    float arc;
  } labels[] = {{R"(1.5<sprite name="Icon_Attack" tint>)", 40}, {R"(2<sprite name="Icon_Attack" tint>)", 20}, {"MISS", 40}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ring->_regionLabelTexts[i]->GetText(), labels[i].text);
    EXPECT_EQ(ring->_regionLabelTexts[i]->GetColor(), style.regions[i].labelTint);
    EXPECT_FLOAT_EQ(ring->_regionLabelCurves[i]->Curve()->arcDegrees, labels[i].arc);
    EXPECT_FLOAT_EQ(ring->_regionLabelCurves[i]->Curve()->radius, 80);
    EXPECT_EQ(ring->_tintTargets[i]->GetColor(), style.regions[i].tint);
  }

  // Critical is kept before normal, and miss is what remains of 1. In the first row critical keeps
  // 0.5 and normal is cut from 0.7 to 0.5. In the second, miss is 1 - 0.5 - 0.2 = 0.3. In the
  // third, normal -0.1 becomes 0 and critical drops by that 0.1 to 0.4, which leaves 0.6.
  struct Case {
    Vardune::Spinners::SpinnerProbabilitySet set;
    float normal, critical, miss;
  } cases[] = {
      {{0.7f, 0.5f, 0.9f}, 0.5f, 0.5f, 0},  // overfull: normal gives way, miss 0
      {{0.5f, 0.2f, 0.9f}, 0.5f, 0.2f, 0.3f},  // the given miss is never used
      {{-0.1f, 0.5f, 0}, 0, 0.4f, 0.6f},
  };
  for (const Case& c : cases) {
    ring->UpdateRegions(c.set);
    float sweeps[] = {c.normal, c.critical, c.miss};
    // The sum of the sweeps already passed, in turns. In the second row it is 0, 0.5 and 0.7, so
    // the regions are rotated by 0, -180 and -252 degrees.
    float start = 0;
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(ring->_regions[i]->FillAmount(), sweeps[i], 1e-5f) << i;
      EXPECT_NEAR(ring->_regions[i]->Object().Transform().localRotation, start * -360, 1e-3f) << i;
      // The tint image gets the opposite angle of its region, so the two local rotations add up to
      // zero.
      EXPECT_NEAR(ring->_tintTargets[i]->Object().Transform().localRotation, start * 360, 1e-3f) << i;
      // The label offset depends on the region's own sweep and not on start: half the sweep in
      // degrees, less 90. A sweep of 0.5 gives 0, and 0.2 gives -54.
      EXPECT_NEAR(ring->_regionLabelCurves[i]->Curve()->angularOffsetDegrees, sweeps[i] * 180 - 90, 1e-3f) << i;
      start += sweeps[i];
    }
  }
  // A quarter turn gives +90 degrees on the ring itself, opposite in sign to the rotation of the
  // regions.
  ring->UpdateRingRotation(0.25f);
  EXPECT_FLOAT_EQ(ring->Object().Transform().localRotation, 90);
}

// The description is composed from the item's stats unless the item brings its own text. A weapon,
// an armor, a weapon with its own text and null go through the same view.
TEST_F(CardsSpinnerRingTest, AnEquipmentCardBuildsItsDescriptionAndDrawsItsRing) {
  SceneObject& o = root.CreateChild("Equipment");
  EquipmentCardView& view = o.AddComponent<EquipmentCardView>();
  view._frame = &AddImage(o, "Frame");
  view._normalFrame = NamedSprite("frame");
  view._backfaceSprite = NamedSprite("back");
  view._title = &AddText(o, "Title");
  view._description = &AddText(o, "Description");
  view._image = &AddLoader(o);
  // This ring comes from SetUp, already injected with the style, and SetCard hands it the item's
  // regions.
  view._ringView = ring;
  view._typeImage = &AddImage(o, "Type");
  view._weaponSprite = NamedSprite("weapon");
  view._armorSprite = NamedSprite("armor");
  view._attributeImage = &AddImage(o, "Attribute");
  view._attributeText = &AddText(o, "Threshold");
  view._mightSprite = NamedSprite("might");
  view._arcaneSprite = NamedSprite("arcane");
  view._ruseSprite = NamedSprite("ruse");
  view._skillSprite = NamedSprite("skill");

  nlohmann::json stat = {{"physical", 5}, {"ice", 2}};
  nlohmann::json common = {{"_displayName", "Blade"}, {"_attribute", "ARCANE"}, {"_threshold", 3},
                           {"_spinnerRegions", {{"normal", 0.5}, {"critical", 0.2}}}};
  // The two items differ only in the field that holds the stats, so a difference in their
  // descriptions comes from the kind of item.
  nlohmann::json weaponJson = common, armorJson = common;
  weaponJson["_attack"] = stat;
  armorJson["_defense"] = stat;
  auto weapon = FromJson<Vardune::Weapon>(weaponJson);
  auto armor = FromJson<Vardune::Armor>(armorJson);

  view.SetCard(weapon.get());
  std::string physical(Glyphs::PHYSICAL_GLYPH_TAG), ice(Glyphs::ICE_GLYPH_TAG);
  // Elements without a value are left out: physical 5 and ice 2 give just two parts, joined by a
  // comma.
  EXPECT_EQ(view._description->GetText(), "5" + physical + ", 2" + ice);
  EXPECT_EQ(view._description->GetHorizontalAlignment(), HorizontalAlignment::CENTER);
  EXPECT_EQ(view._title->GetText(), "Blade");
  EXPECT_EQ(view._attributeText->GetText(), "3");
  EXPECT_EQ(NameOf(view._attributeImage), "arcane");
  EXPECT_EQ(NameOf(view._typeImage), "weapon");
  EXPECT_EQ(NameOf(view._frame), "frame");
  // The item names no miss, so the ring works it out as 1 - 0.5 - 0.2.
  EXPECT_NEAR(ring->_regions[2]->FillAmount(), 0.3f, 1e-5f) << "the ring shows the item's regions";

  view.SetCard(armor.get());
  EXPECT_EQ(view._description->GetText(), "5" + physical + ", 2%" + ice) << "non-physical defense is a percentage";
  EXPECT_EQ(NameOf(view._typeImage), "armor");

  // This weapon has a description but no stats or attribute. Its text is used as written and
  // aligned left, where composed text is centred, and the attribute icon falls back to might.
  auto authored = FromJson<Vardune::Weapon>({{"_displayName", "Staff"}, {"_description", "Old and bent"}});
  view.SetCard(authored.get());
  EXPECT_EQ(view._description->GetText(), "Old and bent");
  EXPECT_EQ(view._description->GetHorizontalAlignment(), HorizontalAlignment::LEFT);
  EXPECT_EQ(NameOf(view._attributeImage), "might");

  // The back is the same frame image with another sprite, so the title, attribute icon and art
  // have to be disabled separately.
  view.SetCard(nullptr);
  EXPECT_EQ(NameOf(view._frame), "back");
  EXPECT_FALSE(view._title->Enabled());
  EXPECT_FALSE(view._attributeImage->Enabled());
  EXPECT_FALSE(view._image->ImageComponent()->Enabled());
}

// The plain layouts screens build their cards with: every part a view writes is wired.
TEST_F(CardsSpinnerRingTest, TheBuiltLayoutsWireTheirViews) {
  // Carries both descriptions, so the built view has to fill both blocks and turn on the
  // separator.
  auto fireball = FromJson<Vardune::RuneCard>({{"_displayName", "Fireball"},
                                               {"_instantEffectsDescription", "3 fire"},
                                               {"_multiTurnEffectsDescription", "1 burn"},
                                               {"_multiTurnEffectsDescriptionDuration", 2},
                                               {"_speed", 3},
                                               {"_minimumMight", 4}});
  // The builder returns a view with its parts assigned, so the test sets no field before SetCard.
  PlayableCardView& card = Vardune::UI::BuildPlayableCardView(root.CreateChild("Card"));
  card.SetCard(fireball.get());
  EXPECT_EQ(card._titleText->GetText(), "Fireball");
  EXPECT_EQ(card._instantEffectsDescription->GetText(), "3 fire");
  EXPECT_EQ(card._multiTurnEffectsDurationText->GetText(), "2");
  EXPECT_TRUE(card._descriptionsSeparator->ActiveSelf());

  auto mira = FromJson<Vardune::Character>({{"_name", "Mira"}, {"_maxHealth", 12}, {"_might", 2}, {"_arcane", 5}});
  CharacterCardView& ally = Vardune::UI::BuildCharacterCardView(root.CreateChild("Ally"));
  ally.ShowCharacter(mira.get());
  EXPECT_EQ(ally._nameText->GetText(), "Mira");
  EXPECT_EQ(ally._arcaneText->GetText(), "5");

  auto blade = FromJson<Vardune::Weapon>({{"_displayName", "Blade"},
                                          {"_attack", {{"physical", 5}}},
                                          {"_spinnerRegions", {{"normal", 0.5}, {"critical", 0.2}}}});
  EquipmentCardView& weapon = Vardune::UI::BuildEquipmentCardView(root.CreateChild("Weapon"));
  // This ring belongs to the layout and is not the one from SetUp, so it needs the style before
  // SetCard draws its regions and before its labels can be read.
  weapon._ringView->Inject(&style);
  weapon.SetCard(blade.get());
  EXPECT_EQ(weapon._title->GetText(), "Blade");
  // Stops the test when the count is wrong, because the next lines index the lists up to 2.
  ASSERT_EQ(weapon._ringView->_regions.size(), 3u);
  EXPECT_NEAR(weapon._ringView->_regions[1]->FillAmount(), 0.2f, 1e-5f);
  EXPECT_EQ(weapon._ringView->_regionLabelTexts[2]->GetText(), "MISS");
}
