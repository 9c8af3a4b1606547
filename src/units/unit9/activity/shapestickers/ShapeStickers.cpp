/*
 * Runs the sticker screen: it builds the layout, the solid and the common buttons once, then
 * steers scripts of hand and voice while the dock and the shape handle the stickers. One `_script`
 * serves the intro, the prompts, the wrong-sticker hints and the end tutorial, so a new use first
 * clears the old steps. The idle timer leads to iddle(), whose script sets the next wait when it
 * finishes. Two counters hold the place in the choosing and the placing prompts, and the dock's
 * step picks between them. StickerMemory outlives the screen, so a tutorial already given is not
 * repeated.
 */
#include "units/unit9/activity/shapestickers/ShapeStickers.h"

#include <array>
#include <utility>

#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "units/shared/RequiredChild.h"
#include "units/shared/common/Blink.h"
#include "units/unit9/activity/Activity.h"
#include "units/unit9/activity/shapestickers/Dock.h"
#include "units/unit9/activity/shapestickers/Shape.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit9::activity::shapestickers {

namespace {

using common::CommonLayout;
using velbric::core::Node;
using AudioRef = base::Ref<velbric::assets::Audio>;
using D = ShapeStickersData;

/// The intro's hand comes up from just below the stage to the dock's opener; prompt B's comes in
/// from the right edge; the pointer at the right sticker starts low in the middle.
constexpr int kHandBelowX = 800;
constexpr int kHandBelowY = 790;
constexpr int kOpenerX = 909;
constexpr int kOpenerY = 669;
constexpr int kColumnTopY = 281;
constexpr int kHandRightX = 1024;
constexpr int kHandRightY = 384;
constexpr int kPointerX = 499;
constexpr int kPointerY = 737;
constexpr double kHandMove = 0.5;
/// Where the hand aims on a kind's button, from its corner; and on a tray sticker, from the top of
/// the tray's container.
constexpr int kIconAimX = 40;
constexpr int kIconAimY = 50;
constexpr int kStickerAimY = 60;
/// The intro tutorial: the hand sets off at 2 s, the slider opens at 2.67 s, the hand goes at
/// 3.17 s and the kinds blink four times from 4.17 s.
constexpr double kIntroHandAt = 2;
constexpr double kIntroHandRest = 0.5;
constexpr double kIntroBlinkAfter = 1;
constexpr int kIntroBlinks = 4;
/// The short intro opens the slider 0.3 s after its line.
constexpr double kShortIntroGap = 0.3;
/// Step 2's second prompt blinks the opener 2.5 s into its 4.5 s; the third lasts 2 s.
constexpr double kOtherBlinkAt = 2.5;
constexpr double kOtherLength = 4.5;
constexpr double kBackPromptLength = 2;
/// The end tutorial: its first line at 2 s, the next 0.5 s after it.
constexpr double kEndFirstAt = 2;
constexpr double kEndGap = 0.5;
constexpr double kEndSlideAfterTap = 2;
constexpr double kEndLastLength = 2.5;
constexpr double kEndHandUp = 1;
constexpr int kEndBlinks = 4;
constexpr int kFinishBlinks = 3;
/// `blinkBack`: seven fades of 0.2 s, out and in, ending out, then shown.
constexpr shared::common::FadeBlink kBlinkBack{.leg = 0.2, .legs = 7, .from = 1, .to = 0};

// Getters, not lines, because the lines belong to a screen's own data. moveIcon() draws one index
// from 0 to 3 for both tables, so a change in their size must be matched there.
constexpr std::array<AudioRef (D::*)() const, 4> kNotIt{&D::audio_vo_sw17_whoopsthatsnot, &D::audio_vo_sw17_oops,
                                                        &D::audio_vo_sw17_hmmthatsnotit,
                                                        &D::audio_vo_sw17_trysomethingelse};
constexpr std::array<AudioRef (D::*)() const, 4> kTryThis{&D::audio_vo_sw18_trythissticker, &D::audio_vo_sw18_howabout,
                                                          &D::audio_vo_sw18_letstry, &D::audio_vo_sw18_somethingelse};

// compare() clips its count to the length of the id, so an id shorter than the prefix simply
// differs and nothing throws.
bool startsWith(const std::string& id, std::string_view prefix)
{
    return id.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// `_idle` is built on `_delays`, so `_delays` must stay declared before it in the class. An
// unknown shape throws here, before anything is loaded or played.
ShapeStickers::ShapeStickers(std::string shape)
    : unit9::KidoraScene(base::make<ShapeStickersData>()),
      _shape(std::move(shape)),
      _idle(_delays, {.first = kIdleShort,
                      .later = kIdleLong,
                      .prompt =
                          [this](int) {
                              iddle();
                              return true;
                          },
                      .holdsAtPrompt = true})
{
    (void)solidOf(_shape);  // only the four solids with stickers
    _data = base::cast<ShapeStickersData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kAll);
    // Made a second before it shows: its pages and lines are read and decoded on workers
    // meanwhile, so that its synchronous start waits for none of them.
    _data->atlas_activiy_stickers()->prefetch();
    _data->getAtlasById(_shape)->prefetch();
    for (const auto& asset : _data->getAudios()) {
        auto* audio = dynamic_cast<velbric::assets::Audio*>(asset.get());
        if (audio != nullptr && velbric::assets::AudioType::isVoice(audio->type())) {
            audio->decodeAside();  // the music streams
        }
    }
}

// Being added to the stage a second time must not start the music, the nodes and the intro again,
// hence `_prepared`. It is set before the work, so a nested call would not repeat it either.
void ShapeStickers::onAddedToStage()
{
    if (!_prepared) {
        _prepared = true;
        startActivity();
    }
    unit9::KidoraScene::onAddedToStage();
}

// Builds the screen in dependency order: the solid is moved into the game layout, the common
// buttons go over it, and init() comes last because it uses the dock, Mippo, the solid and the
// common layout.
void ShapeStickers::startActivity()
{
    shared::stopMedia(shared::media::kSounds);
    _data->audio_music_stickers()->setVolume(kMusicVolume);
    _data->audio_music_stickers()->play(-1);

    _data->atlas_activiy_stickers()->loadResources();
    addNode(_data->layout_background());
    _layout = _data->layout_thegame();
    addNode(_layout);

    _data->getAtlasById(_shape)->loadResources();
    base::Ref<velbric::core::NodeGroup> shapes = _data->layout_shapes();
    _shapeNode = base::cast<Shape>(shapes->getNodeByTag(_shape, true));
    if (!_shapeNode) {
        throw base::NullReference("ShapeStickers.startActivity()", "Screen without node", _shape);
    }
    // Only the chosen solid is kept. It leaves its group before the group is disposed, so that it
    // does not go with the others.
    _shapeNode->removeFromParent();
    shapes->dispose();
    _layout->addNode(_shapeNode);

    _data->loadResources(false, false, false, true);

    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(CommonLayout::MODE_BACK_HELP);
    addNode(_commonLayout);
    // Help stays off until the intro's script finishes, when block(true) turns it on.
    _commonLayout->help()->setTouchable(false);
    setButtonsListener(this);

    _dock = _layout->dock();
    _mippo = _layout->mippo();
    if (!_dock || !_mippo) {
        throw base::NullReference("ShapeStickers.startActivity()", "Screen without node", !_dock ? "dock" : "mippo");
    }
    init();
}

// The dock and the solid are set up before `_script` exists, which is why the stop methods that
// they may call test it for null.
void ShapeStickers::init()
{
    _mippo->setState(ShapeStickersData::SEQUENCE_MIPPO_STATE_WAITING, -1);
    _dock->toFront();
    _dock->init(_shape, *this, *_data);
    start();

    _script = base::make<common::Script>(this, _commonLayout);
    block(false);
    common::Script& s = *_script;
    StickerMemory& memory = StickerMemory::get();
    if (!memory.introTaught) {
        // Marked before the intro plays, so a child who leaves halfway gets the short intro next
        // time.
        memory.introTaught = true;
        s.async()
            .handPosition(kHandBelowX, kHandBelowY)
            .handVisible()
            .audio(_data->audio_vo_sw13_letsaddstickers())
            .wait(kIntroHandAt);
        s.handMove(kOpenerX, kOpenerY, kHandMove, true);
        s.call([this] { _dock->showSlider_V(); });
        s.wait(kIntroHandRest).handInvisible().wait(kIntroBlinkAfter);
        s.blink(_dock->getIcons(), kIntroBlinks);
    } else {
        s.audio(_data->audio_vo_sw13_whichstickers()).wait(kShortIntroGap).call([this] { _dock->showSlider_V(); });
    }
    // startIddle() moves `_numIddle` from 0 to 1, so the first prompt is the blinking one.
    // block(true) then sets the 7 s wait once more and brings the dock to the front.
    s.onFinish([this] {
        startIddle();
        block(true);
    });
    s.play();
}

void ShapeStickers::start()
{
    _shapeNode->init(*this, _commonLayout);
}

void ShapeStickers::update(double elapsed)
{
    _delays.advance(elapsed);
}

bool ShapeStickers::helpTouchable() const
{
    return _commonLayout->help()->touchable();
}

// Plays the next idle prompt for the dock's current step. The help button also calls it directly
// while choosing, so a pending wait is cancelled first, or a second prompt could cut into this
// one.
void ShapeStickers::iddle()
{
    if (leaving()) {
        return;
    }
    _idle.cancel();
    _script->reset();
    common::Script& s = *_script;
    if (_dock->getStep() == 1) {
        if (_numIddle == 1) {
            s.async()
                .audio(_data->audio_vo_sw14_tapononeofthese())
                .call([this] { blinkBack(*_dock->getIcons()); })
                .wait();
        } else {
            // Second choosing prompt: the hand goes to a kind's button and the screen chooses it
            // for the child. The button's place is relative to the column, so both offsets are
            // added before the aim.
            const auto icon = _dock->getIconDock();
            const auto& column = _dock->container_v();
            // Copied, because the delayed push runs after this method has returned.
            const std::string tag = icon->tag();
            s.audio(_data->audio_vo_sw14_hmmmletstrythese())
                .handPosition(kHandRightX, kHandRightY)
                .handVisible()
                .handMove(static_cast<int>(column->x() + icon->x() + kIconAimX),
                          static_cast<int>(column->y() + icon->y() + kIconAimY), kHandMove, true)
                // Choosing stops this very script: after its step.
                .call([this, tag] { _delays.after(0, [this, tag] { _dock->pushButtons(tag); }); });
        }
        // Finishing sets the next wait and moves the counter on; a prompt that is cut short leaves
        // its counter where it was.
        s.onFinish([this] { startIddle(); });
    } else {
        // The placing prompts go round in three: the tray's stickers, the dock's icons, then the
        // back button.
        switch (_numIddlePartTwo) {
            case 1:
                s.async()
                    .audio(_data->audio_vo_sw19_trymovingasticker())
                    .call([this] { blinkBack(*_dock->getIconsH()); })
                    .wait();
                break;
            case 2:
                s.async().audio(_data->audio_vo_sw19_doyouwanttoplayother()).wait(kOtherBlinkAt);
                s.call([this] { blinkBack(*_dock->icons()); }).wait(kOtherLength - kOtherBlinkAt);
                break;
            default:
                s.async()
                    .audio(_data->audio_vo_sw5_tapthisbuttontogoback())
                    .call([this] { blinkBack(*_commonLayout->back()); })
                    .wait(kBackPromptLength);
                break;
        }
        s.onFinish([this] { startIddlePartTwo(); });
    }
    s.play();
}

// The counter still names the prompt just played when the wait is chosen: after prompt 1 it waits
// 10 s and moves to 2, after prompt 2 it waits 7 s and returns to 1. From the initial 0 it waits 7
// s and moves to 1.
void ShapeStickers::startIddle()
{
    _commonLayout->help()->setTouchable(true);
    _idle.wait(_numIddle == 1 ? kIdleLong : kIdleShort);
    _numIddle = _numIddle == 1 ? 2 : 1;
}

// Here too the wait goes by the prompt just played: 10 s after the first and the second, 7 s after
// the third. `% 3 + 1` takes 1 to 2, 2 to 3 and 3 back to 1.
void ShapeStickers::startIddlePartTwo()
{
    _idle.wait(_numIddlePartTwo == 3 ? kIdleShort : kIdleLong);
    _numIddlePartTwo = _numIddlePartTwo % 3 + 1;
}

// Works on any node, not just the back button. An earlier fade may have stopped partway, so it is
// killed and the alpha restored first. The seven legs last 1.4 s and end faded out, so the
// completion must show the node again; the weak reference allows for a node that is gone by then.
void ShapeStickers::blinkBack(Node& node)
{
    tween::killTweensOf(&node);
    node.setAlpha(1);
    base::Weak<Node> weak(&node);
    kBlinkBack.play(node).onComplete(this, [weak] {
        if (auto n = weak.lock()) {
            n->setAlpha(1);
        }
    });
}

void ShapeStickers::checkSticker(const Node& sticker)
{
    _shapeNode->chekSticker(sticker);
}

// Answers a judged sticker. A right one sets `_error` back to 1, so the next mistake starts with a
// plain line; wrong ones in a row alternate between that line and the pointing hand.
void ShapeStickers::moveIcon(bool ok)
{
    _dock->moveIcon(ok);
    if (ok) {
        _error = 1;
        return;
    }
    shared::stopMedia(shared::media::kVoices);
    const auto k = static_cast<std::size_t>(velbric::math::MathUtil::random(0, 3));
    if (_script->playing()) {
        _script->stop();
    }
    _script->reset();
    common::Script& s = *_script;
    if (_error == 1) {
        const AudioRef line = (*_data.*kNotIt[k])();
        // Listening lets onAudioEvent() restart the idle timer even when the line is stopped early
        // and the script never reaches its end.
        line->setListener(this);
        line->play();
        s.wait(line->duration()).call([this] { endScriptError(); });
        _error = 2;
    } else {
        // A position in the covering order, not a surface number: a cone with one face covered
        // gives 1, whose sticker is the circle, last in the tray.
        const unsigned face = _shapeNode->getNextFace();
        const auto& tray = _dock->container_h();
        // Adds the row's inset (95 for the cube and the cone, 0 for the cylinder and the prism),
        // the tray's own place and the sticker's place in the row.
        const float x = _shapeNode->solid().rowX + tray->x() + Dock::positionIconX(face, _shape);
        const float y = tray->y() + kStickerAimY;
        const AudioRef line = (*_data.*kTryThis[k])();
        line->setListener(this);
        line->play();
        s.async()
            .handPosition(kPointerX, kPointerY)
            .handVisible()
            .handMove(static_cast<int>(x), static_cast<int>(y), kHandMove)
            .wait(line->duration());
        s.call([this] { endScriptError(); });
        _error = 1;
    }
    s.play();
}

// With help on, only the idle timer needs restarting. With help off, as after a press of the
// button, it is turned on again and the dock comes back to the front with its face shown.
void ShapeStickers::endScriptError()
{
    if (helpTouchable()) {
        theTimerStatus(true, 2);
    } else {
        _commonLayout->help()->setTouchable(true);
        changePosition();
    }
}

void ShapeStickers::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    using velbric::assets::AudioEvent;
    if (leaving() || event.audio() == nullptr ||
        (event.type() != AudioEvent::STOP && event.type() != AudioEvent::FINISH)) {
        return;
    }
    const std::string& id = event.audio()->id();
    // A not-it line restarts the timer only while help is on; a try-this line does so in either
    // case. STOP counts as well as FINISH.
    if ((startsWith(id, "vo_sw17_") && helpTouchable()) || startsWith(id, "vo_sw18_")) {
        theTimerStatus(true, 2);
    }
}

