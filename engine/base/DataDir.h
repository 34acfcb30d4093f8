#pragma once
// The player's data folder: the one given (--data-dir), else $XDG_DATA_HOME/idlecats, else
// ~/.local/share/idlecats. Created when missing; a folder that cannot be made or written is reported,
// never fatal.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct DataDir {
  std::filesystem::path path;  // the folder, also when it is unusable (for the message)
  std::string error;           // empty when the folder exists and takes files

  bool ok() const { return error.empty(); }

  // Resolves, creates and checks the folder; explicitDir wins when not empty.
  static DataDir Resolve(std::string_view explicitDir = {});
};

}  // namespace engine
