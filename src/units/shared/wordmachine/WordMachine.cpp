/*
 * Plays word clips one at a time and fills the time between them with a looping base clip and
 * random idle clips, while an index menu slides in to choose a word. setVideo makes each change of
 * clip. The end of a clip raises flags in onVideoEvent, and update acts on them in a later frame,
 * which is also how the tutorial starts. _pause holds the scene after a long idle time until a
 * touch; _quiet is set on leaving or disposal and makes the handlers return early. onAddedToStage
 * has to build the nodes before the rest can run.
 */
#include "units/shared/wordmachine/WordMachine.h"

#include <cstdio>
#include <utility>

#include "base/Log.h"
#include "platform/Device.h"
#include "render/RenderTexture.h"
#include "units/shared/VideoScreen.h"
#include "velbric/animator/Animator.h"
#include "velbric/animator/AnimatorEvent.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/animator/Property.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/SceneData.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared::wordmachine {

using base::make;
using base::Ref;
using units::shared::showVideo;
using units::shared::skipNextFrame;
using velbric::animator::Animator;
using velbric::animator::AnimatorEvent;
using velbric::animator::Keyframe;
using velbric::assets::Audio;
using velbric::assets::Video;
using velbric::assets::VideoEvent;
using velbric::core::Game;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;
using velbric::ui::Button;

namespace {

constexpr double kSlide = 0.6;   // Seconds of a slide of the index menu.
constexpr double kRise = 25;     // Design units the menu overshoots its place.
constexpr double kSilent = 0.1;  // Seconds of stream before a video is turned up.
constexpr std::uint32_t kGlowColor = 0xFF8D13;

// Glow pulses of the index tutorial: (time, alpha).
constexpr std::array<std::pair<double, double>, 10> kGlowKeys{{
    {0, 1},
    {0.5, 0},
    {0.9, 1},
    {1.3, 0},
    {1.7, 1},
    {2.1, 0},
    {2.5, 1},
    {2.9, 0},
    {3.3, 1},
    {3.7, 0},
}};
// The menu starts in at 1.5, rests from 2.1 when its 0.6 second slide is over, and starts out at
// 4, so the two slides do not overlap.
constexpr double kTutorialOpen = 1.5;
constexpr double kTutorialClose = 4;
constexpr double kTutorialVoiceDelay = 0.25;

double clockMs()
{
    return platform::device().clock().now() * 1000;
}

}  // namespace

// The content is fetched once, so the scene data given to the base and the clips kept in _ordered
// come from the same object.
WordMachine::WordMachine(const WordMachineRow& row) : WordMachine(row, row.content()) {}

WordMachine::WordMachine(const WordMachineRow& row, WordMachineContent content)
    : UnitScene(row.unit, row.common, content.data, false, ONREMOVE_STOP_DISPOSE),
      _row(row),
      _ordered(std::move(content.orderedVideos))
{
    setLeavingStops(0);  // The music fades out by itself; the paused picture stays under the fade.
}

base::Ref<Node> WordMachine::hand() const
{
    return commonKit().getReferenceById("tutorial_mippo_hand", true);
}

velbric::core::SceneData& WordMachine::data() const
{
    return *sceneData();
}

Audio& WordMachine::audio(std::string_view id) const
{
    auto audio = base::cast<Audio>(data().getAudioById(id));
    if (!audio) {
        throw base::NullReference("WordMachine.audio(): no sound - " + std::string(id));
    }
    return *audio;
}

void WordMachine::loadResources()
{
    commonKit().loadResources();
    data().loadResources();
}

