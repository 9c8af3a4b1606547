/*
 * Takes the child through one solid shape: a spoken question and its name, a drawing played in
 * stretches with lines, poses and pauses, corners to tap, a 3D model to spin, then the way back to
 * the workshop. Two tables drive it, steps by stretch and settings by shape, both holding getters
 * called on the scene's data. The phase turns away late callbacks, and once the model loader
 * exists touches go to the spin. The constructor prefetches, joining the stage starts the
 * narration, and the frame update advances the delays and the spin.
 */
#include "units/unit9/activity/shapefacts/Shapefacts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include "base/Log.h"
#include "render/View3D.h"
#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/SoundsAside.h"
#include "units/unit9/activity/Activity.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AnimationEvent.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/TextureAtlasFrame.h"
#include "velbric/core/Game.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/GpuTexture2DBase.h"
#include "velbric/io/IOUtil.h"
#include "velbric/ui/ActionEvent.h"

namespace units::unit9::activity::shapefacts {

namespace {

using common::CommonLayout;
using velbric::core::Node;
using velbric::core::NodeGroup;
using D = ShapefactsData;
using AudioRef = base::Ref<velbric::assets::Audio>;
using AudioOf = AudioRef (D::*)() const;
using AnimationOf = base::Ref<velbric::assets::Animation> (D::*)() const;
using FileOf = base::Ref<velbric::assets::Asset> (D::*)() const;

constexpr double kBackFade = 0.3;
constexpr double kPicturesAheadAfter = 2;  // seconds on the screen, its loading over
constexpr double kCornersFadeIn = 0.3;
constexpr double kPressFade = 0.3;
constexpr double kCornersFadeOutDelay = 2;
// The corners begin to fade at 2 s and are gone kPressFade later, at 2.3 s, so the drawing moves
// on at 2.5 s with none of them left on it.
constexpr double kResumeAfterCorners = 2.5;
/// The unpressed corners' flash: to transparent and back in 0.3 s legs, twice, ending shown.
constexpr shared::common::FadeBlink kCornerFlash{.leg = 0.3, .legs = 4};
/// The helping hand: 1 s to a corner, the tap, 1 s of rest.
constexpr double kHandToCorner = 1;
constexpr double kHandRest = 1;
/// The model: the stage fades in 0.5 s; the demonstration waits 1 s, the hand moves in 1 s and
/// taps, five swings of 1 s follow, and the block ends 7 s after the tap.
constexpr double kStageFade = 0.5;
constexpr double kDemonstrationStart = 1;
constexpr double kHandToModel = 1;
// Counted from the call that starts the swings, which does not wait for them: five swings take 5
// s, so about 2 s pass after the last before the script starts the idle wait.
constexpr double kDemonstrationTail = 7;
constexpr double kSwing = 1;
constexpr float kSwingReach = 150;
constexpr int kBlurTaps = 3;
constexpr float kBlurStep = 1;
constexpr double kDesignWidth = 1024;
constexpr double kDesignHeight = 768;

/// One thing a stretch of the drawing does at its first or last frame.
struct Step {
    // Clip, Talk, Resume and Corners heed the delay; Pause and Listen act in the frame itself. A
    // Clip or Talk without delay runs at once, while Resume and Corners go through the delays
    // whatever their time.
    enum class Kind : std::uint8_t { Clip, Talk, Pause, Resume, Listen, Corners };
    Kind kind;
    double at = 0;           // seconds after the frame
    AudioOf clip = nullptr;  // Clip
    int times = 1;           // Talk
    std::string_view group;  // Corners
};
constexpr Step clip(AudioOf c, double at = 0)
{
    return {.kind = Step::Kind::Clip, .at = at, .clip = c};
}
constexpr Step talk(int times, double at = 0)
{
    return {.kind = Step::Kind::Talk, .at = at, .times = times};
}
constexpr Step pause()
{
    return {.kind = Step::Kind::Pause};
}
constexpr Step resume(double at)
{
    return {.kind = Step::Kind::Resume, .at = at};
}
constexpr Step listen()
{
    return {.kind = Step::Kind::Listen};
}
constexpr Step corners(std::string_view group, double at)
{
    return {.kind = Step::Kind::Corners, .at = at, .group = group};
}

struct Row {
    std::string_view segment;
    // Six steps are the most a list may hold; the longest here has five. The entries past the
    // count are zeroed Steps, which would read as a Clip with a null getter, so a reader must stop
    // at the count.
    std::array<Step, 6> atFirst;
    std::size_t firstCount;
    std::array<Step, 6> atLast;
    std::size_t lastCount;
};
Row row(std::string_view segment, std::initializer_list<Step> first, std::initializer_list<Step> last)
{
    Row r{.segment = segment, .atFirst = {}, .firstCount = first.size(), .atLast = {}, .lastCount = last.size()};
    std::ranges::copy(first, r.atFirst.begin());
    std::ranges::copy(last, r.atLast.begin());
    return r;
}

// A stretch without a row simply plays. A row's pause needs a resume beside it, or corners whose
// completion resumes, or the drawing stands still. In the third cube row the pause ends after 5 s
// and the next line comes at 7.5 s, 2.5 s into the resumed drawing.
const Row kRows[] = {
    // Cube.
    row("animation_cube_three_faces", {clip(&D::audio_mvo_sw10_onetwothree), talk(1), talk(1, 1), talk(1, 2)}, {}),
    row("animation_cube_other_three_faces",
        {talk(1), talk(1, 1), talk(1, 1.8), talk(2, 2.5), clip(&D::audio_mvo_sw10_fourfivesix)},
        {clip(&D::audio_vo_sw10_wonderful, 1), listen()}),
    row("animation_cube_three_edges", {clip(&D::audio_vo_sw10_edgeiswhere)},
        {pause(), resume(5), clip(&D::audio_vo_sw10_moreedges, 7.5)}),
    row("animation_cube_other_three_edges", {}, {pause(), talk(1), clip(&D::audio_mvo_sw10_edges), resume(3)}),
    row("animation_cube_points", {clip(&D::audio_vo_sw10_cube_corners), corners("cube_corners", 1)}, {pause()}),
    // Cone.
    row("animation_cone_show_bottom", {clip(&D::audio_vo_sw10_cone_facecircle)},
        {talk(1, 2), clip(&D::audio_mvo_sw10_cone_circle, 2), pause(), resume(4)}),
    row("animation_cone_first_points", {clip(&D::audio_vo_sw10_cone_coneispointed)},
        {clip(&D::audio_vo_sw10_cone_nowtaponpointed, 2), pause(), corners("cone_corner", 3)}),
    // Pyramid.
    row("animation_pyramid_two_faces", {talk(1, 0.5), talk(1, 1.3), clip(&D::audio_mvo_sw10_pyramid_onetwo, 0.6)},
        {pause(), resume(1)}),
    row("animation_pyramid_other_two_faces",
        {talk(1, 1.5), talk(1, 2.5), talk(3, 3.5), clip(&D::audio_mvo_sw10_pyramid_threefour, 1.5)},
        {pause(), resume(2.5)}),
    row("animation_pyramid_show_bottom", {clip(&D::audio_vo_sw10_pyramid_squarefacebottom)},
        {clip(&D::audio_mvo_sw10_pyramid_squareface, 3.5), talk(3, 3.5), pause(), resume(4)}),
    row("animation_pyramid_edges", {clip(&D::audio_vo_sw10_pyramid_edgeiswhere)}, {pause(), resume(4)}),
    row("animation_pyramid_other_edges", {clip(&D::audio_vo_sw10_moreedges)},
        {talk(1), clip(&D::audio_mvo_sw10_edges), pause(), resume(2)}),
    row("animation_pyramid_points", {clip(&D::audio_vo_sw10_pyramid_corners)},
        {pause(), corners("pyramid_corners", 1)}),
    // Prism.
    row("animation_prism_three_faces", {talk(1), talk(1, 1), talk(1, 2), clip(&D::audio_mvo_sw10_onetwothree)}, {}),
    row("animation_prism_other_three_faces",
        {talk(1, 1), talk(1, 2), talk(1, 3), talk(2, 3.5), clip(&D::audio_mvo_sw10_fourfivesix, 1)},
        {clip(&D::audio_vo_sw10_wonderful, 1.5), pause(), resume(2)}),
    row("animation_prism_three_edges", {clip(&D::audio_vo_sw10_edgeiswhere)}, {pause(), resume(3)}),
    row("animation_prism_other_three_edges", {clip(&D::audio_vo_sw10_moreedges)},
        {pause(), talk(1), clip(&D::audio_mvo_sw10_edges), resume(3)}),
    row("animation_prism_points", {clip(&D::audio_vo_sw10_rectprism_corners), corners("prism_corners1", 1)}, {pause()}),
    // Cylinder: no pause, no corners.
    row("animation_cylinder_one_face", {}, {talk(1), clip(&D::audio_mvo_sw10_cylinder_one)}),
    row("animation_cylinder_two_face", {}, {talk(2), clip(&D::audio_mvo_sw10_cylinder_two)}),
    row("animation_cylinder_rotate", {clip(&D::audio_vo_sw10_cylinder_curved)}, {}),
};

// Null for a stretch without a row, which linesOf takes as a stretch with nothing to say.
const Row* rowOf(std::string_view segment)
{
    const auto* found = std::ranges::find(kRows, segment, &Row::segment);
    return found != std::end(kRows) ? found : nullptr;
}

/// What the scene says and shows for one shape.
struct ShapeRow {
    std::string_view shape;
    AudioOf question;
    int nameTimes;
    AudioOf name;
    std::array<AudioOf, 2> facts;
    std::string_view corners;  // the corner group, none without corners
    AudioOf cornerLine;
    // The model.
    AudioOf invitation;
    // The first mesh of the model takes material1 and the later ones material2; where material2 is
    // null, all the meshes take material1.
    AnimationOf material1;
    AnimationOf material2;
    FileOf model;
    float scale;
    // The offset shifts the view, and offsetY also shifts the point the demonstration's hand goes
    // to, so the two stay together.
    float offsetX, offsetY;
    float cameraX, cameraY, cameraZ;  // where the camera stands
};

// Fields are filled by position, so a new one has to go into all the rows at the same place. A
// shape whose stretches show corners needs a corner line, since cornerPrompt calls that getter
// without a null test; the sphere and the cylinder show none. The first material must be set too,
// as the meshes need at least one to choose from.
const ShapeRow kShapes[] = {
    {"cube",
     &D::audio_vo_sw10_whatsthisshape,
     1,
     &D::audio_mvo_nb6_button_cube,
     {&D::audio_vo_sw10_cube_6squarefaces, &D::audio_vo_sw10_cube_canyoucount},
     "cube_corners",
     &D::audio_vo_sw10_cube_corners,
     &D::audio_vo_sw10_cube_terrificspinthecube,
     &D::animation_cube_texture,
     nullptr,
     &D::file_cube_obj,
     12,
     50,
     -45,
     100,
     100,
     100},
    {"cone",
     &D::audio_vo_sw10_canyounamethisshape,
     1,
     &D::audio_mvo_nb6_button_cone,
     {nullptr, nullptr},
     "cone_corner",
     &D::audio_vo_sw10_cone_nowtaponpointed,
     &D::audio_vo_sw10_cone_spinthecone,
     &D::animation_cone_texture02,
     &D::animation_cone_texture01,
     &D::file_cone_obj,
     16,
     50,
     -45,
     100,
     100,
     100},
    {"sphere",
     &D::audio_vo_sw10_whatsthisshape,
     1,
     &D::audio_mvo_nb6_button_sphere,
     {&D::audio_vo_sw10_sphere_nofaces, nullptr},
     {},
     nullptr,
     &D::audio_vo_sw10_sphere_spinthesphere,
     &D::animation_sphere_texture,
     nullptr,
     &D::file_sphere_obj,
     17,
     50,
     -35,
     100,
     100,
     100},
    {"pyramid",
     &D::audio_vo_sw10_ooowhatshape,
     1,
     &D::audio_mvo_nb6_button_pyramid,
     {&D::audio_vo_sw10_pyramid_triangle, nullptr},
     "pyramid_corners",
     &D::audio_vo_sw10_pyramid_corners,
     &D::audio_vo_sw10_pyramid_spinthepyramid,
     &D::animation_pyramid_texture_01,
     &D::animation_pyramid_texture_02,
     &D::file_pyramid_obj,
     40,
     75,
     -10,
     500,
     200,
     80},
    {"prism",
     &D::audio_vo_sw10_hmmwhatsthisshape,
     3,
     &D::audio_mvo_nb6_button_rectprism,
     {&D::audio_vo_sw10_rectprism_6faces, nullptr},
     "prism_corners1",
     &D::audio_vo_sw10_rectprism_corners,
     &D::audio_vo_sw10_rectprism_spintherectprism,
     &D::animation_cube_texture,
     nullptr,
     &D::file_prism_obj,
     7,
     60,
     -25,
     100,
     100,
     100},
    {"cylinder",
     &D::audio_vo_sw10_canyounamethisshape,
     2,
     &D::audio_mvo_nb6_button_cylinder,
     {&D::audio_vo_sw10_cylinder_2faces, nullptr},
     {},
     nullptr,
     &D::audio_vo_sw10_cylinder_spinthecylinder,
     &D::animation_cylinder_texture02,
     &D::animation_cylinder_texture01,
     &D::file_cylinder_obj,
     13,
     60,
     -20,
     100,
     100,
     100},
};

// Returns a reference into the static table, so callers may keep it. The constructor asks first:
// an unknown name throws there, and the later lookups find their row.
const ShapeRow& shapeOf(const std::string& shape)
{
    for (const ShapeRow& r : kShapes) {
        if (r.shape == shape) {
            return r;
        }
    }
    throw base::Error("Shapefacts", "no facts of the shape", shape);
}

/// The eight notes of the corners, climbing with the count of presses.
constexpr std::array<AudioOf, 8> kNotes{
    &D::audio_sfx_xylophone_c, &D::audio_sfx_xylophone_e, &D::audio_sfx_xylophone_f, &D::audio_sfx_xylophone_g,
    &D::audio_sfx_xylophone_h, &D::audio_sfx_xylophone_a, &D::audio_sfx_xylophone_b, &D::audio_sfx_xylophone_d,
};

/// The swings of the demonstration: the hand's move from where it came to rest, and the model's
/// turn, about Y (vertical) or X.
struct Swing {
    // Offsets count from the hand's resting place, not from the swing before: it goes to +150,
    // then to -150, which is 300 units in the same second, and then back to 0.
    float dx, dy;
    float sign;
    bool aboutY;
};
// The turns about Y go one way, back, and the first way again, so they leave the model turned by
// one swing; the two about X cancel out. The hand ends 150 from its rest and is hidden there.
constexpr std::array kSwings{
    Swing{kSwingReach, 0, -1, true},   Swing{-kSwingReach, 0, 1, true}, Swing{0, 0, -1, true},
    Swing{0, -kSwingReach, -1, false}, Swing{0, kSwingReach, 1, false},
};

}  // namespace

// The prompts of both idle ladders capture this scene, which is why beforeLeaving and onDispose
// cancel them.
Shapefacts::Shapefacts(std::string shape)
    : unit9::KidoraScene(base::make<ShapefactsData>()),
      _shape(std::move(shape)),
      _cornerIdle(_delays, {.first = kCornersFirstIdle,
                            .later = kCornersIdle,
                            .prompt = [this](int rung) { return cornerPrompt(rung); },
                            .holdsAtPrompt = true}),
      _modelIdle(_delays, {.first = kModelIdle,
                           .later = kModelIdle,
                           .prompt = [this](int rung) { return modelPrompt(rung); },
                           .holdsAtPrompt = true})
{
    shapeOf(_shape);  // only the six shapes
    // The same object the base class was given, held under its own type so that the tables' member
    // pointers can be applied to it.
    _data = base::cast<ShapefactsData>(base::Ref<velbric::core::SceneData>(sceneData()));
    // Needed before any stretch is asked for: decodeStretch and chainLines both count the segments
    // set here.
    _animationsData.setAnimations(_shape);
    setLeavingStops(shared::media::kAll);
    // Made a second before it shows: its pages are read on workers meanwhile, so that its
    // synchronous start waits for none of them, and the lines it says first are decoded.
    _data->atlas_activity()->prefetch();
    // The id is built from the shape's name, "_2d_anim_cube" for the cube; startActivity uses the
    // same string for the atlas and for the drawing's node.
    _data->getAtlasById("_2d_anim_" + _shape)->prefetch();
    // Stretch 0 is the narration and stretch 1 the first segment. Later ones are decoded by
    // onFrame, which looks one stretch ahead, so these two have nobody else to ask for them.
    decodeStretch(0);
    decodeStretch(1);
    for (const AudioRef& line : chainLines()) {
        line->prefetch();  // checked on workers: the start takes the answers
    }
    // And the 3D view's drawing, while the workshop still shows: the model's first frame then
    // makes neither the driver's code nor the view's target.
    if (velbric::core::Game* g = game()) {
        g->view3d().getReady();
    }
}

Shapefacts::~Shapefacts() = default;

void Shapefacts::onAddedToStage()
{
    bool failed = false;
    // Set before the attempt, so that being added to the stage again neither starts the activity
    // twice nor retries a failed start.
    if (!_prepared) {
        _prepared = true;
        try {
            startActivity();
        } catch (const std::exception& e) {
            // A file of the facts lost or cut short: said, and the child is back at the workshop.
            base::log::error(std::string("Shapefacts: the shape's facts cannot be shown: ") + e.what());
            failed = true;
        }
    }
    unit9::KidoraScene::onAddedToStage();
    // The way back waits until the base class has done its own part of joining the stage. The
    // phase is set first, so touches and buttons are ignored from here on.
    if (failed) {
        _phase = Phase::Leaving;
        openOrMenu("bench", [] { return base::make<Activity>(); });
    }
}

// Throws when a file cannot be read, and onAddedToStage catches it. The lines are loaded before
// any node is added, so a lost line leaves the scene without half its parts on it, though the
// music is already playing by then.
void Shapefacts::startActivity()
{
    shared::stopMedia(shared::media::kSounds);
    _data->audio_music_shapefacts()->setVolume(kMusicVolume);
    _data->audio_music_shapefacts()->play(-1);
    _narration = base::make<common::Script>(this);

    _activity = _data->layout_activitynode();
    _mippo = _data->layout_mippo();
    // Of the scene's sounds, the shape's: a file that cannot be read is said now.
    for (const AudioRef& line : chainLines()) {
        line->loadResources();
    }
    // Read since the screen was made; drawn by the first frame, which waits for their upload.
    _data->atlas_activity()->loadResourcesAside();

    // The shape's own drawing: its atlas, and the drawing taken out of the objects' layout.
    _data->getAtlasById("_2d_anim_" + _shape)->loadResourcesAside();
    base::Ref<NodeGroup> objects = _data->layout_objects();
    _animation = base::cast<velbric::ui::AnimationNode>(objects->getNodeById("_2d_anim_" + _shape));
    // Taken out before its container is disposed, so that the container no longer holds the
    // drawing this scene goes on using.
    objects->removeNode(*_animation);
    objects->dispose();
    // Rests on the first frame while the narration speaks; the narration's last call sets it
    // playing.
    _animation->seekAndStop(0);
    appendNarration(*_narration);

    _activity->objects_container()->addNode(_animation);
    addNode(_activity);
    // The frame events drive the table of steps. They are switched off at a pause and on again by
    // continueAnimation.
    _animation->setAnimationListenerFrame(true);
    _animation->setAnimationListener(this);
    addNode(_mippo);
    _mippo->setSequenceListener(this);
    _mippo->setState(kWave);

    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(CommonLayout::MODE_BACK);
    addNode(_commonLayout);
    setButtonsListener(this);
    // Started last, because its calls use the character and the drawing set up above.
    _narration->play();
}

// Queues the question, the name with its pose, the shape's facts and then the hand-over to the
// next part. Null facts are skipped, so the cone goes from its name straight to the drawing.
void Shapefacts::appendNarration(common::Script& s)
{
    const ShapeRow& r = shapeOf(_shape);
    // The outer parentheses are needed: a call binds tighter than the member-pointer operator,
    // while the leading star binds before it, so this reads as the getter r.question called on
    // *_data.
    s.audio((*_data.*r.question)());
    s.call([this, times = r.nameTimes] { _mippo->setState(kSayName, times); });
    s.audio((*_data.*r.name)());
    for (AudioOf fact : r.facts) {
        if (fact != nullptr) {
            s.audio((*_data.*fact)());
        }
    }
    if (_shape == "sphere") {
        s.call([this] { showModel(); });  // the drawing stays on its first frame
    } else {
        s.call([this] {
            _phase = Phase::Animation;
            _animation->play();
            _mippo->setState(kPoint);
        });
    }
}

void Shapefacts::startTalk(int times)
{
    _mippo->setState(kTalk, times);
}

// Chains the character's poses: a finished talk or point turns to listening, a finished name or
// wave to rest, and a cheer to clapping. startTalk(2) therefore needs no follow-up from its
// caller.
void Shapefacts::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    // The character is null once the scene is disposed, and an event may still arrive then.
    if (event.type() != velbric::assets::SequenceEvent::FINISH || !_mippo) {
        return;
    }
    switch (_mippo->stateIndex()) {
        case kTalk:
        case kPoint:
            _mippo->setState(kListen, -1);
            break;
        case kSayName:
        case kWave:
            _mippo->setState(kRest, -1);
            break;
        case kCheer:
            _mippo->setState(kClap);
            break;
        default:
            break;
    }
}

