#pragma once
// Plays a video file into a render texture on the engine clock.
//
//   player.SetPath(folder + "/page1.mp4"); player.SetLooping(true); player.Prepare();
//   Prepared (next frame): player.Texture() is a texture of the video's pixel size; Play().
//   Error: the file is missing or unreadable; nothing plays.
// Stop releases the texture the player made; a later Play prepares again. Frames go to the
// target texture when one is set (scaled to its size), else to the player's own.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/video/render_texture.h"
#include "engine/video/video_decoder.h"

namespace Engine::Video {

class VideoPlayer : public Component {
 public:
  void SetPath(std::string path) { _path = std::move(path); }
  const std::string& Path() const { return _path; }
  void SetLooping(bool looping) { _looping = looping; }
  bool IsLooping() const { return _looping; }

  // Opens the file and decodes its first frame; Prepared or Error is raised on the next advance.
  void Prepare();
  void Prepare(std::string path) {
    SetPath(std::move(path));
    Prepare();
  }
  bool IsPrepared() const { return _prepared; }
  // Prepares first when needed; an error raises Error instead of playing.
  void Play();
  bool IsPlaying() const { return _playing; }
  // Stops, closes the file and releases the texture made at prepare.
  void Stop();

  int Width() const { return _decoder.Width(); }
  int Height() const { return _decoder.Height(); }
  // Seconds into the video.
  double Time() const { return _time; }

  // Where frames go; null goes back to the player's own texture of the video's size.
  void SetTargetTexture(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
  // The texture the current frame is in: the target, else the player's own; null when unprepared.
  const RenderTexture* Texture() const;

  Event<VideoPlayer&> Prepared;
  Event<VideoPlayer&, const std::string&> Error;

  // Moves the play-head by the frame's duration and delivers pending events; LateUpdate calls it
  // with the engine clock's frame duration.
  void Advance(double deltaSeconds);

 protected:
  void LateUpdate() override;
  void OnDestroy() override { Stop(); }

 private:
  bool Open();
  RenderTexture* Output();
  // Decodes up to the play-head; false at the end of the video.
  bool CatchUp();

  std::string _path;
  bool _looping = false;
  bool _prepared = false;
  bool _playing = false;
  bool _preparedPending = false;
  std::optional<std::string> _errorPending;
  double _time = 0;
  double _shownTime = 0;  // presentation time of the frame in the texture
  VideoDecoder _decoder;
  std::unique_ptr<RenderTexture> _own;
  std::shared_ptr<RenderTexture> _target;
};

}  // namespace Engine::Video
