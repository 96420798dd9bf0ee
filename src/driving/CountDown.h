#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace nm {

class AudioSource;
class Text;

// The start countdown of a run: once `countDownPanel` is up it shows "3", "2", "1", "GO" a
// second each in game time (so a pause or the nitro offer holds it), then hands the run its
// controls. Sits on an object of its own that the run never hides, so it survives the pause.
class CountDown : public Component {
  public:
    GameObject* countDownPanel = nullptr;
    Text* label = nullptr;
    AudioSource* beep = nullptr;
    std::vector<std::string> steps{"3", "2", "1", "GO"};
    double stepSeconds = 1.0;

    // The end of the countdown: the run's panels and controls, the pause button, the tutorial.
    void EnableGameplayPanel();
    bool finished() const { return finished_; }

  protected:
    void start() override;

  private:
    Routine run();

    bool finished_ = false;
};

}  // namespace nm
