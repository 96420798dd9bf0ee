#pragma once

#include <string>

#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "support/EngineFixture.h"

namespace nm::test {

// An engine whose device clock reads 2026-12-25 10:00:00 and moves with the manual clock, and
// the widgets a reward panel is wired with.
class RewardsTest : public EngineTest {
  protected:
    RewardsTest() {
        engine.wallClock().set(at(25, 10));
        engine.random().seed(7);
    }

    static DateTime at(int day, int hour, int minute = 0, int second = 0) {
        return *DateTime::fromCivil(2026, 12, day, hour, minute, second);
    }
    void setClock(DateTime moment) { engine.wallClock().set(moment); }
    DateTime now() { return engine.wallClock().now(); }

    int coins() const { return store.getInt(PrefKeys::COINS_PP); }

    GameObject& object(const std::string& name) { return engine.world().create(name); }
    Text* label(const std::string& name) { return &object(name).addComponent<Text>(); }
    Button* button(const std::string& name) {
        GameObject& o = object(name);
        o.addComponent<Image>();
        return &o.addComponent<Button>();
    }
    // Builds `T` as a scene would: fields first, then the creation call.
    template <class T, class Wire>
    T& build(const std::string& name, Wire wire) {
        engine.world().beginBuild();
        T& component = object(name).template addComponent<T>();
        wire(component);
        engine.world().endBuild();
        return component;
    }
};

}  // namespace nm::test
