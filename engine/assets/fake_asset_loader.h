#pragma once
// A loader for tests: serves the assets it was given, completing each load at once, on the
// next ProcessCompletions, or failing, as the test sets per reference; records every load
// and release.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_loader.h"

namespace Engine {

class FakeAssetLoader final : public AssetLoaderBase {
 public:
  enum class Mode { AT_ONCE = 0, LATER = 1, FAIL = 2, FAIL_LATER = 3 };

  // Serves asset under the reference's run-time key.
  void Add(const AssetReference& reference, std::unique_ptr<DataAsset> asset);
  void SetMode(const AssetReference& reference, Mode mode);
  void SetDefaultMode(Mode mode) { _defaultMode = mode; }

  void ProcessCompletions() override;
  size_t PendingCount() const { return _pending.size(); }
  // Run-time keys in the order loads were started and released.
  const std::vector<std::string>& Loads() const { return _loads; }
  const std::vector<std::string>& Releases() const { return _releases; }

 protected:
  void StartLoad(std::shared_ptr<LoadOperation> op) override;
  void OnReleased(LoadOperation& op) override;

 private:
  Mode ModeOf(const std::string& key) const;
  void Finish(LoadOperation& op, bool fail);

  std::unordered_map<std::string, std::unique_ptr<DataAsset>> _assets;
  std::unordered_map<std::string, Mode> _modes;
  Mode _defaultMode = Mode::AT_ONCE;
  std::vector<std::shared_ptr<LoadOperation>> _pending;
  std::vector<std::string> _loads;
  std::vector<std::string> _releases;
};

}  // namespace Engine
