/*
 * Holds the icon tags as compile-time views of string literals, so they need no allocation and
 * stay valid for the whole run. Most are used directly by name. The element tags can also be
 * picked by number through GetGlyph, where two tables share one index, and the caller gets a
 * string of its own.
 */
#pragma once
// Inline icon tags of the text renderer's shared sprite sheet, used wherever a number is
// followed by an icon. "tint" makes an icon take the text's colour; a colour attribute fixes it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vardune::UI {

class Glyphs {
 public:
  // The raw literal lets the tag's quotes stand unescaped. The sprite name inside has to match the
  // sprite sheet exactly, so renaming a sprite means changing each tag that carries its name.
  static constexpr std::string_view PHYSICAL_GLYPH_TAG = R"(<sprite name="Icon_Element_Physical">)";
  // Same text as the plain tag; it exists so that the coloured table has an entry for element 0 as
  // well.
  static constexpr std::string_view PHYSICAL_COLOR_GLYPH_TAG = R"(<sprite name="Icon_Element_Physical">)";
  static constexpr std::string_view FIRE_GLYPH_TAG = R"(<sprite name="Icon_Element_Fire">)";
  static constexpr std::string_view FIRE_COLOR_GLYPH_TAG = R"(<sprite name="Icon_Element_Fire" color=$A97A4F>)";
  static constexpr std::string_view ICE_GLYPH_TAG = R"(<sprite name="Icon_Element_Ice">)";
  static constexpr std::string_view ICE_COLOR_GLYPH_TAG = R"(<sprite name="Icon_Element_Ice" color=$51ACD9>)";
  // Poison is declared before earth here but follows it in GetGlyph's tables, so the order of
  // these constants does not give the element number.
  static constexpr std::string_view POISON_GLYPH_TAG = R"(<sprite name="Icon_Poison">)";
  static constexpr std::string_view POISON_COLOR_GLYPH_TAG = R"(<sprite name="Icon_Poison" color=$A4EF82>)";
  static constexpr std::string_view EARTH_GLYPH_TAG = R"(<sprite name="Icon_Element_Earth">)";
  static constexpr std::string_view EARTH_COLOR_GLYPH_TAG = R"(<sprite name="Icon_Element_Earth" color=$A97A4F>)";
  static constexpr std::string_view ATTACK_GLYPH_TAG = R"(<sprite name="Icon_Attack">)";
  // Names a separate sprite instead of scaling the one above.
  static constexpr std::string_view ATTACK_SMALL_GLYPH_TAG = R"(<sprite name="Icon_Attack_S">)";
  static constexpr std::string_view DEFENSE_GLYPH_TAG = R"(<sprite name="Icon_Defense">)";
  static constexpr std::string_view DEFENSE_SMALL_GLYPH_TAG = R"(<sprite name="Icon_Resistance_S">)";
  static constexpr std::string_view SPEED_GLYPH_TAG = R"(<sprite name="Icon_Speed">)";
  // Shares its sprite name with the plain tag and differs by the tint attribute alone, so the two
  // must be renamed together.
  static constexpr std::string_view SPEED_TINTED_GLYPH_TAG = R"(<sprite name="Icon_Speed" tint>)";
  static constexpr std::string_view MIGHT_GLYPH_TAG = R"(<sprite name="Icon_Might">)";
  static constexpr std::string_view MIGHT_TINTED_GLYPH_TAG = R"(<sprite name="Icon_Might" tint>)";
  static constexpr std::string_view ARCANE_GLYPH_TAG = R"(<sprite name="Icon_Arcane1">)";
  static constexpr std::string_view ARCANE_TINTED_GLYPH_TAG = R"(<sprite name="Icon_Arcane1" tint>)";
  static constexpr std::string_view RUSE_GLYPH_TAG = R"(<sprite name="Icon_Ruse">)";
  static constexpr std::string_view RUSE_TINTED_GLYPH_TAG = R"(<sprite name="Icon_Ruse" tint>)";
  static constexpr std::string_view SKILL_GLYPH_TAG = R"(<sprite name="Icon_Skill">)";
  static constexpr std::string_view SKILL_TINTED_GLYPH_TAG = R"(<sprite name="Icon_Skill" tint>)";
  static constexpr std::string_view SKILL_L_GLYPH_TAG = R"(<sprite name="Icon_Skill_L">)";
  static constexpr std::string_view HEALTH_GLYPH_TAG = R"(<sprite name="Icon_Health_HP">)";
  static constexpr std::string_view HEALTH_TINTED_GLYPH_TAG = R"(<sprite name="Icon_Health_HP" tint>)";
  static constexpr std::string_view QUEST_GLYPH_TAG = R"(<sprite name="Icon_Quest">)";
  static constexpr std::string_view QUEST_FINISHED_GLYPH_TAG = R"(<sprite name="Icon_Quest_Finished">)";
  static constexpr std::string_view CURRENCY_GLYPH_TAG = R"(<sprite name="Icon_Gold_Currency">)";
  static constexpr std::string_view CURRENCY_L_GLYPH_TAG = R"(<sprite name="Icon_Gold_Currency_L">)";
  static constexpr std::string_view CURRENCY_TINTED_GLYPH_TAG = R"(<sprite name="Icon_Gold_Currency" tint>)";
  // The buff and debuff sprite names begin with Icons_, not Icon_ as the others do, so a name
  // built from the common prefix would miss them.
  static constexpr std::string_view BUFF_GLYPH_TAG = R"(<sprite name="Icons_Buff">)";
  static constexpr std::string_view BUFF_TINTED_GLYPH_TAG = R"(<sprite name="Icons_Buff" tint>)";
  static constexpr std::string_view DEBUFF_GLYPH_TAG = R"(<sprite name="Icons_Debuff">)";
  static constexpr std::string_view DEBUFF_TINTED_GLYPH_TAG = R"(<sprite name="Icons_Debuff" tint>)";

  // The element's icon by the element's number (physical 0, fire 1, ice 2, earth 3, poison 4),
  // in its own colour when colored (physical has none); empty for any other number.
  static std::string GetGlyph(int32_t element, bool colored) {
    // The position in the table is the element number, so entries must not be reordered; a new
    // element goes at the end, in both tables.
    static constexpr std::array<std::string_view, 5> PLAIN{PHYSICAL_GLYPH_TAG, FIRE_GLYPH_TAG, ICE_GLYPH_TAG,
                                                           EARTH_GLYPH_TAG, POISON_GLYPH_TAG};
    // Must keep the same order and length as PLAIN, since one index serves both.
    static constexpr std::array<std::string_view, 5> COLORED{PHYSICAL_COLOR_GLYPH_TAG, FIRE_COLOR_GLYPH_TAG,
                                                             ICE_COLOR_GLYPH_TAG, EARTH_COLOR_GLYPH_TAG,
                                                             POISON_COLOR_GLYPH_TAG};
    // The size of PLAIN bounds the index for both tables. The negative test has to come first in
    // effect, because the cast to size_t below would turn -1 into a huge index. Both -1 and 5 give
    // an empty string.
    if (element < 0 || element >= static_cast<int32_t>(PLAIN.size())) return {};
    // Element 3 with colored set picks the fourth coloured entry, the earth tag with its colour
    // attribute; without colored it picks the plain earth tag.
    return std::string((colored ? COLORED : PLAIN)[static_cast<size_t>(element)]);
  }
};

}  // namespace Vardune::UI
