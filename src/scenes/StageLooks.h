#pragma once

#include "platform/WorldView.h"

namespace nm {

// The look of each stage's run (0 forest, 1 snowy city, 2 desert): the sky, the sun's colour,
// the fog and the snow, as the gameplay scene's editor data would set them. Other numbers give
// the forest.
class StageLooks {
  public:
    static WorldEnvironment environment(int stage);
};

}  // namespace nm
