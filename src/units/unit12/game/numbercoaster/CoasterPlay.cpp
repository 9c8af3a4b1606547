/*
 * Builds the coaster's screen and manages the scripts that can hold the game: the tutorial, the
 * help and the idle prompts, along with the one Wagons keeps. Starting or dropping a script goes
 * together with gamePaused, the layout's touchability and the common buttons, which the owning
 * scene reads or relies on. A tutorial is prepared by holdForTutorial and ended by releaseTutorial
 * or skipTutorial; help can be cut short by a touch. stopAll must run while the wagons still
 * exist, so disposal begins with it.
 */
#include "units/unit12/game/numbercoaster/CoasterPlay.h"

#include "units/shared/UnitScene.h"
#include "units/unit12/game/numbercoaster/Wagons.h"
#include "velbric/ui/Button.h"

namespace units::unit12::game::numbercoaster {

namespace {

using shared::common::CommonLayout;
using shared::common::Script;

// The help's pauses, and where the hand starts and ends showing cars going onto the train.
constexpr double kHelpPause = 0.5;
// The hand travels 310 units to the right at a constant height.
constexpr int kCarsFromX = 90;
constexpr int kCarsToX = 400;
constexpr int kCarsY = 500;
constexpr int kAreaNudge = 30;

}  // namespace

CoasterPlay::CoasterPlay(velbric::core::NodeGroup& scene, NumberCoasterData& data, unit12::common::CommonData& common,
                         bool board, StartRound startRound)
    : _scene(&scene), _data(&data), _common(&common), _board(board), _startRound(std::move(startRound))
{
    // The three level displays start invisible.
    layout = data.layout_game();
    layout->dock_numbers()->level1()->setAlpha(0);
    layout->dock_numbers()->level2()->setAlpha(0);
    layout->dock_numbers()->level3()->setAlpha(0);
    common.loadResources();
    commonLayout = common.layout_all();
    commonLayout->setMode(restMode());
    scene.addNode(commonLayout);
    data.atlas_game()->loadResources();
    // Index 0 puts the game layout beneath the common buttons added just before and whatever the
    // scene already shows.
    scene.addNodeAt(layout, 0);
    platform = base::make<Platform>();
    platform->init(data, layout);
    // The wagons receive this whole screen, so they are made after the layout and the platform.
    wagons = base::make<Wagons>(*this);
}

// Defined here because the header only declares Wagons, whose full type is known in this file.
CoasterPlay::~CoasterPlay() = default;

std::int32_t CoasterPlay::playMode() const
{
    return _board ? CommonLayout::MODE_HELP : CommonLayout::MODE_BACK_HELP;
}

std::int32_t CoasterPlay::restMode() const
{
    return _board ? CommonLayout::MODE_NONE : CommonLayout::MODE_BACK;
}

void CoasterPlay::holdForTutorial(std::int32_t skipMode)
{
    layout->setTouchable(false);
    commonLayout->setMode(skipMode);
    gamePaused = true;
    // The script is still empty; the game stays held until it is filled and ends, or is skipped.
    tutorial = base::make<Script>(_scene, commonLayout);
}

void CoasterPlay::releaseTutorial()
{
    layout->setTouchable(true);
    gamePaused = false;
    commonLayout->setMode(playMode());
}

void CoasterPlay::showHelp()
{
    shared::stopMedia(shared::media::kVoices);
    if (wagons->script) {
        wagons->script->stop(true);
        wagons->script = nullptr;
    }
    // Remembers whether there were idle prompts to bring back, since the help stops them now and
    // ends much later.
    const bool idled = static_cast<bool>(idle);
    if (idle) {
        idle->stop();
    }
    gamePaused = true;
    if (help) {
        help->stop(true);
    }
    help = base::make<Script>(_scene, commonLayout);
    Script& s = *help;
    // Both kinds of help end with this step, so it is written once and appended after the part
    // that differs.
    const auto lever = [this, &s] {
        s.wait(kHelpPause)
            .handInverted(true)
            .handTarget(layout->lever_area())
            .handVisible()
            .audio(_data->audio_vo_ex25_thetapthelever())
            .handInvisible()
            .handInverted(false);
    };
    // Type 3 is answered with a card, so the hand goes from the first card to the third; the other
    // types show cars being moved. Either move lasts as long as its spoken line, so hand and voice
    // finish together.
    if (questionType == 3) {
        auto line = _data->audio_vo_ex27_moveananswercard();
        s.handTarget(layout->dock_cards()->card1())
            .handVisible()
            .async()
            .audio(line)
            .moveTo(commonLayout->hand(), layout->dock_cards()->card3(), line->duration())
            .wait()
            .handInvisible();
        lever();
    } else {
        auto line = _data->audio_vo_ex25_movecars();
        s.handPosition(kCarsFromX, kCarsY)
            .handVisible()
            .async()
            .audio(line)
            .handMove(kCarsToX, kCarsY, line->duration())
            .wait()
            .handInvisible();
        // Only the activity points at the number to reach; on the board the help goes straight on
        // to the lever.
        if (!_board) {
            // The bounds are taken in the scene's coordinates, where the hand is placed. A left
            // edge at 200.6 is cut to 200 and puts the hand at 230, on the area's bottom edge.
            const auto area = layout->dock_numbers()->area3()->getBounds(_scene);
            s.wait(kHelpPause)
                .handInverted(true)
                .handPosition(static_cast<int>(area.x) + kAreaNudge, static_cast<int>(area.bottom()))
                .handVisible()
                .audio(_data->audio_vo_ex25_untilyouhavethismany())
                .handInvisible()
                .handInverted(false);
        }
        lever();
    }
    s.onFinish([this, idled] {
        gamePaused = false;
        help = nullptr;
        // The prompts may have been dropped while the help ran, so idle is tested again as well as
        // the remembered flag.
        if (idled && idle) {
            idle->play();
        }
    });
    s.play();
}

void CoasterPlay::skipTutorial()
{
    // The sounds stop first: a skipped tutorial on the board tells its question at once.
    shared::stopMedia(shared::media::kEffects | shared::media::kVoices);
    commonLayout->setMode(restMode());
    layout->setTouchable(true);
    gamePaused = false;
    if (tutorial) {
        // The local reference keeps the script alive through skip(), while the member is already
        // empty for anything skip() sets off. The buttons, touch and pause are restored earlier,
        // so later changes made by skip() are not overwritten.
        auto t = tutorial;
        tutorial = nullptr;
        t->skip();
    }
}

void CoasterPlay::onDispose()
{
    // The scripts go first, then the wagons, and only then the layouts that they work on.
    stopAll();
    if (wagons) {
        wagons->dispose();
    }
    wagons = nullptr;
    platform = nullptr;
    layout = nullptr;
    commonLayout = nullptr;
    base::Object::onDispose();
}

void CoasterPlay::touchBegan()
{
    if (blocked) {
        return;
    }
    if (help) {
        auto h = help;
        help = nullptr;
        h->skip();
        gamePaused = false;
    }
    // Idle prompts restart only if they are playing and the wagons' own script is not, so a touch
    // does not release the pause in the middle of that script.
    if (idle && idle->playing() && (!wagons->script || !wagons->script->playing())) {
        idle->stop();
        idle->play(false);
        gamePaused = false;
    }
}

void CoasterPlay::stopAll()
{
    if (wagons && wagons->script) {
        wagons->script->stop(true);
        wagons->script = nullptr;
    }
    // Looping over the members' addresses lets each one be emptied, so a repeated call finds
    // nothing to stop. gamePaused and the layout's touchability stay as they were.
    for (auto* script : {&tutorial, &help, &idle}) {
        if (*script) {
            (*script)->stop(true);
            *script = nullptr;
        }
    }
}

}  // namespace units::unit12::game::numbercoaster
