#include "engine/audio/ogg_stream.h"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine::Audio {

int DeviceFormat::BytesPerFrame() const { return int(SDL_AUDIO_BITSIZE(format) / 8) * std::max(channels, 1); }

// The decoder reads the file from memory: the mixing thread never waits on a disk.
struct OggStream::File {
  const std::string* bytes = nullptr;
  size_t at = 0;
  OggVorbis_File vf{};
  bool opened = false;

  static size_t ReadBytes(void* out, size_t size, size_t count, void* self) {
    auto* f = static_cast<File*>(self);
    if (size == 0 || f->at >= f->bytes->size()) return 0;
    size_t n = std::min(count, (f->bytes->size() - f->at) / size);
    std::memcpy(out, f->bytes->data() + f->at, n * size);
    f->at += n * size;
    return n;
  }
  static int SeekBytes(void* self, ogg_int64_t offset, int whence) {
    auto* f = static_cast<File*>(self);
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(f->at) : int64_t(f->bytes->size());
    int64_t to = base + offset;
    if (to < 0 || to > int64_t(f->bytes->size())) return -1;
    f->at = size_t(to);
    return 0;
  }
  static long TellBytes(void* self) { return long(static_cast<File*>(self)->at); }
};

OggStream::OggStream(std::shared_ptr<const std::string> file, DeviceFormat device)
    : _bytes(std::move(file)), _file(std::make_unique<File>()), _device(device) {
  if (!_bytes) return;
  _file->bytes = _bytes.get();
  ov_callbacks io{&File::ReadBytes, &File::SeekBytes, nullptr, &File::TellBytes};
  if (ov_open_callbacks(_file.get(), &_file->vf, nullptr, 0, io) != 0) return;
  _file->opened = true;
  const vorbis_info* info = ov_info(&_file->vf, -1);
  if (!info || info->channels <= 0 || info->channels > 8 || info->rate <= 0) return;
  _channels = info->channels;
  _rate = info->rate;
  ogg_int64_t samples = ov_pcm_total(&_file->vf, -1);
  _length = samples > 0 ? double(samples) / double(_rate) : 0.0;
  _convert = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(_channels), int(_rate), _device.format, Uint8(_device.channels),
                                _device.frequency);
  _open = _convert != nullptr && _length > 0;
}

OggStream::~OggStream() {
  if (_convert) SDL_FreeAudioStream(_convert);
  if (_file->opened) ov_clear(&_file->vf);
}

bool OggStream::Seek(double seconds) {
  if (!_open) return false;
  SDL_AudioStreamClear(_convert);
  _ended = false;
  ogg_int64_t sample = std::isfinite(seconds) && seconds > 0 ? ogg_int64_t(seconds * double(_rate)) : 0;
  return ov_pcm_seek(&_file->vf, sample) == 0;
}

// One more piece of the file into the converter; false when nothing more will come.
bool OggStream::Decode(bool loop) {
  char pcm[4096];
  // A file whose every packet fails to decode must not spin the mixing thread.
  for (int attempts = 0; attempts < 8; ++attempts) {
    int bitstream = 0;
    long got = ov_read(&_file->vf, pcm, sizeof pcm, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &bitstream);
    if (got > 0) {
      const vorbis_info* info = ov_info(&_file->vf, bitstream);
      // A chained file whose later part has another layout is not converted as if it had the first.
      if (!info || info->channels != _channels || info->rate != _rate) break;
      return SDL_AudioStreamPut(_convert, pcm, int(got)) == 0;
    }
    if (got == OV_HOLE) continue;  // a damaged page: decoding goes on after it
    if (got == 0 && loop && ov_pcm_seek(&_file->vf, 0) == 0) {
      ++_loops;
      continue;
    }
    break;
  }
  _ended = true;
  SDL_AudioStreamFlush(_convert);
  return false;
}

int OggStream::Read(uint8_t* out, int length, bool loop) {
  if (length <= 0) return 0;
  int filled = 0;
  if (_open) {
    while (filled < length) {
      int available = SDL_AudioStreamAvailable(_convert);
      if (available > 0) {
        int got = SDL_AudioStreamGet(_convert, out + filled, length - filled);
        if (got <= 0) break;
        filled += got;
        continue;
      }
      if (_ended || !Decode(loop)) {
        if (SDL_AudioStreamAvailable(_convert) > 0) continue;  // what the flush let out
        break;
      }
    }
  }
  // Every format the mixer opens is signed, so silence is zero.
  if (filled < length) std::memset(out + filled, 0, size_t(length - filled));
  return filled;
}

}  // namespace Engine::Audio
