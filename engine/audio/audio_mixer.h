#pragma once
// The mixer: named groups, each with a volume in decibels that may be exposed under a
// parameter name ("MusicVolume"), as the mixer's settings declare.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace Engine::Audio {

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, GroupId id) : _name(std::move(name)), _id(id) {}
  const std::string& Name() const { return _name; }
  GroupId Id() const { return _id; }

 private:
  std::string _name;
  GroupId _id;
};

class AudioMixer {
 public:
  struct Settings {
    struct Group {
      std::string name;
      std::string exposedVolumeParameter;  // empty: not exposed
    };
    std::vector<Group> groups;
  };

  AudioMixer(IAudioBackend& backend, const Settings& settings);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Groups whose name equals the text, in declaration order.
  std::vector<const AudioMixerGroup*> FindMatchingGroups(std::string_view name) const;
  // False when no group exposes the parameter.
  bool SetFloat(std::string_view parameter, float decibels);
  std::optional<float> GetFloat(std::string_view parameter) const;

 private:
  struct Entry {
    std::unique_ptr<AudioMixerGroup> group;
    std::string parameter;
  };
  IAudioBackend& _backend;
  std::vector<Entry> _groups;
};

}  // namespace Engine::Audio
