/*
 * Waits for its panel, shows each step with a beep, then hides the panel and gives LevelManager
 * control. Four steps of 1 s take 4 s.
 */
#include "driving/CountDown.h"

#include "driving/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace nm {

void CountDown::start() {
    startRoutine(run());
}

Routine CountDown::run() {
    // A null panel keeps the routine waiting, so the use after the loop has seen it set.
    co_await WaitUntil{[this] { return countDownPanel && countDownPanel->activeInHierarchy(); }};
    for (const std::string& step : steps) {
        if (label) label->setText(step);
        if (beep) beep->play();
        co_await WaitForSeconds{stepSeconds};
    }
    countDownPanel->setActive(false);
    EnableGameplayPanel();
}

void CountDown::EnableGameplayPanel() {
    finished_ = true;
    LevelManager::instance.call("EnableGameplayPanel", [](LevelManager& run) {
        run.EnableGameplayPanel();
        if (run.PauseButton) run.PauseButton->setActive(true);
        run.startTutorial();
    });
}

}  // namespace nm
