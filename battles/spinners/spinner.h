#pragma once
// The wheel of chance of one battle side: concentric rings (attack, defense, special), each cut
// into normal, critical and miss regions. This is the model only: ring values, regions, the
// ring turned by hand, the result lookup and change notifications. The battle screen turns it.
#include <cstdint>
#include <memory>
#include <vector>

#include "battles/engine/battle_stat.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "world/content/spinner_probability_set.h"
#include "world/content/world_object.h"

namespace Vardune::Spinners {

class Spinner {
 public:
  using Ring = SpinnerRing;
  using Region = SpinnerRegion;
  using Result = SpinnerResult;

  // Editor-set tuning shared by every spinner.
  struct Settings {
    struct Region {
      SpinnerRegion region = SpinnerRegion::NORMAL;
      Engine::Color tint;
      std::vector<AtlasedSpriteReference> labelImages;
      Engine::Color labelTint;
      float statMultiplier = 0;

      void Describe(Engine::Data::FieldVisitor& v) {
        v.Field("region", region);
        v.Field("tint", tint);
        v.Field("labelImages", labelImages);
        v.Field("labelTint", labelTint);
        v.Field("statMultiplier", statMultiplier);
      }
    };

    std::vector<Region> regions;  // laid out on every ring in this order
    std::vector<SpinnerRing> rings;  // innermost first
    std::vector<SpriteReference> ringIcons;
    float rotationSpeed = 0;  // revolutions per second by hand
    float autoRotationSpeed = 0;
    int32_t minAutoRevolutions = 0;
    int32_t autoRevolutionInterval = 0;
    SpinnerProbabilitySet specialRingRegions;
    int32_t normalSpecialRegionAward = 0;
    int32_t criticalSpecialRegionAward = 0;

    void Describe(Engine::Data::FieldVisitor& v) {
      v.Field("regions", regions);
      v.Field("rings", rings);
      v.Field("ringIcons", ringIcons);
      v.Field("rotationSpeed", rotationSpeed);
      v.Field("autoRotationSpeed", autoRotationSpeed);
      v.Field("minAutoRevolutions", minAutoRevolutions);
      v.Field("autoRevolutionInterval", autoRevolutionInterval);
      v.Field("specialRingRegions", specialRingRegions);
      v.Field("normalSpecialRegionAward", normalSpecialRegionAward);
      v.Field("criticalSpecialRegionAward", criticalSpecialRegionAward);
    }
  };

  // How far and how long an automatic turn of one ring goes.
  struct AutoTurn {
    float target = 0;    // revolutions; the ring rests at its fractional part
    float duration = 0;  // seconds, finite and at least 0
  };

  Spinner() = default;
  explicit Spinner(const Settings& settings) { Inject(settings); }

  void Inject(const Settings& settings);

  float CurrentRotationSpeed() const { return _currentRotationSpeed; }
  void SetCurrentRotationSpeed(float speed) { _currentRotationSpeed = speed; }
  void SetRotationSpeed(float speed) { _currentRotationSpeed = speed; }
  bool IsSpinning() const { return _spinningRingIndex >= 0 && _spinningRingIndex < RingCount(); }
  int RingCount() const { return static_cast<int>(_ringValues.size()); }
  int SpinningRingIndex() const { return _spinningRingIndex; }

  void UpdateSpinnerRegions(const SpinnerProbabilitySet& attack, const SpinnerProbabilitySet& defense,
                            const SpinnerProbabilitySet& special);
  void InvokeSpinnerRegionUpdate();
  void ResetSpinner();
  void StartSpinner();
  void StopNextRing();
  // Turns the hand-turned ring by one frame; frameTime is the engine clock's frame delta.
  void LateTick(float frameTime);

  float GetRingValue(int index) const { return _ringValues.at(static_cast<size_t>(index)); }
  void SetRingValue(int index, float value);
  const SpinnerProbabilitySet& GetRingRegions(int index) const { return _ringRegions.at(static_cast<size_t>(index)); }

  SpinnerRegion GetResultForRing(int ringIndex) const;
  SpinnerResult GetResult() const;

  // The automatic turn of ring ringIndex ending at r in [0, 1). A speed of 0, below 0 or not
  // finite turns the ring at once rather than never finishing.
  AutoTurn GetAutoTurn(int ringIndex, float r) const;

  // Listeners stay until their subscription is reset or destroyed (that is how they are removed).
  [[nodiscard]] Engine::Subscription AddRingRotatedListener(int ringIndex, Engine::Event<float>::Handler listener);
  [[nodiscard]] Engine::Subscription AddRingRegionsUpdatedListener(
      int ringIndex, Engine::Event<SpinnerProbabilitySet>::Handler listener);

  Engine::Event<> SpinStarted;
  Engine::Event<> SpinCompleted;

 private:
  // Keeps a ring value in [0, 1) whatever speeds or values the settings hold.
  static float Wrap(float value);

  const Settings* _settings = nullptr;
  std::vector<float> _ringValues;
  std::vector<std::unique_ptr<Engine::Event<float>>> _ringUpdateEvents;
  std::vector<std::unique_ptr<Engine::Event<SpinnerProbabilitySet>>> _ringRegionUpdateEvents;
  std::vector<SpinnerProbabilitySet> _ringRegions;
  int _spinningRingIndex = -1;
  float _currentRotationSpeed = 0;
};

}  // namespace Vardune::Spinners
