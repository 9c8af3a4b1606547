/*
 * Runs one unfolding scene around a single number, the current frame, which the slider, the arrows
 * and the hand's demonstrations all change through showFrame. Touches and arrows go through place,
 * which also sets the knob, and reaching the last frame by either starts the closing questions. A
 * script speaks the opening and closing lines and locks the slider meanwhile, while the idle
 * ladder runs on the scene's own delays. Input of either kind first resets the idle ladder and
 * stops the hand, so that a demonstration and the child never move the knob together.
 */
#include "units/unit9/activity/unfoldit/Unfoldit.h"

#include <utility>

#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "units/shared/common/Blink.h"
#include "units/unit9/activity/Activity.h"
#include "units/unit9/activity/WorkshopMemory.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit9::activity::unfoldit {

namespace {

using common::CommonLayout;
using velbric::core::Node;
using AudioRef = base::Ref<velbric::assets::Audio>;

// The demonstrations: the hand comes in from (100, 300) (the help's leftward one from (400, 300))
// in 1 s, rests 1 s, and moves the knob in 2 s.
constexpr int kHandX = 100;
constexpr int kHandLeftX = 400;
constexpr int kHandY = 300;
constexpr double kHandIn = 1;
constexpr double kHandRest = 1;
constexpr double kHandSlide = 2;
// Measured from the knob's left edge to the hand. The knob's middle follows the hand, so the knob
// stops at 300 less half its width, short of 390: the lesson never shows the fully open net.
constexpr double kTutorialReach = 300;
constexpr float kHandTurnRight = 225;
constexpr float kHandTurnLeft = 45;
constexpr double kTutorialTail = 4;
constexpr double kBackFade = 0.3;
/// The slider's and the help button's flash: four flashes in 1.6 s, ending shown.
constexpr shared::common::FadeBlink kFlash{.leg = 0.2, .legs = 8};
/// The outline's flash from transparent: six flashes, nine for the cylinder and the pyramid.
constexpr double kOutlineLeg = 0.3;

/// What the scene says for one shape.
struct ShapeLines {
    // The lines are kept as pointers to the data's getters, so one constant table serves every
    // scene and a sound is fetched only when a script is built with it.
    const char* shape;
    AudioRef (UnfolditData::*tutorial)() const;
    AudioRef (UnfolditData::*question)() const;
    AudioRef (UnfolditData::*answer)() const;
    AudioRef (UnfolditData::*then)() const;
    AudioRef (UnfolditData::*endQuestion)() const;
    AudioRef (UnfolditData::*endAnswer)() const;
    AudioRef (UnfolditData::*alien)() const;
    // Two legs make a flash: 12 legs of 0.3 s are six flashes in 3.6 s, 18 are nine in 5.4 s.
    int outlineLegs;
};

using D = UnfolditData;
const ShapeLines kLines[] = {
    {"cube", &D::audio_vo_sw22_tounfoldcube, &D::audio_vo_sw24_whatsthisshape, &D::audio_mvo_sw24_acube,
     &D::audio_vo_sw24_letsunfoldit, &D::audio_vo_sw25_canyouseetheshapes, &D::audio_mvo_sw25_squares,
     &D::audio_sfx_alien_02, 12},
    {"cone", &D::audio_vo_sw22_tounfoldcone, &D::audio_vo_sw24_namethisshape, &D::audio_mvo_sw24_acone,
     &D::audio_vo_sw24_helpmeunfoldit, &D::audio_vo_sw25_whatshapecanyouseenow, &D::audio_mvo_sw25_acircle,
     &D::audio_sfx_alien_01, 12},
    {"cylinder", &D::audio_vo_sw22_tounfoldcylinder, &D::audio_vo_sw24_hellowhatsthis, &D::audio_mvo_sw24_acylinder,
     &D::audio_vo_sw24_iwonderwhatshapes, &D::audio_vo_sw25_ohmy, &D::audio_mvo_sw25_circlesrectangle,
     &D::audio_sfx_alien_03, 18},
    {"pyramid", &D::audio_vo_sw22_tounfoldpyramid, &D::audio_vo_sw24_whatsthisshape, &D::audio_mvo_sw24_apyramid,
     &D::audio_vo_sw24_oooffitsstuck, &D::audio_vo_sw25_whatshapes, &D::audio_mvo_sw25_trianglessquare,
     &D::audio_sfx_alien_01, 18},
    {"prism", &D::audio_vo_sw22_tounfoldrectprism, &D::audio_vo_sw24_whatdowehavehere, &D::audio_mvo_sw24_arectprism,
     &D::audio_vo_sw24_letsunfoldit, &D::audio_vo_sw25_whatshapesdowehave, &D::audio_mvo_sw25_rectangles,
     &D::audio_sfx_alien_02, 12},
};

// Throws for a shape outside the table; the constructor calls it first, so the later calls with
// the same shape find their row.
const ShapeLines& linesOf(const std::string& shape)
{
    for (const ShapeLines& l : kLines) {
        if (shape == l.shape) {
            return l;
        }
    }
    throw base::Error("Unfoldit", "no unfolding of the shape", shape);
}

}  // namespace