void WordMachine::onAddedToStage()
{
    if (_built) {
        // A second adding to the stage must not build the nodes and lists again.
        return;
    }
    _built = true;
    // The video group goes in first and the frozen picture second, so the picture covers the video
    // and the layout added later lies over both.
    _videoNode = make<NodeGroup>();
    addNode(_videoNode);
    _containerImage = make<NodeGroup>();
    addNode(_containerImage);
    _animatorIdle = make<Animator>();

    loadResources();
    addNode(data().getLayoutById("main"));
    // The common home: its layout where the unit's common scene has one, else its button in a
    // group of its own.
    if (auto layout = commonKit().getLayoutById("home", true)) {
        addNode(layout);
    } else if (auto button = commonKit().getReferenceById("home", true)) {
        auto group = make<NodeGroup>();
        group->addNode(button);
        addNode(group);
    }

    _loading = getNodeByTag("loading");
    _loading->setTouchable(false);
    _idleTime = 0;

    _menu = base::cast<NodeGroup>(getNodeByTag("menu"));
    _menu->animator().setListener(this);
    _menu->setVisible(false);
    _menuY0 = _menu->y();
    auto* game = Game::instance();
    // The hidden position, 20 units below the screen's lower edge: 788 when there is no game to
    // ask. _menuY0 is the place the layout gave the menu.
    _menuY1 = static_cast<float>((game ? game->viewport().height() : 768) + 20);

    _replay = base::cast<velbric::ui::AnimationNode>(_menu->getNodeByTag("menu_replay"));
    _replay->setAlpha(0.75F);
    // It lies over a word's button, which still has to receive the press.
    _replay->setTouchable(false);
    _replay->setVisible(false);

    for (auto& node : _menu->getNodesByTag("button_video", true, true)) {
        if (auto button = base::cast<Button>(node)) {
            _buttons.push_back(button);
        }
    }
    setButtonsListener(this);
    setTouchListener(static_cast<velbric::core::Node*>(this));

    for (std::size_t i = 0; i < _ordered.size(); ++i) {
        // Button i belongs to clip i; onActionEvent relies on this when it turns a pressed button
        // into _videoIndex.
        auto& button = base::at(_buttons, i, "WordMachine picture buttons");
        button->setVisible(true);
        button->setUserObject(Ref<Video>(_ordered[i]));
        _videos.push_back(_ordered[i]);
    }

    _videoIndex = -1;
    _videoIdleBase = base::cast<Video>(data().getVideoByTag("video_idle_base"));
    for (auto& video : data().getVideosByTag("video_idle")) {
        _videosIdle.push_back(base::cast<Video>(video));
    }
    _videoIdleIndex = -1;

    playMusic();
    // startTutorial adds 1 for each showing and a press on the index button writes 100, so two
    // showings or one press are enough to end the tutorial.
    _needTutorial = memory().tutorials < 2;
    playFirstWord();
    UnitScene::onAddedToStage();
}

// Goes down through nested groups. A button that already has a listener keeps it.
void WordMachine::listenToButtons(NodeGroup& group)
{
    for (int i = 0; i < group.nodeCount(); ++i) {
        auto& node = group.getNodeAt(i);
        if (auto* button = dynamic_cast<Button*>(&node); button != nullptr && button->actionListener() == nullptr) {
            button->setActionListener(this);
        }
        if (auto* inner = dynamic_cast<NodeGroup*>(&node)) {
            listenToButtons(*inner);
        }
    }
}

void WordMachine::playMusic()
{
    audio("music_wordmachine").play(-1);
}

void WordMachine::playFirstWord()
{
    // playVideo(-1) moves one on from this index, so of five words a draw of 4 starts with word 0.
    _lastVideoIndex = MathUtil::random(0, static_cast<std::int32_t>(_videos.size()) - 1);
    playVideo(-1);
}

// Swaps the current clip, or clears it when given null. The loading sign stays up until update has
// seen the new clip run, and the countdown to an idle clip is cancelled.
void WordMachine::setVideo(Ref<Video> video, std::int32_t loops)
{
    _loading->setVisible(true);
    _idleTime = 0;
    if (_video) {
        _video->stop(true);
    }
    _video = std::move(video);
    if (_video) {
        _video->setListener(this);
        showVideo(*_videoNode, *_video, loops);
    } else {
        skipNextFrame();
    }
}

void WordMachine::playVideo(int index)
{
    stopIdle();
    audio("vo_wm_taponindex").stop();
    const int count = static_cast<int>(_videos.size());
    // Here -1 asks for the word after the last one, wrapping at the end, so the list must not be
    // empty. _videoIndex falls back to -1 when a clip finishes, while _lastVideoIndex stays and
    // serves this step and the replay mark in the menu.
    _videoIndex = index != -1 ? index : (_lastVideoIndex + 1) % count;
    _lastVideoIndex = _videoIndex;
    setVideo(base::at(_videos, static_cast<std::size_t>(_videoIndex), "WordMachine words"));
    onWordStarted(_videoIndex);
}

