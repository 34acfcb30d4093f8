/*
 * Returns the bar through its pool link, if there is one.
 */
#include "combat/MonsterHpBar.h"

#include "foundation/Pooling.h"

void MonsterHpBar::SetPooling() {
  if (::Pooling* p = Pooling.get()) p->SetPooling();
}