void ShapeStickers::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Node* node = event.node();
    // The buttons listen before init() has made the script, so a press that early is dropped.
    if (node == nullptr || leaving() || !_script) {
        return;
    }
    const auto& tag = node->tag();
    if (tag == commonData().tag_common_back()) {
        leave();
    } else if (tag == commonData().tag_common_help()) {
        // Off while the help runs, so that a second press cannot start it over.
        _commonLayout->help()->setTouchable(false);
        if (_script->playing()) {
            _script->stop();
        }
        // While choosing there is no face to point at, so help just plays the next idle prompt at
        // once.
        if (_dock->getStep() == 1) {
            iddle();
            return;
        }
        _idle.cancel();
        _shapeNode->toFront();
        const bool round = _shape == "cone" || _shape == "cylinder";
        if (round) {
            _dock->hideFace();
        }
        _shapeNode->helpButton();
        if (!round) {
            _dock->hideFace();
        }
    }
}

// Choosing ends whatever prompt or tutorial was playing, and the solid takes the dock's place in
// front, ready for the stickers.
void ShapeStickers::selectStickersForms(const std::string& select, int face)
{
    _idle.cancel();
    if (_script->playing()) {
        _script->stop();
    }
    _dock->toBack();
    _shapeNode->selectCube(select, face);
    _shapeNode->toFront();
}