void Shapefacts::onAnimationEvent(const velbric::assets::AnimationEvent& event)
{
    // The drawing stays on the stage for half a second while it fades under the model, and what it
    // reports in that time must not start lines or a second model.
    if (_phase == Phase::Model || _phase == Phase::Leaving) {
        return;
    }
    if (event.type() == velbric::assets::AnimationEvent::FINISH) {
        showModel();
    } else if (event.type() == velbric::assets::AnimationEvent::FRAME) {
        onFrame(event.frame());
    }
}

// Looks up the stretch that begins on this frame and the one that ends on it, runs their steps
// from the table, and stops the drawing afterwards if one of them asked for a pause.
void Shapefacts::onFrame(std::int32_t frame)
{
    // Cleared for each reported frame, so a pause holds for the frame that asked for it and not
    // for later ones.
    _stopAnimation = false;
    const std::string_view starting = _animationsData.getAnimationsByFrame(frame, true);
    const std::string_view ending = _animationsData.getAnimationsByFrame(frame, false);
    if (!starting.empty()) {
        // As one stretch begins, the lines of the one after it are decoded: each is ready a
        // stretch ahead of its turn, and no stretch's lines wait long for theirs.
        const auto segments = _animationsData.segments();
        const auto begun = std::ranges::find(segments, starting, &AnimationsData::Segment::name);
        // Segment i is stretch i + 1, so the one after it is i + 2. With five segments, the first
        // to begin (i = 0) decodes stretch 2 and the last (i = 4) stretch 6, the model's
        // invitation. A name not found gives a number past the end, for which linesOf returns
        // nothing.
        decodeStretch(static_cast<std::size_t>(begun - segments.begin()) + 2);
    }
    const auto run = [this](const Step& step) {
        switch (step.kind) {
            case Step::Kind::Clip: {
                AudioRef line = (*_data.*step.clip)();
                if (step.at <= 0) {
                    line->play();
                } else {
                    // Delayed lines wait in a queue apart from the poses, pauses and corners, so
                    // that a tap on a corner can drop the lines still to come without losing a
                    // pending resume.
                    _clipDelays.after(step.at, this, [line] { line->play(); });
                }
                break;
            }
            case Step::Kind::Talk:
                if (step.at <= 0) {
                    startTalk(step.times);
                } else {
                    _delays.after(step.at, this, [this, times = step.times] { startTalk(times); });
                }
                break;
            case Step::Kind::Pause:
                // Just a mark: the drawing stops after all the steps of the frame have run, so the
                // place of the pause within its row does not matter.
                _stopAnimation = true;
                break;
            case Step::Kind::Resume:
                _delays.after(step.at, this, [this] { continueAnimation(); });
                break;
            case Step::Kind::Listen:
                _mippo->setState(kListen, -1);
                break;
            case Step::Kind::Corners:
                // The group is looked up when the delay ends. The id may be kept as a view because
                // it points to a literal of the table.
                _delays.after(step.at, this, [this, id = step.group] {
                    showCorners(base::cast<NodeGroup>(_activity->corners()->getNodeById(id)));
                });
                break;
        }
    };
    // Walks the whole table, since one frame can end a stretch and begin another; then both rows
    // run, in the order of the table. A stretch of a single frame runs its first steps before its
    // last.
    for (const Row& r : kRows) {
        if (!starting.empty() && r.segment == starting) {
            std::ranges::for_each(std::span(r.atFirst).first(r.firstCount), run);
        }
        if (!ending.empty() && r.segment == ending) {
            std::ranges::for_each(std::span(r.atLast).first(r.lastCount), run);
        }
    }
    if (_stopAnimation) {
        // With the frame events off, the frame the drawing rests on cannot run its steps a second
        // time.
        _animation->setAnimationListenerFrame(false);
        _animation->stop();
    }
}

