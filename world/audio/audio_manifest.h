/*
 * Each clip role is held as a reference and paired with a text key, so a field visitor can walk
 * the manifest without knowing its members. Nothing here loads or plays a sound: a caller picks a
 * member and hands it to the audio manager, which takes such references for one-shots and for
 * track changes. The struct keeps no state besides the references.
 */
#pragma once
// The clips the code plays by role: taps and menus, story moments, battles.
#include "engine/data/describe.h"
#include "world/content/audio_clip_reference.h"

namespace Vardune::Audio {

// The members are independent of one another and carry no volume or loop setting, so the caller
// supplies the volume with each play request. The struct adds no check that a role has been filled
// in.
struct AudioManifest {
  AudioClipReference tap;
  AudioClipReference confirm;
  AudioClipReference cancel;
  AudioClipReference tabChanged;
  AudioClipReference slideIn;
  AudioClipReference slideOut;
  AudioClipReference invalidAction;
  AudioClipReference selectCheckbox;
  AudioClipReference questAccepted;
  AudioClipReference questCompleted;
  AudioClipReference cardAddedToInventory;
  AudioClipReference cardRemovedFromInventory;
  AudioClipReference equipmentAddedToInventory;
  AudioClipReference equipmentRemovedFromInventory;
  AudioClipReference keyItemAddedToInventory;
  AudioClipReference keyItemRemovedFromInventory;
  AudioClipReference allyJoinedParty;
  AudioClipReference allyLeftParty;
  AudioClipReference goldAdded;
  AudioClipReference goldRemoved;
  AudioClipReference mightIncreased;
  AudioClipReference arcaneIncreased;
  AudioClipReference ruseIncreased;
  AudioClipReference attributeTestPassed;
  AudioClipReference attributeTestFailed;
  AudioClipReference defaultBattleMusic;
  // From here to cardRevealClip the members end in "Clip", and their keys carry the same ending,
  // while the battle results further down do without it.
  AudioClipReference cardPlayedClip;
  AudioClipReference cardFailedClip;
  AudioClipReference physicalHitClip;
  AudioClipReference fireHitClip;
  AudioClipReference iceHitClip;
  AudioClipReference poisonHitClip;
  AudioClipReference earthHitClip;
  AudioClipReference missOrBlockClip;
  AudioClipReference dealCardClip;
  AudioClipReference spinnerStartClip;
  AudioClipReference spinnerStopClip;
  AudioClipReference cardRevealClip;
  AudioClipReference unlockSpecialMode;
  AudioClipReference enterSpecialMode;
  AudioClipReference battleVictory;
  AudioClipReference battleDefeat;
  AudioClipReference battleEscaped;

  // The member list and this list must be kept in step by hand. A member added above without a
  // Field line still compiles, but the visitor is never told about it. Each key is spelled exactly
  // like its member, and the calls follow declaration order, from tap to battleEscaped. A key is a
  // plain string, so renaming a member in an editor leaves the key as it was.
  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("tap", tap);
    v.Field("confirm", confirm);
    v.Field("cancel", cancel);
    v.Field("tabChanged", tabChanged);
    v.Field("slideIn", slideIn);
    v.Field("slideOut", slideOut);
    v.Field("invalidAction", invalidAction);
    v.Field("selectCheckbox", selectCheckbox);
    v.Field("questAccepted", questAccepted);
    v.Field("questCompleted", questCompleted);
    v.Field("cardAddedToInventory", cardAddedToInventory);
    v.Field("cardRemovedFromInventory", cardRemovedFromInventory);
    v.Field("equipmentAddedToInventory", equipmentAddedToInventory);
    v.Field("equipmentRemovedFromInventory", equipmentRemovedFromInventory);
    v.Field("keyItemAddedToInventory", keyItemAddedToInventory);
    v.Field("keyItemRemovedFromInventory", keyItemRemovedFromInventory);
    v.Field("allyJoinedParty", allyJoinedParty);
    v.Field("allyLeftParty", allyLeftParty);
    v.Field("goldAdded", goldAdded);
    v.Field("goldRemoved", goldRemoved);
    v.Field("mightIncreased", mightIncreased);
    v.Field("arcaneIncreased", arcaneIncreased);
    v.Field("ruseIncreased", ruseIncreased);
    v.Field("attributeTestPassed", attributeTestPassed);
    v.Field("attributeTestFailed", attributeTestFailed);
    v.Field("defaultBattleMusic", defaultBattleMusic);
    v.Field("cardPlayedClip", cardPlayedClip);
    v.Field("cardFailedClip", cardFailedClip);
    v.Field("physicalHitClip", physicalHitClip);
    v.Field("fireHitClip", fireHitClip);
    v.Field("iceHitClip", iceHitClip);
    v.Field("poisonHitClip", poisonHitClip);
    v.Field("earthHitClip", earthHitClip);
    v.Field("missOrBlockClip", missOrBlockClip);
    v.Field("dealCardClip", dealCardClip);
    v.Field("spinnerStartClip", spinnerStartClip);
    v.Field("spinnerStopClip", spinnerStopClip);
    v.Field("cardRevealClip", cardRevealClip);
    v.Field("unlockSpecialMode", unlockSpecialMode);
    v.Field("enterSpecialMode", enterSpecialMode);
    v.Field("battleVictory", battleVictory);
    v.Field("battleDefeat", battleDefeat);
    v.Field("battleEscaped", battleEscaped);
  }
};

}  // namespace Vardune::Audio
