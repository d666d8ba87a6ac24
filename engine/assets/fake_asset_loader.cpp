/*
 * Serves loads from a map of assets held under the reference's run-time key; modes are kept under
 * the same key. StartLoad either finishes an operation on the spot or parks it in _pending until
 * ProcessCompletions, and both ways end in Finish.
 */
#include "engine/assets/fake_asset_loader.h"

namespace Engine {

void FakeAssetLoader::Add(const AssetReference& reference, std::unique_ptr<DataAsset> asset) {
  _assets[reference.RuntimeKey()] = std::move(asset);
}

void FakeAssetLoader::SetMode(const AssetReference& reference, Mode mode) { _modes[reference.RuntimeKey()] = mode; }

FakeAssetLoader::Mode FakeAssetLoader::ModeOf(const std::string& key) const {
  auto it = _modes.find(key);
  return it == _modes.end() ? _defaultMode : it->second;
}

void FakeAssetLoader::StartLoad(std::shared_ptr<LoadOperation> op) {
  Track(op);
  std::string key = op->reference.RuntimeKey();
  _loads.push_back(key);
  Mode mode = ModeOf(key);
  if (mode == Mode::AT_ONCE || mode == Mode::FAIL) {
    Finish(*op, mode == Mode::FAIL);
  } else {
    _pending.push_back(std::move(op));
  }
}

void FakeAssetLoader::ProcessCompletions() {
  std::vector<std::shared_ptr<LoadOperation>> ready;
  // Swapping first means a load started while these finish lands in the emptied _pending and waits
  // for the next call.
  ready.swap(_pending);
  for (auto& op : ready) {
    // The mode is read again here, so switching a waiting load from LATER to FAIL_LATER makes it
    // fail.
    if (!op->released) Finish(*op, ModeOf(op->reference.RuntimeKey()) == Mode::FAIL_LATER);
  }
}

void FakeAssetLoader::Finish(LoadOperation& op, bool fail) {
  if (fail) {
    Complete(op, nullptr, "load of " + op.reference.RuntimeKey() + " failed");
    return;
  }
  auto it = _assets.find(op.reference.RuntimeKey());
  Complete(op, it == _assets.end() ? nullptr : it->second.get());
}

void FakeAssetLoader::OnReleased(LoadOperation& op) { _releases.push_back(op.reference.RuntimeKey()); }

}  // namespace Engine
