#pragma once
// The demo scene's interface: a title in Korean and English with an inline sprite, a button, a drop-down,
// a scrolling stage list, a gauge, and the field camera the UI projects the walkers through.

#include <string>

void BuildDemoUi();
void UpdateDemoGauge(float fraction);  // the wave gauge, 0..1
int DemoButtonPresses();
