/*
 * Runs a dress-up game in rounds: a tapped hat picks a theme, its pieces are dragged onto the
 * friends who own them, and the dressed friends pose and then have their outfits dragged into
 * boxes. Touches arrive in onTouchEvent, which sorts them by the node they hit; the Wardrobe
 * answers what that node is and what each friend wears. One drag runs at a time, held in _carried,
 * with _piece or _outfitOf telling its kind and _over its target. Animations and glides lock play
 * by making _main untouchable, and each such path has to unlock it again. Timed steps run from
 * _delays, driven by update.
 */
#include "units/unit13/activity/Activity.h"

#include <cmath>
#include <vector>

#include "kidora/Kidora.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/RunRecord.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/Align.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit13::activity {

using common::CommonLayout;
using velbric::assets::Audio;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::display::Point;
using velbric::ui::AnimationNode;
using velbric::ui::SequenceNode;
using Friend = Wardrobe::Friend;

namespace {

constexpr double kMusicVolume = 0.25;
constexpr double kLineGap = 0.5;          // between the tutorial's lines
constexpr double kWrongSoundAfter = 0.6;  // after a drop on the wrong friend
// Turns a frame count into seconds: an animation of 24 frames lasts 2 seconds.
constexpr double kFrameSeconds = 1.0 / 12;
constexpr double kBoxLineAfter = 0.5;  // after the last friend is dressed
constexpr double kPackedPause = 1;
// Marks a carried item that is over no target; movePiece and moveOutfit raise it to 1 over one.
constexpr float kCarriedAlpha = 0.5;
constexpr float kOutfitOverlap = 0.15;  // of the top's height, under the hat of a carried outfit
/// The first two visits of a run play the tutorial.
constexpr unsigned kTutorialVisits = 2;

// Returned by reference, so the increment in onFadedIn lands in the record that tutorialsStarted
// reads.
shared::game::RunRecord& runRecord()
{
    return shared::game::RunRecord::of(13, "dressup");
}

// For sounds picked by a number at run time, such as a theme's announcement, where no named
// accessor can be written.
base::Ref<Audio> audio(ActivityData& data, std::int32_t index)
{
    return base::cast<Audio>(data.getAudio(index));
}

}  // namespace

// Skipped tutorials count too, since onFadedIn raises the counter before the script plays.
unsigned Activity::tutorialsStarted()
{
    return runRecord().counter;
}

Activity::Activity()
    : units::unit13::KidoraScene(base::make<ActivityData>()),
      _idle(_delays, {.first = kIdle,
                      .later = kIdle,
                      .quiet = [this] { return tutorialPlaying(); },
                      .prompt =
                          [this](int) {
                              playStageHint();
                              return true;
                          }})
{
    _data = base::cast<ActivityData>(base::Ref<velbric::core::SceneData>(sceneData()));
    setLeavingStops(shared::media::kScreen | shared::media::kMusic);
    setTouchable(false);  // until the screen has faded in
    // The costumes' poses load as a costume is chosen.
    std::vector<velbric::core::SceneData::AssetRef> later;
    for (const auto& atlas : {_data->atlas_poses_clown(), _data->atlas_poses_cowboy(), _data->atlas_poses_firefighter(),
                              _data->atlas_poses_hero(), _data->atlas_poses_policeman()}) {
        later.emplace_back(atlas);
    }
    loadBehind(nullptr, {.later = std::move(later), .kitFirst = true});
}

bool Activity::ready() const
{
    // Without a Kidora instance there is no host load to wait for, so null counts as finished.
    const auto* host = kidora::Kidora::instance();
    return built() && touchable() && !fading() && (host == nullptr || !host->loading());
}

void Activity::onLoaded()
{
    build();
}

void Activity::build()
{
    _main = _data->layout_main();
    addNode(_main);
    // The wardrobe is built on *_main, so the layout has to exist first; onDispose lets go of them
    // in the reverse order.
    _wardrobe = std::make_unique<Wardrobe>(*this, *_data, *_main);
    _wardrobe->setUp();
    for (int theme = 0; theme < static_cast<int>(Wardrobe::kThemes.size()); ++theme) {
        _wardrobe->hatOf(theme).setTouchListener(static_cast<Node*>(this));
    }
    for (Friend who : Wardrobe::kFriends) {
        auto& f = _wardrobe->friendNode(who);
        f.setTouchListener(static_cast<Node*>(this));
        // Brings the end of a friend's pose to onSequenceEvent, which returns the friend to its
        // standing state.
        f.setSequenceListener(this);
    }
    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    // Stays in this mode until onFadedIn starts the tutorial or startPlay begins the game.
    _commonLayout->setMode(CommonLayout::MODE_NONE);
    addNode(_commonLayout);
    setButtonsListener(this);
    auto music = _data->audio_music_activity();
    music->setVolume(kMusicVolume);
    music->play(-1);
}

