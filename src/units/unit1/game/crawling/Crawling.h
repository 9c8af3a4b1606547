#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/unit1/game/common/TimedChallenge.h"
#include "units/unit1/game/crawling/CrawlingData.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit1::game::crawling {

/// One level of the crawling challenge.
struct Level {
    double seconds;
    float bend;   ///< how far the tunnel winds up and down, in design units
    float waves;  ///< how many times it winds
};

/// Unit 1's crawling challenge: a tunnel of hoops winds over the grass, and the child drags
/// Mippo through it, forwards only and only while the finger stays on the tunnel, to the star at
/// its exit. Level 1's tunnel is straight (40 s), level 2's has one bend up and down (35 s),
/// level 3's winds higher and more often (30 s). The way crawled, in hundredths, is scored by
/// the timed challenges' rule.
class Crawling : public common::LevelChallenge<Crawling, CrawlingData, Level> {
public:
    static constexpr std::string_view kClassName = "units.unit1.game.crawling::Crawling";
    [[nodiscard]] std::string_view className() const override { return kClassName; }
    /// Levels 1 to 3.
    static const std::array<Level, 3> kLevels;

    static constexpr float kStartX = 110;
    static constexpr float kEndX = 900;
    /// How far from the tunnel's middle line the finger may go, and how far Mippo goes at once.
    static constexpr float kBand = 110;
    static constexpr float kMaxStep = 90;

    using LevelChallenge::LevelChallenge;

    /// The tunnel's middle line at `x`.
    [[nodiscard]] float tunnelY(float x) const;
    /// The way crawled, 0 to 100.
    [[nodiscard]] int crawled() const;
    [[nodiscard]] velbric::ui::SequenceNode& mippo() const { return *_mippo; }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void build() override;
    void introduce(std::function<void()> then) override;
    void play() override;
    void timeUp() override;
    std::vector<base::Ref<velbric::assets::Audio>> helpLines() override;
    void onDispose() override;

private:
    void crawlTo(float x);

    base::Ref<velbric::ui::SequenceNode> _mippo;
    bool _holding = false;
};

}  // namespace units::unit1::game::crawling
