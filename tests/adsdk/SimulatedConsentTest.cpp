/*
 * Takes the simulated consent SDK through its sequence: request an update, show the form if one is
 * needed, then ask whether ads may be requested. The table covers the ways this can end, and a
 * separate test covers overlapping requests and asking again after consent. Time moves only when a
 * test calls run, so the checks fall just before and just after each delay.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "ads/sdk/SimulatedAdErrors.h"
#include "adsdk/AdSdkFixture.h"
#include "platform/Time.h"

namespace nm {
namespace {

using test::certainAds;
using test::SimulatedAdsTest;

// A row with an updateError ends after the update, so its expected values for the form are not
// read.
struct ConsentCase {
    const char* name;
    std::string updateError;
    bool formAvailable;
    ConsentOutcome outcome;
    // expected
    bool formShown;
    std::string dismissError;
    bool canRequestAds;
};

void PrintTo(const ConsentCase& c, std::ostream* out) {
    *out << c.name;
}

// Uses WithParamInterface because SimulatedAdsTest already brings in ::testing::Test;
// TestWithParam would bring in a second one.
class SimulatedConsent : public SimulatedAdsTest,
                         public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(SimulatedConsent, FollowsTheChosenOutcome) {
    const ConsentCase c = GetParam();
    SimulatedAdSettings settings = certainAds();
    settings.consent.updateError = c.updateError;
    settings.consent.formAvailable = c.formAvailable;
    settings.consent.outcome = c.outcome;
    settings.consent.formSeconds = 3.0;
    start(settings);
    ConsentSdk& consent = networks->consent();

    // The outer optional tells whether the callback has run, the inner one whether it carried an
    // error. A plain optional could not tell "not called yet" from "called without an error".
    std::optional<std::optional<AdError>> updated;
    consent.requestConsentInfoUpdate([&](const std::optional<AdError>& e) { updated = e; });
    run(0.4);
    EXPECT_FALSE(updated);
    // The latency is 0.5 s: nothing may arrive by 0.4 s, and the answer must be there by 0.6 s.
    run(0.2);
    ASSERT_TRUE(updated);
    if (!c.updateError.empty()) {
        ASSERT_TRUE(*updated);
        EXPECT_EQ((*updated)->message, c.updateError);
        return;
    }
    EXPECT_FALSE(*updated);
    EXPECT_EQ(consent.isConsentFormAvailable(), c.formAvailable);

    // The player answers in real time; the game clock may stand still meanwhile.
    Time::setTimeScale(0.0);
    std::optional<std::optional<AdError>> dismissed;
    consent.loadAndShowConsentFormIfRequired(
        [&](const std::optional<AdError>& e) { dismissed = e; });
    run(0.1);
    // When no form is needed, the callback comes within 0.1 s; when one is up, it is still
    // waiting.
    EXPECT_EQ(!dismissed, c.formShown);
    if (c.formShown) {
        EXPECT_FALSE(consent.canRequestAds());
        // The form stays up for 3 s. This brings the total to 2.9 s, still open, and the next step
        // to 3.1 s, closed.
        run(2.8);
        EXPECT_FALSE(dismissed);
        run(0.2);
    }
    ASSERT_TRUE(dismissed);
    EXPECT_EQ(*dismissed ? (*dismissed)->message : "", c.dismissError);
    EXPECT_EQ(consent.canRequestAds(), c.canRequestAds);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SimulatedConsent,
    ::testing::Values(ConsentCase{"NoFormNeeded", "", false, ConsentOutcome::Refuse, false, "",
                                  true},
                      ConsentCase{"Agreed", "", true, ConsentOutcome::Agree, true, "", true},
                      ConsentCase{"Refused", "", true, ConsentOutcome::Refuse, true, "", false},
                      ConsentCase{"FormError", "", true, ConsentOutcome::Error, true,
                                  "Consent form could not be shown", false},
                      ConsentCase{"UpdateError", "Network unreachable", true, ConsentOutcome::Agree,
                                  false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedAdsTest, ConsentGivenOnceIsNotAskedAgain) {
    SimulatedAdSettings settings = certainAds();
    settings.consent.formAvailable = true;
    start(settings);
    ConsentSdk& consent = networks->consent();
    consent.requestConsentInfoUpdate(nullptr);
    run(1.0);
    int dismissals = 0;
    std::string error;
    auto dismissed = [&](const std::optional<AdError>& e) {
        ++dismissals;
        if (e) error = e->message;
    };
    consent.loadAndShowConsentFormIfRequired(dismissed);
    // Called while the first form is still up, so it fails soon with the form-showing error and
    // does not disturb the first call. That is the one dismissal counted after 0.1 s; the first
    // call's own comes later and makes two.
    consent.loadAndShowConsentFormIfRequired(dismissed);
    run(0.1);
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(error, SimulatedAdErrors::formShowing().message);
    run(3.0);
    EXPECT_EQ(dismissals, 2);

    consent.requestConsentInfoUpdate(nullptr);
    run(1.0);
    // Consent is already given, so the callback arrives within 0.1 s, too soon for a form to have
    // been shown and answered, even though formAvailable is still set.
    consent.loadAndShowConsentFormIfRequired(dismissed);
    run(0.1);
    EXPECT_EQ(dismissals, 3);
    EXPECT_TRUE(consent.canRequestAds());
}

}  // namespace
}  // namespace nm
