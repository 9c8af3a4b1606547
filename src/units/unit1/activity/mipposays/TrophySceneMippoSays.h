#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "units/unit1/KidoraScene.h"

namespace units::unit1::activity::mipposays {

/// The end of the copy-me game: the board game's trophy screen, from the board's bindings, with
/// the trophies the child won (0, 1 or 2) popping in, its tune and its line, then a new selector
/// of the movement activity.
class TrophySceneMippoSays : public KidoraScene {
    VELBRIC_NODE(TrophySceneMippoSays, "units.unit1.activity.mipposays::TrophySceneMippoSays")
public:
    /// The martian's colour on this screen.
    static constexpr std::uint32_t kColor = 0x4AA3DF;

    explicit TrophySceneMippoSays(int trophies = 0);

    [[nodiscard]] int trophies() const { return _trophies; }

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    int _trophies;
    base::Ref<velbric::core::SceneData> _board;
};

}  // namespace units::unit1::activity::mipposays