// The ladder is handed _delays, which the class declares before _idle and so is built first. Keep
// that order of the two members.
Unfoldit::Unfoldit(std::string shape)
    : unit9::KidoraScene(base::make<UnfolditData>()),
      _shape(std::move(shape)),
      _idle(_delays,
            {.first = kIdleFirst, .later = kIdleFirst, .prompt = [this](int rung) { return idlePrompt(rung); }})
{
    linesOf(_shape);  // only the five shapes that unfold
    _data = base::cast<UnfolditData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kAll);
    // Made a second before it shows: its pages and lines are read and decoded on workers
    // meanwhile, so that its synchronous start waits for none of them.
    _data->atlas_slider()->prefetch();
    _data->getAtlasById(_shape)->prefetch();
    // The list holds assets of a general type, so the cast picks out the sounds and anything else
    // is passed over.
    for (const auto& asset : _data->getAudios()) {
        auto* audio = dynamic_cast<velbric::assets::Audio*>(asset.get());
        if (audio != nullptr && velbric::assets::AudioType::isVoice(audio->type())) {
            audio->decodeAside();  // the music streams
        }
    }
}

// The scene is built on the first arrival only; _prepared keeps a second one from adding the nodes
// and starting the script again.
void Unfoldit::onAddedToStage()
{
    if (!_prepared) {
        _prepared = true;
        prepareActivity();
    }
    unit9::KidoraScene::onAddedToStage();
}

// Takes one node out of the objects layout and drops the rest. The node leaves its group before
// the group is disposed, so that it outlives it; the suffix is empty for the solid and "_outline"
// for its outline.
base::Ref<Node> Unfoldit::shapeNode(const std::string& suffix) const
{
    base::Ref<velbric::core::NodeGroup> objects = _data->layout_objects();
    base::Ref<Node> node = objects->getNodeById(_shape + suffix);
    objects->removeNode(*node);
    objects->dispose();
    return node;
}

// Builds the tree and then starts the script. startActivity comes last because it uses the slider
// and the common layout made here.
void Unfoldit::prepareActivity()
{
    shared::stopMedia(shared::media::kSounds);
    _data->audio_music_stickers()->setVolume(kMusicVolume);
    _data->audio_music_stickers()->play(-1);

    base::Ref<velbric::core::NodeGroup> container = _data->layout_container();
    _data->loadResources(false, false, false, true);
    _data->atlas_slider()->loadResources();
    _data->getAtlasById(_shape)->loadResources();

    _object = base::cast<velbric::ui::AnimationNode>(shapeNode(""));
    _outline = base::cast<velbric::ui::AnimationNode>(shapeNode("_outline"));
    _object->seekAndStop(0);
    // At least two frames, so that last() is 1 or more and SliderSteps never divides by zero. With
    // 14 frames, last() is 13 and a step is 390 / 13 = 30.
    _steps.frames = std::max<std::int32_t>(2, _object->frameCount());
    container->addNode(_object);

    _slider = _data->layout_slider();
    _slider->button_left()->setActionListener(this);
    _slider->button_right()->setActionListener(this);
    _slider->slider_button()->setTouchListener(static_cast<Node*>(this));

    addNode(container);
    addNode(_outline);
    addNode(_slider);
    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    addNode(_commonLayout);
    setButtonsListener(this);
    startActivity();
}

