#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    return nullptr;
  uint32_t byteRate = 0, dataBytes = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    uint32_t size = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) return nullptr;
      byteRate = U32(fmt + 8);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      dataBytes = size;
      break;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  if (byteRate == 0) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->path_ = path;
  std::string file = path.substr(path.find_last_of("/\\") + 1);
  clip->name_ = file.substr(0, file.find_last_of('.'));
  clip->length_ = static_cast<float>(dataBytes) / static_cast<float>(byteRate);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->length_ = seconds;
  return clip;
}

}  // namespace engine
