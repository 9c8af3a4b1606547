#pragma once

#include <string_view>

#include "base/Ref.h"

namespace velbric::tools {

/// The advertising facade that `Game` owns. Advertising is off: the flag stays false and every
/// operation does nothing, so the scenes that test it keep their normal layout.
class Banner : public base::Object {
public:
    static constexpr std::string_view kAccount = "kidora-none";
    static constexpr std::string_view kBanner = "banner-none";
    static constexpr std::string_view kBannerPlacement = "banner-placement-none";
    static constexpr std::string_view kInterstitial = "interstitial-none";
    static constexpr std::string_view kInterstitialPlacement = "interstitial-placement-none";

    void initBanner(bool advertisingEnabled) { _enabled = advertisingEnabled; }
    [[nodiscard]] bool advertisingEnabled() const { return _enabled; }
    void showBanner() {}
    void hideBanner() {}
    void loadInterstitial(bool useSucceededEvent = false) { (void)useSucceededEvent; }
    void showInterstitial() {}

private:
    bool _enabled = false;
};

}  // namespace velbric::tools
