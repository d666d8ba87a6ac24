#include "engine/assets/content_asset_loader.h"

#include "engine/core/log.h"

namespace Engine {

void ContentAssetLoader::StartLoad(std::shared_ptr<LoadOperation> op) {
  Track(op);
  _pending.push_back(std::move(op));
}

void ContentAssetLoader::ProcessCompletions() {
  // Loads started by these callbacks complete next frame. The lists are locals, so a callback
  // may even process completions itself; their storage is kept for the next frame.
  std::vector<std::shared_ptr<LoadOperation>> ready = std::move(_ready);
  std::vector<DataAsset*> found = std::move(_found);
  ready.swap(_pending);
  // Every asset is looked up before any load completes: the lookups then wait for memory side by
  // side instead of one after another behind the callbacks. An invalid key finds nothing.
  for (const auto& op : ready) found.push_back(op->released ? nullptr : _database.Find(op->reference));
  for (size_t i = 0; i < ready.size(); ++i) {
    LoadOperation& op = *ready[i];
    if (op.released) continue;
    Complete(op, found[i]);
    if (op.status == AsyncOperationStatus::FAILED) Log::Warning("Asset load failed: " + op.error);
  }
  ready.clear();
  found.clear();
  _ready = std::move(ready);
  _found = std::move(found);
}

}  // namespace Engine
