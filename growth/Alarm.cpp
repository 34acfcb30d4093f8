#include "growth/Alarm.h"

#include "ui/InfoPopup.h"

void Alarm::Init(const std::string& text) { InfoPopup::Show(text); }