void ShapeStickers::changePosition()
{
    _dock->toFront();
    _dock->showFace();
}

void ShapeStickers::hideSticker()
{
    _shapeNode->toFront();
    _dock->hideFace();
}

// The value reads the other way from the name: true lets the child touch the game, false blocks
// it.
void ShapeStickers::blockGame(bool value)
{
    _layout->setTouchable(value);
}

// As with blockGame(), true means open: help answers, the dock comes forward and the 7 s wait
// begins. False only turns help off and leaves a running timer alone.
void ShapeStickers::block(bool value)
{
    _commonLayout->help()->setTouchable(value);
    if (value) {
        changePosition();
        _idle.wait(kIdleShort);
    }
}

void ShapeStickers::theTimerStatus(bool value, int /*typeDoc*/)
{
    if (!value) {
        _idle.cancel();
        return;
    }
    // The first placing prompt comes after 7 s, the later two after 10 s.
    _idle.wait(_numIddlePartTwo == 1 ? kIdleShort : kIdleLong);
}

// Cutting a script short skips its closing step, so endScriptError() is called here to bring back
// help, the dock or the timer. stopTutorials() does without that and also ends the solid's own
// help.
void ShapeStickers::stopScript()
{
    if (_script && _script->playing()) {
        _script->stop();
        endScriptError();
    }
}

