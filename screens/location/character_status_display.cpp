/*
 * Lays out, fills and updates a panel with two portraits, the gold and three attributes.
 * BuildCharacterStatusDisplay creates the children, adds the loaders and then the display, and
 * wires the references; Inject later loads the portraits and writes the first texts. Gold reaches
 * the text through SetCurrentFunds, at once or step by step from a tween, so _currentFunds is the
 * count on screen and not the player's own. The attributes form one rich-text block that
 * SetAttributes rebuilds whole.
 */
#include "screens/location/character_status_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/scene_object.h"
#include "screens/framework/scene_building.h"
#include "screens/framework/slide_in_out_element.h"
#include "screens/location/location_views.h"
#include "screens/widgets/glyphs.h"

namespace Vardune::World::Locations::UI {

using Vardune::UI::Glyphs;

namespace {

constexpr Engine::Color FALLBACK_BUFF_TINT{0.45f, 0.85f, 0.35f, 1};

// The clamp keeps each channel at two digits, as a value well above 1 would need a third. For
// example 0.45, 0.85, 0.35 becomes 115, 217, 89 and reads "73D959". Alpha is dropped.
std::string Hex(Engine::Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char out[8];
  std::snprintf(out, sizeof out, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

// 72 reads "72", 72.5 reads "72.5".
std::string Number(float v) {
  // A stream drops trailing zeros; std::to_string would put "72.000000" into the size tag.
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

void CharacterStatusDisplay::Inject(IWorld& world, Vardune::UI::ColorSettings* colorSettings,
                                    CharacterAttributeInterpreter& attributeInterp, Engine::TweenManager& tweens) {
  // These are kept before the player test, so without a player the texts stay as built but a later
  // update can still fill them.
  _world = &world;
  _colorSettings = colorSettings;
  _attributeInterp = &attributeInterp;
  _tweens = &tweens;
  PlayerCharacter* player = _world->GetPlayerCharacter();
  if (!player) return;

  if (auto* portrait = _playerImage.Get(); portrait && player->IconAsset().RuntimeKeyIsValid())
    portrait->SetImage(player->IconAsset(), ShowImageOnLoad(*portrait));

  Character::AssetReference allyReference = player->EquippedAlly();
  if (allyReference.RuntimeKeyIsValid()) {
    // The one lookup here that reports a miss: an equipped ally ought to exist.
    Character* ally = _world->GetWorldObject<Character>(allyReference, true);
    if (auto* portrait = _allyImage.Get(); portrait && ally && ally->IconAsset().RuntimeKeyIsValid())
      portrait->SetImage(ally->IconAsset(), ShowImageOnLoad(*portrait));
  } else {
    // With no ally the attribute panel takes over the icon's room. In a panel built at scale 1 it
    // is 180 wide and should be 284, so 104 is added. The difference is added, not the width
    // assigned, because sizeDelta equals the width only when the anchors coincide.
    if (_allyIconRoot) _allyIconRoot->SetActive(false);
    // The panel is not laid out yet: its width follows from its anchors, not from its last rectangle.
    if (_attributePanel)
      _attributePanel->Transform().sizeDelta.x +=
          _attributePanelWidthWithoutAlly - Vardune::UI::ElementSize(*_attributePanel, 0);
  }
  SetCurrentFunds(player->Currency());
  SetAttributes();
}

void CharacterStatusDisplay::SetCurrentFunds(int32_t funds) {
  // The count starts at -1, so a first count of 0 is still drawn, while tween steps that land on
  // the shown number cost no new text.
  if (funds == _currentFunds) return;
  _currentFunds = funds;
  if (auto* text = _goldText.Get())
    text->SetText("<size=" + Number(_skillIconFontSize) + ">" + std::string(Glyphs::CURRENCY_L_GLYPH_TAG) + "</size>\n" +
                  std::to_string(funds));
}

std::string CharacterStatusDisplay::AttributeLine(std::string_view sprite, CharacterAttributeInterpreter::Result value,
                                                  bool lineBreak) const {
  bool fromAlly = value.second == CharacterAttributeInterpreter::Source::ALLY;
  // The plain green remains for an ally's value without colour settings. Values from elsewhere
  // take the text's own colour, so their tag changes nothing visible.
  Engine::Color tint = FALLBACK_BUFF_TINT;
  if (fromAlly) {
    if (_colorSettings) tint = _colorSettings->buffTint;
  } else if (auto* text = _attributeText.Get()) {
    tint = text->GetColor();
  }
  std::string line = std::string(sprite) + " <color=#" + Hex(tint) + ">" + std::to_string(value.first) +
                     (fromAlly ? std::string(Glyphs::BUFF_TINTED_GLYPH_TAG) : std::string()) + "</color>";
  if (lineBreak) line += "\n";
  return line;
}

void CharacterStatusDisplay::SetAttributes() {
  PlayerCharacter* player = _world ? _world->GetPlayerCharacter() : nullptr;
  auto* text = _attributeText.Get();
  if (!player || !text || !_attributeInterp) return;
  using D = Character::Discipline;
  // The last line has no break: an empty fourth line would push the vertically centred text up.
  text->SetText(AttributeLine(Glyphs::MIGHT_GLYPH_TAG, _attributeInterp->GetAttribute(*player, D::MIGHT), true) +
                AttributeLine(Glyphs::ARCANE_GLYPH_TAG, _attributeInterp->GetAttribute(*player, D::ARCANE), true) +
                AttributeLine(Glyphs::RUSE_GLYPH_TAG, _attributeInterp->GetAttribute(*player, D::RUSE), false));
}

// Counts from the number on screen to the currency as read at this call, so an award must be
// booked first. With 120 shown and 150 owned, the text runs from 120 to 150 in _fundsAnimDuration
// seconds.
void CharacterStatusDisplay::DoGoldUpdateAnim() {
  PlayerCharacter* player = _world ? _world->GetPlayerCharacter() : nullptr;
  if (!player || !_tweens) return;
  // A new count replaces one still running, so two never fight over the text.
  _fundsTween.Kill();
  Engine::ComponentRef<CharacterStatusDisplay> self(this);
  _fundsTween = _tweens->To<int>(
      [self] { return self ? self->GetCurrentFunds() : 0; },
      [self](int v) {
        if (auto* s = self.Get()) s->SetCurrentFunds(v);
      },
      player->Currency(), _fundsAnimDuration);
  _fundsTween.SetTarget(this);
}

void CharacterStatusDisplay::UpdateGoldImmediate() {
  if (PlayerCharacter* player = _world ? _world->GetPlayerCharacter() : nullptr) SetCurrentFunds(player->Currency());
}

void CharacterStatusDisplay::OnDestroy() {
  _fundsTween.Kill();
  if (auto* ally = _allyImage.Get()) ally->ReleaseImage();
  if (auto* portrait = _playerImage.Get()) portrait->ReleaseImage();
}

}  // namespace Vardune::World::Locations::UI

namespace Vardune::World::Locations::UI {

namespace {

// The layout is drawn for a panel of this size and scaled to the one the caller gives.
constexpr Engine::Vector2 DESIGN_SIZE{300, 230};
// Both widths start 8 from the left edge. 180 ends at 188, short of the ally icon at 196 (300 - 8
// - 96); 284 ends at 292 and leaves a margin of 8 on the right.
constexpr float ATTRIBUTE_WIDTH_WITH_ALLY = 180;
constexpr float ATTRIBUTE_WIDTH_WITHOUT_ALLY = 284;

// A child of fixed size at a corner of its parent (corner: 0 or 1 on each axis).
Engine::SceneObject& Cornered(Engine::SceneObject& parent, std::string name, Engine::Vector2 corner,
                              Engine::Vector2 offset, Engine::Vector2 size) {
  Engine::SceneObject& o = parent.CreateChild(std::move(name));
  Engine::RectTransform& t = o.Transform();
  // With one point for anchors and pivot, sizeDelta is the plain size and the offset runs from the
  // parent's corner to the child's. Offsets from the top or right edge are therefore negative: {0,
  // 1} with (8, -8) lies 8 in from the left and 8 below the top.
  t.anchorMin = t.anchorMax = t.pivot = corner;
  t.anchoredPosition = offset;
  t.sizeDelta = size;
  return o;
}

// A plain frame with the picture over it; the picture shows once a portrait has loaded.
Engine::UI::Image& Portrait(Engine::SceneObject& frame) {
  namespace Building = Vardune::UI::Building;
  Building::Framed(frame.AddComponent<Engine::UI::Image>(), Building::Frames::SLOT).raycastTarget = false;
  auto& image = Building::Stretched(frame, "Picture").AddComponent<Engine::UI::Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  image.SetEnabled(false);
  Building::Framed(Building::Stretched(frame, "Ring").AddComponent<Engine::UI::Image>(), Building::Frames::PORTRAIT)
      .raycastTarget = false;
  return image;
}

Engine::UI::Text& PanelText(Engine::SceneObject& o, float size) {
  Engine::UI::Text& text = Vardune::UI::Building::Label(o, "", size);
  text.SetAlignment(Engine::HorizontalAlignment::LEFT, Engine::VerticalAlignment::MIDDLE);
  return text;
}

}  // namespace

CharacterStatusDisplay& BuildCharacterStatusDisplay(Engine::SceneObject& panel) {
  // The smaller ratio makes the layout fit both ways: a panel of 600 by 345 gives 2 and 1.5, so k
  // is 1.5.
  float k = std::min(Vardune::UI::ElementSize(panel, 0) / DESIGN_SIZE.x, Vardune::UI::ElementSize(panel, 1) / DESIGN_SIZE.y);
  // A panel without a usable size is built at design size. The negated test also catches NaN,
  // which k <= 0 would let through.
  if (!(k > 0) || !std::isfinite(k)) k = 1;
  auto v = [k](float x, float y) { return Engine::Vector2{x * k, y * k}; };
  Vardune::UI::Building::Framed(panel.AddComponent<Engine::UI::Image>(), Vardune::UI::Building::Frames::PANEL);
  Engine::UI::Image& player = Portrait(Cornered(panel, "PlayerPortrait", {0, 1}, v(8, -8), v(96, 96)));
  Engine::UI::Text& gold = PanelText(Cornered(panel, "Gold", {0, 1}, v(116, -8), v(176, 96)), 28 * k);
  Engine::SceneObject& attributes = Cornered(panel, "Attributes", {0, 0}, v(8, 8), v(ATTRIBUTE_WIDTH_WITH_ALLY, 110));
  Engine::UI::Text& attributeText = PanelText(attributes, 26 * k);
  Engine::SceneObject& allyRoot = Cornered(panel, "Ally", {1, 0}, v(-8, 8), v(96, 96));
  Engine::UI::Image& ally = Portrait(allyRoot);

  // The loaders sit on the panel ahead of the display: they must be injected before it loads.
  auto& playerLoader = panel.AddComponent<Vardune::UI::AsyncImageLoader>();
  playerLoader._image = &player;
  auto& allyLoader = panel.AddComponent<Vardune::UI::AsyncImageLoader>();
  allyLoader._image = &ally;

  auto& display = panel.AddComponent<CharacterStatusDisplay>();
  display._goldText = &gold;
  display._attributeText = &attributeText;
  display._playerImage = &playerLoader;
  display._allyImage = &allyLoader;
  display._allyIconRoot = &allyRoot;
  display._skillIconFontSize = std::round(36 * k);
  display._attributePanel = &attributes;
  display._attributePanelWidthWithoutAlly = ATTRIBUTE_WIDTH_WITHOUT_ALLY * k;
  return display;
}

}  // namespace Vardune::World::Locations::UI
