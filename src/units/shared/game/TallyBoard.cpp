/*
 * Fills and fades in an end screen's board in one call: the pictures take their places from
 * `TallyWall`, then the label and the mascot are set going. Each of the three parts is optional,
 * and one the board lacks is passed over.
 */
#include "units/shared/game/TallyBoard.h"

#include <string>

#include "tween/Juggler.h"
#include "units/shared/game/TallyWall.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Label.h"

namespace units::shared::game {

void TallyBoard::show(velbric::core::NodeGroup& board, int count,
                      const std::function<base::Ref<velbric::core::Node>(int index)>& picture) const
{
    board.toFront();
    board.setVisible(true);
    board.setAlpha(0);
    tween::to(&board, fadeIn, {.alpha = 1});
    auto group = base::cast<velbric::core::NodeGroup>(board.getNodeById(wall));
    const auto layout = TallyWall::forCount(count);
    for (int i = 0; group && i < TallyWall::shown(count); ++i) {
        auto icon = picture(i);
        if (!icon) {
            // A find without a picture leaves its place empty; the later ones do not move up.
            continue;
        }
        const auto at = layout.place(i);
        icon->setPosition(at.x, at.y);
        icon->setScale(layout.scale);
        icon->setAlpha(0);
        icon->setTouchable(false);
        group->addNode(icon);
        if (inTurn) {
            // With the default 0.08, the picture at index 10 starts to fade in after 0.8 s.
            tween::to(icon, pictureFade, {.alpha = 1}).delay(pictureTurn * i);
        } else {
            tween::to(icon, fadeIn, {.alpha = 1});
        }
    }
    if (auto label = base::cast<velbric::ui::Label>(board.getNodeByTag(score))) {
        // The label gives the full count, even where the wall shows fewer pictures.
        label->setText(std::to_string(count));
    }
    if (auto anim = base::cast<velbric::ui::AnimationNode>(board.getNodeByTag(mascot))) {
        anim->play(-1);
    }
}

}  // namespace units::shared::game
