/*
 * Keeps a journal page's authored content apart from whether the player has it unlocked. Describe
 * passes the authored fields to a visitor, and OnEnable seeds the run-time flag from them.
 */
#pragma once
// Journal categories and the pages of the journal.
#include <string>

#include "world/content/world_object.h"

namespace Vardune::Journal {

class JournalCategory : public Engine::DataAssetOf<JournalCategory> {
 public:
  using AssetReference = TypedReference<JournalCategory>;
  std::string displayName;
  void Describe(Engine::Data::FieldVisitor& v) override { v.Field("displayName", displayName); }
};

class JournalEntry : public Engine::DataAssetOf<JournalEntry>, public ReferenceableRecord, public IEnableable {
 public:
  using AssetReference = TypedReference<JournalEntry>;

  JournalCategory::AssetReference category;

 private:
  bool _unlockedAtStart = true;

 public:
  std::string title;
  std::string body;
  TutorialReference linkedTutorial;
  AtlasedSpriteReference entryImage;

  // Run-time; the save replaces it after enabling.
  bool IsUnlocked() const { return _isUnlocked; }
  void SetIsUnlocked(bool unlocked) { _isUnlocked = unlocked; }

  // Starts the flag afresh from the authored default, so a saved value has to be applied after
  // this call or it is lost.
  void OnEnable() override { _isUnlocked = _unlockedAtStart; }

  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("category", category);
    v.Field("_unlockedAtStart", _unlockedAtStart);
    v.Field("title", title);
    v.Field("body", body);
    v.Field("linkedTutorial", linkedTutorial);
    v.Field("entryImage", entryImage);
  }

 private:
  // Not visited by Describe, so it does not travel with the authored fields.
  bool _isUnlocked = false;
};

}  // namespace Vardune::Journal