// Queues the opening on a script and plays it: the lesson on the first visit, otherwise three
// spoken lines. Both ways end by freeing the slider and starting the idle wait.
void Unfoldit::startActivity()
{
    _script = base::make<common::Script>(this, _commonLayout);
    common::Script& s = *_script;
    s.setUntouchable(_slider);
    const ShapeLines& lines = linesOf(_shape);
    WorkshopMemory& memory = WorkshopMemory::get();
    if (!memory.unfoldTaught) {
        _commonLayout->setMode(CommonLayout::MODE_SKIP_HELP);
        // The call only starts the tweens, which then run beside the spoken lines; the script
        // doesn't wait for them.
        s.call([this] { tutorialDemonstration(); });
        s.audio(_data->audio_vo_sw22_movethesliderthisway());
        s.audio((*_data.*lines.tutorial)());
        s.wait(kTutorialTail);
        s.layout(CommonLayout::MODE_BACK_HELP);
    } else {
        _commonLayout->setMode(CommonLayout::MODE_BACK_HELP);
        s.audio((*_data.*lines.question)()).audio((*_data.*lines.answer)()).audio((*_data.*lines.then)());
    }
    // Set when the script is built, not when it ends, so a lesson that was skipped or left halfway
    // still counts as taught.
    memory.unfoldTaught = true;
    s.setTouchable(_slider);
    s.call([this] { resetIdle(); });
    s.play();
}

// Changes the picture and _frame but not the knob. The demonstrations use it because there the
// knob glides freely instead of jumping from step to step.
void Unfoldit::showFrame(std::int32_t frame)
{
    _frame = std::clamp(frame, 0, _steps.last());
    _object->seekAndStop(_frame);
}

// Snaps the knob to the frame's own position. With 14 frames, a knob dragged to 100 shows frame 3
// and sits at 90.
void Unfoldit::place(std::int32_t frame)
{
    showFrame(frame);
    _slider->slider_button()->setX(_steps.xOf(_frame));
}

// The hand leads and the knob follows it. The tweens are set up at once and spaced by delays: the
// hand arrives at 1 s, slides right from 2 to 4 s, and slides back from 5 to 7 s.
void Unfoldit::tutorialDemonstration()
{
    const auto& hand = _commonLayout->hand();
    const auto& knob = _slider->slider_button();
    hand->setRotation(kHandTurnRight);
    hand->setX(kHandX);
    hand->setY(kHandY);
    hand->setVisible(true);
    // Read once, before anything moves: follow needs the knob's starting edge as its fixed origin,
    // with the knob at the closed end.
    const auto bounds = knob->getBounds(this);
    const double left = bounds.x;
    const double centre = bounds.x + bounds.width / 2;
    auto follow = [this, hand, knob, left, bounds] {
        // Puts the knob's middle under the hand. The clamp matters on the way back, where the hand
        // ends at the left edge and the result would be minus half the knob's width; it stays at
        // 0.
        knob->setX(SliderSteps::clamp(hand->x() - left - bounds.width / 2));
        showFrame(_steps.frameAt(knob->x()));
    };
    tween::to(hand, kHandIn, {.x = centre, .y = bounds.y + bounds.height / 2}).ease(tween::ease::linear);
    tween::to(hand, kHandSlide, {.x = left + kTutorialReach})
        .delay(kHandIn + kHandRest)
        .ease(tween::ease::linear)
        .onUpdate(this, follow);
    tween::to(hand, kHandSlide, {.x = left})
        .delay(kHandIn + kHandRest + kHandSlide + kHandRest)
        .ease(tween::ease::linear)
        .onUpdate(this, follow)
        .onStart(this, [this] { _data->audio_vo_sw22_moveitback()->play(); });
}

