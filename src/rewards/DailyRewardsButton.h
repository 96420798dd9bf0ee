#pragma once

namespace nm {

class Button;
class GameObject;

// The controls of one day of the calendar.
struct DailyRewardsButton {
    Button* DR_Button = nullptr;
    // Marks the day that can be claimed now.
    GameObject* Claim_Button = nullptr;
    // Marks a claimed day.
    GameObject* TickIcon = nullptr;
};

}  // namespace nm