// The lines of one link of the chain. Stretch 0 is the narration, stretches 1 to n are the n
// segments, n + 1 is the model's invitation, and a greater number gives an empty list. Null
// getters are left out.
std::vector<AudioRef> Shapefacts::linesOf(std::size_t stretch) const
{
    const ShapeRow& r = shapeOf(_shape);
    const auto segments = _animationsData.segments();
    std::vector<AudioRef> lines;
    const auto add = [&](AudioOf line) {
        if (line != nullptr) {
            lines.push_back((*_data.*line)());
        }
    };
    if (stretch == 0) {
        for (AudioOf line : {r.question, r.name, r.facts[0], r.facts[1]}) {
            add(line);
        }
    } else if (const Row* row = stretch <= segments.size() ? rowOf(segments[stretch - 1].name) : nullptr) {
        bool corners = false;
        for (const auto& steps :
             {std::span(row->atFirst).first(row->firstCount), std::span(row->atLast).first(row->lastCount)}) {
            for (const Step& step : steps) {
                if (step.kind == Step::Kind::Clip) {
                    add(step.clip);
                }
                corners = corners || step.kind == Step::Kind::Corners;
            }
        }
        // These sounds come from press and completeCorners, not from a step, so they are added by
        // hand. The shape's corner line is not, because in each shape with corners a row already
        // plays that same line as a clip.
        if (corners && _shape == "cone") {
            add(&D::audio_mvo_sw10_cone_ouch);  // its one tap
            add(&D::audio_mvo_sw10_cone_pointed);
        } else if (corners) {
            // A note a tap, then "corners!".
            const auto group =
                _activity ? base::cast<NodeGroup>(_activity->corners()->getNodeById(r.corners)) : nullptr;
            // While the constructor runs there is no layout to count in, so all eight notes are
            // taken; afterwards a group of five corners gives the first five. The minimum keeps
            // the span inside the array for a larger group.
            const std::size_t count = group ? cornersOf(*group).size() : kNotes.size();
            std::ranges::for_each(std::span(kNotes).first(std::min(count, kNotes.size())), add);
            add(&D::audio_mvo_sw10_corners);
        }
    } else if (stretch == segments.size() + 1) {
        add(r.invitation);  // a second after the model comes
    }
    return lines;
}

