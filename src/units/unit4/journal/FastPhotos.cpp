/*
 * Runs the photo game as a state machine with setState at its centre: every change of state resets
 * both scripts, stops sounds, sets what is visible and queues the new lines. A tap on Okki leads
 * to TakePhotos, where the end of his photo_01 film starts the series. nextFeeling and takePhoto
 * then call each other through delays until four strips exist, and the end of photo_05 opens
 * ShowPhotos. The tutorial script speaks the state's lines, and when it finishes the timeout
 * script takes over with idle hints. Counters in the run record shorten instructions that were
 * already heard.
 */
#include "units/unit4/journal/FastPhotos.h"

#include <algorithm>
#include <string>
#include <utility>

#include "render/Bitmap.h"
#include "render/Texture.h"
#include "units/shared/VideoScreen.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit4/journal/Journal.h"
#include "units/unit4/journal/JournalUtil.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioSequence.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/BitmapData.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/WebcamNode.h"

namespace units::unit4::journal {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::display::Point;
using velbric::ui::AnimationNode;
using velbric::ui::Button;
using Mode = common::CommonLayout;
namespace media = shared::media;

namespace {

constexpr int kTabletHandX = 845;
constexpr int kTabletHandY = 640;
// Silence between the two halves of the positioning help, after the tablet line and before the
// hand moves to Okki.
constexpr double kTabletPause = 3;
constexpr double kFirstWait = 7;
constexpr double kSecondWait = 10;
constexpr double kLaterWait = 30;
constexpr double kShowPause = 0.5;
constexpr double kIntroPause = 0.5;
/// The flash: dark until 0.3 s after the shot, white at 0.5 s, gone at 0.8 s.
constexpr double kFlashFrom = 0.3;
constexpr double kFlashPeak = 0.5;
constexpr double kFlashEnd = 0.8;
/// Runs in the whole run: whether the first positioning has been, how many taps on Okki got the
/// make-the-faces line, how many show-photos got the long instructions.
constexpr const char* kPositioned = "fastphotos";
constexpr const char* kOkkiTaps = "fastphotos-okki";
constexpr const char* kShows = "fastphotos-shows";
constexpr const char* kPraise = "fastphotos-praise";
// Limit shared by the Okki taps and the photo shows: the first two of each get the long form, from
// the third on the short one.
constexpr unsigned kLongTimes = 2;

// Returned by reference, so callers raise the count in the run record itself and it outlasts this
// scene.
unsigned& runCounter(const char* name)
{
    return shared::game::RunRecord::of(4, name).counter;
}

}  // namespace

FastPhotos::FastPhotos() : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE) {}

FastPhotos::FastPhotos(base::Ref<JournalExtendedData> data)
    : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE), _data(std::move(data))
{
    // Made as the index leaves: the game's pictures are read and its opening lines decoded on the
    // workers while the white fade hides the change.
    std::vector<std::string> atlases{"fastphotos", "pb_scenario04", "index"};
    // nextFeeling may draw any feeling of the catalogue, so the pose atlas of each one is needed,
    // not just four.
    for (const Feeling& feeling : _data->feelings()) {
        atlases.push_back(JournalExtendedData::poseAtlas(feeling));
    }
    _pictures = ScreenPictures(*_data, atlases);
    _data->audio_vo_make_faces_for_okki()->decodeAside();
    _data->audio_vo_ff_moveyourtablet()->decodeAside();
}

void FastPhotos::onAddedToStage()
{
    // Must come first: setState uses the scripts, the layout and the nodes that build() makes.
    build();
    // The first state starts while the screen fades in.
    setState(runCounter(kPositioned) == 0 ? State::Introduction : State::Positioning);
    units::unit4::KidoraScene::onAddedToStage();
}

