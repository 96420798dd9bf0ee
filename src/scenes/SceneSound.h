#pragma once

namespace nm {

class SoundManager;
class World;

// A scene's sound: the looping music player `Music`, the effects player `Sound` (button clicks,
// at the sound volume), the one-shot player for the effect clips, and the sound manager over
// them. Sound off hides both effect players.
SoundManager& buildSceneSound(World& world);

}  // namespace nm
