#include "units/shared/quiz/TallyScreen.h"

#include <string>

#include "tween/Juggler.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/quiz/PicturePath.h"
#include "units/shared/quiz/Quiz.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Label.h"

namespace units::shared::quiz {

using velbric::core::Node;
using velbric::core::NodeGroup;

TallyScreen::TallyScreen(Quiz& quiz) : _quiz(quiz) {}

void TallyScreen::show()
{
    if (_shown) {
        return;
    }
    _shown = true;
    _quiz.grid()->removeGrid();
    _quiz.hideEasel();
    _quiz.hidePresenter();
    if (auto timer = _quiz.nodeGame().getNodeByTag(_quiz.tags.timer)) {
        timer->setVisible(false);
    }
    auto tally = base::cast<NodeGroup>(_quiz.nodeGame().getNodeByTag(_quiz.tags.tally));
    if (!tally) {
        return;
    }
    tally->toFront();
    tally->setVisible(true);
    tally->setAlpha(0);
    tween::to(tally, 0.5, {.alpha = 1});
    auto wall = base::cast<NodeGroup>(tally->getNodeById("tally_wall"));
    auto tiles = base::cast<NodeGroup>(_quiz.scene().getNodeByTag(_quiz.tags.tile));
    auto background = _quiz.scene().getNodeByTag(_quiz.tags.tileBackground);
    const auto count = static_cast<int>(_quiz.found.size());
    for (int i = 0; wall && i < count; ++i) {
        auto icon = base::make<NodeGroup>();
        if (_quiz.unit.behaviour.tileBackground && background) {
            auto back = background->duplicate();
            back->setVisible(true);
            back->setPosition(-TileGrid::kOffset, -TileGrid::kOffset);
            icon->addNode(back);
        }
        Node* node = pictureAt(tiles.get(), _quiz.found[static_cast<std::size_t>(i)]);
        if (node != nullptr) {
            auto pic = node->duplicate();
            pic->setVisible(true);
            pic->setPosition(-TileGrid::kOffset, -TileGrid::kOffset);
            icon->addNode(pic);
        }
        const auto at = _wall.place(i);
        icon->setPosition(at.x, at.y);
        icon->setScale(0);
        icon->setTouchable(false);
        icon->flatten();
        wall->addNode(icon);
        tween::to(icon, 0.2, {.scale = 1}).delay(0.6 + 0.08 * i);
    }
    if (auto label = base::cast<velbric::ui::Label>(tally->getNodeByTag(_quiz.tags.tallyScore))) {
        label->setText(std::to_string(count));
    }
    if (auto mippo = base::cast<velbric::ui::AnimationNode>(tally->getNodeByTag(_quiz.tags.tallyMippo))) {
        mippo->play(-1);
    }
    const auto& lines = _quiz.unit.lines;
    _quiz.sound(lines.tally);
    _quiz.audio(lines.music)->play(-1);
    const std::string countLine =
        game::TallyWall::countLine(count, std::string(lines.scorePrefix), _quiz.audio(lines.scoreMore)->id());
    const bool tryLevel2 = !lines.tryLevel2.empty() && _quiz.level == 1 && !_quiz.twoPlayers &&
                           ++game::RunRecord::of(_quiz.unit.unit, "quiz").counter % 2 == 1;
    _quiz.delays.after(1.5, [this, countLine, tryLevel2] {
        const auto& l = _quiz.unit.lines;
        _quiz.say(l.tallyHowMany.at(_quiz.twoPlayers ? 1 : 0));
        _quiz.delays.after(_quiz.audio(l.tallyHowMany.at(_quiz.twoPlayers ? 1 : 0))->duration() + 0.3,
                           [this, countLine, tryLevel2] {
                               _quiz.say(countLine);
                               if (tryLevel2) {
                                   _quiz.delays.after(_quiz.audio(countLine)->duration() + 0.5,
                                                      [this] { _quiz.say(_quiz.unit.lines.tryLevel2); });
                               }
                           });
    });
}

}  // namespace units::shared::quiz