void WordMachine::playVideoIdle()
{
    _videoIdleIndex = MathUtil::randomVectorIndex(_videosIdle, _videoIdleIndex);
    setVideo(base::at(_videosIdle, static_cast<std::size_t>(_videoIdleIndex), "WordMachine idle clips"));
}

// Lays a still of the current picture over the video to bridge the change of clip. It has to be
// called before setVideo, while the video node still shows the old clip. If no texture comes back,
// the change happens uncovered.
void WordMachine::createImageVideo()
{
    // Drawn into a texture on the GPU: reading the whole screen back and uploading it again took
    // tens of milliseconds in one frame on a software rasteriser.
    base::Ref<render::RenderTexture> picture = _videoNode->renderToTexture();
    if (!picture) {
        return;
    }
    auto image = make<velbric::ui::TextureNode>(std::move(picture));
    _containerImage->addNode(image);
    // Released on the runtime's clock, once, also when the scene has gone meanwhile: the task is
    // the picture's own and goes with it.
    platform::device().timers().after(kFrozenMs / 1000, base::Task(image.get(), [picture = image.get()] {
                                          base::log::guarded("WordMachine frozen picture",
                                                             [picture] { picture->dispose(); });
                                      }));
}

void WordMachine::update(double elapsed)
{
    UnitScene::update(elapsed);
    if (_quiet || !_built) {
        return;  // The video node may be gone already.
    }
    // During the idle pause a raised _playIdleBase simply waits, and the countdown stands still.
    if (!_pause) {
        if (_playIdleBase) {
            _playIdleBase = false;
            createImageVideo();
            setVideo(_videoIdleBase, -1);
            // Set after setVideo, which zeroes it. The idle clip chosen when this runs out ends
            // with FINISH as well, which brings back the base clip and a new countdown.
            _idleTime = MathUtil::randomNumber(5, 10);
        }
        // An open menu stops the countdown, so no idle clip starts behind it.
        if (!_menu->visible() && _idleTime > 0) {
            _idleTime -= elapsed;
            if (_idleTime <= 0) {
                createImageVideo();
                playVideoIdle();
                idleClipStarted(_video ? _video->duration() : 0);
            }
        }
    }
    // The visible loading sign doubles as the mark that the clip has not been turned up yet, so
    // this happens once per clip.
    if (_video && _loading->visible() && _video->time() > kSilent) {
        _video->setVolume(1);
        _loading->setVisible(false);
    }
    if (_tutorial && !_tutorialAnimator) {
        startTutorial();
    }
    if (_tutorialAnimator && _glow) {
        // The animator drives a bare number, which has to be carried to the glow filter in each
        // frame.
        if (auto* alpha = _tutorialAnimator->getProperty("alpha")) {
            _glow->setAlpha(alpha->value());
        }
    }
    updateMore(elapsed, _pause);
}

bool WordMachine::menuShown() const
{
    return _menu && _menu->visible();
}

bool WordMachine::sliding() const
{
    return _menu && _menu->hasAnimator() && _menu->animator().playing();
}

void WordMachine::showMenu(bool show)
{
    // Touches stay off during the slide; onAnimatorEvent turns them on again when it finishes.
    setTouchable(false);
    // Puts the replay mark on the button of the last word played.
    if (_lastVideoIndex >= 0 && _lastVideoIndex < static_cast<int>(_buttons.size())) {
        auto bounds = _buttons[static_cast<std::size_t>(_lastVideoIndex)]->getBounds(_menu.get());
        _replay->setPosition(bounds.x, bounds.y);
    }
    _replay->setVisible(true);
    auto& animator = _menu->animator();
    if (show) {
        if (_video) {
            _video->pause(true);
        }
        _menu->setVisible(true);
        // With _menuY0 at 100 and _menuY1 at 788, the menu rises from 788 to 75 at 0.5 seconds and
        // settles at 100 at 0.6. Closing goes from 100 up to 75 at 0.1 and then down to 788.
        animator.y().addKeyframe(0, _menuY1);
        animator.y().addKeyframe(0.5, _menuY0 - kRise, Keyframe::SMOOTH, 0, 0);
        animator.y().addKeyframe(kSlide, _menuY0);
        audio("sfx_slidein").play();
        stopIdle();
    } else {
        animator.y().addKeyframe(0, _menuY0);
        animator.y().addKeyframe(0.1, _menuY0 - kRise, Keyframe::SMOOTH, 0, 0);
        animator.y().addKeyframe(kSlide, _menuY1);
        // Hidden at the very end of the slide, which is how onAnimatorEvent tells a closing from
        // an opening.
        animator.visible().addKeyframe(kSlide, false);
        audio("sfx_slideout").play();
        startIdle();
    }
    animator.play();
    skipNextFrame();
}