// The other way round from the tutorial: the knob is tweened, from wherever it stands to one end
// of the track, and the hand is kept on it. It shows frames without calling onFinishUnfoldIt, so a
// net opened by the hand doesn't start the closing questions.
void Unfoldit::helpDemonstration(Side side)
{
    const auto& hand = _commonLayout->hand();
    const auto& knob = _slider->slider_button();
    // Ends an earlier demonstration before the bounds are read; its tweens would otherwise go on
    // moving the same two nodes.
    stopHand();
    hand->setVisible(true);
    const auto bounds = knob->getBounds(this);
    hand->setRotation(side == Side::Right ? kHandTurnRight : kHandTurnLeft);
    hand->setX(side == Side::Right ? kHandX : kHandLeftX);
    hand->setY(kHandY);
    tween::to(hand, kHandIn, {.x = bounds.x + bounds.width / 2, .y = bounds.y + bounds.height / 2})
        .ease(tween::ease::linear)
        .onComplete(this, [this, side, hand, knob, bounds] {
            const double offsetHandX = knob->x();
            tween::to(knob, kHandSlide, {.x = side == Side::Right ? SliderSteps::kTrack : 0.0})
                .ease(tween::ease::linear)
                .onUpdate(this,
                          [this, hand, knob, bounds, offsetHandX] {
                              // The hand moves by as much as the knob has moved since the slide
                              // began. If the knob started at 90 with its middle at 250 in the
                              // scene, then at 150 the hand is at 150 + 250 - 90 = 310.
                              hand->setX(knob->x() + bounds.x + bounds.width / 2 - offsetHandX);
                              showFrame(_steps.frameAt(knob->x()));
                          })
                .onComplete(this, [hand] { hand->setVisible(false); });
        });
}

// Both nodes must be cleared, since the tutorial's tweens run on the hand and the help's slide
// runs on the knob. The knob and the frame stay where they were.
void Unfoldit::stopHand()
{
    tween::killTweensOf(_commonLayout->hand());
    tween::killTweensOf(_slider->slider_button());
    _commonLayout->hand()->setVisible(false);
}

// Drags the knob. Moves are ignored while the closing questions run, so the net stays open under
// them.
void Unfoldit::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (!_slider || leaving()) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    resetIdle();
    stopHand();
    if (touch.isBegan()) {
        // The distance from finger to knob is fixed at the press, so the knob doesn't jump to the
        // finger and snapping adds no drift. Pressed at 300 with the knob at 90 it is 210; at 340
        // the knob is asked for 130 and, with 14 frames, goes to frame 4 at 120.
        _offsetX = touch.globalX() - _slider->slider_button()->x();
    } else if (touch.isMoved() && !_narrating) {
        place(_steps.frameAt(SliderSteps::clamp(touch.globalX() - _offsetX)));
        if (_frame == _steps.last()) {
            onFinishUnfoldIt();
        }
    }
}

void Unfoldit::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Node* node = event.node();
    if (node == nullptr || leaving() || !_slider) {
        return;
    }
    resetIdle();
    stopHand();
    const auto& tag = node->tag();
    if (node == _slider->button_right().get()) {
        // The arrows go one frame at a time, stop at the ends and do nothing during the closing
        // questions.
        if (_frame < _steps.last() && !_narrating) {
            place(_frame + 1);
            if (_frame == _steps.last()) {
                onFinishUnfoldIt();
            }
        }
    } else if (node == _slider->button_left().get()) {
        if (_frame > 0 && !_narrating) {
            place(_frame - 1);
        }
    } else if (tag == commonData().tag_common_help()) {
        // Help stays quiet while a voice is playing, so that it doesn't talk over a line.
        if (!velbric::assets::AudioManager::playing(velbric::assets::AudioType::VOICE)) {
            _data->audio_vo_sw23_moveslidefoldunfold()->play();
            flash(*_slider);
        }
    } else if (tag == commonData().tag_common_skip()) {
        removeTutorial();
        _data->audio_vo_sw23_tapthisbuttonhelp()->play();
        flash(*_commonLayout->help());
    } else if (tag == commonData().tag_common_back()) {
        // Idle prompts and touches end before the fade starts, so that neither a prompt nor a
        // second press comes in while the scene fades.
        _idle.cancel();
        setTouchable(false);
        tween::to(this, kBackFade, {.alpha = 0}).onComplete(this, [this] {
            openOrMenu("bench", [] { return base::make<Activity>(); });
        });
    }
}

