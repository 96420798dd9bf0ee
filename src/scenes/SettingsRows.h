#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"

namespace nm {

class Button;
class GameObject;
class SettingsManager;
class SoundManager;
class UiBuilder;

// The rows of a settings page, stacked from the top down: a caption on the left and the row's
// controls on the right. The menu's settings panel and a run's pause settings both start with
// the sound, music and steering rows, so they offer the same choices; a page may add rows of
// its own after them.
class SettingsRows {
  public:
    static constexpr float kRowHeight = 120.0f;
    // Horizontal places of a row's controls, from the page's centre.
    static constexpr float kFirstControl = -60.0f;
    static constexpr float kSecondControl = 260.0f;
    // Places of the two buttons of a row of choices.
    static constexpr float kFirstChoice = -20.0f;
    static constexpr float kSecondChoice = 340.0f;

    SettingsRows(UiBuilder& ui, GameObject& page, float topAnchor = 0.78f);

    // A new row under the ones before it; its controls go into the returned object, placed
    // from its centre.
    GameObject& addRow(const std::string& name, std::string caption);
    // A control of `width` in `row` at `x`.
    Button& addButton(GameObject& row, std::string name, std::string caption, float x, float width,
                      std::function<void()> onClick);

    // One of a row's choices: a button at `x` with the highlight that marks it chosen (shown
    // and hidden by the choice's owner) behind it.
    GameObject& addChoice(GameObject& row, std::string name, std::string glowName,
                          std::string caption, float x, std::function<void()> onClick);

    // The on/off switches and volume sliders of the effects and the music, wired to `sound`.
    void addSoundRows(SoundManager& sound);
    // Buttons or tilt, each with the highlight `settings` moves.
    void addSteeringRow(SettingsManager& settings);

    // The anchor just under the last row.
    float nextAnchor() const;

  private:
    void addSwitchRow(SoundManager& sound, bool music);

    UiBuilder& ui_;
    GameObject& page_;
    float top_;
    int rows_ = 0;
};

}  // namespace nm
