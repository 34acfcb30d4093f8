#include "app/idlecats/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "ui/GameScreen.h"

ParseResult ParseOptions(int argc, char** argv) {
  AppOptions o;
  CLI::App cli{"Idle Cats: a hero and a deck of cats fight waves of monsters by themselves."};
  cli.add_option("--seconds", o.seconds, "Game seconds to run headless")->check(CLI::PositiveNumber);
  cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
  cli.add_option("--data-dir", o.dataDir, "Folder of the save and the content cache");
  cli.add_flag("--window", o.window, "Open a window and play at real speed");
  cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
  cli.add_option("--lang", o.lang, "Language of the texts")->check(CLI::IsMember({"ko", "en"}));
  cli.add_option("--server", o.server, "Address of a running idlecats-server (default: start one in-process)");
  cli.add_option("--content", o.content, "Content folder the in-process server hosts (default: the built content)");
  cli.add_flag("--demo", o.demo, "Run the engine's demo scene instead of the game");
  // ---- the menu the driver opens
  cli.add_option("--open-menu", o.openMenu, "Tap this menu button once the game runs (e.g. Popup_Setting)")
      ->check([](const std::string& name) {
        for (const GameScreen::MenuEntry& e : GameScreen::MenuEntries())
          if (e.objectName == name || e.menuName == name || e.objectName == "Btn_" + name) return std::string();
        return "no menu button " + name;
      });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "idlecats: %s\n", e.what());
    return {std::nullopt, 2};
  }
  return {o, 0};
}
