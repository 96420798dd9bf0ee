#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace nm {

class Mixer;

// Plays clips on its object: one main clip (play, stop, pause, loop) and any number of one-shot
// clips on top. Hiding or destroying the object stops everything it plays; a source with
// `playOnAwake` starts its clip each time its object is shown.
class AudioSource : public Component {
  public:
    ClipRef clip;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);

    // Starts `clip` from its beginning; nothing while the object is hidden.
    void play();
    void stop();
    void pause();
    void unPause();
    // Plays a clip once at the source's volume times `volumeScale`, over whatever plays.
    void playOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);
    // The main clip is playing (not paused, not ended).
    bool isPlaying() const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    Mixer& mixer() const;
    float level() const { return mute_ ? 0.0f : volume_; }
    void applyLevels();
    void stopEverything();

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    int voice_ = 0;
    struct OneShot {
        int voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace nm