void WordMachine::onAnimatorEvent(const AnimatorEvent& event)
{
    if (event.type() != AnimatorEvent::FINISH || _quiet) {
        return;
    }
    setTouchable(true);
    if (!_menu->visible()) {
        // A true result means the subclass has dealt with the closing, and no clip is started or
        // resumed here.
        if (onMenuClosed()) {
            return;
        }
        // No clip together with a valid index means a word was chosen in the menu; otherwise the
        // clip paused by the opening goes on.
        if (!_video) {
            if (_videoIndex != -1) {
                playVideo(_videoIndex);
            }
        } else {
            _video->pause(false);
        }
    }
}

void WordMachine::onActionEvent(const velbric::ui::ActionEvent& event)
{
    // Comes before everything else so that a press during the tutorial cancels its pending steps;
    // otherwise the timed closing could still move a menu the user has just opened.
    finishTutorial();
    auto* button = event.button();
    if (button == nullptr || _quiet) {
        return;
    }
    const auto& tag = button->tag();
    if (tag == "next") {
        // The next word is accepted during a base or idle clip, so a running word is not cut
        // short. Presses that are refused leave _touchTime alone and do not extend the gap.
        const bool resting = _video && (_video->tag() == "video_idle_base" || _video->tag() == "video_idle");
        if (!_menu->visible() && resting && clockMs() - _touchTime >= kNextGapMs) {
            _touchTime = clockMs();
            playVideo(-1);
        }
        return;
    }
    if (tag == "button_menu") {
        _needTutorial = false;
        memory().tutorials = 100;
        showMenu(!_menu->visible());
    } else if (tag == "button_video") {
        // The old clip is dropped first, so the end of the closing slide finds none and plays the
        // index set below: pressing button 3 leads to playVideo(3).
        setVideo(nullptr);
        for (std::size_t i = 0; i < _buttons.size(); ++i) {
            if (_buttons[i].get() == button) {
                _videoIndex = static_cast<int>(i);
            }
        }
        showMenu(false);
    } else if (tag == "common_home") {
        leaveToMenu();
    } else {
        onOtherButton(*button);
    }
}

void WordMachine::onVideoEvent(const VideoEvent& event)
{
    if (_quiet) {
        return;
    }
    if (event.type() == VideoEvent::NS_METADATA) {
        _faded = true;
    } else if (event.type() == VideoEvent::FINISH) {
        _loading->setVisible(true);
        _playIdleBase = true;
        // Noted before the index is cleared, because onFinished has to know whether a word or a
        // filler clip ended.
        const bool word = _videoIndex != -1;
        _videoIndex = -1;
        _showVideo = true;
        // A timer already under way is left alone, so idle clips that finish do not keep
        // postponing the pause.
        if (_animatorIdle->time() == 0) {
            startIdle();
        }
        if (_needTutorial) {
            // The wish for a tutorial becomes an order here, at the end of a clip, so it does not
            // interrupt the first word.
            _needTutorial = false;
            _tutorial = true;
        }
        skipNextFrame();
        if (event.video() != nullptr) {
            onFinished(*event.video(), word);
        }
    }
}

// Starts the idle time from zero and lifts the pause flag, but does not resume the clip; callers
// see to that. Until a first clip has finished, _showVideo is false and nothing happens.
void WordMachine::startIdle()
{
    if (!_showVideo || _quiet) {
        return;
    }
    _pause = false;
    _animatorIdle->reset();
    _animatorIdle->addScript(kIdlePause, this, [this] { endTime(); });
    _animatorIdle->play();
}