// The order of the tests matters. The boxes are already shown while the friends pose together and
// are still shown in the pause after packing, so _packed and _posing have to be asked before
// boxesShown.
Activity::Stage Activity::stage() const
{
    if (!_main || !_wardrobe) {
        return Stage::Loading;
    }
    if (tutorialPlaying()) {
        return Stage::Tutorial;
    }
    if (_packed) {
        return Stage::Packed;
    }
    if (_posing) {
        return Stage::Posing;
    }
    if (_wardrobe->boxesShown()) {
        return Stage::Packing;
    }
    return _wardrobe->theme() >= 0 ? Stage::Dressing : Stage::Choosing;
}

bool Activity::tutorialPlaying() const
{
    return _tutorial && _tutorial->playing();
}

// The tutorial.

void Activity::onFadedIn()
{
    auto& record = runRecord();
    if (record.counter >= kTutorialVisits) {
        startPlay();
        return;
    }
    ++record.counter;
    auto& d = *_data;
    // The friends and hats take no touches while the four lines play. A normal end reaches
    // startPlay through _delays and a skip calls it directly; both ways the script is dropped
    // there.
    _tutorial = base::make<common::Script>(this, _commonLayout);
    _tutorial->layout(CommonLayout::MODE_SKIP_TOP_LEFT)
        .call([this] { _main->setTouchable(false); })
        .audioSequence(kLineGap, d.audio_vo_ex1_dressup1(), d.audio_vo_ex1_dressup2(), d.audio_vo_ex1_dressup3(),
                       d.audio_vo_ex1_dressup4())
        .layout(CommonLayout::MODE_HOME_HELP)
        .call([this] { _main->setTouchable(true); })
        .onFinish([this] { _delays.after(0, [this] { startPlay(); }); })
        .onSkip([this] { startPlay(); });
    _tutorial->play();
}

void Activity::skipTutorial()
{
    if (tutorialPlaying()) {
        _tutorial->skip();
    }
}

void Activity::startPlay()
{
    if (_tutorial) {
        _tutorial->dispose();
        _tutorial = nullptr;
    }
    // Set here and not left to the script's last steps, because a skip or a later visit without a
    // tutorial also arrives here.
    _commonLayout->setMode(CommonLayout::MODE_HOME_HELP);
    _main->setTouchable(true);
    _idle.reset();
}

// Touches.

void Activity::touched(const velbric::core::Touch& touch)
{
    // A finger held down waits; its lift starts the wait for the next prompt.
    if (touch.isEnded()) {
        _idle.reset();
    } else {
        _idle.cancel();
    }
}

void Activity::onTouchEvent(velbric::core::TouchEvent& event)
{
    Node* node = event.node();
    if (node == nullptr || !_wardrobe) {
        return;
    }
    const auto& touch = event.touch();
    touched(touch);
    if (const int theme = _wardrobe->themeOf(*node); theme >= 0) {
        // A tap on the hat already chosen does nothing, so it cannot restart the theme and undress
        // the friends.
        if (touch.isBegan() && node != _wardrobe->hat()) {
            selectHat(static_cast<AnimationNode*>(node));
        }
    } else if (_wardrobe->isPiece(*node)) {
        auto& piece = static_cast<SequenceNode&>(*node);
        // Moves and lifts count only for the piece that was picked up; a second finger on another
        // piece neither moves nor drops the carried copy.
        const bool carried = _carried && _piece.peek() == &piece;
        if (touch.isBegan()) {
            pressPiece(piece, touch);
        } else if (touch.isMoved() && carried) {
            movePiece(touch);
        } else if (touch.isEnded() && carried) {
            dropPiece();
        }
    } else if (auto who = _wardrobe->friendOf(*node)) {
        if (touch.isBegan()) {
            pressFriend(*who, touch);
        } else if (touch.isMoved() && _carried && _outfitOf == static_cast<int>(*who)) {
            moveOutfit(touch);
        } else if (touch.isEnded() && _carried && _outfitOf == static_cast<int>(*who)) {
            dropOutfit();
        }
    }
}