// Nodes are added from back to front, so the order of the addNode calls decides what covers what.
// The scripts are made after the common layout because they take it as an argument.
void FastPhotos::build()
{
    commonKit().loadResources();
    _pictures.load();
    _index = _data->indexButton();
    _layout = _data->layout_fastphotos();
    addNode(_layout);
    addNode(_index);
    _badPhoto = _layout->byId<Button>("badphoto");

    // Okki's film, standing at the bottom left with his camera.
    _video = _data->video_okki();
    _okkiContainer = base::make<NodeGroup>();
    _okki = base::make<velbric::ui::TextureNode>();
    _okki->setPosition(kOkkiX, kOkkiY);
    _okkiContainer->addNode(_okki);
    addNode(_okkiContainer);
    _video->setListener(this);
    _video->playSection("positioning", -1);
    _video->setContainer(_okki.get());  // Shown once the film has a picture.

    _looking = base::make<AnimationNode>(_data->animation_vid_okki_looking());
    _looking->setPosition(kLookingX, kLookingY);
    _looking->play(-1);
    addNode(_looking);

    _mippo = base::make<AnimationNode>(_data->animation_mg1_mq_idle());
    _mippo->setPosition(kPoseX, kPoseY);
    addNode(_mippo);

    // The live picture, its flash and the big film frame around both.
    _camera.showPreview(*this, nodeCount(),
                        {.x = kPreviewX, .y = kPreviewY, .width = kShotWidth, .height = kShotHeight, .scale = 1});
    // A plain white picture the size of a shot. It stays at alpha 0 until takePhoto animates it,
    // and it is added between the preview and the film frame so that it whitens only the picture.
    _flash = base::make<velbric::ui::ImageNode>(
        render::Texture::fromBitmap(render::Bitmap(kShotWidth, kShotHeight, 0xFFFFFFFF)));
    _flash->setPosition(kPreviewX - 1, kPreviewY);
    _flash->setTouchable(false);
    _flash->setAlpha(0);
    addNode(_flash);
    _filmstrip = base::make<AnimationNode>(_data->animation_mg1_filmstrip_big());
    _filmstrip->setPosition(kFrameX, kFrameY);
    _filmstrip->setTouchable(false);
    addNode(_filmstrip);

    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(Mode::MODE_NONE);
    addNode(_commonLayout);
    _tutorial = base::make<common::Script>(this, _commonLayout);
    _timeout = base::make<common::Script>(this, _commonLayout);
    _commonLayout->setButtonsListener(this);
    setTouchInternalListener(true);
    setButtonsListener(this);
}

void FastPhotos::onDispose()
{
    // The pending delays call back into this scene, so they are cancelled before anything they use
    // is taken apart.
    _delays.cancelAll();
    for (const auto& script : {_tutorial, _timeout}) {
        if (script) {
            script->stop(true, false);
        }
    }
    if (_video) {
        // The film reports to this scene and draws into its node; both ties are cut before the
        // reference is dropped.
        _video->setListener(nullptr);
        _video->setContainer<velbric::ui::TextureNode>(nullptr);
        _video = nullptr;
    }
    // The strips show poses and frames from the journal's atlases, so they go before the pictures
    // are released.
    clearSeries();
    _pictures.release();
    units::unit4::KidoraScene::onDispose();
    shared::stopMedia(media::kAnimations | media::kAnimators | media::kEffects | media::kVoices | media::kVideos);
}

// The delays move only with this call, so the series runs on the scene's own time and halts when
// the scene is not updated.
void FastPhotos::update(double seconds)
{
    _delays.advance(seconds);
}

// False as well before build() has made the script.
bool FastPhotos::hinting() const
{
    return _timeout && _timeout->playing();
}

bool FastPhotos::guiding() const
{
    return _tutorial && _tutorial->playing();
}

base::Ref<velbric::assets::Animation> FastPhotos::pose(const Feeling& feeling) const
{
    return base::cast<velbric::assets::Animation>(_data->getAnimationById("mg1_mq_" + feeling.tag(), true, true));
}

// The left and top edges count as inside, the right and bottom ones do not: x from 28 up to but
// not including 486, y from 360 up to but not including 746.
bool FastPhotos::onOkki(Point at) const
{
    return at.x >= kOkkiX && at.y >= kOkkiY && at.x < kOkkiX + kOkkiWidth && at.y < kOkkiY + kOkkiHeight;
}

// The states.

