/*
 * Plays the boss alarm at each boss spawn event, through a subscription that Awake renews.
 */
#include "stages/BossAlarmInfo.h"

#include "foundation/EventManager.h"
#include "stages/PlayOnce.h"

void BossAlarmInfo::Awake() {
  if (engine::GameObject* alarm = BossAlarmAnim.get()) alarm->SetActive(false);
  if (EventManager* bus = EventManager::Instance()) {
    bus->event_BossSpawnEvent.RemoveListener(_bossSpawn);
    _bossSpawn = bus->event_BossSpawnEvent.AddListener(this, &BossAlarmInfo::OnBossSpawn);
  }
}

void BossAlarmInfo::OnBossSpawn() {
  // A spawn during a running alarm restarts it, so only one runs.
  StopCoroutine("IePlay");
  StartCoroutine(IePlayOnce(BossAlarmAnim, kShowSeconds), "IePlay");
}
