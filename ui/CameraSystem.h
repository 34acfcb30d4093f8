#pragma once
// Places the battle camera: the one virtual camera of the rig moves to a fixed placement per stage type on
// every stage change, and closer while the angel ring runs on a normal stage.

#include <array>
#include <string>

#include "engine/camera/Camera.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class StageTransition;

// One camera placement.
struct CameraSettingData {
  std::string stageName;                                                   // a label for the reader
  engine::Vector3 camLocalPosition{-6.59f, 15.07f, -11.94f};
  engine::Quaternion camLocalRotation = engine::Quaternion::Euler(39.55f, 35.9f, 1.0f);
  engine::Vector3 trackedObjectOffset{0.79f, -0.22f, 0.21f};
  float cameraDistance = 20;
};

// The placements by stage type (index = StageType value).
struct GameCameraSettingData {
  std::array<::CameraSettingData, 8> CameraSettingData;
};

class CameraSystem : public Singleton<CameraSystem> {
 public:
  static constexpr float kFieldOfView = 28;         // the game scene's lens, vertical degrees
  engine::Ref<engine::Camera> mainCamera;            // the rendering camera; its own when not set
  engine::Ref<engine::VirtualCamera> virtualCamera;  // the rig's camera that frames the hero
  engine::Ref<engine::FramingTransposer> framing;    // its framing body
  GameCameraSettingData gameCameraSettingData;
  ::CameraSettingData stageRepeatCameraData;         // normal and boss stages in stage-repeat mode
  bool isInit = false;                               // ready; never lowered while the game scene lives
  float angelRingDistace = 11;                       // framing distance while the angel ring runs

  // The hero on the field (none before he spawns), filled by the hero's owner as the program starts.
  static inline engine::Transform* (*heroOnField)() = nullptr;

  void Awake() override;  // subscribes, takes its own camera when none is set, raises isInit
  void Start() override;  // subscribes to the stage transitions when the flow was not there at Awake

  virtual void SetEvent();                                  // the stage-transition and angel-ring listeners
  virtual void StageChange(Dev::StageType stageType);       // the placement of the new stage's type
  virtual void StageRepeat();                               // normal and boss stages
  void ChangeCamera(const ::CameraSettingData& data);       // applies a placement
  void UseFieldPlacements();                                // the game scene's placements (side view)
  void LateUpdate() override;                               // frames the hero once he is on the field

 private:
  void OnAngelRing(bool on);
  void SubscribeStageTransition();  // once, to the stage flow's transition event
  StageTransition* _stageTransition = nullptr;  // once subscribed
};