void Shapefacts::decodeStretch(std::size_t stretch)
{
    shared::game::decodeLinesAside(linesOf(stretch));
}

std::vector<AudioRef> Shapefacts::chainLines() const
{
    std::vector<AudioRef> lines;
    // Goes up to n + 1 inclusive, so that the narration and the invitation are both covered: five
    // segments make seven stretches.
    for (std::size_t stretch = 0; stretch <= _animationsData.segments().size() + 1; ++stretch) {
        std::ranges::move(linesOf(stretch), std::back_inserter(lines));
    }
    // The prompts that depend on the child's idleness belong to no stretch and are added here, so
    // that a lost file among them is also found at the start.
    for (const AudioRef& line : {_data->audio_vo_sw11_letmehelp(), _data->audio_vo_sw12_spintheshape(),
                                 _data->audio_vo_sw12_letsexploresomethingelse()}) {
        lines.push_back(line);
    }
    return lines;
}

void Shapefacts::continueAnimation()
{
    // Guards the delays that call this: a resume that falls due once the model is up or the child
    // is leaving must not set the drawing going.
    if (_phase == Phase::Model || _phase == Phase::Leaving) {
        return;
    }
    _phase = Phase::Animation;
    _animation->setAnimationListenerFrame(true);
    // The frame it rests on has already run its steps; starting there with the frame events on
    // would meet the same pause again, so it goes on from the next one.
    _animation->seekAndPlay(_animation->frameIndex() + 1);
}

