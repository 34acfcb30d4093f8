#include "Curves.h"

const Curves& DefaultCurves() {
  static const Curves c = [] {
    Curves v;
    v.regions = {
        {"Meadow", "초록 들판", "Green Meadow", {"Mob_SproutSlime", "Mob_FieldMouse", "Mob_ThornBeetle"}, "Boss_GreatToad"},
        {"Woods", "속삭이는 숲", "Whispering Woods", {"Mob_Toadstool", "Mob_WoodWolf", "Mob_NightOwlet"}, "Boss_OldTreant"},
        {"Marsh", "안개 늪", "Misty Marsh", {"Mob_MudSlime", "Mob_MarshLeech", "Mob_Croaker"}, "Boss_MarshHydra"},
        {"Dunes", "모래 언덕", "Sand Dunes", {"Mob_Scorpion", "Mob_CactusGuard", "Mob_SandSnake"}, "Boss_DuneWormKing"},
        {"Canyon", "붉은 협곡", "Red Canyon", {"Mob_RockImp", "Mob_Vulture", "Mob_FireLizard"}, "Boss_CanyonGolem"},
        {"Snowfield", "눈꽃 설원", "Snowfield", {"Mob_SnowHare", "Mob_IceBat", "Mob_LittleYeti"}, "Boss_FrostBear"},
        {"Cave", "수정 동굴", "Crystal Cave", {"Mob_CaveBat", "Mob_CrystalCrab", "Mob_MoleMiner"}, "Boss_CrystalSpider"},
        {"Ruins", "잊힌 유적", "Forgotten Ruins", {"Mob_SkeletonSoldier", "Mob_WispGhost", "Mob_WrappedHorror"}, "Boss_StoneKnight"},
        {"Volcano", "불꽃 화산", "Ember Volcano", {"Mob_LavaSlime", "Mob_FireImp", "Mob_Salamander"}, "Boss_MagmaDragon"},
        {"Sky", "구름 성", "Cloud Castle", {"Mob_CloudSprite", "Mob_Harpy", "Mob_Gargoyle"}, "Boss_StormKing"},
    };
    // A fresh hero (attack 10 every two seconds, 100 hit points, no cats) fells a first-region monster
    // with one blow for the first stages and its boss well inside the time limit; from about the tenth
    // stage monsters take two blows and from the fifteenth the boss outlasts the limit, so progress
    // there asks for bought attack.
    v.stage.mobHp = 7;
    v.stage.mobAtk = 1.5;
    return v;
  }();
  return c;
}
