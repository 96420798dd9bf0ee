#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace nm {

class Text;

// Counts the number on its object's Text up from 0 when a panel opens, keeping the words around
// it ("Best Score: 1234" counts 0..1234 after "Best Score: ") and its decimals. Counts in real
// time, so a slowed or stopped game still shows the result.
class NumberCountAnimation : public Component {
  public:
    float duration = 1.0f;  // seconds

    // Takes the number the label shows now as the one to count to; ignored while counting.
    void GetNumber();
    // Counts the label from 0 to its number, read afresh if the label changed since GetNumber.
    void Animate();
    // Sends "Animate" and then "GetNumber" to every count-up label in `root` and below it.
    static void animateAll(GameObject& root);

    bool counting() const { return counting_; }
    double targetNumber() const { return target_; }

  protected:
    void awake() override;
    void onDisable() override;

  private:
    Routine count();
    void show(double value);

    Text* text_ = nullptr;
    std::string readFrom_;  // the label as GetNumber last read it
    std::string prefix_;
    std::string suffix_;
    double target_ = 0.0;
    int decimals_ = 0;
    bool hasNumber_ = false;
    bool counting_ = false;
    RoutineHandle routine_;
};

}  // namespace nm
