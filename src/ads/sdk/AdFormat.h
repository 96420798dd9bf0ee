#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nm {

// The ad formats the simulated networks serve, each with its own rates and timings.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, Mrec };

inline constexpr std::array<AdFormat, 5> kAdFormats{AdFormat::Interstitial, AdFormat::Rewarded,
                                                    AdFormat::AppOpen, AdFormat::Banner,
                                                    AdFormat::Mrec};

// Names as settings files and script commands write them.
inline std::string_view adFormatName(AdFormat format) {
    constexpr std::array<std::string_view, 5> names{"interstitial", "rewarded", "appopen", "banner",
                                                    "mrec"};
    return names[static_cast<size_t>(format)];
}

inline std::optional<AdFormat> adFormatFromName(std::string_view name) {
    for (AdFormat format : kAdFormats) {
        if (adFormatName(format) == name) return format;
    }
    return std::nullopt;
}

// Full-screen formats are shown on screen and can fail to show; banners cannot.
inline bool isFullScreenFormat(AdFormat format) {
    return format != AdFormat::Banner && format != AdFormat::Mrec;
}

}  // namespace nm