// Keeps the order of the children, which is also the order in which the helping hand visits the
// corners.
std::vector<base::Ref<NodeGroup>> Shapefacts::cornersOf(NodeGroup& group) const
{
    // A corner is a child group of two looks: node 0 pressed, node 1 unpressed and tapped.
    std::vector<base::Ref<NodeGroup>> out;
    for (int i = 0; i < group.nodeCount(); ++i) {
        auto corner = base::cast<NodeGroup>(base::ref(&group.getNodeAt(i)));
        // Children that are not groups, or have fewer than two looks, are passed over, so a
        // decoration in the layout does not count as a corner.
        if (corner && corner->nodeCount() > 1) {
            out.push_back(std::move(corner));
        }
    }
    return out;
}

int Shapefacts::cornerCount() const
{
    return _nodeWithCorners ? static_cast<int>(cornersOf(*_nodeWithCorners).size()) : 0;
}

// Shows one group of corners and starts the idle ladder over them. A group missing from the layout
// arrives as null and nothing happens.
void Shapefacts::showCorners(const base::Ref<NodeGroup>& group)
{
    if (!group || _phase == Phase::Model || _phase == Phase::Leaving) {
        return;
    }
    _phase = Phase::Corners;
    _nodeWithCorners = group;
    // Made transparent before it becomes visible, so that the fade starts from nothing.
    group->setAlpha(0);
    group->setVisible(true);
    // Must start from zero: press compares it with the number of corners and picks the note by it.
    _pointsClicked = 0;
    for (const auto& corner : cornersOf(*group)) {
        // The unpressed look alone is listened to, and onTouchEvent finds the tapped corner by
        // comparing the event's node with it.
        corner->getNodeAt(1).setTouchListener(static_cast<Node*>(this));
        corner->getNodeAt(0).setAlpha(0);
    }
    tween::to(group, kCornersFadeIn, {.alpha = 1});
    _cornerIdle.setWaits(kCornersFirstIdle, kCornersIdle);
    _cornerIdle.reset(true);
    // While this is set, a tap restarts the ladder and calls off the hand. It is down while the
    // prompt's line runs, since that script starts the next wait itself, and after the last
    // corner.
    _cornerLadderArmed = true;
}

