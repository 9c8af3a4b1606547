/*
 * Turns the finds of a level into a wall of pictures and speaks their number. show() clears the
 * playing screen, then hands the tally board a callback that builds one icon for each tag in the
 * quiz's `found` list. speak() then starts the jingle and the first line and schedules what
 * follows from the lengths of the audio. The run's record decides whether the music or an
 * invitation comes at the end.
 */
#include "units/shared/quiz/TallyScreen.h"

#include <string>

#include "tween/Juggler.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/game/TallyWall.h"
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
    // The screen builds itself once; a second call would add another wall and count the tally
    // again.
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
    // Without a tally node the playing screen is already cleared, but no wall is built and nothing
    // is spoken or counted.
    if (!tally) {
        return;
    }
    auto tiles = base::cast<NodeGroup>(_quiz.scene().getNodeByTag(_quiz.tags.tile));
    auto background = _quiz.scene().getNodeByTag(_quiz.tags.tileBackground);
    const auto count = static_cast<int>(_quiz.found.size());
    const game::TallyBoard board{.score = std::string(_quiz.tags.tallyScore),
                                 .mascot = std::string(_quiz.tags.tallyMippo),
                                 .fadeIn = kFadeIn,
                                 .inTurn = _quiz.unit.behaviour.tallyInTurn,
                                 .pictureFade = kPictureFade,
                                 .pictureTurn = kPictureTurn};
    // The callback holds local variables by reference, so it is valid only while show() runs.
    board.show(*tally, count, [&](int i) -> base::Ref<Node> {
        auto icon = base::make<NodeGroup>();
        if (_quiz.unit.behaviour.tileBackground && background) {
            auto back = background->duplicate();
            back->setVisible(true);
            // Card and picture get the same shift, so they lie on each other within the icon.
            back->setPosition(-TileGrid::kOffset, -TileGrid::kOffset);
            icon->addNode(back);
        }
        // A tag without a picture still gives an icon, so the wall keeps as many places as the
        // count that is spoken.
        Node* node = pictureAt(tiles.get(), _quiz.found[static_cast<std::size_t>(i)]);
        if (node != nullptr) {
            auto pic = node->duplicate();
            pic->setVisible(true);
            pic->setPosition(-TileGrid::kOffset, -TileGrid::kOffset);
            icon->addNode(pic);
        }
        icon->flatten();
        return icon;
    });
    speak(count);
}

void TallyScreen::speak(int count)
{
    const auto& lines = _quiz.unit.lines;
    // The record belongs to the run and not to this screen, which is made anew with each level, so
    // the count goes on from level to level.
    auto& record = game::RunRecord::of(_quiz.unit.unit, Quiz::kGame);
    if (_quiz.round == 1) {
        ++record.counter;  // the tallies of the run that open in round 1
    }
    // A unit without the invitation's line gets its music back at every tally.
    const bool invite = record.counter == kInviteAt && !lines.tryLevel2.empty();
    _quiz.audio(lines.music)->stop();
    _quiz.sound(lines.tally);
    // The jingle's end brings the music back once, 4 s later; at the invitation's tally it brings
    // the invitation instead, and so does the end of the count line.
    const double jingle = _quiz.audio(lines.tally)->duration();
    if (invite) {
        _quiz.delays.after(jingle, [this] { _quiz.say(_quiz.unit.lines.tryLevel2); });
    } else {
        // A jingle of 3 s brings the music back 7 s after the tally begins.
        _quiz.delays.after(jingle + kMusicAfter, [this] { _quiz.audio(_quiz.unit.lines.music)->play(); });
    }
    const Entry howMany = lines.tallyHowMany.at(_quiz.twoPlayers ? 1 : 0);
    // The count line is built once, as the same id is needed both to speak it and to look up its
    // length.
    const std::string countLine =
        game::TallyWall::countLine(count, std::string(lines.scorePrefix), _quiz.audio(lines.scoreMore)->id());
    _quiz.say(howMany);
    // The line and the flag are captured by value because this runs after speak() has returned.
    // With a first line of 2 s and a count line of 1.5 s, the invitation follows at 3.5 s.
    _quiz.delays.after(_quiz.audio(howMany)->duration(), [this, countLine, invite] {
        _quiz.say(countLine);
        if (invite) {
            _quiz.delays.after(_quiz.audio(countLine)->duration(), [this] { _quiz.say(_quiz.unit.lines.tryLevel2); });
        }
    });
}

}  // namespace units::shared::quiz
