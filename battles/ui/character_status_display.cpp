/*
 * Runs a fighter's health panel in battle and the opponent's backdrop behind it. The build
 * functions assemble the scene objects and link their parts; injection then binds a panel to one
 * side's turn data, and Start loads the pictures once the loaders have been injected as well.
 * Health reaches the screen by two routes: a consumable moves the bar and the number at once,
 * while a hit becomes a sequence of shakes, sound, bar, number and flying label that is handed to
 * the caller. Both routes read the same turn data, which the panel only points to. Tweens and load
 * callbacks may outlast the objects they touch, so they check a destroyed flag or a component
 * reference first.
 */
#include "battles/ui/character_status_display.h"

#include <algorithm>
#include <cassert>

#include "battles/ui/battle_detail_displays.h"
#include "battles/ui/widget_parts.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_tweens.h"
#include "world/audio/audio_manager.h"
#include "world/content/character.h"

namespace Vardune::Battles::UI {

namespace {
constexpr float CONSUMABLE_ANIM_TIME = 0.25f;
constexpr float BACKDROP_SHAKE_TIME = 0.5f;
// Full strength, scaled by the normalized damage: 0.5 gives a shake of 100.
constexpr float BACKDROP_SHAKE_STRENGTH = 200;
constexpr int BACKDROP_SHAKE_VIBRATO = 80;
constexpr int HIT_SHAKE_VIBRATO = 40;
constexpr float SHAKE_RANDOMNESS = 90;
// The tags wrap only the healing part of the damage label, so the loss below it keeps the label's
// own colour.
constexpr const char* HEAL_COLOR_OPEN = "<color=#A0FFDB>";
constexpr const char* HEAL_COLOR_CLOSE = "</color>";

// Shakes an object's anchored position around where it stands; the object may go meanwhile.
void ShakeAnchorPos(Engine::TweenManager& tweens, Engine::SceneObject& object, float duration, float strength,
                    int vibrato) {
  // The flag is held by the lambdas and can still be read after the object is destroyed, while the
  // object reference cannot. Each lambda must therefore test it before touching the object.
  auto gone = object.DestroyedFlag();
  tweens
      .Shake<Engine::Vector2>([&object, gone] { return *gone ? Engine::Vector2{} : object.Transform().anchoredPosition; },
                              [&object, gone](Engine::Vector2 p) {
                                if (!*gone) object.Transform().anchoredPosition = p;
                              },
                              duration, Engine::Vector2{strength, strength}, vibrato, SHAKE_RANDOMNESS, false, true)
      .SetTarget(&object);
}
}  // namespace

// Sets the number at once. A running count calls this with whole numbers and may repeat one, so an
// unchanged value returns before the text is rebuilt. The value is stored even without a label,
// because the tween reads its starting point from it.
void HealthTextDisplay::SetHealth(int value) {
  if (value == _currentValue) return;
  _currentValue = value;
  if (auto* text = _text.Get()) text->SetText(std::to_string(value));
}

// Counts from the number now shown to the new one, passing every step through SetHealth. The tween
// is returned so that a caller can either let it run by itself or append it to a sequence.
Engine::TweenOf<int> HealthTextDisplay::DoHealthTween(int newHealth, float duration) {
  auto gone = DestroyedFlag();
  auto t = _tweens->To<int>([this, gone] { return *gone ? 0 : _currentValue; },
                            [this, gone](int v) {
                              if (!*gone) SetHealth(v);
                            },
                            newHealth, duration);
  t.SetTarget(this);
  return t;
}

void OpponentImage::Inject(Battle& battle, Engine::TweenManager& tweens) {
  _battle = &battle;
  _tweens = &tweens;
}

// Loads the backdrop and activates the screen when that is settled. Every way out has to reach
// ActivateScreen: no opponent, no loader, no valid asset, a finished load and a failed one. A path
// that missed it would leave the screen waiting for good.
void OpponentImage::Start() {
  Character* opponent = _battle ? _battle->Opponent() : nullptr;
  auto* image = _image.Get();
  if (!opponent || !image || !opponent->BattleBGAsset().RuntimeKeyIsValid()) {
    ActivateScreen();
    return;
  }
  // The load can finish after this component is gone, so the callbacks hold a reference that then
  // yields null instead of capturing this.
  Engine::ComponentRef<OpponentImage> self(this);
  image->SetImage(
      opponent->BattleBGAsset(),
      [self] {
        if (auto* me = self.Get()) {
          if (auto* loader = me->_image.Get())
            if (auto* picture = loader->ImageComponent()) picture->SetColor(Engine::Color::White());
          me->ActivateScreen();
        }
      },
      [self] {
        if (auto* me = self.Get()) me->ActivateScreen();
      });
}

void OpponentImage::ActivateScreen() {
  if (auto* screen = _screenRoot.Get()) screen->Activate();
}

// Adds the backdrop's shake to a hit sequence as a callback. The shake is created only when the
// sequence gets there, as a tween of its own, so it adds nothing to the sequence's length and what
// follows does not wait for it. Without a root or a tween manager nothing is appended.
void OpponentImage::AppendDamageAnim(float normalizedDamage, Engine::Sequence& sequence) {
  Engine::SceneObject* root = _animRoot;
  Engine::TweenManager* tweens = _tweens;
  if (!root || !tweens) return;
  auto gone = root->DestroyedFlag();
  sequence.AppendCallback([tweens, root, gone, normalizedDamage] {
    if (!*gone) ShakeAnchorPos(*tweens, *root, BACKDROP_SHAKE_TIME, BACKDROP_SHAKE_STRENGTH * normalizedDamage,
                               BACKDROP_SHAKE_VIBRATO);
  });
}

// Binds the panel to one side of the battle. The side's pointers must be set before the update
// calls and the health number below, which read them. The battle has to outlive the panel's use of
// them, since nothing is copied.
void CharacterStatusDisplay::Inject(Battle& battle, CharacterDetailDisplay* detailDisplay,
                                    AllyCardDetailDisplay* allyCardDisplay, Audio::IAudioManager* audioManager,
                                    Engine::TweenManager& tweens) {
  _battle = &battle;
  _detailDisplay = detailDisplay;
  _allyCardDisplay = allyCardDisplay;
  _audioManager = audioManager;
  _tweens = &tweens;
  // The damage label stays off until a hit sequence starts and goes off again when that sequence
  // is killed.
  if (auto* label = _damageText.Get()) label->SetEnabled(false);

  if (_characterToDisplay == Character::PLAYER) {
    _turnData = &battle.GetPlayerCharacterTurnData();
    _character = battle.Player();
    _ally = battle.PlayerAlly();
    _buffsTracker = &battle.PlayerBuffDetailTracker();
  } else {
    _turnData = &battle.GetAICharacterTurnData();
    _character = battle.Opponent();
    _ally = battle.OpponentAlly();
    _buffsTracker = &battle.OpponentBuffDetailTracker();
  }

  UpdateText();
  UpdateAllyState();
  if (!_ally && _allyImageRoot) _allyImageRoot->SetActive(false);

  // Every battle starts with both sides at full health.
  if (auto* bar = _healthBar.Get()) bar->SetFill(1.0f);
  if (auto* number = _healthText.Get()) number->SetHealth(_turnData->currentHealth);

  // These handlers capture this, so the subscriptions are kept and cleared in OnDestroy; otherwise
  // an event could call into a destroyed panel.
  if (auto* tap = _tapReceiver.Get()) _subscriptions += tap->PointerClick.Subscribe([this] { OnPanelTapped(); });
  if (auto* tap = _allyCardButton.Get()) _subscriptions += tap->PointerClick.Subscribe([this] { OnAllyTapped(); });
  _subscriptions += battle.BattleConsumableEvaluated.Subscribe([this] { OnConsumableEvaluated(); });
  _subscriptions += battle.BattleTurnCompleted.Subscribe([this](Battle&) { UpdateAllyState(); });
}

void CharacterStatusDisplay::Start() {
  // The portraits' loaders may sit below the panel and are injected after it.
  if (auto* portrait = _mainCharImage.Get(); portrait && _character) portrait->SetImage(_character->IconAsset());
  if (auto* portrait = _allyImage.Get(); portrait && _ally) portrait->SetImage(_ally->IconAsset());
}

void CharacterStatusDisplay::OnDestroy() { _subscriptions.Clear(); }

void CharacterStatusDisplay::UpdateText() {
  if (auto* label = _nameText.Get(); label && _character) label->SetText(_character->Name());
}

// Called at injection and again after every completed turn, as the ally can be disabled or
// restored in the turn data between the two.
void CharacterStatusDisplay::UpdateAllyState() {
  if (auto* mark = _allyDisabledImage.Get(); mark && _turnData) mark->SetEnabled(_turnData->allyDisabled);
}

void CharacterStatusDisplay::OnPanelTapped() {
  if (_detailDisplay) _detailDisplay->Show(CharacterDetailDisplay::DisplayArgs{_character, _turnData, _buffsTracker});
}

// The popup takes a full character. An ally that is missing or of another kind makes the cast
// null, and the tap then does nothing.
void CharacterStatusDisplay::OnAllyTapped() {
  auto* ally = dynamic_cast<const Vardune::Character*>(_ally);
  if (_allyCardDisplay && ally) _allyCardDisplay->Show(AllyCardDetailDisplay::Args{ally});
}

// Moves the bar and the number side by side, as two separate tweens outside any sequence. A
// maximum health of zero gives an empty bar instead of a division by zero.
void CharacterStatusDisplay::OnConsumableEvaluated() {
  if (!_turnData) return;
  if (auto* bar = _healthBar.Get()) {
    const float max = static_cast<float>(_turnData->maxHealth);
    bar->DOFill(max > 0 ? static_cast<float>(_turnData->currentHealth) / max : 0.0f, CONSUMABLE_ANIM_TIME);
  }
  if (auto* number = _healthText.Get()) number->DoHealthTween(_turnData->currentHealth, CONSUMABLE_ANIM_TIME);
}

// Maps the health lost to a shake strength between the two set limits. With damage limits of 10
// and 50, a loss of 30 gives s = 0.5 and a strength halfway between minimum and maximum.
float CharacterStatusDisplay::HitShakeStrength(int netLoss) const {
  const float s = Engine::Mathf::InverseLerp(static_cast<float>(_damageForMinStrength),
                                             static_cast<float>(_damageForMaxStrength), static_cast<float>(netLoss));
  return _minStrength + s * (_maxStrength - _minStrength);
}

// Picks the clip whose range holds the loss: from its own threshold up to, but not including, the
// next one, with the last clip open-ended. The list must be sorted by rising threshold. With 0, 10
// and 25, a loss of 12 takes the second clip and 40 the third. A loss below the first threshold,
// or an empty list, gives null. The pointer leads into the caller's list.
const CharacterDamageAudioClip* CharacterStatusDisplay::DamageClipFor(const std::vector<CharacterDamageAudioClip>& clips,
                                                                      int netLoss) {
  for (size_t i = 0; i < clips.size(); ++i) {
    const bool last = i + 1 == clips.size();
    if (clips[i].damageThreshold <= netLoss && (last || netLoss < clips[i + 1].damageThreshold)) return &clips[i];
  }
  return nullptr;
}

// Healing in the same turn hides part of the damage, so it is worked out as the damage total minus
// the net loss. A total of 30 with a loss of 20 means 10 healed and shows "+10" above "-30". A
// total of 30 with a loss of 30 shows "-30", and a total of 0 with a loss of -10 shows "+10"
// alone.
std::string CharacterStatusDisplay::DamageLabelText(int total, int netLoss) {
  const int healed = total - netLoss;
  if (healed <= 0) return "-" + std::to_string(netLoss);
  std::string heal = std::string(HEAL_COLOR_OPEN) + "+" + std::to_string(healed) + HEAL_COLOR_CLOSE;
  if (total <= 0) return heal;
  return heal + "\n-" + std::to_string(total);
}

// Builds the whole presentation of a hit and returns it for the caller to place or play. The label
// text and the health targets are fixed now, while the sequence is built; the shakes, the sound
// and the label's switching on happen as it plays. The two health parameters serve only to find
// the loss, and the bar and number head for the value in the turn data.
Engine::Sequence CharacterStatusDisplay::DoDamageDisplay(const CharacterTurn::DamageReport& damageReport,
                                                         int startHealth, int currentHealth, float duration,
                                                         float textFadeInOutTime) {
  assert(_tweens && _turnData && "a health panel presents hits once injected");
  Engine::Sequence sequence = _tweens->CreateSequence();
  sequence.SetTarget(this);
  const int total = damageReport.Total();
  const int loss = startHealth - currentHealth;
  const int healed = total - loss;

  auto* label = _damageText.Get();
  auto* number = _healthText.Get();
  Engine::Vector2 labelStart;
  if (label) {
    label->SetText(DamageLabelText(total, loss));
    const Engine::Vector2 numberPos = number ? number->Transform().anchoredPosition : Engine::Vector2{};
    // The label starts a fifth of the way from the health number to its own place. With the number
    // at height 0 and the label at 90, it starts at 18.
    labelStart = numberPos + (label->Transform().anchoredPosition - numberPos) * 0.2f;
  }

  // Shakes and sound need a real loss. A hit that healing fully made up for goes straight to the
  // bar and the label.
  if (loss > 0) {
    const float s = Engine::Mathf::InverseLerp(static_cast<float>(_damageForMinStrength),
                                               static_cast<float>(_damageForMaxStrength), static_cast<float>(loss));
    if (auto* backdrop = _characterBG.Get()) backdrop->AppendDamageAnim(s, sequence);
    if (Engine::SceneObject* shaken = _hitAnimTransform) {
      Engine::TweenManager* tweens = _tweens;
      const float strength = HitShakeStrength(loss);
      const float time = _hitAnimDuration;
      auto gone = shaken->DestroyedFlag();
      // Only locals are captured, so the callback does not depend on this panel still being there
      // when it runs.
      sequence.AppendCallback([tweens, shaken, gone, strength, time] {
        if (!*gone) ShakeAnchorPos(*tweens, *shaken, time, strength, HIT_SHAKE_VIBRATO);
      });
    }
    if (_character) {
      if (const CharacterDamageAudioClip* clip = DamageClipFor(_character->DamageAudioClips(), loss)) {
        Audio::IAudioManager* audio = _audioManager;
        Audio::AudioClipReference sound = clip->audioClip;
        const float volume = clip->volume;
        // The clip's delay is part of the sequence, so it also holds back the bar, the number and
        // the label that are added after it.
        sequence.AppendInterval(clip->delay);
        sequence.AppendCallback([audio, sound, volume] {
          if (audio) audio->PlayOneShot(sound, volume);
        });
      }
    }
  }

  if (auto* bar = _healthBar.Get()) {
    const float max = static_cast<float>(_turnData->maxHealth);
    sequence.Append(bar->DOFill(max > 0 ? static_cast<float>(_turnData->currentHealth) / max : 0.0f,
                                _healthBarAnimDuration));
  }
  if (number) {
    sequence.Append(number->DoHealthTween(_turnData->currentHealth, _healthBarAnimDuration));
  } else {
    // Without a number the same time is still spent, so the label's tweens below have the same
    // stretch to run beside.
    sequence.AppendInterval(_healthBarAnimDuration);
  }

  // With no damage and no healing there is nothing to tell, and the label is never switched on. A
  // loss of 10 with a reported total of 0 gives healed = -10, passes this test and shows "-10".
  if ((healed == 0 && total <= 0) || !label) return sequence;

  Engine::SceneObject& labelObject = label->Object();
  const Engine::Vector2 labelEnd = labelObject.Transform().anchoredPosition;
  sequence.Join(Engine::UI::DOFade(*_tweens, *label, 1, textFadeInOutTime).From(0));
  sequence.Join(Engine::UI::DOScale(*_tweens, labelObject, {1, 1, 1}, textFadeInOutTime));
  sequence.Join(Engine::UI::DOAnchorPos(*_tweens, labelObject, labelEnd, duration).From(labelStart));
  // Measured after the joins, so the longest of them counts, and before the two inserts. Fading
  // and shrinking then end exactly with the sequence: at a length of 1.5 and a fade of 0.25 they
  // begin at 1.25.
  const float d = sequence.Duration(false);
  sequence.Insert(d - textFadeInOutTime, Engine::UI::DOFade(*_tweens, *label, 0, textFadeInOutTime));
  sequence.Insert(d - textFadeInOutTime, Engine::UI::DOScale(*_tweens, labelObject, {0, 0, 0}, textFadeInOutTime));
  Engine::ComponentRef<Engine::UI::Text> labelRef(label);
  sequence.OnStart([labelRef] {
    if (auto* l = labelRef.Get()) l->SetEnabled(true);
  });
  // Tied to the kill and not to completion, so a sequence cut short also takes its label off the
  // screen.
  sequence.OnKill([labelRef] {
    if (auto* l = labelRef.Get()) l->SetEnabled(false);
  });
  return sequence;
}

// Builds a panel and links its parts, ready for injection. The display sits on the root while
// everything visible hangs below the body, so a hit shakes the picture and leaves the panel's own
// position alone. The backdrop is not linked here; until a caller sets it, a hit shakes only the
// body.
CharacterStatusDisplay& BuildCharacterStatusDisplay(Engine::SceneObject& parent, const std::string& name,
                                                    CharacterStatusDisplay::Character character) {
  using namespace Parts;
  Engine::SceneObject& root = parent.CreateChild(name);
  root.Transform().sizeDelta = {420, 120};
  Engine::SceneObject& body = Stretched(root, "Body");  // what shakes on a hit
  FramedPart(body, Vardune::UI::Building::Frames::PANEL, true);
  auto& tap = body.AddComponent<Vardune::UI::TapReceiver>();

  auto portrait = [](Engine::SceneObject& o) -> Vardune::UI::AsyncImageLoader& {
    auto& image = o.AddComponent<Engine::UI::Image>();
    image.preserveAspect = true;
    // The picture lets taps through to the tap receiver of the panel or ally slot it lies in.
    image.raycastTarget = false;
    auto& loader = o.AddComponent<Vardune::UI::AsyncImageLoader>();
    loader._image = &image;
    // No white square where a character has no portrait.
    loader._nullRefBehavior = Vardune::UI::AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE;
    return loader;
  };
  auto& mainImage = portrait(Anchored(body, "Portrait", {0.02f, 0.1f}, {0.24f, 0.9f}));
  Engine::SceneObject& allyRoot = Anchored(body, "Ally", {0.26f, 0.1f}, {0.40f, 0.6f});
  FramedPart(allyRoot, Vardune::UI::Building::Frames::SLOT, true);
  // The ally slot has its own receiver, which keeps its tap apart from the one that opens the
  // panel's details.
  auto& allyTap = allyRoot.AddComponent<Vardune::UI::TapReceiver>();
  auto& allyImage = portrait(Stretched(allyRoot, "Portrait"));
  auto& allyDisabled = Plain(Stretched(allyRoot, "Disabled"), Engine::Color{0.8f, 0.1f, 0.1f, 0.6f});

  auto& nameText = Label(Anchored(body, "Name", {0.42f, 0.62f}, {0.98f, 0.95f}), "", 24);
  Engine::SceneObject& barArea = Anchored(body, "HealthBar", {0.42f, 0.35f}, {0.98f, 0.55f});
  Plain(barArea, Engine::Color{0.1f, 0.05f, 0.05f, 1});
  Engine::SceneObject& fill = barArea.CreateChild("Fill");
  // Pinned to the left edge at full height, with the pivot on that edge: the fill starts at zero
  // width and any width it is given extends to the right.
  Engine::RectTransform& ft = fill.Transform();
  ft.anchorMin = {0, 0};
  ft.anchorMax = {0, 1};
  ft.pivot = {0, 0.5f};
  ft.anchoredPosition = {0, 0};
  ft.sizeDelta = {0, 0};
  Plain(fill, Engine::Color{0.75f, 0.15f, 0.15f, 1});
  auto& bar = barArea.AddComponent<Vardune::UI::FillBarRect>();
  bar._fillAreaRect = &barArea;
  bar._fillRect = &fill;

  // The health number with the heart that says what it counts.
  auto& heart = Plain(Anchored(body, "HealthIcon", {0.42f, 0.05f}, {0.49f, 0.33f}), Engine::Color::White());
  heart.SetSprite(Engine::Sprite::Named("Icon_Health_HP"));
  heart.preserveAspect = true;
  Engine::SceneObject& numberObject = Anchored(body, "Health", {0.49f, 0.05f}, {0.7f, 0.33f});
  auto& numberText = Label(numberObject, "0", 22);
  auto& health = numberObject.AddComponent<HealthTextDisplay>();
  health._text = &numberText;

  // The damage label flies from near the number to its own place above the panel.
  Engine::SceneObject& damageObject = Anchored(body, "Damage", {0.42f, 0.05f}, {0.7f, 0.33f});
  damageObject.Transform().anchoredPosition = {0, 90};
  auto& damage = Label(damageObject, "", 30, Engine::Color{1, 0.35f, 0.3f, 1});

  auto& display = root.AddComponent<CharacterStatusDisplay>();
  display._characterToDisplay = character;
  display._nameText = &nameText;
  display._healthBar = &bar;
  display._healthText = &health;
  display._tapReceiver = &tap;
  display._mainCharImage = &mainImage;
  display._allyImage = &allyImage;
  display._allyCardButton = &allyTap;
  display._allyImageRoot = &allyRoot;
  display._allyDisabledImage = &allyDisabled;
  display._damageText = &damage;
  display._hitAnimTransform = &body;
  return display;
}

// Builds the backdrop with the picture on a child of its own, so that the shake moves the child
// while the stretched root stays put. The screen root is only referenced and must still be
// inactive for the wait on loading to show.
OpponentImage& BuildOpponentImage(Engine::SceneObject& parent, const std::string& name,
                                  Vardune::UI::ScreenRoot& screenRoot) {
  using namespace Parts;
  Engine::SceneObject& root = Stretched(parent, name);
  Engine::SceneObject& anim = Stretched(root, "Shake");
  // Dark until the backdrop has loaded; the loaded picture is shown in white.
  auto& image = Plain(anim, Engine::Color{0.15f, 0.15f, 0.18f, 1});
  image.cover = true;  // any window shape, cropped rather than squeezed
  auto& loader = anim.AddComponent<Vardune::UI::AsyncImageLoader>();
  loader._image = &image;
  auto& backdrop = root.AddComponent<OpponentImage>();
  backdrop._animRoot = &anim;
  backdrop._image = &loader;
  backdrop._screenRoot = &screenRoot;
  return backdrop;
}

}  // namespace Vardune::Battles::UI