// The first rung speaks the corner line and makes the untapped corners flash; the next one sends
// the hand to tap them for the child.
bool Shapefacts::cornerPrompt(int rung)
{
    const ShapeRow& r = shapeOf(_shape);
    if (rung == 0) {
        // The line, then 10 s to the helping hand; a tap meanwhile cuts the line, not the wait.
        _cornerLadderArmed = false;
        _promptScript = base::make<common::Script>(this);
        _promptScript->audio((*_data.*r.cornerLine)()).call([this] {
            _cornerLadderArmed = true;
            _cornerIdle.wait(kCornersIdle);
        });
        _promptScript->play();
        makeUntappedFlashing();
        shared::game::decodeLinesAside({_data->audio_vo_sw11_letmehelp()});  // the hand's, 10 s after the line
        return true;
    }
    autoTap();
    return false;
}

void Shapefacts::makeUntappedFlashing()
{
    for (const auto& corner : cornersOf(*_nodeWithCorners)) {
        // The alpha of the unpressed look also records whether a corner was tapped: it is 1 until
        // press starts its fade. The flash therefore runs on the whole corner, where it does not
        // disturb that record.
        if (corner->getNodeAt(1).alpha() == 1) {
            kCornerFlash.play(*corner);
        }
    }
}

// Builds one script that visits the corners still untapped, presses each in turn as a tap would,
// and then hides the hand. The list is fixed as the script is made.
void Shapefacts::autoTap()
{
    _data->audio_vo_sw11_letmehelp()->play();
    _autoTapScript = base::make<common::Script>(this, _commonLayout);
    common::Script& s = *_autoTapScript;
    s.handVisible();
    for (const auto& corner : cornersOf(*_nodeWithCorners)) {
        if (corner->getNodeAt(1).alpha() != 1) {
            continue;
        }
        s.handTarget(corner, kHandToCorner, true);
        s.call([this, corner] {
            // A corner pressed since the script was made is passed over; pressing it again would
            // count it twice and end the group too early.
            if (corner->getNodeAt(1).touchable()) {
                press(*corner);
            }
        });
        s.wait(kHandRest);
    }
    s.handInvisible();
    // Without the timeline's own reset, which would cut Mippo's "corners!" after the last press.
    s.play(true, false);
}

// Shared by the child's tap and the helping hand, so both count, sound and finish the group alike.
void Shapefacts::press(NodeGroup& corner)
{
    Node& unpressed = corner.getNodeAt(1);
    Node& pressed = corner.getNodeAt(0);
    // Closed to touches before the fade begins, so that a corner still fading cannot be pressed
    // and counted again.
    unpressed.setTouchable(false);
    tween::to(&unpressed, kPressFade, {.alpha = 0});
    tween::to(&pressed, kPressFade, {.alpha = 1});
    ++_pointsClicked;
    // The third press plays kNotes[2]. Presses past the eighth are silent, and the cone has no
    // note, since completeCorners gives its one corner a line instead.
    if (_shape != "cone" && _pointsClicked <= kNotes.size()) {
        (*_data.*kNotes[_pointsClicked - 1])()->play();
    }
    // Holds once for a group, as each corner can add one press and no more.
    if (static_cast<int>(_pointsClicked) == cornerCount()) {
        completeCorners();
    }
}

void Shapefacts::completeCorners()
{
    // The ladder stops for good, its line too: a line that ended later would arm it again.
    _cornerIdle.cancel();
    _cornerLadderArmed = false;
    if (_promptScript && _promptScript->playing()) {
        _promptScript->stop();
    }
    if (_shape == "cone") {
        _data->audio_mvo_sw10_cone_ouch()->play();
        startTalk(1);
        // The line and its pose fall due together but wait in different queues, as in onFrame, so
        // that cancelling lines leaves poses alone.
        _clipDelays.after(1, this, [this] { _data->audio_mvo_sw10_cone_pointed()->play(); });
        _delays.after(1, this, [this] { startTalk(1); });
    } else {
        _data->audio_mvo_sw10_corners()->play();
        startTalk(1);
    }
    // The pressed corners stay in view for 2 s more and must take no touches in that time.
    _nodeWithCorners->setTouchable(false);
    tween::to(_nodeWithCorners, kPressFade, {.alpha = 0}).delay(kCornersFadeOutDelay);
    _delays.after(kResumeAfterCorners, this, [this] { continueAnimation(); });
}

// Once the model is there, a touch anywhere turns it; before that, just the start of a touch on an
// unpressed corner counts.
void Shapefacts::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (leaving() || _phase == Phase::Leaving) {
        return;  // after back, nothing a touch does may undo its fade
    }
    // The loader exists from showModel until releaseModel, so it tells which of the two parts a
    // touch belongs to.
    if (_loader) {
        onModelTouch(event.touch());
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    Node* node = event.node();
    if (!touch.isBegan() || node == nullptr || !_nodeWithCorners || !node->touchable()) {
        return;
    }
    base::Ref<NodeGroup> tapped;
    for (const auto& corner : cornersOf(*_nodeWithCorners)) {
        if (&corner->getNodeAt(1) == node) {
            tapped = corner;
        }
    }
    if (!tapped) {
        return;
    }
    // The tap cuts the line being spoken and drops the ones still waiting, so that the note is not
    // talked over. Pending poses and resumes are kept.
    shared::stopMedia(shared::media::kVoices);
    _clipDelays.cancelAll();
    // The child is active again: the ladder starts from the bottom, now with equal waits, and the
    // hand is withdrawn. If the prompt's line was under way instead, its script goes on to start
    // the wait.
    if (_cornerLadderArmed) {
        _cornerIdle.setWaits(kCornersIdle, kCornersIdle);
        _cornerIdle.reset(true);
        if (_autoTapScript && _autoTapScript->playing()) {
            _autoTapScript->stop();
        }
        for (const auto& corner : cornersOf(*_nodeWithCorners)) {
            if (corner->getNodeAt(1).alpha() > 0) {
                tween::killTweensOf(corner);  // ends its flash
                // A flash can be cut while the corner is half transparent, so its full alpha is
                // put back.
                corner->setAlpha(1);
            }
        }
    }
    press(*tapped);
    if (static_cast<int>(_pointsClicked) == cornerCount()) {
        _animation->seekAndStop(_animation->frameCount());  // past the end: it stays where it is
    }
}

