#pragma once
// The information toast after a change. For now it shows a ready text; the stat comparisons come with
// growth.

#include <string>

class Alarm {
 public:
  static void Init(const std::string& text);  // shows the text in the info popup
};
