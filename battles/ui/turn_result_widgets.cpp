/*
 * Fills and animates the widgets of a turn's result: ring chips, the striker message, the damage
 * readout and the stat texts. The methods that return a tween or sequence leave its scheduling to
 * the caller, whereas a chip pops by itself as soon as its result is shown. Visibility runs mainly
 * through panel group alpha, so setting a text or image on the message or damage panel doesn't
 * reveal it. Those two panels need their tween manager injected before a tween is requested.
 */
#include "battles/ui/turn_result_widgets.h"

#include "battles/ui/widget_parts.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_tweens.h"
#include "screens/widgets/glyphs.h"
#include "world/content/character.h"

namespace Vardune::Battles::UI {

using namespace Engine;
using Vardune::UI::Glyphs;

namespace {
// Physical is left out because the stat views write it unconditionally on a line of its own, even
// at zero.
constexpr Elements OTHER_ELEMENTS[] = {Elements::FIRE, Elements::ICE, Elements::EARTH, Elements::POISON};
constexpr Elements ALL_ELEMENTS[] = {Elements::PHYSICAL, Elements::FIRE, Elements::ICE, Elements::EARTH,
                                     Elements::POISON};
}  // namespace

void SpinnerResultDisplay::Inject(const Spinners::UI::SpinnerRingStyle* style, Audio::IAudioManager* audioManager,
                                  TweenManager& tweens) {
  _style = style;
  _audioManager = audioManager;
  _tweens = &tweens;
}

// Chips are switched off one by one as well as faded, because ShowRingResult raises the shared
// alpha for the whole row and would otherwise bring back chips from the last spin.
void SpinnerResultDisplay::Clear() {
  for (const Chip& chip : _chips)
    if (chip.root) chip.root->SetActive(false);
  if (auto* g = _panelGroup.Get()) g->SetAlpha(0);
}

// Without a group or tween manager the result is an empty Tween, not a timed wait.
Tween SpinnerResultDisplay::GetFadeOutTween(float duration) {
  auto* g = _panelGroup.Get();
  return g && _tweens ? Engine::UI::DOFade(*_tweens, *g, 0, duration) : Tween();
}

// Stays true during a fade-out until the alpha reaches zero.
bool SpinnerResultDisplay::IsShowing() const {
  auto* g = _panelGroup.Get();
  return g && g->Alpha() > 0;
}

const SpinnerResultLook* SpinnerResultDisplay::LookOf(Spinners::SpinnerRegion region) const {
  for (const SpinnerResultLook& look : _looks)
    if (look.region == region) return &look;
  return nullptr;
}

std::string SpinnerResultDisplay::ResultText(float statMultiplier, const std::string& ringIconName) {
  std::string text = ringIconName.empty() ? std::string() : "<sprite name=\"" + ringIconName + "\" tint> ";
  // Written as a negated comparison so that NaN reads as a miss too, along with zero and negative
  // values.
  if (!(statMultiplier > 0)) return text + "MISS";
  return text + "x" + Spinners::UI::SpinnerRingView::FormatMultiplier(statMultiplier);
}

void SpinnerResultDisplay::ShowRingResult(int ringIndex, Spinners::SpinnerRegion region) {
  // A ring without a chip is ignored, so a spinner may have more rings than this row.
  if (ringIndex < 0 || static_cast<size_t>(ringIndex) >= _chips.size()) return;
  const Chip& chip = _chips[static_cast<size_t>(ringIndex)];
  // The multiplier of the first region of that kind: the one the ring's label shows.
  float multiplier = 0;
  std::string ringIcon;
  // With no style, or a region the style doesn't list, the multiplier stays 0 and the chip reads
  // MISS.
  if (_style) {
    for (const auto& r : _style->regions)
      if (r.region == region) {
        multiplier = r.statMultiplier;
        break;
      }
    if (static_cast<size_t>(ringIndex) < _style->ringIconNames.size())
      ringIcon = _style->ringIconNames[static_cast<size_t>(ringIndex)];
  }
  const SpinnerResultLook* look = LookOf(region);
  // A region with no authored look gets an empty reference, which replaces the icon of an earlier
  // result.
  if (auto* icon = chip.icon.Get()) icon->SetImage(look ? Engine::AssetReference(look->icon) : Engine::AssetReference());
  if (auto* label = chip.label.Get()) label->SetText(ResultText(multiplier, ringIcon));
  if (auto* g = _panelGroup.Get()) g->SetAlpha(1);
  if (chip.root) {
    chip.root->SetActive(true);
    // The chip starts at 1.4 times its size and settles to 1. A pop duration of zero skips the
    // animation.
    if (_tweens && _popDuration > 0)
      Engine::UI::DOScale(*_tweens, *chip.root, Vector3::One(), _popDuration).From({1.4f, 1.4f, 1}).SetEase(Ease::OUT_BACK);
  }
  if (_audioManager && look && look->clip.RuntimeKeyIsValid()) _audioManager->PlayOneShot(look->clip, 1);
}

SpinnerResultDisplay& BuildSpinnerResultDisplay(SceneObject& parent, const std::string& name, int ringCount) {
  using namespace Parts;
  SceneObject& root = parent.CreateChild(name);
  auto& group = root.AddComponent<Engine::UI::PanelGroup>();
  auto& row = root.AddComponent<Engine::UI::HorizontalLayoutGroup>();
  row.spacing = 8;
  row.childAlignment = Engine::UI::TextAnchor::MIDDLE_CENTER;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  auto& display = root.AddComponent<SpinnerResultDisplay>();
  display._panelGroup = &group;
  // Chips are stored in creation order, so a chip's index is the ring index that ShowRingResult
  // expects.
  for (int i = 0; i < ringCount; ++i) {
    SceneObject& chip = root.CreateChild("Ring" + std::to_string(i));
    FramedPart(chip, Vardune::UI::Building::Frames::PANEL);
    auto& e = chip.AddComponent<Engine::UI::LayoutElement>();
    e.minWidth = e.preferredWidth = 128;
    e.minHeight = e.preferredHeight = 42;
    SceneObject& iconObject = Anchored(chip, "Icon", {0.04f, 0.1f}, {0.3f, 0.9f});
    auto& image = iconObject.AddComponent<Engine::UI::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    auto& loader = iconObject.AddComponent<Vardune::UI::AsyncImageLoader>();
    loader._image = &image;
    loader._nullRefBehavior = Vardune::UI::AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE;
    Engine::UI::Text& label = Label(Anchored(chip, "Label", {0.3f, 0}, {0.98f, 1}), "", 20);
    label.SetWrap(false);
    label.raycastTarget = false;
    display._chips.push_back({&chip, &loader, &label});
  }
  return display;
}

void TurnMessagePanelDisplay::Awake() {
  if (auto* g = _panelGroup.Get()) g->SetAlpha(0);
}

void TurnMessagePanelDisplay::SetDisplay(const ICharacter& attacker, bool isFirst) {
  if (auto* image = _image.Get()) {
    // The image may finish loading after this component is gone, so the callback holds a
    // ComponentRef and asks it again instead of keeping the raw pointer.
    ComponentRef<Vardune::UI::AsyncImageLoader> loader(image);
    image->SetImage(attacker.IconAsset(), [loader] {
      if (auto* l = loader.Get()) l->SetVisible(true);
    });
  }
  if (auto* text = _text.Get()) text->SetText(attacker.Name() + (isFirst ? FIRST_SUFFIX : SECOND_SUFFIX));
}

Tween TurnMessagePanelDisplay::GetFadeInTween() {
  auto* g = _panelGroup.Get();
  // Without a panel group the tween becomes a wait of the same length, so whatever is sequenced
  // around it keeps its timing.
  return g ? Engine::UI::DOFade(*_tweens, *g, 1, _fadeInOutDuration) : Tween(_tweens->CreateSequence().AppendInterval(_fadeInOutDuration));
}

Tween TurnMessagePanelDisplay::GetFadeOutTween() {
  auto* g = _panelGroup.Get();
  return g ? Engine::UI::DOFade(*_tweens, *g, 0, _fadeInOutDuration) : Tween(_tweens->CreateSequence().AppendInterval(_fadeInOutDuration));
}

void TurnDamageDisplay::Awake() {
  if (auto* g = _panelGroup.Get()) g->SetAlpha(0);
}

// Elements with zero damage are skipped, and the newline goes in only before a second or later
// entry. Physical 12 and ice 3 give two lines, 12 and then 3, each followed by its glyph. A report
// of all zeros gives an empty text.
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
    // Keeps the length of the visible version: with the defaults, 1 + 2 * 0.25 = 1.5 seconds.
    s.AppendInterval(_displayDuration + 2 * _fadeInOutDuration);
  }
  return s;
}

