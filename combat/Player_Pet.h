#pragma once
// A cat on the field: its model by its species and grade, its start-up and its return to the pool when it
// leaves the deck. It fights with an Attack_Pet and follows the hero with a Move_Pet.

#include <memory>
#include <optional>
#include <string>

#include "combat/Player.h"
#include "foundation/PetSlotData.h"

class Pooling;

class Player_Pet : public Player {
 public:
  static constexpr const char* kTemplate = "pet";  // the cat actor template of the pool holder

  int idx = 0;                      // the species, from its deck slot
  EventSubscription PetslotEvent;   // the cat-removal event
  engine::Ref<::Pooling> _pooling;
  bool isInit = false;              // its start-up has run

  void OnCreate() override;
  void SetEvent() override;         // the base's, then the cat-removal event
  engine::Routine IeInit() override;  // restarts the search
  void Set3D() override;
  void StageMove(const StageData& data) override;

  engine::Routine IePetInit(PetSlotData slot);  // started by the cat item that spawned it
  void SetPooling(const PetSlotData& slot);     // back to its pool when this cat left the deck

  // The model key of a cat: `hash` of the cat table's row of that grade in the species' sheet; empty when
  // either lies outside the table.
  static std::string ModelKey(int petIdx, Dev::PetGradeType grade);

 private:
  engine::Routine IeSet3D();
  // Makes the model on the shared host; it is dropped when no cat waits for it any more.
  static engine::Routine IeMakeModel(std::string key,
                                     std::shared_ptr<std::optional<engine::Ref<engine::GameObject>>> made);
};