// Choosing a theme.

void Activity::selectHat(AnimationNode* hat)
{
    shared::stopMedia(shared::media::kVoices);
    _main->setTouchable(false);
    if (hat == nullptr) {
        // Used by allDressed once the costume is complete. This branch returns with _main still
        // untouchable and _posing unchanged; onSequenceEvent unlocks play when the poses end.
        _wardrobe->putBackHat();
        _wardrobe->closePanel();
        return;
    }
    _posing = false;
    const int theme = _wardrobe->themeOf(*hat);
    // The pose atlases were left for later by the constructor, so the theme's are read before the
    // wardrobe switches to it.
    _wardrobe->readPosesOf(theme);
    _wardrobe->choose(*hat, theme, *this, [this] { _main->setTouchable(true); });
    audio(*_data, Wardrobe::kThemes.at(static_cast<std::size_t>(theme)).announcement)->play();
    for (Friend who : Wardrobe::kFriends) {
        _wardrobe->show(who, Wardrobe::kMannequin, -1);
    }
    _wardrobe->duck().stop();
    _wardrobe->duck().setVisible(false);
    _wardrobe->hideBoxes();
}

// Dressing.

void Activity::pressPiece(SequenceNode& piece, const velbric::core::Touch& touch)
{
    if (_carried) {
        return;
    }
    piece.toFront();
    // The drag moves a copy while the original stays in place, because the touch events that steer
    // the drag still come from the original. It is therefore made transparent, not removed, and
    // the copy takes no touches. The copy has a sequence of its own, set to the same state.
    auto copy = base::make<SequenceNode>(piece.sequence()->duplicateSequence());
    copy->setState(piece.stateIndex(), 0);
    copy->setAlign(velbric::core::Align::HCENTER | velbric::core::Align::VCENTER);
    // Global touch coordinates serve as a position inside _main, so the two spaces have to
    // coincide.
    copy->setPosition(touch.globalX(), touch.globalY());
    copy->setAlpha(kCarriedAlpha);
    copy->setTouchable(false);
    _main->addNode(copy);
    piece.setAlpha(0);
    _piece = base::Weak<SequenceNode>(&piece);
    _carried = copy;
    _over = nullptr;
    _moved = false;
    _drag.pickUp(copy, touch, shared::Follow::ByStep);
}

void Activity::movePiece(const velbric::core::Touch& touch)
{
    _drag.follow(touch);
    _moved = true;
    // The target is judged by the copy's centre, which its alignment puts at its position, and not
    // by the finger.
    _over = _wardrobe->friendAt({_carried->x(), _carried->y()});
    _carried->setAlpha(_over != nullptr ? 1 : kCarriedAlpha);
}

void Activity::dropPiece()
{
    _drag.release();
    // The drop is judged where the last move left it: a piece let go without moving goes home.
    Node* over = _moved ? _over : nullptr;
    // putDisguise dereferences _over, so the null test has to come first.
    if (over != nullptr && putDisguise()) {
        return;
    }
    _main->setTouchable(false);
    // The glide home and Drakko's animation can both hold the lock. Each clears its own flag and
    // calls touchBack, and the later one unlocks: with a glide of 0.5 seconds and 24 frames of
    // animation, play resumes after 2 seconds.
    _gliding = true;
    _drag.glideBack({.speed = kGlideSpeed}, [this] {
        _gliding = false;
        if (auto piece = _piece.lock()) {
            piece->setAlpha(1);
        }
        _piece = nullptr;
        if (_carried) {
            _carried->dispose();
            _carried = nullptr;
        }
        touchBack();
    });
    if (over != nullptr) {
        // A wrong friend: Drakko shakes his head for his whole animation, and the wrong sound
        // follows the drop.
        auto& duck = _wardrobe->duck();
        duck.setVisible(true);
        duck.seekAndPlay(0, 0);
        _duckUp = true;
        _delays.after(duck.frameCount() * kFrameSeconds, &duck, [this] {
            _wardrobe->duck().setVisible(false);
            _duckUp = false;
            touchBack();
        });
        _delays.after(kWrongSoundAfter, [this] { _data->audio_sfx_ex5_wrong()->play(); });
    }
}

