/*
 * Runs the town's cut-scenes on the map: start() claims the map and runs the script, stop() gives
 * it back. A subject whose row has an inside can also show a building's interior, where
 * enterVideo() and leaveVideo() each hide the change of picture behind a white that fades in and
 * out again. `_video` marks that an interior is showing and decides how stop(), the back button
 * and section ends behave. setData() and setMap() must come before start(), and the later steps
 * wait in `_delays`, which onDispose() cancels.
 */
#include "units/unit0/exploration/Animatic.h"

#include <array>
#include <utility>

#include "base/Error.h"
#include "units/shared/VideoScreen.h"
#include "units/unit0/exploration/ExplorationMap.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/display/Image.h"

namespace units::unit0::exploration {

using base::make;
using base::Ref;
using velbric::assets::VideoEvent;
using velbric::assets::VideoTexture;

namespace {

// The white spans the stage and a margin beyond it, for screens wider than the design.
constexpr float kWhiteLeft = -512;
// With the left edge, width and height around it, the white runs from -512 to 1536 across and from
// -64 to 832 down.
constexpr float kWhiteTop = -64;
constexpr float kWhiteWidth = 2048;
constexpr float kWhiteHeight = 896;

// Every inside video has these two sections.
const std::string kIntro = "intro";
const std::string kIdle = "idle";

using Data = ExplorationData;

// By `Subject`.
const std::array<SubjectRow, 11> kSubjects{{
    {.name = "units::unit0::exploration::animatics::AnimaticAmbulancia",
     .before = &Data::audio_vo_ce_bi_doctor_office,
     .after = &Data::audio_vo_ce_ai_doctor_office,
     .inside = &Data::video_inside_hospital,
     .ambient = &Data::audio_sfx_plano_hospital,
     .during = &Data::audio_vo_ce_di_doctor_office,
     .duringAt = 1.5,
     .afterAt = 11.5},
    {.name = "units::unit0::exploration::animatics::AnimaticVeterinario",
     .before = &Data::audio_vo_ce_bi_veterinarian,
     .after = &Data::audio_vo_ce_ai_veterinarian,
     .inside = &Data::video_inside_animal_hospital,
     .ambient = &Data::audio_sfx_plano_veterinario,
     .during = &Data::audio_vo_ce_di_veterinarian,
     .duringAt = 1.5,
     .afterAt = 11.5},
    {.name = "units::unit0::exploration::animatics::AnimaticColegio",
     .before = &Data::audio_vo_ce_bi_school,
     .after = &Data::audio_vo_ce_ai_school,
     .inside = &Data::video_inside_classroom,
     .ambient = &Data::audio_sfx_plano_classroom,
     .during = &Data::audio_vo_ce_di_school,
     .duringAt = 3,
     .afterAt = 18},
    {.name = "units::unit0::exploration::animatics::AnimaticBomberos",
     .before = &Data::audio_vo_ce_bi_firefighter,
     .after = &Data::audio_vo_ce_ai_firefighter},
    {.name = "units::unit0::exploration::animatics::AnimaticBasurero",
     .before = &Data::audio_vo_ce_bi_sanitationworker,
     .after = &Data::audio_vo_ce_ai_sanitationworker},
    {.name = "units::unit0::exploration::animatics::AnimaticPolicia",
     .before = &Data::audio_vo_ce_bi_policeofficer,
     .after = &Data::audio_vo_ce_ai_policeofficer},
    {.name = "units::unit0::exploration::animatics::AnimaticCrossing",
     .before = &Data::audio_vo_ce_bi_crossingguard,
     .after = &Data::audio_vo_ce_ai_crossingguard},
    {.name = "units::unit0::exploration::animatics::AnimaticCartero",
     .before = &Data::audio_vo_ce_bi_mailcarrier,
     .after = &Data::audio_vo_ce_ai_mailcarrier},
    {.name = "units::unit0::exploration::animatics::AnimaticAndamio",
     .before = &Data::audio_vo_ce_bi_building_constructionworker,
     .after = &Data::audio_vo_ce_ai_building_constructionworker},
    {.name = "units::unit0::exploration::animatics::AnimaticFuente",
     .before = &Data::audio_vo_ce_bi_hydrant_constructionworker,
     .after = &Data::audio_vo_ce_ai_hydrant_constructionworker},
    {.name = "units::unit0::exploration::animatics::AnimaticBache",
     .before = &Data::audio_vo_ce_bi_hole_constructionworker,
     .after = &Data::audio_vo_ce_ai_hole_constructionworker},
}};

}  // namespace

// The subject's number is the index into the table, so the rows must keep the order of `Subject`;
// a number past the last row throws from at().
Animatic::Animatic(Subject subject) : _subject(kSubjects.at(static_cast<std::size_t>(subject))), _name(_subject.name) {}

void Animatic::sayBefore() const
{
    (data().*_subject.before)()->play();
}

void Animatic::sayAfter() const
{
    (data().*_subject.after)()->play();
}

// Only for subjects whose row names an inside, since the other rows leave these pointers unset.
// Both delays count from this call, not from the moment the picture appears: the first row's lines
// are set for 1.5 and 11.5 while the white is still fading in.
void Animatic::goInside()
{
    setVideo((data().*_subject.inside)().get(), (data().*_subject.ambient)().get());
    (data().*_subject.during)()->playDelayed(_subject.duringAt);
    (data().*_subject.after)()->playDelayed(_subject.afterAt);
}

void Animatic::setData(Ref<common::CommonData> commonData, Ref<ExplorationData> data)
{
    _commonData = std::move(commonData);
    _data = std::move(data);
}

ExplorationMap& Animatic::map() const
{
    return *_map;
}

// The map is held weakly, so the cut-scene does not keep it alive; running() and giveBack()
// therefore test for null before using it.
void Animatic::setMap(ExplorationMap* map)
{
    _map = base::Weak<ExplorationMap>(map);
}

void Animatic::config()
{
    throw base::Error(_name + ".config(): not implemented");
}

void Animatic::script()
{
    throw base::Error(_name + ".script(): not implemented");
}

void Animatic::walk(ai::AIObject& agent, int state, std::initializer_list<iso::PathCell> path,
                    ai::AIObject::Callback then)
{
    agent.setState(state);
    agent.move(path);
    agent.onFinishMoving(std::move(then));
}

// Starts `steps` but does not stop it; ending the sound is left to the caller, for instance in
// `then`.
void Animatic::walk(ai::AIObject& agent, int state, std::initializer_list<iso::PathCell> path,
                    const base::Ref<velbric::assets::Audio>& steps, ai::AIObject::Callback then)
{
    agent.setState(state);
    agent.move(path);
    steps->play(-1);
    agent.onFinishMoving(std::move(then));
}

bool Animatic::running() const
{
    auto* m = _map.peek();
    return m != nullptr && m->animatic() == this;
}

velbric::core::NodeGroup& Animatic::scene() const
{
    auto* parent = map().parent();
    if (parent == nullptr) {
        throw base::Error(_name + ": the map stands in no scene");
    }
    return *parent;
}

void Animatic::start(iso::IsoObject* follow, double followOffsetX, double followOffsetY)
{
    // The button is fetched once and reused by later starts. It joins the scene only while an
    // interior shows.
    if (!_btnBack) {
        _btnBack = _commonData->reference_back();
        _btnBack->setActionListener(this);
    }
    if (_videoNode) {
        _videoNode->removeFromParent(true);
    }
    _videoNode = make<shared::Film>();
    _videoNode->onEvents([this](const VideoEvent& event) {
        // Ends of "idle" are ignored, otherwise its repeats would restart the section and push
        // back the timed return to the town.
        if (event.type() == VideoEvent::SECTION_END && event.section() && event.section()->name() != kIdle) {
            onSectionEnd();
        }
    });
    scene().addNode(_videoNode);
    map().setAnimatic(this);
    map().setTouchable(false);
    // With something to follow, the script waits `kScriptWait` after the map is told to follow it;
    // without, it runs before start() returns.
    if (follow != nullptr) {
        map().follow(follow, followOffsetX, followOffsetY);
        _delays.after(kScriptWait, [this] { script(); });
    } else {
        map().follow(nullptr);
        script();
    }
}

void Animatic::stop()
{
    if (_subject.inside != nullptr && _data) {
        (data().*_subject.during)()->stop();
        (data().*_subject.after)()->stop();
    }
    // What an interior had still to do ends with the cut-scene, so that a later one is not cut short.
    _delays.cancel(_idleEnd);
    // With an interior showing, the map is not released here: leaveVideo() calls giveBack() once
    // the white has gone.
    if (_video) {
        setVideo(nullptr);
        return;
    }
    giveBack();
}

void Animatic::giveBack()
{
    // Another cut-scene may have claimed the map since, and its claim must not be undone by this
    // one.
    if (auto* m = _map.peek(); m != nullptr && m->animatic() == this) {
        m->setAnimatic(nullptr);
        m->setTouchable(true);
    }
}

void Animatic::onActionEvent(const velbric::ui::ActionEvent& /*event*/)
{
    // Outside an interior a press does nothing.
    if (_video) {
        stop();
    }
}

velbric::ui::ImageNode& Animatic::addWhite()
{
    // One white at a time: a leftover from an unfinished fade goes first, so no orphan stays over
    // the scene.
    removeWhite();
    _white = make<velbric::ui::ImageNode>(base::ref(&velbric::display::Image::pixelTexture()));
    _white->setPosition(kWhiteLeft, kWhiteTop);
    _white->setScaleX(kWhiteWidth);
    _white->setScaleY(kWhiteHeight);
    _white->setTouchable(false);
    scene().addNode(_white);
    return *_white;
}

void Animatic::removeWhite()
{
    // Moving the reference out empties `_white` before the node is removed; with no white there is
    // nothing to do.
    if (Ref<velbric::ui::ImageNode> white = std::move(_white)) {
        white->removeFromParent(true);
    }
}

void Animatic::setVideo(VideoTexture* video, velbric::assets::Audio* audio)
{
    if (video != nullptr) {
        enterVideo(*video, audio);
    } else if (_video) {
        leaveVideo();
    }
}

// Takes two dips. During the first the white covers the town; then the film starts behind it, held
// on pause, and during the second the white clears. Touches stay off for the whole time.
void Animatic::enterVideo(VideoTexture& video, velbric::assets::Audio* audio)
{
    scene().setTouchable(false);
    shared::skipNextFrame();
    _videoAudio = Ref<velbric::assets::Audio>(audio);
    auto& white = addWhite();
    white.setAlpha(0);
    white.animator().fadeIn(0, kDip).play();
    // The waiting step holds its own reference, as `_video` is not set until the white is full.
    const Ref<VideoTexture> next(&video);
    _delays.after(kDip, [this, next] {
        shared::skipNextFrame();
        _video = next;
        playSection(kIntro, *next);
        // The intro is started and paused at once, so its picture stands behind the white without
        // running on before it can be seen.
        next->pause(true);
        scene().addNode(_btnBack);
        if (_white) {
            // The back button has just been added above the white, so the white must come to the
            // front again to cover it.
            _white->toFront();
            _white->setAlpha(1);
            _white->animator().stop(true);
            _white->animator().fadeOut(0, kDip).play();
        }
        _delays.after(kDip, [this] {
            shared::skipNextFrame();
            if (_video) {
                _video->pause(false);
            }
            if (_videoAudio) {
                _videoAudio->play();
            }
            scene().setTouchable(true);
            removeWhite();
        });
    });
}

// Needs `_video` set, which setVideo() checks. Mirrors enterVideo(): the picture freezes, the
// white covers it, the film stops unseen, and the white clears over the town.
void Animatic::leaveVideo()
{
    scene().setTouchable(false);
    shared::skipNextFrame();
    _video->pause(true);
    if (_videoAudio) {
        _videoAudio->stop();
    }
    _video->setListener(nullptr);
    // Only taken out of the scene, not given up, because the next interior adds the same button
    // again.
    _btnBack->removeFromParent();
    auto& white = addWhite();
    white.setAlpha(0);
    white.animator().fadeIn(0, kDip).play();
    _delays.after(kDip, [this] {
        shared::skipNextFrame();
        if (_videoNode) {
            _videoNode->stop();
        }
        // From here on the back button and late section ends find no video and do nothing.
        _video = nullptr;
        _videoAudio = nullptr;
        scene().setTouchable(true);
        // The map takes touches as soon as the white starts to clear, but running() stays true for
        // one more dip, until giveBack().
        map().setTouchable(true);
        if (_white) {
            _white->setAlpha(1);
            _white->animator().stop(true);
            _white->animator().fadeOut(0, kDip).play();
        }
        _delays.after(kDip, [this] {
            shared::skipNextFrame();
            velbric::assets::VideoManager::stop();
            if (_videoNode) {
                _videoNode->removeFromParent(true);
                _videoNode = nullptr;
            }
            giveBack();
            removeWhite();
        });
    });
}

void Animatic::playSection(const std::string& section, VideoTexture& video, int loops)
{
    _videoNode->play(video, section, loops);
}

void Animatic::onSectionEnd()
{
    if (!_video) {
        return;
    }
    // The inside of a building: its whole "intro", then a while of "idle", then back to the town.
    playSection(kIdle, *_video, -1);
    // Cancelling the earlier timer keeps at most one pending, so `_idleEnd` always names the one
    // stop() has to cancel.
    _delays.cancel(_idleEnd);
    _idleEnd = _delays.after(kIdleEnd, [this] { stop(); });
}

void Animatic::onDispose()
{
    // Comes first, because the waiting steps capture `this` and use the nodes released below.
    _delays.cancelAll();
    removeWhite();
    if (_videoNode) {
        _videoNode->removeFromParent(true);
        _videoNode = nullptr;
    }
    _video = nullptr;
    _btnBack = nullptr;
    base::Object::onDispose();
}

}  // namespace units::unit0::exploration
