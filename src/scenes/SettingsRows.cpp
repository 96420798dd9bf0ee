/*
 * Lays out a settings page row by row and connects its controls to the sound and settings
 * managers. Each new row takes the next free place from a running count, so the order of calls is
 * the order on screen. Controls are wired both ways: their callbacks call the manager, and the
 * manager keeps pointers to the buttons, sliders and highlights. The callbacks hold the managers
 * by reference, so the managers must outlive the widgets.
 */
#include "scenes/SettingsRows.h"

#include "menu/SettingsManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/SoundManager.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

constexpr float kPageHeight = 1080.0f;
constexpr Vec2 kRowSize{1200.0f, 100.0f};
constexpr float kSwitchWidth = 200.0f;
constexpr float kChoiceWidth = 280.0f;
constexpr Vec2 kSliderSize{420.0f, 36.0f};
constexpr Color kOn{0.2f, 0.72f, 0.36f, 1.0f};
constexpr Color kOff{0.75f, 0.77f, 0.8f, 1.0f};
constexpr Color kChoice{0.45f, 0.7f, 1.0f, 1.0f};
constexpr Color kGlow{1.0f, 0.8f, 0.2f, 1.0f};
// Shortest real time between two ticks, which keeps a steady drag under seven ticks a second.
constexpr double kTickSeconds = 0.15;

void paint(Button& button, Color color) {
    if (Image* plate = button.graphic()) plate->color = color;
}

}  // namespace

SettingsRows::SettingsRows(UiBuilder& ui, GameObject& page, float topAnchor)
    : ui_(ui), page_(page), top_(topAnchor) {}

float SettingsRows::nextAnchor() const {
    // Turns the row count into a fraction of the page height: from 0.78, the second row lies at
    // 0.78 - 120 / 1080 = 0.669, and after three rows the next anchor is 0.447.
    return top_ - static_cast<float>(rows_) * kRowHeight / kPageHeight;
}

GameObject& SettingsRows::addRow(const std::string& name, std::string caption) {
    GameObject& row = ui_.panel(page_, name);
    // Left of centre, clear of the medium rectangle in the bottom-right corner.
    UiBuilder::place(row, {0.5f, nextAnchor()}, {-150.0f, 0.0f}, kRowSize);
    // Counted only after placing, because nextAnchor() reads the count; raising it sooner would
    // leave the first place empty.
    ++rows_;
    Text& label = ui_.label(row, name + "Caption", std::move(caption), 44);
    label.align = TextAlign::Left;
    UiBuilder::place(label.gameObject(), {0.0f, 0.5f}, {220.0f, 0.0f}, {400.0f, 80.0f});
    return row;
}

Button& SettingsRows::addButton(GameObject& row, std::string name, std::string caption, float x,
                                float width, std::function<void()> onClick) {
    Button& button = ui_.button(row, std::move(name), std::move(caption), std::move(onClick));
    UiBuilder::place(button.gameObject(), {0.5f, 0.5f}, {x, 0.0f}, {width, 88.0f});
    return button;
}

void SettingsRows::addSoundRows(SoundManager& sound) {
    addSwitchRow(sound, false);
    addSwitchRow(sound, true);
}

// Exactly one of the pair shows: the one that says how it is now, and turns it the other way.
void SettingsRows::addSwitchRow(SoundManager& sound, bool music) {
    const std::string what = music ? "Music" : "Sound";
    GameObject& row = addRow(what + "Row", music ? "Music" : "Sound effects");
    // Both buttons are built active in the same spot; which of them shows is left to the manager,
    // through the pointers stored at the end.
    Button& on = addButton(row, what + "OnButton", "ON", kFirstControl, kSwitchWidth,
                           [&sound, music] { music ? sound.SetMusic(0) : sound.SetSound(0); });
    paint(on, kOn);
    Button& off = addButton(row, what + "OffButton", "OFF", kFirstControl, kSwitchWidth,
                            [&sound, music] { music ? sound.SetMusic(1) : sound.SetSound(1); });
    paint(off, kOff);

    GameObject& sliderObject = ui_.panel(row, music ? "musicVolumeSlider" : "soundVolumeSlider");
    UiBuilder::place(sliderObject, {0.5f, 0.5f}, {kSecondControl + 60.0f, 0.0f}, kSliderSize);
    Slider& slider = sliderObject.addComponent<Slider>();
    // Set before a listener is attached and before the manager knows this slider, so building the
    // row changes no volume.
    slider.setValueWithoutNotify(1.0f);
    if (music) {
        slider.addOnValueChanged([&sound](float) { sound.SetMusicVolume(); });
    } else {
        // `lastTick` lives inside the callback, hence `mutable`. It starts at -1 so that even a
        // first change at time 0 counts as a second late and may tick.
        slider.addOnValueChanged([&sound, lastTick = -1.0](float) mutable {
            sound.SetSoundVolume();
            // Now and then a tick at the new level while the player drags, so the slider is heard.
            const double now = Time::realtimeSinceStartup();
            // The volume is already set by now; only the tick is skipped. After a tick at 2.00 s,
            // a change at 2.10 s stays silent and one at 2.16 s ticks.
            if (!sound.checkValueChanged || now - lastTick < kTickSeconds) return;
            lastTick = now;
            if (AudioSource* effects =
                    sound.Sound ? sound.Sound->getComponent<AudioSource>() : nullptr) {
                effects->playOneShot(ClipSynth::click());
            }
        });
    }
    if (music) {
        sound.MusicOnButton = &on.gameObject();
        sound.MusicOffButton = &off.gameObject();
        sound.musicVolumeSlider = &slider;
    } else {
        sound.SoundOnButton = &on.gameObject();
        sound.SoundOffButton = &off.gameObject();
        sound.soundVolumeSlider = &slider;
    }
}

GameObject& SettingsRows::addChoice(GameObject& row, std::string name, std::string glowName,
                                    std::string caption, float x, std::function<void()> onClick) {
    // Made before the button so that it lies behind it. At 296 by 104 against the button's 280 by
    // 88, it shows as a rim 8 units wide.
    GameObject& glow = ui_.panel(row, std::move(glowName), true, kGlow);
    UiBuilder::place(glow, {0.5f, 0.5f}, {x, 0.0f}, {kChoiceWidth + 16.0f, 104.0f});
    // panel() adds an Image for a background with alpha above 0, and kGlow is opaque, so this
    // lookup needs no null check.
    glow.getComponent<Image>()->sprite = "Rounded";
    glow.getComponent<Image>()->raycastTarget = false;
    Button& button =
        addButton(row, std::move(name), std::move(caption), x, kChoiceWidth, std::move(onClick));
    paint(button, kChoice);
    return glow;
}

void SettingsRows::addSteeringRow(SettingsManager& settings) {
    GameObject& row = addRow("SteeringRow", "Steering");
    // Choice 0 is the buttons and 1 is tilt. Both highlights are built visible, so one is hidden
    // only when the manager acts on these pointers.
    settings.ButtonsGlow = &addChoice(row, "ChooseControlsButtons", "ButtonsGlow", "Buttons",
                                      kFirstChoice, [&settings] { settings.ChooseControls(0); });
    settings.TiltGlow = &addChoice(row, "ChooseControlsTilt", "TiltGlow", "Tilt", kSecondChoice,
                                   [&settings] { settings.ChooseControls(1); });
}

}  // namespace nm