void FastPhotos::setState(State state)
{
    // Kept because ShowPhotos hides Okki's film node itself, not just its container. Showing the
    // container again would not bring him back, so the states that follow the show turn the node
    // on too.
    const State before = _state;
    _state = state;
    _tutorial->reset();
    _timeout->reset();
    _ladderStopped = false;
    shared::stopMedia(media::kEffects | media::kVoices);
    auto& s = *_tutorial;
    switch (state) {
        case State::Introduction:
            _commonLayout->setMode(Mode::MODE_NONE);
            JournalUtil::nodesVisibility({_okkiContainer.get()}, {_index.get(), _mippo.get(), _camera.preview(),
                                                                  _filmstrip.get(), _looking.get(), _badPhoto.get()});
            s.audio(_data->audio_vo_make_faces_for_okki()).wait(kIntroPause).onFinish([this] {
                setState(State::Positioning);
            });
            break;
        case State::Positioning: {
            _commonLayout->setMode(Mode::MODE_HELP);
            JournalUtil::nodesVisibility({_index.get(), _okkiContainer.get(), _camera.preview(), _filmstrip.get()},
                                         {_looking.get(), _badPhoto.get()});
            if (before == State::ShowPhotos) {
                _okki->setVisible(true);
            }
            clearSeries();
            _mippo->setAnimation(_data->animation_mg1_mq_idle());
            unsigned& positioned = runCounter(kPositioned);
            // The counter is set here and not in the introduction, so the introduction is skipped
            // only once the positioning help has been started.
            if (positioned == 0) {
                positioned = 1;
                positioningHelp();
            } else {
                s.audio(_data->audio_vo_ff_okkiisfixing());
            }
            // Hints start counting only when the spoken lines are over, so they don't talk across
            // them.
            s.onFinish([this] { startLadder(); });
            break;
        }
        case State::TakePhotos:
            _commonLayout->setMode(Mode::MODE_NONE);
            JournalUtil::nodesVisibility(
                {_index.get(), _okkiContainer.get(), _mippo.get(), _camera.preview(), _filmstrip.get()},
                {_looking.get(), _badPhoto.get()});
            if (before == State::ShowPhotos) {
                _okki->setVisible(true);
            }
            // The series has to be empty before photo_01 plays: onVideoEvent starts the first
            // feeling only when there are no strips and no feelings yet.
            clearSeries();
            _mippo->setAnimation(_data->animation_mg1_mq_idle());
            _video->playSection("photo_01");
            break;
        case State::ShowPhotos:
            showPhotos();
            break;
    }
    // The cases only queue their steps; this starts them. TakePhotos queues none, since the film's
    // events drive it.
    s.play();
}

// Only queues the steps, so each caller has to play the script. The hand points at (845, 640) for
// the tablet line, then at Okki's centre, (257, 553).
void FastPhotos::positioningHelp()
{
    _tutorial->handPosition(kTabletHandX, kTabletHandY)
        .handVisible()
        .audio(_data->audio_vo_ff_moveyourtablet())
        .handInvisible()
        .wait(kTabletPause)
        .handPosition(static_cast<int>(okkiCentre().x), static_cast<int>(okkiCentre().y))
        .handVisible()
        .audio(_data->audio_vo_tap_on_okki())
        .handInvisible();
}

void FastPhotos::showPhotosHelp()
{
    _tutorial->audio(_data->audio_vo_ff_taponthepictures())
        .handTarget(_badPhoto)
        .handInverted(true)
        .handVisible()
        .audio(_data->audio_vo_ff_taponthisbutton())
        .handInvisible()
        .handInverted(false)
        .audio(_data->audio_vo_ff_ortapokki());
}

void FastPhotos::showPhotos()
{
    _video->playSection("positioning", -1);
    JournalUtil::nodesVisibility({_looking.get(), _okkiContainer.get(), _badPhoto.get()},
                                 {_index.get(), _okki.get(), _mippo.get(), _camera.preview(), _filmstrip.get()});
    // Each strip goes in just over the backdrop, so an earlier one lies over a later one and all
    // lie under the buttons.
    for (const auto& strip : _strips) {
        addNodeAt(strip, getNodeIndex(*_layout) + 1);
    }
    const unsigned praise = JournalUtil::nextOfThree(kPraise);
    const auto line = praise == 0   ? _data->audio_vo_ff_wonderfulhereare()
                      : praise == 1 ? _data->audio_vo_ff_greatwork()
                                    : _data->audio_vo_ff_hooraylookatthese();
    auto& s = *_tutorial;
    // Touches are off while the praise is spoken, so the child can't start another series over it.
    // The call that turns them on again must stay in the same script, or the screen would remain
    // deaf to taps.
    s.call([this] { setTouchable(false); })
        .audio(line)
        .layout(Mode::MODE_HELP)
        .setVisible(_index)
        .call([this] { setTouchable(true); })
        .wait(kShowPause);
    unsigned& shows = runCounter(kShows);
    if (shows < kLongTimes) {
        ++shows;
        showPhotosHelp();
    } else {
        s.audio(_data->audio_vo_ff_ortapokki());
    }
    s.onFinish([this] { startLadder(); });
}

