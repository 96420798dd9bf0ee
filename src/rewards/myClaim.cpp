/*
 * Hooks each button that is set to a call on the daily rewards view, which is looked up through
 * its instance slot at the click and not at start.
 */
#include "rewards/myClaim.h"

#include "packages/timedrewards/DailyRewardsView.h"
#include "platform/ui/Button.h"

namespace nm {

void myClaim::start() {
    if (claimbtn) {
        claimbtn->addOnClick([] {
            DailyRewardsView::instance.call(
                "ClaimCurrentAward", [](DailyRewardsView& view) { view.ClaimCurrentAward(); });
        });
    }
    if (AdvanceDay) {
        AdvanceDay->addOnClick([] {
            DailyRewardsView::instance.call("AdvanceDay",
                                            [](DailyRewardsView& view) { view.AdvanceDay(); });
        });
    }
}

}  // namespace nm
