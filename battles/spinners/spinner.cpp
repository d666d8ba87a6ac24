/*
 * Models a wheel whose rings are stopped one after another. Inject sizes the per-ring values,
 * regions and events, which share one index, and must come before the rest. StartSpinner selects
 * ring 0, LateTick turns the selected ring, and StopNextRing moves on until SpinCompleted is
 * raised. GetResult then reads where each ring rests against its regions.
 */
#include "battles/spinners/spinner.h"

#include <cmath>

namespace Vardune::Spinners {

void Spinner::Inject(const Settings& settings) {
  // Only the address is kept, so the settings must outlive the spinner.
  _settings = &settings;
  const size_t n = settings.rings.size();
  _ringValues.assign(n, 0.0f);
  _ringRegions.assign(n, SpinnerProbabilitySet{});
  _ringUpdateEvents.clear();
  _ringRegionUpdateEvents.clear();
  for (size_t i = 0; i < n; ++i) {
    _ringUpdateEvents.push_back(std::make_unique<Engine::Event<float>>());
    _ringRegionUpdateEvents.push_back(std::make_unique<Engine::Event<SpinnerProbabilitySet>>());
  }
  // One past the last ring means that nothing is spinning.
  _spinningRingIndex = static_cast<int>(n);
  _currentRotationSpeed = settings.rotationSpeed;
}

// Drops whole revolutions, so 2.25 becomes 0.25 and -0.25 becomes 0.75. Non-finite input becomes
// 0, since a NaN would otherwise stay in the ring through every later tick.
float Spinner::Wrap(float value) {
  if (!std::isfinite(value)) return 0.0f;
  float v = std::fmod(value, 1.0f);
  if (v < 0.0f) v += 1.0f;
  // -tiny + 1 rounds to exactly 1 in floats.
  if (v >= 1.0f) v = 0.0f;
  return v;
}

void Spinner::UpdateSpinnerRegions(const SpinnerProbabilitySet& attack, const SpinnerProbabilitySet& defense,
                                   const SpinnerProbabilitySet& special) {
  for (int i = 0; i < RingCount(); ++i) {
    const SpinnerProbabilitySet* set = nullptr;
    switch (_settings->rings[static_cast<size_t>(i)]) {
      case SpinnerRing::ATTACK: set = &attack; break;
      case SpinnerRing::DEFENSE: set = &defense; break;
      case SpinnerRing::SPECIAL: set = &special; break;
    }
    // A ring of another kind keeps its old regions and raises nothing.
    if (!set) continue;
    _ringRegions[static_cast<size_t>(i)] = *set;
    _ringRegionUpdateEvents[static_cast<size_t>(i)]->Raise(*set);
  }
}

// Repeats the stored regions unchanged, which lets a listener added after the last update catch
// up.
void Spinner::InvokeSpinnerRegionUpdate() {
  for (int i = 0; i < RingCount(); ++i)
    _ringRegionUpdateEvents[static_cast<size_t>(i)]->Raise(_ringRegions[static_cast<size_t>(i)]);
}

void Spinner::ResetSpinner() {
  for (int i = 0; i < RingCount(); ++i) {
    _ringValues[static_cast<size_t>(i)] = 0.0f;
    _ringUpdateEvents[static_cast<size_t>(i)]->Raise(0.0f);
  }
}

void Spinner::StartSpinner() {
  _spinningRingIndex = 0;
  SpinStarted.Raise();
}

void Spinner::StopNextRing() {
  // Stops counting past the end, so extra taps raise nothing more.
  if (_spinningRingIndex >= RingCount()) return;
  ++_spinningRingIndex;
  if (_spinningRingIndex == RingCount()) SpinCompleted.Raise();
}

void Spinner::LateTick(float frameTime) {
  if (!IsSpinning()) return;
  const size_t i = static_cast<size_t>(_spinningRingIndex);
  _ringValues[i] = Wrap(_ringValues[i] + frameTime * _currentRotationSpeed);
  _ringUpdateEvents[i]->Raise(_ringValues[i]);
}

void Spinner::SetRingValue(int index, float value) {
  const size_t i = static_cast<size_t>(index);
  // A negative index turns into a huge size_t, so at() throws for it too; the unchecked accesses
  // below rely on this check.
  _ringValues.at(i) = Wrap(value);
  _ringUpdateEvents[i]->Raise(_ringValues[i]);
}

// Walks the regions in settings order, taking each share off the value until it fits. With normal
// 0.5 and then critical 0.2, a value of 0.6 fails the first, leaves 0.1 and lands in critical. A
// value beyond all shares is a miss.
SpinnerRegion Spinner::GetResultForRing(int ringIndex) const {
  float v = _ringValues.at(static_cast<size_t>(ringIndex));
  const SpinnerProbabilitySet& s = _ringRegions[static_cast<size_t>(ringIndex)];
  if (!_settings) return SpinnerRegion::MISS;
  for (const Settings::Region& entry : _settings->regions) {
    const float share = s.Item(entry.region);
    if (v < share) return entry.region;
    v -= share;
  }
  return SpinnerRegion::MISS;
}

SpinnerResult Spinner::GetResult() const {
  SpinnerResult result;
  for (int i = 0; i < RingCount(); ++i) result.SetItem(_settings->rings[static_cast<size_t>(i)], GetResultForRing(i));
  return result;
}

// Later rings turn further, so they can stop in sequence. With a minimum of 2, an interval of 1
// and r = 0.25, ring 1 goes 3.25 revolutions, which takes 1.625 seconds at speed 2.
Spinner::AutoTurn Spinner::GetAutoTurn(int ringIndex, float r) const {
  AutoTurn turn;
  const double revolutions =
      static_cast<double>(_settings->minAutoRevolutions) +
      static_cast<double>(ringIndex) * static_cast<double>(_settings->autoRevolutionInterval) + static_cast<double>(r);
  turn.target = static_cast<float>(revolutions);
  const float speed = _settings->autoRotationSpeed;
  if (speed > 0.0f && std::isfinite(speed) && std::isfinite(turn.target)) {
    turn.duration = std::fabs(turn.target) / speed;
    // A tiny speed can overflow the division; the turn then takes no time.
    if (!std::isfinite(turn.duration)) turn.duration = 0.0f;
  }
  return turn;
}

Engine::Subscription Spinner::AddRingRotatedListener(int ringIndex, Engine::Event<float>::Handler listener) {
  return _ringUpdateEvents.at(static_cast<size_t>(ringIndex))->Subscribe(std::move(listener));
}

Engine::Subscription Spinner::AddRingRegionsUpdatedListener(int ringIndex,
                                                            Engine::Event<SpinnerProbabilitySet>::Handler listener) {
  return _ringRegionUpdateEvents.at(static_cast<size_t>(ringIndex))->Subscribe(std::move(listener));
}

}  // namespace Vardune::Spinners