void ShapeStickers::stopTutorials()
{
    if (_script && _script->playing()) {
        _script->stop();
    }
    _shapeNode->stopTutorial();
}

void ShapeStickers::speakMippo()
{
    _listeningToMippo = true;
    _mippo->setSequenceListener(this);
    _mippo->setState(ShapeStickersData::SEQUENCE_MIPPO_STATE_SPEAKING, 0);
}

void ShapeStickers::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    // Until speakMippo() has been called once, the end of a sequence changes nothing; from then on
    // it puts Mippo back to waiting.
    if (event.type() != velbric::assets::SequenceEvent::FINISH || leaving() || !_listeningToMippo) {
        return;
    }
    _mippo->setState(ShapeStickersData::SEQUENCE_MIPPO_STATE_WAITING, -1);
}

// The game is closed to touch during the show, though block(true) turns help on and sets the idle
// timer again. Its 7 s outlast the solid's 3 s of shine, and endFigure() cancels it.
void ShapeStickers::showComplete()
{
    _mippo->setState(ShapeStickersData::SEQUENCE_MIPPO_STATE_CHEERING, -1);
    _idle.cancel();
    _numIddle = 1;
    blockGame(false);
    block(true);
    _shapeNode->showComplete();
}

// After the first covered solid of the run comes the invitation to choose again, and then the
// usual idle prompts. Later ones open the game at once and start the countdown to leaving.
void ShapeStickers::endFigure()
{
    _idle.cancel();
    _commonLayout->help()->setTouchable(false);
    desactivatedHelp();
    _script->reset();
    StickerMemory& memory = StickerMemory::get();
    if (memory.endTaught) {
        blockGame(true);
        startIddleFinish();
        return;
    }
    memory.endTaught = true;
    block(false);
    // Read beforehand because the wait is the line's length plus 0.5 s: a line of 3 s would put
    // the next one 3.5 s after its start.
    const double firstLine = _data->audio_vo_sw21_wanttotry()->duration();
    common::Script& s = *_script;
    s.wait(kEndFirstAt).handPosition(kHandBelowX, kHandBelowY).handVisible();
    s.async().audio(_data->audio_vo_sw21_wanttotry()).wait(firstLine + kEndGap);
    s.async().audio(_data->audio_vo_sw21_firsttaphere()).handMove(kOpenerX, kOpenerY, kHandMove).wait(kHandMove);
    s.async().handClick().call([this] { _dock->showSlider_V(); }).wait(kEndSlideAfterTap);
    s.async()
        .audio(_data->audio_vo_sw21_andthenchoose())
        .blink(_dock->getIcons(), kEndBlinks)
        .handMove(kOpenerX, kColumnTopY, kEndHandUp)
        .wait(kEndLastLength);
    s.onFinish([this] {
        blockGame(true);
        block(true);
    });
    s.play();
}