// A flash cut off halfway leaves the node partly transparent, so the old tween goes and the alpha
// returns to 1 before a new one starts.
void Unfoldit::flash(Node& node)
{
    tween::killTweensOf(&node);
    node.setAlpha(1);
    kFlash.play(node);
}

// Brings the scene to the state the opening script would have left. The hand is stopped before
// place(0), or its next update would move the knob away again.
void Unfoldit::removeTutorial()
{
    stopHand();
    place(0);
    // Done here because the script is stopped below, perhaps before its own step that frees the
    // slider.
    _slider->setTouchable(true);
    _commonLayout->setMode(CommonLayout::MODE_BACK_HELP);
    if (_script && _script->playing()) {
        _script->stop();
    }
    resetIdle();
}

// Starts the closing questions once per opening. Moves that land on the last frame call it
// repeatedly, and _narrating turns them away until the script's last step clears it.
void Unfoldit::onFinishUnfoldIt()
{
    if (_narrating) {
        return;
    }
    shared::stopMedia(shared::media::kVoices);
    _narrating = true;
    // The old script is stopped before _script is replaced, so that two scripts never speak or
    // lock the slider at once.
    if (_script && _script->playing()) {
        _script->stop();
    }
    const ShapeLines& lines = linesOf(_shape);
    _script = base::make<common::Script>(this);
    _script->setUntouchable(_slider)
        .audio((*_data.*lines.endQuestion)())
        .audio((*_data.*lines.endAnswer)())
        .audio((*_data.*lines.alien)())
        .setTouchable(_slider)
        .call([this] { _narrating = false; });
    _script->play();
    tween::killTweensOf(_outline);
    shared::common::FadeBlink{.leg = kOutlineLeg, .legs = lines.outlineLegs, .to = 1}.play(*_outline);
}

// Sets the waits again as well as the ladder, because the second prompt lengthens the later wait
// to 10 s.
void Unfoldit::resetIdle()
{
    _idle.setWaits(kIdleFirst, kIdleFirst);
    _idle.reset(true);
}

// Gives one prompt per rung and answers true for rungs 0 to 2, false from there on.
bool Unfoldit::idlePrompt(int rung)
{
    switch (rung) {
        case 0:
            flash(*_slider);
            _data->audio_vo_sw23_moveslidefoldunfold()->play();
            return true;
        case 1:
            _idle.setWaits(kIdleFirst, kIdleLater);  // the hand's two turns are 10 s apart
            _data->audio_vo_sw11_letmehelp()->play();
            // Only a fully open net is folded back; from any other frame the hand opens it.
            helpDemonstration(_frame == _steps.last() ? Side::Left : Side::Right);
            return true;
        case 2:
            _data->audio_vo_sw11_letmehelp()->play();
            // Reverses the previous turn: after a full opening the frame is above 0 and the hand
            // goes left, after a full folding it is 0 and the hand goes right.
            helpDemonstration(_frame > 0 ? Side::Left : Side::Right);
            return true;
        default:
            _data->audio_vo_sw23_tapthisbuttonhelp()->play();
            flash(*_commonLayout->help());
            return false;
    }
}

void Unfoldit::update(double elapsed)
{
    // Told on every tick and before the delays advance, so that the ladder knows of the narration
    // before time moves on.
    _idle.hold(_narrating);
    _delays.advance(elapsed);
}

// Drops everything still waiting on the scene's clock, so that no delayed call comes during the
// leaving.
void Unfoldit::beforeLeaving()
{
    _idle.cancel();
    _delays.cancelAll();
}

void Unfoldit::onDispose()
{
    _idle.cancel();
    _script = nullptr;
    _object = nullptr;
    _outline = nullptr;
    // The touch and action handlers test _slider and return when it is null, so a late event after
    // this does nothing.
    _slider = nullptr;
    _commonLayout = nullptr;
    unit9::KidoraScene::onDispose();
}

}  // namespace units::unit9::activity::unfoldit
