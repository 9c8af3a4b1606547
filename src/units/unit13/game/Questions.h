#pragma once

#include <string>

#include "base/Ref.h"
#include "units/unit13/game/RoundsTable.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::core {
class NodeGroup;
}
namespace velbric::ui {
class Button;
}

namespace units::unit13::game {

class GameData;
class TheGame;

/// The round's question: its line, and for a yes-or-no question the green tick and the red cross
/// on the emptied shelf, which bounce once as they wake. When the line has been said (or cut
/// short) the answers open and the answer count runs. Owned by the round controller; its buttons
/// are the children of the screen's "questions".
class Questions {
public:
    Questions(TheGame& game, velbric::core::NodeGroup& panel, GameData& data);

    void init(const RoundTable& round);
    /// Says the question; at its end the answers open.
    void startSoundQuestion();
    /// The question again, for the help button.
    void repeatAnswer();
    /// The yes and no buttons take taps again.
    void enabledButtons();
    /// A yes or no button was pressed ("btn_true" or "btn_false"); true when it was one of them.
    bool pressed(const std::string& tag);
    /// The round is over: the buttons go.
    void resetGame();

    [[nodiscard]] const base::Ref<velbric::assets::Audio>& getAudio() const { return _line; }
    [[nodiscard]] const std::string& getAnswer() const { return _answer; }
    [[nodiscard]] QuestionType type() const { return _type; }
    [[nodiscard]] velbric::ui::Button& yes() const { return *_yes; }
    [[nodiscard]] velbric::ui::Button& no() const { return *_no; }

private:
    void asked();
    void showButtons();

    TheGame& _game;
    GameData& _data;
    base::Ref<velbric::ui::Button> _yes;
    base::Ref<velbric::ui::Button> _no;
    base::Ref<velbric::assets::Audio> _line;
    std::string _answer;
    QuestionType _type = QuestionType::Count;
    bool _shown = false;
};

}  // namespace units::unit13::game
