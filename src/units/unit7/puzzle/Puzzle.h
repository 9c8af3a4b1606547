#pragma once

#include <array>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/unit7/KidoraScene.h"
#include "units/unit7/puzzle/PuzzleData.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::core {
class NodeGroup;
class TouchEvent;
}  // namespace velbric::core

namespace units::unit7::puzzle {

class Board;

/// Unit 7's room puzzle: the child picks one of six rooms of the day, then how many pieces (6, 12
/// or 24), and puts the room together on the board; the finished room comes alive as its film,
/// says its line, and its things glow in turn and say their names when tapped. Home on the
/// picture choice goes to the unit menu; back goes from the pieces choice to the pictures, and
/// from the board (and all that follows it) to the pieces choice of the same room.
///
/// On the kit's flow, whose level selection is the pieces choice; the picture choice comes before
/// it, in the same scene. The scene hears the touches of the level targets, of the pieces and of
/// the rooms' talking spots, and hands them to the board once one plays.
class Puzzle : public shared::game::FlowGame<unit7::KidoraScene, PuzzleData>, public velbric::ui::ActionListener {
    VELBRIC_NODE(Puzzle, "units.unit7.puzzle::Puzzle")
public:
    /// The rooms, by picture number 1 to 6: each names its room picture, film, line and spots.
    static constexpr std::array<std::string_view, 6> kRooms{"morning_bedroom",     "morning_kitchen",
                                                            "afternoon_classroom", "afternoon_playyard",
                                                            "night_bathroom",      "night_bedroom"};
    /// The level targets' tags, level 1 first.
    static constexpr std::array<std::string_view, 3> kLevels{"easy", "medium", "hard"};
    /// Seconds after the pieces choice shows at which each target pulses once, level 1 first.
    static constexpr std::array<double, 3> kPulseAt{2, 3, 4};

    Puzzle();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    /// The room picked, 1 to 6.
    [[nodiscard]] int picture() const { return _picture; }
    /// The picture choice shows.
    [[nodiscard]] bool choosingPicture() const { return static_cast<bool>(_pictures); }
    /// The board in play; none between boards.
    [[nodiscard]] Board* board() const;

protected:
    void onAddedToStage() override;

private:
    /// Shows the picture choice under the scene's white cover, which fades out.
    void showPictures();
    void pickPicture(const velbric::ui::Button& button);
    shared::game::GameFlow::Selector makeLevelSelector();
    /// Stops every target's pulse and its fade where they stand: a level was picked.
    void stopSelector();
    void home();
    void back();

    base::Ref<velbric::core::NodeGroup> _pictures;  // The picture choice while it shows.
    int _picture = 1;
    bool _home = false;  // On the way to the unit menu: nothing more answers.
};

}  // namespace units::unit7::puzzle
