#pragma once
// The loading scene's screen, as its scene object would be laid out: a canvas carrying the LoadingManager,
// a dark background, the title, the bar and the step line.

class LoadingManager;

class LoadingScreen {
 public:
  static LoadingManager* Build();  // the screen and its manager, in the scene being built
};
