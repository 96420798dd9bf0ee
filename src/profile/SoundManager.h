#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/audio/AudioClip.h"

namespace nm {

class AudioSource;
class Slider;

// The player's sound choices: effects and music on or off, their two volumes, all four kept in
// the store; and the effect clips other screens play. One lives in each scene that makes sound
// (the menu and a run), so it sits below both.
class SoundManager : public Component {
  public:
    static InstanceSlot<SoundManager> instance;

    std::vector<ClipRef> audioClips;
    AudioSource* sceneAudioSource = nullptr;
    Slider* musicVolumeSlider = nullptr;
    Slider* soundVolumeSlider = nullptr;
    GameObject* SoundOnButton = nullptr;
    GameObject* SoundOffButton = nullptr;
    GameObject* MusicOnButton = nullptr;
    GameObject* MusicOffButton = nullptr;
    GameObject* Music = nullptr;
    GameObject* Sound = nullptr;
    // Every effect source, shown only while sound is on.
    std::vector<GameObject*> allaudioSources;
    // False until the scene start is done: volume changes until then only redraw the buttons.
    bool checkValueChanged = false;

    void SetSound(int choice);
    void SetMusic(int choice);
    void SetSoundVolume();
    void SetMusicVolume();
    void PlayAudio(int index);
    void PlayAudioRandomPitch(int index);
    // The music player's source, which runs lower it and raise it again.
    AudioSource* musicSource() const;

  protected:
    void awake() override;
    void start() override;

  private:
    void setVolume(Slider* slider, GameObject* player, GameObject* onButton, GameObject* offButton,
                   std::string_view volumeKey, std::string_view switchKey);
    bool playable(int index) const;
};

}  // namespace nm