void Shapefacts::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Node* node = event.node();
    // A second press of the button during the fade must not start the leaving again.
    if (node == nullptr || leaving() || _phase == Phase::Leaving) {
        return;
    }
    if (node->tag() == commonData().tag_common_back()) {
        goBack();
    }
}

// Sets the phase first, so that what arrives while things are being stopped is ignored, then
// cancels the waits and scripts before the fade, so that no line or model starts while the screen
// goes.
void Shapefacts::goBack()
{
    _phase = Phase::Leaving;
    setTouchable(false);
    _delays.cancelAll();
    _clipDelays.cancelAll();
    for (const auto& script : {_narration, _promptScript, _autoTapScript, _showModelScript}) {
        if (script && script->playing()) {
            script->stop(false, false);
        }
    }
    shared::stopMedia(shared::media::kAnimations);
    tween::to(this, kBackFade, {.alpha = 0}).onComplete(this, [this] { removeScreen(); });
}

// The end of both ways out, the back button and the farewell.
void Shapefacts::removeScreen()
{
    releaseModel();
    openOrMenu("bench", [] { return base::make<Activity>(); });
}

// Called from removeScreen, beforeLeaving and onDispose, so it may run more than once; clearing
// the loader makes the repeats do nothing, and also ends the swings and the spin in update.
void Shapefacts::releaseModel()
{
    if (!_loader) {
        return;
    }
    if (_rotateObject) {
        // Ends the swing under way, whose callbacks would otherwise go on turning a model that is
        // gone.
        tween::killTweensOf(_rotateObject);
    }
    _loader->removeChildren();
    _loader->dispose();
    _loader = nullptr;
    // The materials go after the loader, whose meshes use them.
    for (const auto& m : _materials) {
        m->dispose();
    }
    _materials.clear();
}

// The model.