void WordMachine::stopIdle()
{
    if (_animatorIdle) {
        _animatorIdle->stop(true);
    }
}

// Holds both the clip and the clip changes in update until onTouchEvent releases them.
void WordMachine::endTime()
{
    _pause = true;
    if (_video) {
        _video->pause(true);
    }
}

void WordMachine::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (_quiet) {
        return;
    }
    // Both conditions are needed: a clip paused just by the open menu has _pause false and is not
    // resumed by a touch.
    if (_video && _video->paused() && _pause) {
        _video->pause(false);
        startIdle();
    }
    onSceneTouch(event);
}

// A menu in motion does not count as holding the clip, since the end of a closing slide decides
// whether it goes on.
bool WordMachine::holdsPause() const
{
    return _pause || (menuShown() && !sliding());
}

void WordMachine::onActivated()
{
    if (_quiet) {
        return;
    }
    // _faded is raised by the first metadata event; until then the start is left to
    // replayUnstarted.
    if (!_faded) {
        replayUnstarted();
        return;
    }
    // The engine resumes every video it paused on leaving the foreground; a video that the scene
    // holds paused (under the open index, or in the idle pause) stays paused.
    if (_video && holdsPause()) {
        _video->pause(true);
    }
}

// Puts the glow, the opening and the closing on one timeline, so that resetting a single animator
// calls off whatever has not happened yet.
Ref<Animator> WordMachine::makeIndexTutorial()
{
    _glow = velbric::filters::FilterFactory::createGlowFilter(kGlowColor, 0, 40, 40);
    auto animator = make<Animator>();
    auto& alpha = animator->addProperty("alpha", velbric::animator::Property::NUMBER, 0, 1);
    for (auto [time, value] : kGlowKeys) {
        alpha.addKeyframe(time, value, Keyframe::SMOOTH);
    }
    animator->addScript(kTutorialOpen, this, [this] { showMenu(true); });
    animator->addScript(kTutorialClose, this, [this] { showMenu(false); });
    if (auto button = getNodeByTag("button_menu")) {
        button->setFilter(_glow);
    }
    audio("vo_wm_taponindex").playDelayed(kTutorialVoiceDelay);
    return animator;
}

void WordMachine::removeGlow()
{
    if (auto button = getNodeByTag("button_menu")) {
        button->setFilter(nullptr);
    }
    _glow = nullptr;
}

void WordMachine::startTutorial()
{
    // Counted at the start, so a showing that is broken off counts too.
    memory().tutorials += 1;
    _tutorialAnimator = makeIndexTutorial();
    _tutorialAnimator->addFinishScript(this, [this] { finishTutorial(); });
    _tutorialAnimator->play();
    skipNextFrame();
}

void WordMachine::finishTutorial()
{
    if (!_tutorial) {
        return;
    }
    // Cleared together with the animator, because update starts a tutorial whenever this flag is
    // set and no animator exists.
    _tutorial = false;
    if (_tutorialAnimator) {
        _tutorialAnimator->reset();
        _tutorialAnimator = nullptr;
    }
    audio("vo_wm_taponindex").stop();
    removeGlow();
}

void WordMachine::beforeLeaving()
{
    if (_video) {
        // Detached before the pause, so the clip reports nothing more to a scene that is leaving.
        _video->setListener(nullptr);
        _video->pause(true);
    }
    if (_row.leaving == Leaving::DropPicture) {
        _videoNode->removeFromParent(true);
        stopMedia(media::kVideos);
    }
    // From here on the frame step, the slides' ends and the clips' events leave the scene alone.
    _quiet = true;
    stopIdle();
    if (_tutorialAnimator) {
        // Its timed scripts would otherwise still open or close the menu during the fade.
        _tutorialAnimator->reset();
    }
    audio("music_wordmachine").stop(0.5);
}

void WordMachine::onDispose()
{
    _quiet = true;
    // Tested because the animator is made on reaching the stage, and a scene can be disposed of
    // without having been there.
    if (_animatorIdle) {
        _animatorIdle->reset();
    }
    if (_tutorialAnimator) {
        _tutorialAnimator->reset();
    }
    UnitScene::onDispose();
}

}  // namespace units::shared::wordmachine
