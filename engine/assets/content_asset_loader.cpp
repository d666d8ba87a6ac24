#include "engine/assets/content_asset_loader.h"

#include "engine/core/log.h"

namespace Engine {

void ContentAssetLoader::StartLoad(std::shared_ptr<LoadOperation> op) {
  Track(op);
  _pending.push_back(std::move(op));
}

void ContentAssetLoader::ProcessCompletions() {
  // Loads started by these callbacks complete next frame.
  std::vector<std::shared_ptr<LoadOperation>> ready;
  ready.swap(_pending);
  for (auto& op : ready) {
    if (op->released) continue;
    DataAsset* asset = op->reference.RuntimeKeyIsValid() ? _database.Find(op->reference) : nullptr;
    Complete(*op, asset);
    if (op->status == AsyncOperationStatus::FAILED) Log::Warning("Asset load failed: " + op->error);
  }
}

}  // namespace Engine
