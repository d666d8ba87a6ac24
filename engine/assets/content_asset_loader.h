#pragma once
// Loads assets from the content database. Loads complete on the next ProcessCompletions, as a
// real asynchronous load would, so callers never depend on completing at once.
#include <memory>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/assets/content_database.h"

namespace Engine {

class ContentAssetLoader final : public AssetLoaderBase {
 public:
  explicit ContentAssetLoader(const ContentDatabase& database) : _database(database) {}
  void ProcessCompletions() override;

 protected:
  void StartLoad(std::shared_ptr<LoadOperation> op) override;

 private:
  const ContentDatabase& _database;
  std::vector<std::shared_ptr<LoadOperation>> _pending;
  // Empty between frames; kept for their storage.
  std::vector<std::shared_ptr<LoadOperation>> _ready;
  std::vector<DataAsset*> _found;
};

}  // namespace Engine
