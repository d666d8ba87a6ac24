#pragma once
// Tutorials: editor-authored sequences of pages, each a picture or a looping video. Every page
// is an asset of its own, named from its tutorial in display order.
#include <string>
#include <vector>

#include "engine/data/data_asset.h"
#include "engine/data/type_registry.h"
#include "world/content/world_object.h"

namespace Vardune::Tutorials {

class Page : public Engine::DataAsset {
 public:
  using AssetReference = TypedReference<Page>;
};

class ImagePage : public Engine::DataAssetOf<ImagePage, Page> {
 public:
  SpriteReference imageReference;
  void Describe(Engine::Data::FieldVisitor& v) override { v.Field("imageReference", imageReference); }
};

class VideoPage : public Engine::DataAssetOf<VideoPage, Page> {
 public:
  // Relative to the read-only application folder.
  std::string videoPath;
  void Describe(Engine::Data::FieldVisitor& v) override { v.Field("videoPath", videoPath); }
};

class Tutorial : public Engine::DataAssetOf<Tutorial> {
 public:
  using AssetReference = TutorialReference;
  std::vector<Page::AssetReference> pages;
  void Describe(Engine::Data::FieldVisitor& v) override { v.Field("pages", pages); }
};

// The tutorial, page and node kinds content files name.
void RegisterTutorialTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune::Tutorials
