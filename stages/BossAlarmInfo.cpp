#include "stages/BossAlarmInfo.h"

#include "foundation/EventManager.h"

void BossAlarmInfo::Awake() {
  if (engine::GameObject* alarm = BossAlarmAnim.get()) alarm->SetActive(false);
  if (EventManager* bus = EventManager::Instance()) {
    bus->event_BossSpawnEvent.RemoveListener(_bossSpawn);
    _bossSpawn = bus->event_BossSpawnEvent.AddListener(this, &BossAlarmInfo::OnBossSpawn);
  }
}

void BossAlarmInfo::OnBossSpawn() {
  StopCoroutine("IePlay");
  StartCoroutine(IePlay(), "IePlay");
}

engine::Routine BossAlarmInfo::IePlay() {
  engine::GameObject* alarm = BossAlarmAnim.get();
  if (!alarm) co_return;
  alarm->SetActive(false);
  alarm->SetActive(true);
  co_await engine::WaitForSeconds(kShowSeconds);
  if (engine::GameObject* still = BossAlarmAnim.get()) still->SetActive(false);
}