// Views bound to the same builder overwrite each other's text. Each setter therefore starts with
// assign and passes the result to its label through Show before returning.
std::string& TurnResultStatView::Buffer() { return (_builder ? *_builder : _ownBuilder).text; }

void TurnResultStatView::Show() {
  if (auto* text = _text.Get()) text->SetText(Buffer());
}

// The attack glyph heads the text, followed by one line per value. Physical 10, fire 4 and no
// other element give the heading, a 10 line and a 4 line.
void TurnResultStatView::SetAttackText(const BattleStat& attack) {
  std::string& b = Buffer();
  b.assign(Glyphs::ATTACK_GLYPH_TAG);
  b += '\n' + Glyphs::GetGlyph(static_cast<int32_t>(Elements::PHYSICAL), false) + std::to_string(attack.physical);
  for (Elements e : OTHER_ELEMENTS)
    if (attack.Item(e) != 0) b += '\n' + Glyphs::GetGlyph(static_cast<int32_t>(e), false) + std::to_string(attack.Item(e));
  Show();
}

// Laid out like the attack text, except that the elemental values carry a percent sign and the
// physical one is a plain number.
void TurnResultStatView::SetDefenseText(const BattleStat& defense) {
  std::string& b = Buffer();
  b.assign(Glyphs::DEFENSE_GLYPH_TAG);
  b += '\n' + Glyphs::GetGlyph(static_cast<int32_t>(Elements::PHYSICAL), false) + std::to_string(defense.physical);
  for (Elements e : OTHER_ELEMENTS)
    if (defense.Item(e) != 0) b += '\n' + Glyphs::GetGlyph(static_cast<int32_t>(e), false) + std::to_string(defense.Item(e)) + "%";
  Show();
}

// Speed is a single value, so it stays on the glyph's line.
void TurnResultStatView::SetSpeedText(int32_t speed) {
  std::string& b = Buffer();
  b.assign(Glyphs::SPEED_GLYPH_TAG);
  b += ' ' + std::to_string(speed);
  Show();
}

}  // namespace Vardune::Battles::UI
