#pragma once
// A sound: a WAV or Ogg Vorbis file (its length read from the headers) or a named silent clip of a given
// length. The asset system hands clips out by address; the device loads the samples when it first plays one.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  // Null when the file is missing, is neither WAV nor Ogg Vorbis, or its headers are damaged; `why` then
  // says which.
  static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string* why = nullptr);
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);

  const std::string& name() const { return name_; }   // the file name without folder and extension
  const std::string& path() const { return path_; }   // empty for a silent clip
  float length() const { return length_; }            // seconds

 private:
  std::string name_, path_;
  float length_ = 0;
};

}  // namespace engine