void Shapefacts::showModel()
{
    // Reached from the drawing's end, or from the narration for the sphere; the model is set up
    // once whichever comes.
    if (_phase == Phase::Model || _phase == Phase::Leaving) {
        return;
    }
    _phase = Phase::Model;
    // Resumes, corners and lines still waiting belong to the drawing and must not come up over the
    // model.
    _delays.cancelAll();
    _clipDelays.cancelAll();
    for (const auto& script : {_narration, _promptScript, _autoTapScript}) {
        if (script && script->playing()) {
            script->stop(false, false);
        }
    }
    _cornerIdle.cancel();
    _cornerLadderArmed = false;

    // The spin prompt comes 10 s after a touch at the soonest, the farewell 10 s after it.
    shared::game::decodeLinesAside(
        {_data->audio_vo_sw12_spintheshape(), _data->audio_vo_sw12_letsexploresomethingelse()});
    const ShapeRow& r = shapeOf(_shape);
    _loader = base::make<render::ModelLoader>();
    _showModelScript = base::make<common::Script>(this, _commonLayout);
    _showModelScript->wait(kDemonstrationStart).async().audio((*_data.*r.invitation)());

    // The materials, each on the first frame of its picture; then the model, read whole.
    for (AnimationOf picture : {r.material1, r.material2}) {
        if (picture == nullptr) {
            continue;
        }
        base::Ref<velbric::assets::Animation> animation = (*_data.*picture)();
        // Sent ahead by now as a rule; one still being read is waited for and still sent on the
        // upload worker, so that this frame copies no pixels whatever the disk's speed.
        animation->loadResourcesAside();
        _materials.push_back(velbric::display::GpuTexture2DBase(animation->frame()->texture()).material(true));
    }
    const base::Ref<velbric::assets::Asset> file = (*_data.*r.model)();
    // A model that cannot be read is reported and the scene goes on without it, so that the
    // invitation, the prompts and the way back still work.
    try {
        const velbric::io::ByteArray bytes = velbric::io::IOUtil::readFile(file->file());
        const auto meshes = _loader->load(bytes.bytes(), file->file());
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            // With two materials and three meshes the indices are 0, 1, 1. The list must not be
            // empty here, or the last index would wrap around.
            meshes[i]->setMaterial(_materials[std::min(i, _materials.size() - 1)]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Shapefacts: the model %s cannot be read: %s\n", file->file().c_str(), e.what());
    }
    // The scale has to be set before _spin takes over the transform below: update writes the
    // spin's transform back to the loader, and a scale set later would be lost.
    _loader->setScale(r.scale);
    layer3d().addChild(_loader);

    render::View3D& view = game()->view3d();
    view.setBackgroundColor(0xFFFFFF);
    view.setOffset(r.offsetX, r.offsetY);
    view.setBlur(kBlurTaps, kBlurStep);
    view.setCamera({r.cameraX, r.cameraY, r.cameraZ}, {0, 0, 0});
    _spin.reset(_loader->transform(), _loader->pivot());

    tween::to(_activity, kStageFade, {.alpha = 0}).onComplete(this, [this] {
        // By the end of the fade the scene may have been disposed or the node taken off already,
        // so both are checked.
        if (_activity && _activity->parent() == this) {
            removeNode(*_activity, true);
        }
    });
    _mippo->setState(kCheer);

    const int handX = static_cast<int>(kDesignWidth / 2);
    // The centre of the design area, shifted with the view: for the cube 384 - 45 = 339, for the
    // pyramid 384 - 10 = 374.
    const int handY = static_cast<int>(kDesignHeight / 2 + r.offsetY);
    _showModelScript->handVisible()
        .handMove(handX, handY, kHandToModel, true)
        .call([this] { swing(0); })
        .wait(kDemonstrationTail)
        .call([this] {
            _modelIdle.setRung(0);
            _modelIdle.wait(kModelFirstIdle);
        });
    _showModelScript->play();
    // From now on the whole scene listens, so a drag may begin beside the model as well as on it.
    setTouchListener(static_cast<Node*>(this));
}

// Runs one swing and calls itself for the next as the tween ends, from step 0 until the table runs
// out or the model has been released.
void Shapefacts::swing(int step)
{
    if (!_loader || step >= static_cast<int>(kSwings.size())) {
        _commonLayout->hand()->setAlpha(0);  // the swings are over
        return;
    }
    const auto& hand = _commonLayout->hand();
    if (step == 0) {
        // Remembered once, at the first swing, because the offsets of all the swings are measured
        // from here.
        _handOriginX = hand->x();
        _handOriginY = hand->y();
        _rotateObject = base::make<tween::Number>();
    }
    const Swing& s = kSwings[static_cast<std::size_t>(step)];
    tween::to(hand, kSwing, {.x = _handOriginX + s.dx, .y = _handOriginY + s.dy});
    // The value is the number of degrees turned per update. Falling from 1 to 0, it makes the
    // swing start quickly and come to rest by itself.
    _rotateObject->setValue(1);
    const glm::vec3 axis = s.aboutY ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    tween::to(_rotateObject, kSwing, {.value = 0})
        .onUpdate(this, [this, sign = s.sign, axis] { rotateModel(sign, axis); })
        .onComplete(this, [this, step] { swing(step + 1); });
}

// Adds this update's part of the swing to the transform the child's drag also turns, so the model
// does not jump when the child takes over. If the fall were linear over 60 updates, the parts
// would sum to about 30 degrees.
void Shapefacts::rotateModel(float sign, const glm::vec3& axis)
{
    _spin.turn(sign * static_cast<float>(_rotateObject->value()), axis);
}

void Shapefacts::onModelTouch(const velbric::core::Touch& touch)
{
    // The first touch ends the demonstration. Its script would have started the idle wait at its
    // end; the touch starts that wait below instead.
    if (_showModelScript && _showModelScript->playing()) {
        _showModelScript->stop();  // hides the hand and cuts the invitation
        _showModelScript = nullptr;
    }
    // Until the farewell, any touch puts the prompts off and starts them from the first. After it
    // the model still turns, but the leaving is no longer delayed.
    if (!_farewell) {
        _modelIdle.setRung(0);
        _modelIdle.wait(kModelIdle);
    }
    if (touch.isBegan()) {
        _spin.begin(touch.globalX(), touch.globalY());
    } else if (touch.isMoved()) {
        _spin.move(touch.globalX(), touch.globalY());
    } else if (touch.isEnded()) {
        _spin.end(touch.globalX(), touch.globalY());
    }
}

// The first rung asks the child to spin the shape and starts the wait for the second; the second
// says farewell and schedules the leaving.
bool Shapefacts::modelPrompt(int rung)
{
    if (rung == 0) {
        _promptScript = base::make<common::Script>(this);
        _promptScript->audio(_data->audio_vo_sw12_spintheshape()).call([this] {
            _modelIdle.setRung(1);  // even when a touch came during the prompt
            _modelIdle.wait(kModelIdle);
        });
        _promptScript->play(true, false);
        return true;
    }
    _farewell = true;
    _data->audio_vo_sw12_letsexploresomethingelse()->play();
    // The back button still works during this delay: goBack cancels it, so the screen is not
    // removed twice.
    _delays.after(kFarewellFade, this, [this] {
        _phase = Phase::Leaving;
        setTouchable(false);
        tween::to(this, kBackFade, {.alpha = 0}).onComplete(this, [this] { removeScreen(); });
    });
    return false;
}

void Shapefacts::readMaterialsAhead()
{
    // Read and decoded as the model came, their pages copied in that frame, they cost it 20 to
    // 30 ms. Begun once the screen has loaded, so that their reading does not hold up its own.
    _materialsRead = true;
    const ShapeRow& r = shapeOf(_shape);
    for (AnimationOf picture : {r.material1, r.material2}) {
        const base::Ref<velbric::assets::Animation> animation = picture != nullptr ? (*_data.*picture)() : nullptr;
        velbric::assets::TextureAtlas* atlas = animation ? animation->atlas() : nullptr;
        // An atlas that is loaded already needs no reading ahead and is left out of the queue.
        if (atlas != nullptr && !atlas->loaded()) {
            atlas->prefetch();
            _materialsAhead.push_back(base::ref(atlas));
        }
    }
}

void Shapefacts::update(double elapsed)
{
    _delays.advance(elapsed);
    _clipDelays.advance(elapsed);
    // The time is added up just until the reading has begun, since the first test then cuts the
    // sum short. At 60 frames a second that is about 120 frames.
    if (!_materialsRead && (_sinceStart += elapsed) >= kPicturesAheadAfter) {
        readMaterialsAhead();
    }
    // Sends one atlas a frame, from the front of the queue, so the uploads do not pile up in one
    // frame; a second picture waits until the first is read.
    if (!_materialsAhead.empty() && _materialsAhead.front()->read()) {
        // Holds its own reference, as the erase below drops the one in the queue.
        const base::Ref<velbric::assets::TextureAtlas> atlas = _materialsAhead.front();
        _materialsAhead.erase(_materialsAhead.begin());
        try {
            atlas->loadResourcesAside();
        } catch (const std::exception&) {
            _materialsAhead.clear();  // Read again as the model comes, which says what is wrong.
        }
    }
    // The spin advances one step per update, whatever the time elapsed, and not at all while the
    // clock stands still.
    if (_loader && elapsed > 0) {
        _spin.step();
        _loader->setTransform(_spin.transform());
    }
}

void Shapefacts::beforeLeaving()
{
    // The exit fade lasts 0.6 s: the model is detached and its spin stopped now, not at disposal.
    _cornerIdle.cancel();
    _modelIdle.cancel();
    _delays.cancelAll();
    _clipDelays.cancelAll();
    // With this set, update does not begin the reading ahead during the exit fade.
    _materialsRead = true;  // None read once it goes.
    _materialsAhead.clear();
    releaseModel();
}

// Repeats the stops of beforeLeaving, so that disposal does not rely on it having run, and then
// drops the references.
void Shapefacts::onDispose()
{
    _cornerIdle.cancel();
    _modelIdle.cancel();
    _materialsRead = true;  // None read once it goes.
    _materialsAhead.clear();
    // Before the references go, because it still needs _rotateObject to end the swing.
    releaseModel();
    _narration = nullptr;
    _promptScript = nullptr;
    _autoTapScript = nullptr;
    _showModelScript = nullptr;
    _nodeWithCorners = nullptr;
    _animation = nullptr;
    _mippo = nullptr;
    _activity = nullptr;
    _commonLayout = nullptr;
    _rotateObject = nullptr;
    unit9::KidoraScene::onDispose();
}

}  // namespace units::unit9::activity::shapefacts
