/*
 * Recognises a sound file by its first 12 bytes and works out its length from the headers, without
 * decoding samples. FromFile hands the open stream to WavSeconds or OggSeconds; both seek to where
 * they need to be and return 0 for what they cannot use, which FromFile turns into null and a
 * reason.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {
// Reads little-endian bytes the same way on any host. The top byte is widened first because
// shifting 128 or more by 24 would overflow an int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t U64(const unsigned char* p) { return U32(p) | (uint64_t(U32(p + 4)) << 32); }

// Seconds of a RIFF/WAVE file: the data chunk's size over the format's byte rate; 0 when damaged.
float WavSeconds(std::ifstream& in) {
  uint32_t byteRate = 0;
  unsigned char chunk[8];
  // Skips "RIFF", the file size and "WAVE" to reach the first chunk header.
  in.seekg(12);
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    const uint32_t size = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
      byteRate = U32(fmt + 8);
      // 16 bytes of the chunk are already read, and chunks are padded to an even length: size 18
      // skips 2 more bytes, and size 17 also skips 2.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // At 176400 bytes a second, 352800 bytes of data give 2 seconds. A data chunk met before the
      // format gives 0.
      return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
}

// Seconds of an Ogg Vorbis file: the last page's sample position over the identification header's rate
// (the header packet sits alone on the first page); 0 when damaged.
float OggSeconds(std::ifstream& in) {
  unsigned char page[27];
  in.seekg(0);
  // Byte 26 counts the segments, and the table that follows has one byte for each.
  if (!in.read(reinterpret_cast<char*>(page), 27) || page[26] == 0) return 0;
  in.seekg(page[26], std::ios::cur);  // the segment table
  unsigned char ident[16];
  if (!in.read(reinterpret_cast<char*>(ident), 16) || ident[0] != 1 || std::memcmp(ident + 1, "vorbis", 6) != 0)
    return 0;
  // The rate follows the packet type (1 byte), "vorbis" (6), the version (4) and the channel count
  // (1), hence offset 12.
  const uint32_t rate = U32(ident + 12);
  if (rate == 0) return 0;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // An Ogg page is at most 65307 bytes, so this much of the end holds the start of a complete last
  // page.
  const std::streamoff tail = std::min<std::streamoff>(size, 65536);
  std::vector<unsigned char> end(static_cast<size_t>(tail));
  in.seekg(size - tail);
  if (!in.read(reinterpret_cast<char*>(end.data()), tail)) return 0;
  // Searching backwards meets the last page first. Starting 27 bytes before the end leaves room
  // for a whole page header, so the position read below stays inside the buffer.
  for (std::streamoff i = tail - 27; i >= 0; --i)
    if (std::memcmp(&end[static_cast<size_t>(i)], "OggS", 4) == 0) {
      const uint64_t samples = U64(&end[static_cast<size_t>(i) + 6]);
      // All ones marks a page on which no packet ends, so it carries no position.
      if (samples == 0 || samples == ~uint64_t{0}) return 0;
      return static_cast<float>(static_cast<double>(samples) / rate);
    }
  return 0;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return nullptr;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("the file cannot be opened");
  unsigned char magic[12];
  if (!in.read(reinterpret_cast<char*>(magic), 12)) return fail("the file is too short to be a sound");
  float seconds = 0;
  if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
    seconds = WavSeconds(in);
  else if (std::memcmp(magic, "OggS", 4) == 0)
    seconds = OggSeconds(in);
  else
    return fail("the file is neither WAV nor Ogg Vorbis");
  if (seconds <= 0) return fail("the file's sound headers are damaged");
  auto clip = std::make_shared<AudioClip>();
  clip->path_ = path;
  // "sfx/hit.01.ogg" gives "hit.01". Without a separator npos + 1 is 0 and the whole path is kept.
  std::string file = path.substr(path.find_last_of("/\\") + 1);
  clip->name_ = file.substr(0, file.find_last_of('.'));
  clip->length_ = seconds;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->length_ = seconds;
  return clip;
}

}  // namespace engine
