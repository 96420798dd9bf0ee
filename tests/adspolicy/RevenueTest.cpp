/*
 * Fires payment callbacks of the scripted ad networks and checks what reaches analytics: an
 * "ad_impression" event for the mediation's known units, and a catalogue step for the interstitial
 * slot that was paid. The mediation callbacks are fired directly, so those tests need no ad loaded
 * or shown first.
 */
#include <string>
#include <vector>

#include "adspolicy/AdsFixture.h"

namespace nm::test {
namespace {

class Revenue : public AdsTest {
  protected:
    void SetUp() override { boot(); }
    // Takes every Named event whatever its name, so the sizes below also prove that no other event
    // of that kind was sent.
    std::vector<AnalyticsEvent> impressions() const {
        std::vector<AnalyticsEvent> found;
        for (const AnalyticsEvent& event : analytics.events()) {
            if (event.kind == AnalyticsEvent::Kind::Named) found.push_back(event);
        }
        return found;
    }
    static MediationAdInfo info(std::string_view unit, std::string format) {
        return {std::string(unit), std::move(format), "AppLovinExchange", 0.0125};
    }
};

TEST_F(Revenue, ASlotTwoPaymentSendsOneImpressionAndCountsOnlySlotTwo) {
    mediation.interstitialRevenuePaid.fire(std::string(kSlot2), info(kSlot2, "INTER"));
    const auto sent = impressions();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "ad_impression");
    const std::vector<AnalyticsParameter> expected = {
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", std::string("AppLovinExchange")},
        {"ad_unit_name", std::string(kSlot2)},
        {"ad_format", std::string("INTER")},
        {"value", 0.0125},
        {"currency", std::string("USD")},
    };
    EXPECT_EQ(sent[0].parameters, expected);
    EXPECT_EQ(steps("InterPaid_2"), 1);
    EXPECT_EQ(steps("InterPaid_1"), 0);

    mediation.interstitialRevenuePaid.fire(std::string(kSlot1), info(kSlot1, "INTER"));
    // The total is now 2 while the slot 2 step stays at 1, since the slots are counted apart.
    EXPECT_EQ(impressions().size(), 2u);
    EXPECT_EQ(steps("InterPaid_1"), 1);
    EXPECT_EQ(steps("InterPaid_2"), 1);
}

TEST_F(Revenue, ARewardedPaymentSendsAnImpressionAndNoCatalogueStep) {
    mediation.rewardedRevenuePaid.fire(std::string(kRewarded), info(kRewarded, "REWARDED"));
    ASSERT_EQ(impressions().size(), 1u);
    // Index 3 is ad_format, by the parameter order that the slot 2 test fixes.
    EXPECT_EQ(std::get<std::string>(impressions()[0].parameters[3].value), "REWARDED");
    EXPECT_EQ(steps("InterPaid_1"), 0);
    EXPECT_EQ(steps("InterPaid_2"), 0);
}

TEST_F(Revenue, OtherUnitsAndTheSecondNetworkReachNoAnalytics) {
    mediation.interstitialRevenuePaid.fire("0000000000000fff", info("0000000000000fff", "INTER"));
    auto admob = loadAdmob(1);
    admob->paid.fire(AdValue{8000, "EUR"});
    // The callback's log line is checked a frame later; it carries the raw 8000, unconverted.
    frames(1);
    EXPECT_TRUE(log.contains("Interstitial ad paid 8000 EUR."));
    EXPECT_TRUE(impressions().empty());
    EXPECT_EQ(steps("InterPaid_1") + steps("InterPaid_2"), 0);
}

}  // namespace
}  // namespace nm::test
