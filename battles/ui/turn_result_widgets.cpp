#include "battles/ui/turn_result_widgets.h"

#include "engine/ui/ui_tweens.h"
#include "screens/widgets/glyphs.h"
#include "world/content/character.h"

namespace Vardune::Battles::UI {

using namespace Engine;
using Vardune::UI::Glyphs;

namespace {
constexpr Elements OTHER_ELEMENTS[] = {Elements::FIRE, Elements::ICE, Elements::EARTH, Elements::POISON};
constexpr Elements ALL_ELEMENTS[] = {Elements::PHYSICAL, Elements::FIRE, Elements::ICE, Elements::EARTH,
                                     Elements::POISON};
}  // namespace

void TurnMessagePanelDisplay::Awake() {
  if (auto* g = _panelGroup.Get()) g->SetAlpha(0);
}

void TurnMessagePanelDisplay::SetDisplay(const ICharacter& attacker, bool isFirst) {
  if (auto* image = _image.Get()) {
    ComponentRef<Vardune::UI::AsyncImageLoader> loader(image);
    image->SetImage(attacker.IconAsset(), [loader] {
      if (auto* l = loader.Get()) l->SetVisible(true);
    });
  }
  if (auto* text = _text.Get()) text->SetText(attacker.Name() + (isFirst ? FIRST_SUFFIX : SECOND_SUFFIX));
}

Tween TurnMessagePanelDisplay::GetFadeInTween() {
  auto* g = _panelGroup.Get();
  return g ? Engine::UI::DOFade(*_tweens, *g, 1, _fadeInOutDuration) : Tween(_tweens->CreateSequence().AppendInterval(_fadeInOutDuration));
}

Tween TurnMessagePanelDisplay::GetFadeOutTween() {
  auto* g = _panelGroup.Get();
  return g ? Engine::UI::DOFade(*_tweens, *g, 0, _fadeInOutDuration) : Tween(_tweens->CreateSequence().AppendInterval(_fadeInOutDuration));
}

void TurnDamageDisplay::Awake() {
  if (auto* g = _panelGroup.Get()) g->SetAlpha(0);
}

void TurnDamageDisplay::SetDamage(const CharacterTurn::DamageReport& report) {
  _builder.clear();
  for (Elements e : ALL_ELEMENTS) {
    const int32_t amount = report.elemental.Item(e);
    if (amount == 0) continue;
    if (!_builder.empty()) _builder += '\n';
    _builder += std::to_string(amount) + Glyphs::GetGlyph(static_cast<int32_t>(e), false);
  }
  if (auto* text = _text.Get()) text->SetText(_builder);
}

Sequence TurnDamageDisplay::GetDisplaySequence() {
  Sequence s = _tweens->CreateSequence();
  if (auto* g = _panelGroup.Get()) {
    s.Append(Engine::UI::DOFade(*_tweens, *g, 1, _fadeInOutDuration));
    s.AppendInterval(_displayDuration);
    s.Append(Engine::UI::DOFade(*_tweens, *g, 0, _fadeInOutDuration));
  } else {
    s.AppendInterval(_displayDuration + 2 * _fadeInOutDuration);
  }
  return s;
}

std::string& TurnResultStatView::Buffer() { return (_builder ? *_builder : _ownBuilder).text; }

void TurnResultStatView::Show() {
  if (auto* text = _text.Get()) text->SetText(Buffer());
}

void TurnResultStatView::SetAttackText(const BattleStat& attack) {
  std::string& b = Buffer();
  b.assign(Glyphs::ATTACK_GLYPH_TAG);
  b += '\n' + Glyphs::GetGlyph(static_cast<int32_t>(Elements::PHYSICAL), false) + std::to_string(attack.physical);
  for (Elements e : OTHER_ELEMENTS)
    if (attack.Item(e) != 0) b += '\n' + Glyphs::GetGlyph(static_cast<int32_t>(e), false) + std::to_string(attack.Item(e));
  Show();
}

void TurnResultStatView::SetDefenseText(const BattleStat& defense) {
  std::string& b = Buffer();
  b.assign(Glyphs::DEFENSE_GLYPH_TAG);
  b += '\n' + Glyphs::GetGlyph(static_cast<int32_t>(Elements::PHYSICAL), false) + std::to_string(defense.physical);
  for (Elements e : OTHER_ELEMENTS)
    if (defense.Item(e) != 0) b += '\n' + Glyphs::GetGlyph(static_cast<int32_t>(e), false) + std::to_string(defense.Item(e)) + "%";
  Show();
}

void TurnResultStatView::SetSpeedText(int32_t speed) {
  std::string& b = Buffer();
  b.assign(Glyphs::SPEED_GLYPH_TAG);
  b += ' ' + std::to_string(speed);
  Show();
}

}  // namespace Vardune::Battles::UI
