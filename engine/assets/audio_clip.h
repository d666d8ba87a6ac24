#pragma once
#include <string>

#include "engine/data/data_asset.h"

namespace Engine {

// A sound: {"guid": "...", "type": "AudioClip", "path": "door.ogg"}, path relative to the
// asset's folder.
struct AudioClip : DataAssetOf<AudioClip> {
  std::string path;
  void Describe(Data::FieldVisitor& v) override { v.Field("path", path); }
  const std::string& File() const { return _file; }
  void SetFile(std::string file) { _file = std::move(file); }

 private:
  std::string _file;
};

}  // namespace Engine
