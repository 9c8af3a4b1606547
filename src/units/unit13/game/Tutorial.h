#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/unit13/common/Kit.h"

namespace velbric::assets {
class Animation;
}
namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core
namespace velbric::ui {
class AnimationNode;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit13::game {

class GameData;
class TheGame;

/// The tutorial of the first two level starts of a run: Drakko and Mippo come in, the hand
/// carries Drakko's hat onto him and Mippo's two onto Mippo, then taps Mippo, who has the most;
/// then it shows the help button. Played out or skipped, it hands over to the first round once.
/// Owned by the round controller; its nodes are the children of the screen's "tutorial".
class Tutorial {
public:
    Tutorial(TheGame& game, velbric::core::NodeGroup& group, GameData& data, base::Ref<common::CommonLayout> layout);
    ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    void init();
    void pushSkip();
    [[nodiscard]] bool playing() const;
    [[nodiscard]] bool over() const { return _over; }

private:
    void finish();
    base::Ref<velbric::ui::AnimationNode> hat(base::Ref<velbric::assets::Animation> picture, float x);

    TheGame& _game;
    velbric::core::NodeGroup& _group;
    GameData& _data;
    base::Ref<common::CommonLayout> _layout;
    base::Ref<common::Script> _script;
    bool _over = false;
};

}  // namespace units::unit13::game
