#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/unit1/activity/mipposays/MippoSaysData.h"
#include "velbric/assets/Audio.h"

namespace units::unit1::activity::mipposays {

/// The copy-me game's table of motions: at the start of each round it draws the round's
/// instruction, one motion or two done one after the other, with the line that names it and
/// whether "Mippo says" should come first. A motion comes back only once every motion of its list
/// has been drawn; the counts of the counted motions are drawn each time a list is filled. One per
/// game, owned by the game.
class ActionsData {
public:
    // The motion keys.
    static constexpr std::string_view RUNNING = "running";
    static constexpr std::string_view WALKING = "walking";
    static constexpr std::string_view CRAWLING = "crawling";
    static constexpr std::string_view CLIMBING = "climbing";
    static constexpr std::string_view DANCING = "dancing";
    static constexpr std::string_view HOPPING = "hopping";
    static constexpr std::string_view CATCHING = "catching";
    static constexpr std::string_view KICKING = "kickin";
    static constexpr std::string_view TOSSING = "tossing";
    static constexpr std::string_view MARCHING = "marching";
    static constexpr std::string_view CLAPPING = "clapping";
    static constexpr std::string_view SWIMMING = "swimming";

    /// Seconds a held motion lasts.
    static constexpr int kHeldSeconds = 4;

    /// One motion of an instruction: held for `time` seconds, or its repeated part played
    /// `numTimes` times; exactly one of the two is set (the other is empty).
    struct Motion {
        std::string_view action;
        std::optional<int> time;
        std::optional<int> numTimes;
    };
    struct BasicAction {
        Motion motion;
        base::Ref<velbric::assets::Audio> audio;
    };
    struct CombinedAction {
        Motion first;
        Motion second;
        base::Ref<velbric::assets::Audio> audio;
    };
    /// A round's instruction: one of the two kinds, and whether the table proposes the phrase.
    struct Draw {
        std::optional<BasicAction> basicAction;
        std::optional<CombinedAction> combinedAction;
        bool mippoSays = false;
    };

    ActionsData() = default;

    /// The instruction for round `round` (1 for the first) of a game at `level` (1 to 3), with its
    /// lines from `data`; an empty draw for any other level.
    [[nodiscard]] Draw getData(unsigned level, unsigned round, const MippoSaysData& data);

    /// The motions of `level` still to be drawn, of each kind (for a look in tests).
    [[nodiscard]] std::size_t basicLeft(unsigned level) const { return _basic.at(level - 1).size(); }
    [[nodiscard]] std::size_t combinedLeft(unsigned level) const { return _combined.at(level - 1).size(); }

private:
    void fillBasic(unsigned level, const MippoSaysData& data);
    void fillCombined(unsigned level, const MippoSaysData& data);

    std::array<std::vector<BasicAction>, 3> _basic;
    std::array<std::vector<CombinedAction>, 3> _combined;
};

}  // namespace units::unit1::activity::mipposays