// The closing prompt comes at 15 s and the screen leaves 15 s later, 30 s in all. The countdown
// lives in `_script`, so stopping the script, as choosing a kind does, calls it off.
void ShapeStickers::startIddleFinish()
{
    _script->reset();
    common::Script& s = *_script;
    s.wait(kFinishLine);
    s.async()
        .audio(_data->audio_vo_bb5_idle4())
        .blink(_commonLayout->back(), kFinishBlinks)
        .wait(kFinishLeave - kFinishLine);
    s.onFinish([this] { leave(); });
    s.play();
}

void ShapeStickers::reset()
{
    _commonLayout->help()->setVisible(true);
    _commonLayout->help()->setTouchable(true);  // shown again, it answers again
    _mippo->setState(ShapeStickersData::SEQUENCE_MIPPO_STATE_WAITING, -1);
    // A stopped timer stays stopped; only a running one is set back to 7 s.
    if (_idle.running()) {
        _idle.wait(kIdleShort);
    }
    // 0 means that the intro has not finished, and startIddle() will move it on. The placing
    // counter is left alone, so those prompts carry on from where they were.
    if (_numIddle != 0) {
        _numIddle = 1;
    }
    _shapeNode->reset();
}

void ShapeStickers::desactivatedHelp()
{
    _commonLayout->help()->setVisible(false);
}

// Reached from the back button and from the end of the countdown; the guard keeps the second of
// the two from opening another screen.
void ShapeStickers::leave()
{
    if (leaving()) {
        return;
    }
    openOrMenu("bench", [] { return base::make<Activity>(); });
}

// Stops everything timed, including a button push still waiting in `_delays`, so that none of it
// acts on a screen on its way out.
void ShapeStickers::beforeLeaving()
{
    _idle.cancel();
    _delays.cancelAll();
    if (_script && _script->playing()) {
        _script->stop();
    }
}

void ShapeStickers::onDispose()
{
    _idle.cancel();
    _script = nullptr;
    _dock = nullptr;
    _shapeNode = nullptr;
    _mippo = nullptr;
    _layout = nullptr;
    _commonLayout = nullptr;
    unit9::KidoraScene::onDispose();
}

}  // namespace units::unit9::activity::shapestickers