// Strip i shows feeling i, so both lists are always emptied together. Between a word and its shot
// the series is one longer than the strips.
void FastPhotos::clearSeries()
{
    for (const auto& strip : _strips) {
        strip->removeFromParent(true);
    }
    _strips.clear();
    _series.clear();
}

// A series.

void FastPhotos::nextFeeling()
{
    auto& feelings = _data->feelings();
    const auto count = static_cast<std::int32_t>(feelings.size());
    auto i = static_cast<std::size_t>(velbric::math::MathUtil::random(0, count - 1));
    // A feeling already in the series gives way to the next one in the catalogue's order.
    while (std::find(_series.begin(), _series.end(), &feelings.at(i)) != _series.end()) {
        // With six feelings and 5 and 0 already used, a draw of 5 steps to 0, wraps round and
        // settles on 1.
        i = (i + 1) % feelings.size();
    }
    Feeling& feeling = feelings.at(i);
    feeling.vo1()->play();
    _series.push_back(&feeling);
    _mippo->setAnimation(pose(feeling));
    // The old flash is reset before the alpha is cleared, so a leftover animation can't write over
    // the 0.
    if (_flash->hasAnimator()) {
        _flash->animator().reset();
    }
    _flash->setAlpha(0);
    // The wait covers the word itself plus a second to make the face: a word of 1.2 s gives a shot
    // after 2.2 s.
    _delays.after(feeling.vo1()->duration() + kAfterWord, [this] { takePhoto(); });
}

// Builds the strip for the feeling nextFeeling added last, so the series must not be empty here.
void FastPhotos::takePhoto()
{
    const auto n = static_cast<float>(_strips.size());
    const Feeling& feeling = *_series.back();
    auto strip = base::make<NodeGroup>();
    auto face = base::make<AnimationNode>(pose(feeling));
    // Inside the strip, positions count from the film frame's corner: 844 - 686 = 158 and 405 - 73
    // = 332. The strip thus repeats the arrangement seen while shooting, only scaled down.
    face->setPosition(kPoseX - kFrameX, kPoseY - kFrameY);
    strip->addNode(face);
    auto shot = base::make<velbric::ui::TextureNode>(JournalUtil::photoTexture(*_camera.still()));
    shot->setPosition(kShotInFrameX, kShotInFrameY);
    strip->addNode(shot);
    // Added last so that the film frame lies over the edges of the pose and the snapshot.
    strip->addNode(base::make<AnimationNode>(_data->animation_mg1_filmstrip_big()));
    // n was read before this strip is stored, so the four strips start at 24, 278, 532 and 786.
    strip->setPosition(kStripX + kStripStep * n, kStripY);
    strip->setScale(kStripScale);
    _strips.push_back(strip);

    velbric::core::NodeAnimator& flash = _flash->animator();
    flash.reset();
    // The second zero holds the picture dark until 0.3 s. The shutter sound is delayed by its own
    // constant of the same value, so the two have to change together.
    flash.alpha().addKeyframe(0, 0).addKeyframe(kFlashFrom, 0).addKeyframe(kFlashPeak, 1).addKeyframe(kFlashEnd, 0);
    flash.play();
    // The size already includes this shot: the first plays photo_02 and the fourth photo_05, whose
    // end opens the show.
    _video->playSection("photo_0" + std::to_string(_strips.size() + 1));
    _data->audio_sfx_camerashutter()->playDelayed(kShutterAfter);
    // After the fourth shot nothing more is scheduled; the film's end event moves the game on.
    if (_strips.size() < kShots) {
        _delays.after(kBetweenShots, [this] { nextFeeling(); });
    }
    shared::skipNextFrame();
}

void FastPhotos::onVideoEvent(const velbric::assets::VideoEvent& event)
{
    // The same film also plays its positioning section in other states, so only section ends
    // during TakePhotos count.
    if (event.type() != velbric::assets::VideoEvent::SECTION_END || !event.section() || _state != State::TakePhotos) {
        return;
    }
    const std::string& name = event.section()->name();
    // The counts are checked along with the name, so a section end can neither start a series
    // twice nor show an unfinished one.
    if (name == "photo_01" && _strips.empty() && _series.empty()) {
        nextFeeling();
    } else if (name == "photo_05" && _strips.size() == kShots) {
        setState(State::ShowPhotos);
    }
}

