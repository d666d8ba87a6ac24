/*
 * Plays a video by moving a clock and decoding until the texture holds the frame that is due. Open
 * readies the decoder and shows the first frame for both Prepare and Play. Outcomes wait in
 * pending fields until Advance raises them as events, after which it moves the clock and CatchUp
 * decodes, loops or stops.
 */
#include "engine/video/video_player.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace Engine::Video {
namespace {
// A player that fell this many frames behind drops the backlog instead of decoding it all.
constexpr int MAX_FRAMES_PER_ADVANCE = 240;
}  // namespace

const RenderTexture* VideoPlayer::Texture() const {
  if (_target) return _target.get();
  return _own.get();
}

RenderTexture* VideoPlayer::Output() {
  if (_target) return _target.get();
  // Made on first need, after the decoder is open, because its size comes from the video.
  if (!_own) _own = std::make_unique<RenderTexture>(_decoder.Width(), _decoder.Height());
  return _own.get();
}

bool VideoPlayer::Open() {
  std::string why;
  if (_decoder.Open(_path, &why)) {
    double pts = 0;
    if (_decoder.ReadFrame(*Output(), &pts)) {
      _shownTime = pts;
      _time = 0;
      return true;
    }
    why = "no picture could be decoded";
  }
  _decoder.Close();
  _own.reset();
  std::string message = "Video could not be played: " + (_path.empty() ? std::string("(no path)") : _path) + ": " + why;
  Log::Warning(message);
  _errorPending = message;
  return false;
}

void VideoPlayer::Prepare() {
  Stop();
  if (Open()) _preparedPending = true;
}

void VideoPlayer::Play() {
  if (_playing) return;
  if (!_decoder.IsOpen()) {
    if (!Open()) return;
    // Marked prepared directly, so an open done by Play does not queue a Prepared event.
    _prepared = true;
  }
  _playing = true;
}

void VideoPlayer::Stop() {
  _playing = false;
  _prepared = false;
  _preparedPending = false;
  _errorPending.reset();
  _decoder.Close();
  _own.reset();
  _time = 0;
  _shownTime = 0;
}

void VideoPlayer::LateUpdate() {
  if (Runtime* runtime = GetRuntime()) Advance(runtime->GetClock().DeltaTime());
}

void VideoPlayer::Advance(double deltaSeconds) {
  bool wasPlaying = _playing;
  if (_errorPending) {
    // Taken out and cleared before the event is raised, so a handler that tries another file can
    // queue a new error without losing it.
    std::string message = std::move(*_errorPending);
    _errorPending.reset();
    Error.Raise(*this, message);
  }
  if (_preparedPending) {
    _preparedPending = false;
    _prepared = true;
    Prepared.Raise(*this);
  }
  // A video started by this frame's events starts its clock on the next frame.
  if (!wasPlaying || !_playing || !(deltaSeconds > 0)) return;
  _time += deltaSeconds;
  CatchUp();
}

bool VideoPlayer::CatchUp() {
  double frame = _decoder.FrameDuration();
  // With frames of 0.04, 1.00 shown and the clock at 1.09, this decodes 1.04 and 1.08, then stops
  // because 1.12 is not due.
  for (int decoded = 0; _time >= _shownTime + frame; ++decoded) {
    if (decoded >= MAX_FRAMES_PER_ADVANCE) {
      _time = _shownTime;
      return true;
    }
    double pts = 0;
    RenderTexture* out = Output();
    if (_decoder.ReadFrame(*out, &pts)) {
      _shownTime = pts;
      continue;
    }
    double length = _shownTime + frame;
    if (_looping && _decoder.Rewind() && _decoder.ReadFrame(*out, &pts)) {
      // Time past the end carries into the next round: a clock of 10.03 on a length of 10.00
      // restarts at 0.03.
      _time = _time > length ? _time - length : 0;
      _shownTime = pts;
      continue;
    }
    // The last frame stays in the texture.
    _playing = false;
    _time = length;
    return false;
  }
  return true;
}

}  // namespace Engine::Video
