#include "engine/base/DataDir.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Home() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "";
}

// Writes and removes a probe file: permission bits alone do not tell (root, read-only mounts, ACLs).
std::string CheckWritable(const std::filesystem::path& dir) {
  std::string probe = (dir / ".write-test-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}
}  // namespace

DataDir DataDir::Resolve(std::string_view explicitDir) {
  DataDir dir;
  if (!explicitDir.empty()) {
    dir.path = std::filesystem::path(explicitDir);
  } else if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    // A relative XDG_DATA_HOME is to be ignored, as if unset.
    dir.path = std::filesystem::path(xdg) / "idlecats";
  } else if (std::string home = Home(); !home.empty()) {
    dir.path = std::filesystem::path(home) / ".local" / "share" / "idlecats";
  } else {
    dir.error = "no data folder: HOME is not set and no --data-dir was given";
    return dir;
  }

  std::error_code ec;
  std::filesystem::create_directories(dir.path, ec);
  if (ec) {
    dir.error = "data folder " + dir.path.string() + " cannot be created: " + ec.message();
    return dir;
  }
  if (!std::filesystem::is_directory(dir.path, ec)) {
    dir.error = "data folder " + dir.path.string() + " is not a folder";
    return dir;
  }
  if (std::string why = CheckWritable(dir.path); !why.empty())
    dir.error = "data folder " + dir.path.string() + " is not writable: " + why;
  return dir;
}

}  // namespace engine
