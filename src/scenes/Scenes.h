#pragma once

namespace nm {

class Engine;

// Registers the four scenes of the build with the engine's scene manager.
void registerScenes(Engine& engine);

}  // namespace nm
