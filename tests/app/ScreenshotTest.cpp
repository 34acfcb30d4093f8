// idlecats --screenshot: an off-screen 1920x1080 frame of the game (the loading screen at 3 s), and a clear refusal of a path
// that cannot be written.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "app/RunIdlecats.h"

namespace fs = std::filesystem;

namespace {
// Both tests run the program with DISPLAY taken out of its environment and judge it by its exit
// code, its output and the picture file. Their paths carry the process id, so test processes side
// by side do not share them.
ProcessResult RunShot(const std::string& args) { return RunIdlecats(args, "env -u DISPLAY "); }

fs::path Temp(const std::string& name) { return fs::temp_directory_path() / (name + "-" + std::to_string(getpid())); }
}  // namespace

TEST(Screenshot, WritesAFullSizeFrameWithoutADisplay) {
  fs::path dir = Temp("idlecats-shot-data"), png = Temp("idlecats-shot") += ".png";
  ProcessResult r = RunShot("--seconds 3 --seed 5 --screenshot " + png.string() + " --data-dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // One known 32-bit format lets the loop read a pixel as one integer, whatever the PNG held.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1920);
  EXPECT_EQ(s->h, 1080);
  std::set<uint32_t> colours;
  // Every seventh pixel of every seventh row gives 275 x 155 samples. The pitch is in bytes, hence
  // the division by 4, and the mask drops alpha.
  for (int y = 0; y < s->h; y += 7)
    for (int x = 0; x < s->w; x += 7)
      colours.insert(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu);
  SDL_FreeSurface(s);
  EXPECT_GE(colours.size(), 8u) << "the frame shows the scene, not one flat colour";
  fs::remove(png);
  fs::remove_all(dir);
}

TEST(Screenshot, UnwritablePathIsOneLineAndExitCodeTwo) {
  // An ordinary file stands where the folder should be, so nothing can be created below it, even
  // by root.
  fs::path file = Temp("idlecats-shot-notadir");
  { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
  fs::path dir = Temp("idlecats-shot-data2");
  ProcessResult r = RunShot("--seconds 1 --screenshot " + (file / "out.png").string() + " --data-dir " + dir.string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  EXPECT_NE(r.output.find("screenshot"), std::string::npos) << r.output;
  fs::remove(file);
  fs::remove_all(dir);
}
