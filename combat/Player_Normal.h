#pragma once
// The hero: his costume model and sword, his start-up on every stage, his HP gauge and regeneration, the
// intake of monster hits (evade, defence, life steal, damage) and his death, after which the stage flow
// takes him back a stage (or ends the dungeon).
//
// Sections: set-up · model · intake · HP gauge · death

#include "combat/Player.h"

class Player_Normal : public Player {
 public:
  static constexpr const char* kHpFillBar = "HpFillBar";      // the gauge's fill image
  static constexpr const char* kHpGageImgBg = "HpGageImgBg";  // the gauge's background image
  static constexpr const char* kHpGageTmp = "HpGageTmp";      // the HP label
  static constexpr float kStartZ = 0.7f;                      // where he stands across the field

  // ---- set-up
  void OnCreate() override;
  engine::Routine IeInit() override;  // stats, HP, model, position, regeneration, then motion and attack
  void SetEvent() override { Player::SetEvent(); }
  void StageMove(const StageData& data) override { Player::StageMove(data); }
  void HpInit() override { Player::HpInit(); }

  // ---- model
  void Set3D() override;
  void CostumeChange() override;

  // ---- intake
  void FeedAtk(const engine::BigDouble& incoming) override;

  // ---- HP gauge
  void FeedHpBar(engine::Color colour) override;
  void HpBarDoColor(engine::Color colour) override;
  void HpText();

  // ---- death
  engine::Routine IeDie() override;

 private:
  engine::Routine IeSet3D(bool change);
  engine::Routine IeHpCharge();
  void IeInitMotion();
  void RefreshLabel();
  static void Set_StatusUI(const std::string& text, engine::Vector3 position, Dev::StatusType type);
};
