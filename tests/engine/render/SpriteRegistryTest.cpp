/*
 * Checks what stands in for missing art, a fallback colour and a short label derived from the name
 * alone, and the lookup that maps a sprite name to an image path.
 */
#include "engine/render/SpriteRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;

TEST(SpriteRegistry, FallbackColourIsStableDistinctAndReadable) {
  // Pinned: a change here would recolour every art-less screen between versions.
  EXPECT_EQ(StableHash("Icon_Gold"), StableHash("Icon_Gold"));
  // Fixed values catch a changed hash that would still agree with itself within one run.
  EXPECT_EQ(StableHash(""), 2166136261u);
  EXPECT_EQ(StableHash("a"), 0xE40C292Cu);
  Color gold = SpriteRegistry::FallbackColor("Icon_Gold");
  // A name built at run time shows that the text decides the colour, not the string's address.
  EXPECT_EQ(gold, SpriteRegistry::FallbackColor(std::string("Icon_") + "Gold"));
  EXPECT_NE(gold, SpriteRegistry::FallbackColor("Icon_Gem"));
  for (const char* name : {"Icon_Gold", "Icon_Gem", "Monster_01", "Cat_Black", "", "한글"}) {
    Color c = SpriteRegistry::FallbackColor(name);
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    EXPECT_GE(hi, 0.69f) << name;             // never muddy
    EXPECT_GT(hi - lo, 0.25f) << name;        // never grey
    EXPECT_EQ(c.a, 1.0f) << name;
  }
}

TEST(SpriteRegistry, ShortLabelCutsWholeCharacters) {
  EXPECT_EQ(SpriteRegistry::ShortLabel("Coin"), "Coin");
  EXPECT_EQ(SpriteRegistry::ShortLabel("Monster_Slime_King", 8), "Monster_\xE2\x80\xA6");
  // The limit counts characters, not bytes: a Hangul syllable takes three bytes in UTF-8.
  EXPECT_EQ(SpriteRegistry::ShortLabel("고양이기사단장", 3), "고양이\xE2\x80\xA6");
}

TEST(SpriteRegistry, FindsArtInFoldersAndNeverOutsideThem) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("sprites_" + std::to_string(::getpid()));
  fs::create_directories(dir / "art");
  std::ofstream(dir / "art" / "cat.png") << "x";
  std::ofstream(dir / "secret.png") << "x";
  SpriteRegistry r;
  r.AddArtFolder((dir / "art").string());
  EXPECT_EQ(r.ArtPath("cat"), (dir / "art" / "cat.png").string());
  EXPECT_FALSE(r.HasArt("dog"));
  // secret.png does exist one level up, so the lookup fails because of the name and not a missing
  // file.
  EXPECT_FALSE(r.HasArt("../secret"));
  EXPECT_FALSE(r.HasArt(""));
  r.Register("dog", "/x/dog.png");
  EXPECT_EQ(r.ArtPath("dog"), "/x/dog.png");
  r.Unregister("dog");
  EXPECT_FALSE(r.HasArt("dog"));
  fs::remove_all(dir);
}
