#pragma once
// An Ogg Vorbis file decoded a little at a time into the device's sample format, so a music
// track costs its compressed bytes and a small decoder instead of minutes of raw samples.
//
//   auto bytes = std::make_shared<const std::string>(fileContents);
//   OggStream s(bytes, {AUDIO_S16SYS, 2, 44100});
//   if (s.IsOpen()) s.Read(buffer, length, /*loop=*/true);
//
// A stream is used by one thread at a time: the device's mixing thread reads it while it plays,
// and the main thread touches it only while it does not.
#include <cstdint>
#include <memory>
#include <string>

struct _SDL_AudioStream;

namespace Engine::Audio {

struct DeviceFormat {
  uint16_t format = 0;  // SDL's audio format of the device
  int channels = 2;
  int frequency = 44100;
  int BytesPerFrame() const;
};

class OggStream {
 public:
  OggStream(std::shared_ptr<const std::string> file, DeviceFormat device);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // False when the bytes are not Ogg Vorbis the decoder reads.
  bool IsOpen() const { return _open; }
  // Length of the whole file in seconds (0 when not open).
  double Length() const { return _length; }
  // Moves the next sample read to this time from the start.
  bool Seek(double seconds);
  // Fills length bytes of device samples. A looping stream goes on from the start when the file
  // ends; one that does not loop fills the rest with silence. Returns the bytes that were sound.
  int Read(uint8_t* out, int length, bool loop);
  // Whether a stream that does not loop has given all of its file.
  bool Ended() const { return _ended; }
  // Times it went round to the start (tests).
  int Loops() const { return _loops; }

 private:
  struct File;
  bool Decode(bool loop);

  std::shared_ptr<const std::string> _bytes;
  std::unique_ptr<File> _file;
  DeviceFormat _device;
  _SDL_AudioStream* _convert = nullptr;
  int _channels = 0;
  long _rate = 0;
  double _length = 0;
  bool _open = false;
  bool _ended = false;
  int _loops = 0;
};

}  // namespace Engine::Audio