void Activity::touchBack()
{
    if (!_gliding && !_duckUp) {
        _main->setTouchable(true);
    }
}

bool Activity::putDisguise()
{
    auto piece = _piece.lock();
    auto who = _wardrobe->friendOf(*_over);
    // On false nothing has changed yet, and dropPiece sends the copy home.
    if (!piece || !who || !_wardrobe->owns(*who, *piece)) {
        return false;
    }
    const auto& theme = _wardrobe->states();
    bool dressed = false;
    // The first piece shows alone on the mannequin, as shirt or headwear; the second completes the
    // outfit.
    if (_wardrobe->stateOf(*who) == Wardrobe::kMannequin) {
        _wardrobe->show(*who, _wardrobe->isTop(*piece) ? theme.shirt : theme.headwear, -1);
    } else {
        // The full state is set before the test so that this friend counts as dressed. The pose is
        // accepted as well, because another friend may still be in the middle of its own. Only
        // when someone is unfinished does this friend pose alone.
        _wardrobe->show(*who, theme.full, -1);
        if (_wardrobe->all(theme.full, theme.pose)) {
            dressed = true;
        } else {
            _wardrobe->show(*who, theme.pose, 0);
        }
    }
    if (!dressed) {
        int& count = _rightDrops.at(static_cast<std::size_t>(_wardrobe->theme()));
        audio(*_data, theme.rightDrops.at(static_cast<std::size_t>(count % 2)))->play();
        ++count;
    }
    piece->dispose();
    _piece = nullptr;
    _carried->dispose();
    _carried = nullptr;
    if (dressed) {
        allDressed();
    }
    return true;
}

void Activity::allDressed()
{
    _main->setTouchable(false);
    // Tells this joint pose from the single ones after a drop, so that onSequenceEvent knows when
    // to unlock play.
    _posing = true;
    const auto& theme = _wardrobe->states();
    for (Friend who : Wardrobe::kFriends) {
        _wardrobe->show(who, theme.pose, 0);
    }
    // states() has to go on describing the worn theme after the hat is put back, since packing
    // still compares the friends with its full state.
    selectHat(nullptr);
    _wardrobe->bringBoxes();
    _delays.after(kBoxLineAfter, [this] { _data->audio_vo_ex3_box()->play(); });
}

void Activity::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH || !_wardrobe) {
        return;
    }
    const auto& theme = _wardrobe->states();
    for (Friend who : Wardrobe::kFriends) {
        auto& f = _wardrobe->friendNode(who);
        // The state is checked as well as the sequence, so the end of any state other than the
        // pose is ignored. In the joint pose, the last friend to finish finds all the others
        // standing and unlocks play.
        if (f.sequence() == event.sequence() && f.stateIndex() == theme.pose) {
            _wardrobe->show(who, theme.full, -1);
            if (_posing && _wardrobe->all(theme.full)) {
                _posing = false;
                _main->setTouchable(true);
            }
        }
    }
}

// Packing.

void Activity::pressFriend(Friend who, const velbric::core::Touch& touch)
{
    // A friend whose outfit is already packed is a mannequin and fails the last test, as does one
    // still posing.
    if (_carried || !_wardrobe->boxesShown() || _wardrobe->stateOf(who) != _wardrobe->states().full) {
        return;
    }
    // Two groups, because the outer one's origin follows the finger while the inner one is shifted
    // to put the clothes' middle on that origin.
    auto outer = base::make<NodeGroup>();
    auto inner = base::make<NodeGroup>();
    auto top = _wardrobe->piece(who, true);
    auto hat = _wardrobe->piece(who, false);
    inner->addNode(top);
    inner->addNode(hat);
    outer->addNode(inner);
    outer->setAlpha(kCarriedAlpha);
    outer->setTouchable(false);
    _main->addNode(outer);
    // The hat just above the top, the pair centred on the finger.
    const auto topBounds = top->getBounds(inner.get());
    const auto hatBounds = hat->getBounds(inner.get());
    // With the top at y 10 and 100 high, and the hat spanning -20 to 20 at its own y of 0, the
    // result is 10 - 20 + 15 = 5: the hat then ends at 25, 15 below the top's upper edge.
    hat->setY(topBounds.y - (hatBounds.y + hatBounds.height) + topBounds.height * kOutfitOverlap);
    // Measured after the hat has moved, or the centre would be wrong. Bounds from x -30 with width
    // 100 have their middle at 20, so the inner group shifts by -20.
    const auto b = inner->getBounds(outer.get());
    inner->setPosition(-(b.x + b.width / 2), -(b.y + b.height / 2));
    outer->setPosition(touch.globalX(), touch.globalY());
    _carried = outer;
    _outfitOf = static_cast<int>(who);
    _over = nullptr;
    _drag.pickUp(outer, touch, shared::Follow::ByStep);
    // Also marks the outfit as taken: dropOutfit finds the packing complete when all friends are
    // mannequins.
    _wardrobe->show(who, Wardrobe::kMannequin, -1);
}

