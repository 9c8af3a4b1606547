#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/unit12/game/numbercoaster/NumberCoasterData.h"

namespace units::unit12::game::numbercoaster {

/// The station of the coaster: the martians who wait on the platform to ride, and the four track
/// designs behind it, one shown at a time, changed after each right answer. Owned by the
/// coaster's game screen, over the game layout it is given.
class Platform : public base::Object {
public:
    /// The track designs, in the order they take turns.
    enum class Track : std::uint8_t { Normal, SingleLoop, DoubleLoop, BigDrop };

    /// Puts the platform in its first state: the plain track, nobody waiting.
    void init(NumberCoasterData& data, base::Ref<numbercoasterdata_layouts::layout_S_game> layout);
    /// Shows the next track design.
    void changeTracks();
    [[nodiscard]] Track track() const { return _track; }

    /// `count` martians wait on the platform, in the sequence state `state` of both layers.
    void wait(int count, std::int32_t state);
    /// Every waiting martian takes `state`.
    void pose(std::int32_t state);
    /// The martians now on the platform, left to right.
    [[nodiscard]] const std::vector<base::Ref<velbric::core::NodeGroup>>& martians() const { return _martians; }
    /// One martian (a group of its two layers, shadow and figure) takes `state`.
    static void pose(velbric::core::NodeGroup& martian, std::int32_t state);
    /// A new martian of both layers in `state`, for the platform or a car.
    [[nodiscard]] static base::Ref<velbric::core::NodeGroup> martian(NumberCoasterData& data, std::int32_t state);

private:
    NumberCoasterData* _data = nullptr;
    base::Ref<numbercoasterdata_layouts::layout_S_game> _layout;
    Track _track = Track::Normal;
    std::vector<base::Ref<velbric::core::NodeGroup>> _martians;
};

}  // namespace units::unit12::game::numbercoaster
