/*
 * Keeps the books for asset loaders: which operations are still open, how many handles refer to an
 * asset, and how a load finishes. A derived loader calls Track when a load starts and Complete
 * once the outcome is known. Release may come before or after completion, so status and released
 * are kept apart.
 */
#include "engine/assets/asset_loader.h"

#include <algorithm>

namespace Engine {

AssetLoaderBase::~AssetLoaderBase() {
  // Handles may outlive the loader; they must not call back into it.
  for (auto& weak : _open) {
    if (auto op = weak.lock()) {
      op->loader = nullptr;
      op->ClearCallbacks();
    }
  }
}

void AssetLoaderBase::Track(const std::shared_ptr<LoadOperation>& op) {
  if (_open.size() >= _sweepAt) {
    // Released operations never call back into the loader, so they can go too.
    _open.erase(std::remove_if(_open.begin(), _open.end(),
                               [](const auto& w) {
                                 auto live = w.lock();
                                 return !live || live->released;
                               }),
                _open.end());
    // The threshold has a floor of 64: 10 survivors give 64, 40 survivors give 80.
    _sweepAt = std::max<size_t>(64, 2 * _open.size());
  }
  _open.push_back(op);
}

int AssetLoaderBase::OpenHandleCount() const {
  int count = 0;
  for (const auto& weak : _open) {
    auto op = weak.lock();
    if (op && !op->released) ++count;
  }
  return count;
}

int AssetLoaderBase::ReferenceCount(const AssetReference& reference) const {
  std::string key = reference.RuntimeKey();
  int count = 0;
  for (const auto& weak : _open) {
    auto op = weak.lock();
    if (op && !op->released && op->reference.RuntimeKey() == key) ++count;
  }
  return count;
}

void AssetLoaderBase::Release(LoadOperation& op) {
  if (op.released) return;
  // Set before OnReleased, so a release made from that hook returns at the check above.
  op.released = true;
  op.ClearCallbacks();
  OnReleased(op);
}

// The caller must keep op alive throughout, since a callback may drop the last handle to it.
void AssetLoaderBase::Complete(LoadOperation& op, DataAsset* asset, std::string error) {
  if (op.status != AsyncOperationStatus::NONE) return;
  if (asset && op.accepts && !op.accepts(*asset)) {
    asset = nullptr;
    if (error.empty()) error = "asset " + op.reference.RuntimeKey() + " is not of the requested type";
  }
  if (!asset && error.empty()) error = "no asset " + op.reference.RuntimeKey();
  op.result = asset;
  op.status = asset ? AsyncOperationStatus::SUCCEEDED : AsyncOperationStatus::FAILED;
  op.error = asset ? std::string() : std::move(error);
  if (op.releaseWhenDone) {
    if (op.loader) {
      op.loader->Release(op);
    } else {
      op.released = true;
    }
    return;
  }
  // Moved out first: a callback may release the operation, which clears its callbacks.
  LoadOperation::Callback first = std::move(op.callback);
  std::vector<LoadOperation::Callback> more;
  more.swap(op.moreCallbacks);
  op.callback = nullptr;
  // The status is already set, so a Completed call made inside a callback runs at once, ahead of
  // those still waiting in more.
  if (first && !op.released) first(op);
  for (auto& callback : more) {
    if (op.released) break;
    callback(op);
  }
}

}  // namespace Engine
