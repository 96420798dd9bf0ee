#pragma once

namespace nm {

// The main menu's requests to the ad manager. Each names itself with its arguments, so that a
// request made while there is no ad manager logs what it would have asked.
namespace menuads {

void interstitial(int value, int placement);
void timedInterstitial(int value);
void showSmallBanner();
void hideSmallBanner();
void showLargeBanner();
void hideLargeBanner();
// Stores the reward code, then asks for the rewarded ad (whose grant runs before it shows).
void offerRewarded(int code);
// Asks again with the code left from the last offer.
void repeatRewarded();

}  // namespace menuads
}  // namespace nm