void Activity::moveOutfit(const velbric::core::Touch& touch)
{
    _drag.follow(touch);
    _over = _wardrobe->boxAt({_carried->x(), _carried->y()});
    _carried->setAlpha(_over != nullptr ? 1 : kCarriedAlpha);
}

void Activity::dropOutfit()
{
    _drag.release();
    const auto who = static_cast<Friend>(_outfitOf);
    // pressFriend cleared _over, so an outfit let go without a move has no box and glides back.
    if (_over != nullptr && _wardrobe->ownerOf(*_over) == who) {
        _data->audio_sfx_ex5_packing()->play();
        _carried->dispose();
        _carried = nullptr;
        _outfitOf = -1;
        if (_wardrobe->all(Wardrobe::kMannequin)) {
            _packed = true;
            // Locks the whole scene, not just _main, so the home and help buttons pause too and
            // ready() answers false for that second.
            setTouchable(false);
            _delays.after(kPackedPause, [this] {
                _packed = false;
                _wardrobe->hideBoxes();
                setTouchable(true);
            });
        }
        return;
    }
    _main->setTouchable(false);
    // The friend stays a mannequin until the outfit lands and only then wears it again; who is
    // captured by value because _outfitOf is cleared at the end.
    _drag.glideBack({.speed = kGlideSpeed}, [this, who] {
        _main->setTouchable(true);
        _wardrobe->show(who, _wardrobe->states().full, -1);
        if (_carried) {
            _carried->dispose();
            _carried = nullptr;
        }
        _outfitOf = -1;
    });
}

// Prompts and buttons.

void Activity::playStageHint()
{
    if (!_wardrobe) {
        return;
    }
    // Boxes are asked about before the theme, as in stage(), so packing gets its own line whatever
    // theme() returns.
    if (_wardrobe->boxesShown()) {
        _data->audio_vo_ex3_box()->play();
    } else if (_wardrobe->theme() < 0) {
        _data->audio_vo_ex3_tapcostume()->play();
    } else {
        _data->audio_vo_ex3_dragcostume()->play();
    }
}

void Activity::update(double seconds)
{
    // The drop sounds, Drakko's exit and the pause after packing all wait on this call.
    _delays.advance(seconds);
}

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (!_commonLayout) {
        return;
    }
    _idle.reset();
    // Silences a line still being spoken, so that the help button's hint does not talk over it.
    shared::stopMedia(shared::media::kVoices);
    const std::string& tag = event.button()->tag();
    if (tag == commonData().tag_common_home()) {
        home();
    } else if (tag == commonData().tag_common_help()) {
        playStageHint();
    } else if (tag == commonData().tag_common_skip()) {
        skipTutorial();
    }
}

void Activity::home()
{
    _idle.cancel();
    // Pending steps would otherwise still act on the scene while it is being left.
    _delays.cancelAll();
    leaveToMenu();
}

void Activity::onDispose()
{
    // Comes first because the delayed steps capture this and use the wardrobe and _main, which are
    // released below.
    _delays.cancelAll();
    if (_tutorial) {
        _tutorial->dispose();
        _tutorial = nullptr;
    }
    _carried = nullptr;
    _piece = nullptr;
    // Touch and sequence events that arrive after this find no wardrobe and return early.
    _wardrobe = nullptr;
    _main = nullptr;
    _commonLayout = nullptr;
    units::unit13::KidoraScene::onDispose();
}

}  // namespace units::unit13::activity
