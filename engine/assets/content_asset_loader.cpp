#include "engine/assets/content_asset_loader.h"

#include "engine/core/log.h"

namespace Engine {

void ContentAssetLoader::StartLoad(std::shared_ptr<LoadOperation> op) {
  Track(op);
  _pending.push_back(std::move(op));
}

void ContentAssetLoader::ProcessCompletions() {
  // Loads started by these callbacks complete next frame. The list is a local, so a callback may
  // even process completions itself; its storage is kept for the next frame.
  std::vector<std::shared_ptr<LoadOperation>> ready = std::move(_ready);
  ready.swap(_pending);
  for (auto& op : ready) {
    if (op->released) continue;
    DataAsset* asset = op->reference.RuntimeKeyIsValid() ? _database.Find(op->reference) : nullptr;
    Complete(*op, asset);
    if (op->status == AsyncOperationStatus::FAILED) Log::Warning("Asset load failed: " + op->error);
  }
  ready.clear();
  _ready = std::move(ready);
}

}  // namespace Engine
