#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/shared/common/Script.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/core/TouchListener.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ButtonGroup.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::boardgame {

class BoardGame;

/// The three set-up screens of the board game on one strip that the arrows scroll: the level
/// (1, 2 or 3), the number of players, and a colour for each player, given by dragging a paint
/// pot onto the player's martian. Mippo introduces each screen, says it again while nobody acts,
/// and help repeats it; the first visit to the colours in a run shows with the hand how to drag.
/// The choices go straight into the board scene's settings; the right arrow of the colour screen,
/// shown once every player has a colour, hands over to the board. A fresh copy of the scene
/// file's layout for each set-up; owned by the board scene. Each unit's scene file names it.
class ConfigScreen : public velbric::core::NodeGroup, public velbric::ui::ActionListener {
    VELBRIC_NODE(ConfigScreen, "units.shared.boardgame::ConfigScreen")
public:
    enum class Screen { Level, Players, Colors, Board };

    static constexpr double kScroll = 0.5;
    static constexpr float kWidth = 1024;

    ConfigScreen() = default;

    [[nodiscard]] Screen screen() const { return _screen; }
    /// Whether unit `unit`'s colour tutorial has shown in this run (it shows once a unit).
    [[nodiscard]] static bool tutorialShown(int unit);

    /// The paint pot of colour `index` (in the order of the colours) and the martian of player
    /// 1 to 3.
    [[nodiscard]] velbric::ui::SequenceNode& bucket(std::size_t index) const { return *_buckets.at(index); }
    [[nodiscard]] velbric::core::NodeGroup& piece(int player) const
    {
        return *_pieces.at(static_cast<std::size_t>(player - 1));
    }
    [[nodiscard]] velbric::ui::Button& right() const { return *_right; }
    [[nodiscard]] velbric::ui::Button& left() const { return *_left; }

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    [[nodiscard]] BoardGame& game() const;
    void setScreen(Screen screen, int scroll);
    void onScroll();
    void startPrompt(base::Ref<common::Script> prompt);
    void restartIdle();
    void stopPrompts();
    [[nodiscard]] base::Ref<common::Script> introduction();
    [[nodiscard]] base::Ref<common::Script> idlePrompts();
    [[nodiscard]] base::Ref<common::Script> helpPrompt();
    [[nodiscard]] base::Ref<common::Script> colorPrompt();
    [[nodiscard]] base::Ref<common::Script> tutorial();
    /// Shows with the hand, as a step of the idle prompts `s`, how player 1 changes colour.
    void demonstrateChange(common::Script& s);
    [[nodiscard]] base::Ref<common::Script> script();
    /// Flashes `nodes` while `line` plays, as one step of `s`.
    void say(common::Script& s, const std::vector<base::Ref<velbric::core::Node>>& nodes,
             const base::Ref<velbric::assets::Audio>& line);
    void releaseAbsentColors();
    void showPieces();
    void tint(int player);
    void setBucket(int colorIndex, bool enabled);
    [[nodiscard]] bool colorsChosen() const;
    void updateRight();
    void endDrag(bool drop);
    [[nodiscard]] int dropTarget() const;
    [[nodiscard]] velbric::display::Rectangle sceneBounds(const velbric::core::Node& node) const;
    void fullOpacity();

    Screen _screen = Screen::Level;
    bool _started = false;
    bool _inTutorial = false;
    base::Ref<velbric::ui::Button> _left;
    base::Ref<velbric::ui::Button> _right;
    base::Ref<velbric::core::NodeGroup> _strip;
    std::array<base::Ref<velbric::ui::Button>, 3> _levels;
    std::array<base::Ref<velbric::ui::Button>, 3> _playerButtons;
    base::Ref<velbric::core::NodeGroup> _bucketRow;
    base::Ref<velbric::core::NodeGroup> _pieceRow;
    std::array<base::Ref<velbric::ui::SequenceNode>, 5> _buckets;
    std::array<base::Ref<velbric::core::NodeGroup>, 3> _pieces;
    base::Ref<velbric::ui::ButtonGroup> _levelGroup;
    base::Ref<velbric::ui::ButtonGroup> _playersGroup;
    base::Ref<common::Script> _prompt;
    base::Ref<common::Script> _idle;
    // The colour being dragged: its index, the piece it came off (0 for a pot), the copy that
    // follows the finger.
    int _dragColor = -1;
    int _dragFrom = 0;
    base::Ref<velbric::ui::SequenceNode> _dragNode;
};

}  // namespace units::shared::boardgame
