#pragma once
// Where the battle's rolls draw their uniform floats: a view of any source with `float Range(float, float)`
// (inclusive bounds), the engine's generator in the game and a script of draws in tests. Cheap to copy; it
// must not outlive the source it views.

#include <type_traits>

class UniformSource {
 public:
  template <class Source>
    requires(!std::is_same_v<std::remove_cv_t<Source>, UniformSource>)
  UniformSource(Source& source)  // NOLINT: the game passes engine::Random::Global() as it is
      : source_(&source), range_([](void* s, float min, float max) { return static_cast<Source*>(s)->Range(min, max); }) {}

  float Range(float min, float max) const { return range_(source_, min, max); }  // in [min, max]

 private:
  void* source_;
  float (*range_)(void*, float, float);
};
