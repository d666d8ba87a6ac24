/*
 * Finds a sound file's playing time with a few small reads and seeks. ReadClipLength opens the
 * stream at its end to get the size, picks a parser by the first four bytes, then hands over the
 * rewound stream and that size. The WAV parser walks chunks from the front, while the Ogg parser
 * combines the first page's rate with the last page's position. Input that does not parse gives
 * nullopt.
 */
#include "engine/audio/clip_length.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace Engine::Audio {
namespace {

// The top byte is widened first because shifting it as a signed int could reach the sign bit.
// Bytes 44 AC 00 00 (hex) give 44100.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t Le64(const unsigned char* p) { return uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32); }

std::optional<double> WavLength(std::ifstream& in, uint64_t fileSize) {
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12)) return std::nullopt;
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return std::nullopt;
  uint32_t byteRate = 0;
  uint64_t pos = 12;
  // Chunks are walked by seeking; a size read from the file is never allocated.
  for (int guard = 0; guard < 1024 && pos + 8 <= fileSize; ++guard) {
    unsigned char chunk[8];
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
    uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      byteRate = Le32(fmt + 8);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Without a byte rate from an earlier fmt chunk there is nothing to divide by.
      if (byteRate == 0) return std::nullopt;
      // The stated size may exceed what the file holds: 352800 claimed with 176400 present, at
      // 176400 bytes a second, is 1 second, not 2.
      uint64_t available = fileSize - (pos + 8);
      return double(std::min<uint64_t>(size, available)) / byteRate;
    }
    // Chunks are padded to even length, so a size of 5 moves on 14 bytes. The 64-bit sum cannot
    // wrap on a huge size.
    pos += 8 + uint64_t(size) + (size & 1);
  }
  return std::nullopt;
}

std::optional<double> OggVorbisLength(std::ifstream& in, uint64_t fileSize) {
  // First page: the identification header carries the sample rate.
  std::array<unsigned char, 256 + 27 + 30> first{};
  in.seekg(0);
  in.read(reinterpret_cast<char*>(first.data()), first.size());
  // A file shorter than the buffer fails the read, yet the bytes it gave are still usable.
  size_t got = static_cast<size_t>(in.gcount());
  if (got < 28 || std::memcmp(first.data(), "OggS", 4) != 0) return std::nullopt;
  size_t segments = first[26];
  // The packet follows 27 fixed bytes and one byte per segment: with one segment it starts at 28
  // and its rate at 40.
  size_t packet = 27 + segments;
  if (packet + 16 > got || first[packet] != 1 || std::memcmp(&first[packet + 1], "vorbis", 6) != 0) return std::nullopt;
  uint32_t rate = Le32(&first[packet + 12]);
  if (rate == 0) return std::nullopt;

  // Last page: its granule position is the number of samples.
  in.clear();
  uint64_t tail = std::min<uint64_t>(fileSize, 65536);
  std::vector<unsigned char> buf(tail);
  in.seekg(static_cast<std::streamoff>(fileSize - tail));
  if (!in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(tail))) return std::nullopt;
  // Searches backwards so the last page is met first. With a tail of 100 the first i is 86, whose
  // granule ends exactly at byte 99.
  for (size_t i = tail >= 14 ? tail - 13 : 0; i-- > 0;) {
    if (std::memcmp(&buf[i], "OggS", 4) != 0) continue;
    uint64_t granule = Le64(&buf[i + 6]);
    if (granule == ~uint64_t(0)) continue;  // page without a finished packet
    return double(granule) / rate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> ReadClipLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  auto end = in.tellg();
  // Covers both an empty file and a failed tellg, which returns -1.
  if (end <= 0) return std::nullopt;
  uint64_t size = static_cast<uint64_t>(end);
  in.seekg(0);
  unsigned char magic[4];
  if (!in.read(reinterpret_cast<char*>(magic), 4)) return std::nullopt;
  in.seekg(0);
  if (std::memcmp(magic, "RIFF", 4) == 0) return WavLength(in, size);
  if (std::memcmp(magic, "OggS", 4) == 0) return OggVorbisLength(in, size);
  return std::nullopt;
}

}  // namespace Engine::Audio
