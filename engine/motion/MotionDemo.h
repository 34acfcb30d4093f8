#pragma once
// A scene that shows the motion systems at work: a sprite walking a path, a particle burst, a popup's
// tween sequence, a trigger firing, a camera switch by priority and a sound. Register it as a scene
// builder (or call it inside one).

namespace engine {

class Scene;

void BuildMotionDemo(Scene& scene);

}  // namespace engine