// Idle hints.

void FastPhotos::startLadder(bool later)
{
    auto& s = _timeout->reset();
    const double first = later ? kLaterWait : kFirstWait;
    const double second = later ? kLaterWait : kSecondWait;
    if (_state == State::Positioning) {
        s.wait(first)
            .audio(_data->audio_vo_tap_on_okki())
            .wait(second)
            .handPosition(static_cast<int>(okkiCentre().x), static_cast<int>(okkiCentre().y))
            .handVisible()
            .audio(_data->audio_vo_ff_okkiwantstoplay())
            .handInvisible();
    } else if (_state == State::ShowPhotos) {
        s.wait(first).audio(_data->audio_vo_ff_ortapokki()).wait(second).audio(_data->audio_vo_ff_taponthepictures());
    } else {
        return;
    }
    s.onFinish([this] { startLadder(true); });
    _ladderStopped = false;
    s.play();
}

// The flag tells onTouchEvent not to bring the hints back on the next tap, which would let them
// talk over the help. A change of state or startLadder clears it.
void FastPhotos::stopLadder()
{
    _timeout->reset();
    _ladderStopped = true;
}

// The child.

void FastPhotos::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (!touch.isBegan()) {
        return;
    }
    const Point at{touch.globalX(), touch.globalY()};
    for (const Node* button : {static_cast<const Node*>(_index.get()), static_cast<const Node*>(_badPhoto.get())}) {
        // A hidden button is passed over, so its area still takes taps meant for what lies there.
        if (button->visible() && button->getBounds(this).contains(at)) {
            return;  // The buttons answer their own touches.
        }
    }
    if (_state == State::Positioning && onOkki(at)) {
        stopLadder();
        // The state stays Positioning until this script ends, so another tap on Okki in the
        // meantime starts the reaction again and is counted too.
        auto& s = _tutorial->reset();
        unsigned& taps = runCounter(kOkkiTaps);
        if (taps < kLongTimes) {
            ++taps;
            s.layout(Mode::MODE_NONE).audio(_data->audio_sfx_okki_funny()).audio(_data->audio_vo_ff_makethefaces());
        } else {
            s.audio(_data->audio_sfx_okki_funny());
        }
        s.onFinish([this] { setState(State::TakePhotos); }).play();
        return;
    }
    if (_state != State::ShowPhotos) {
        return;
    }
    // Each tap during the show starts the wait afresh, so hints come only after a pause in
    // tapping.
    if (!_ladderStopped) {
        startLadder();
    }
    // Okki is tested before the strips, so a tap where they overlap starts a new series.
    if (_looking->getBounds(this).contains(at)) {
        setState(State::TakePhotos);
        return;
    }
    // Earlier strips lie on top, so searching from the first one finds the strip the child sees at
    // that spot.
    for (std::size_t i = 0; i < _strips.size(); ++i) {
        if (_strips.at(i)->getBounds(this).contains(at)) {
            // The instructions are dropped first, so the feeling's words are not spoken over them.
            _tutorial->reset();
            shared::stopMedia(media::kVoices);
            _series.at(i)->vo12()->play();
            return;
        }
    }
}

void FastPhotos::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Button* button = event.button();
    // Once the scene is leaving, further presses are ignored, so a double tap can't open the index
    // twice.
    if (button == nullptr || leaving()) {
        return;
    }
    if (button == _index.get()) {
        open("index", [this] { return base::make<Journal>(_data); });
    } else if (button == _badPhoto.get()) {
        setState(State::Positioning);
    } else if (button->tag() == commonData().tag_common_help()) {
        // Hints, voices and queued lines are cleared before the help is queued, so pressing help
        // repeatedly restarts it instead of piling up lines.
        stopLadder();
        shared::stopMedia(media::kVoices);
        _tutorial->reset();
        if (_state == State::Positioning) {
            positioningHelp();  // The idle hints wait for the next state.
            _tutorial->play();
        } else if (_state == State::ShowPhotos) {
            showPhotosHelp();
            _tutorial->onFinish([this] { startLadder(); }).play();
        }
    }
}

}  // namespace units::unit4::journal
