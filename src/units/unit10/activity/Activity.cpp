/*
 * Runs the pattern painting scene: it connects the drums, the brushes and the canvas buttons to
 * one Canvas, which does the stamping itself. A turned drum or a newly chosen brush goes through
 * onDrawModeModified() to the canvas. The stamps on show live in the Canvas and are copied to
 * _canvases just before a switch or the way home, when write() puts all four lists in the file.
 * Loading follows a fixed order, because read() needs the resources and the first brush setting
 * needs the canvas, the drums and the button groups.
 */
#include "units/unit10/activity/Activity.h"

#include <exception>
#include <filesystem>

#include "base/Log.h"
#include "platform/Device.h"
#include "platform/PhotoLibrary.h"
#include "render/Bitmap.h"
#include "render/Painter.h"
#include "render/Texture.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit10/activity/CanvasFile.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ButtonGroup.h"
#include "velbric/ui/ImageNode.h"

namespace units::unit10::activity {

using common::CommonLayout;
using velbric::assets::Animation;
using velbric::core::Node;
using velbric::ui::Button;

namespace {

using D = ActivityData;

/// The twelve pictures of every drum, small and large, in the drums' order.
struct PatternPair {
    std::int32_t small;
    std::int32_t large;
};
// The position in this table is a drum's choice number, so the order matters to kFirstChoices: 0
// is Mippo's face, 4 the ball and 8 the sail boat, which are the pictures the three drums start
// with.
constexpr std::array kPatterns{
    PatternPair{D::ANIMATION_ICON_MIPPO_FACE, D::ANIMATION_ICON_MIPPO_FACE_LARGE},
    PatternPair{D::ANIMATION_ICON_DRAKKO_FACE, D::ANIMATION_ICON_DRAKKO_FACE_LARGE},
    PatternPair{D::ANIMATION_ICON_BOMMI_FACE, D::ANIMATION_ICON_BOMMI_FACE_LARGE},
    PatternPair{D::ANIMATION_ICON_OKKI, D::ANIMATION_ICON_OKKI_LARGE},
    PatternPair{D::ANIMATION_ICON_BALL, D::ANIMATION_ICON_BALL_LARGE},
    PatternPair{D::ANIMATION_ICON_TOY_CAR, D::ANIMATION_ICON_TOY_CAR_LARGE},
    PatternPair{D::ANIMATION_ICON_DOLL, D::ANIMATION_ICON_DOLL_LARGE},
    PatternPair{D::ANIMATION_ICON_TRAIN, D::ANIMATION_ICON_TRAIN_LARGE},
    PatternPair{D::ANIMATION_ICON_SAIL_BOAT, D::ANIMATION_ICON_SAIL_BOAT_LARGE},
    PatternPair{D::ANIMATION_ICON_STEAM_BOAT, D::ANIMATION_ICON_STEAM_BOAT_LARGE},
    PatternPair{D::ANIMATION_ICON_ANCHOR, D::ANIMATION_ICON_ANCHOR_LARGE},
    PatternPair{D::ANIMATION_ICON_MOTOR_BOAT, D::ANIMATION_ICON_MOTOR_BOAT_LARGE},
};

/// The canvases, in the order of their buttons: the line each says and its picture over the
/// stamps (none for white paper); only Mippo's shows the outline.
struct CanvasRow {
    std::int32_t line;
    std::int32_t foreground;  ///< -1: none
};
// The row number is the index of the button in _canvasButtons, the index in _canvases and the
// place in the file, so a change of order here must be made in the button list and in kMippoCanvas
// too. The numbers in the line names follow another order: row 0, white paper, says CNV4.
constexpr std::array kCanvasRows{
    CanvasRow{D::AUDIO_VO_EX2_CNV4, -1},
    CanvasRow{D::AUDIO_VO_EX2_CNV3, D::ANIMATION_CANVAS_MQ_CUTOFF},
    CanvasRow{D::AUDIO_VO_EX2_CNV1, D::ANIMATION_DOCK_ILLUSTRATOR},
    CanvasRow{D::AUDIO_VO_EX2_CNV2, D::ANIMATION_SAIL_BOAT_ILLUSTRATOR},
};
constexpr int kMippoCanvas = 1;

// The size of the saved picture and of the flash. Canvas.cpp has its own pair for its touch
// surface, so the two must change together.
constexpr int kStageWidth = 1024;
constexpr int kStageHeight = 768;

/// The run's memory of the painting: the tutorial started (`tutorialShown[1]`) and the entries
/// that have read the canvases file (`counter`; none yet means the file is from an earlier run).
shared::game::RunRecord& record()
{
    return shared::game::RunRecord::of(10, "patterns");
}

}  // namespace

Activity::Activity() : units::unit10::KidoraScene(base::make<ActivityData>())
{
    // The base class holds the data under its general type; this keeps a typed reference for the
    // calls below.
    _data = base::cast<ActivityData>(base::Ref<velbric::core::SceneData>(sceneData()));
    loadBehindPicture(10, "storymaker");
    setLeavingStops(shared::media::kAll);
}

std::string Activity::canvasesPath()
{
    return (std::filesystem::path(platform::device().storage().storageFolder()) / "units10.activity" / "canvases.dat")
        .string();
}

// The pointers are borrowed from the layout and need _main, so this can be called only once
// onLoaded() has set it. The order is the one in which kFirstChoices is dealt out and the canvas
// stamps.
std::array<PatternRoller*, 3> Activity::rollers() const
{
    const auto& r = *_main->menu()->rollers();
    return {r.roller1().get(), r.roller2().get(), r.roller3().get()};
}

void Activity::onLoaded()
{
    _data->loadResources();
    // Every line starts within a frame of a touch or of the tutorial's step: decoded on workers now.
    for (const auto& entry : _data->getAudios()) {
        auto audio = base::cast<velbric::assets::Audio>(entry);
        if (audio && audio->id().starts_with("vo_")) {
            audio->decodeAside();
        }
    }
    // Asked for by name, since the loop above picks out only ids that start with "vo_".
    _data->audio_sfx_ex2_paticon_v02()->decodeAside();
    _main = _data->layout_main();
    _main->setTouchListener(static_cast<Node*>(this));
    addNode(_main);

    // The drums, each with the same twelve pairs, set apart.
    std::size_t drum = 0;
    for (PatternRoller* roller : rollers()) {
        std::vector<base::Ref<Animation>> small;
        std::vector<base::Ref<Animation>> large;
        for (const PatternPair& pair : kPatterns) {
            small.push_back(base::cast<Animation>(_data->getAnimation(pair.small)));
            large.push_back(base::cast<Animation>(_data->getAnimation(pair.large)));
        }
        roller->setPatterns(std::move(small), std::move(large), _data->audio_sfx_ex2_paticon_v02());
        roller->setChoice(kFirstChoices.at(drum++));
        // Set after the first choice, so placing the drum cannot reach this callback. _canvas is
        // still null here, and onDrawModeModified() returns at once in that case.
        roller->onRolled(base::Task(this, [this] { onDrawModeModified(); }));
    }
    auto& rollerGroup = *_main->menu()->rollers();
    // The rectangle is measured in the group's own coordinates, so pictures rolling past the
    // drums' background are cut off at its edge.
    rollerGroup.clipping().setToRectangle(rollerGroup.background()->getBounds(&rollerGroup));

    const auto& left = *_main->menu()->left();
    // Selecting index 0 makes the small brush the first one; the call of onDrawModeModified()
    // further down reads that state from the buttons.
    _brushes = base::make<velbric::ui::ButtonGroup>(
        std::vector<Button*>{left.small_brush().get(), left.large_brush().get(), left.erase().get()});
    _brushes->setSelectedIndex(0);
    const auto& right = *_main->menu()->right();
    _canvasButtons = base::make<velbric::ui::ButtonGroup>(std::vector<Button*>{
        right.white().get(), right.mippo().get(), right.docks_boats().get(), right.sail_boats().get()});
    _canvasButtons->setSelectedIndex(0);

    _canvas = base::cast<Canvas>(base::Ref<Node>(_main->canvas()));
    _canvases = {};
    read();
    _canvasSelected = 0;
    _canvas->setData(nullptr, nullptr, _canvases[0]);
    // Until this call the canvas has no pictures, and a touch would stamp nothing.
    onDrawModeModified();

    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(CommonLayout::MODE_NONE);
    addNode(_commonLayout);

    // A white sheet over the whole stage, kept at alpha 0 until a picture is saved. It is added
    // after the layouts to lie above them, and is not touchable so that it does not take their
    // touches.
    _flash = base::make<velbric::ui::ImageNode>(
        render::Texture::fromBitmap(render::Bitmap(kStageWidth, kStageHeight, 0xFFFFFFFF)));
    _flash->setAlpha(0);
    _flash->setTouchable(false);
    addNode(_flash);

    setButtonsListener(this);
    _guide = std::make_unique<Guide>(*this);
    _data->audio_music_activity()->play(-1);
}

void Activity::onFadedIn()
{
    const bool tutorial = !record().tutorialShown[1];
    // Set before the guide starts, so a tutorial that is broken off by leaving does not come again
    // on the next visit of the same run.
    record().tutorialShown[1] = true;
    _guide->start(tutorial);
}

// Pending delays and the guide stop here so that none of their steps runs while the scene goes
// away. onDispose() does the same again for a scene that is dropped without leaving, and the guide
// is tested because leaving may come before loading is done.
void Activity::beforeLeaving()
{
    _delays.cancelAll();
    if (_guide) {
        _guide->stop();
    }
}

void Activity::onDispose()
{
    _delays.cancelAll();
    if (_guide) {
        // The guide holds a reference to this scene, so it goes first, while the nodes are still
        // there.
        _guide->stop();
        _guide = nullptr;
    }
    // The loop runs over the addresses of the members, so that setting null clears the member
    // itself and not a copy.
    for (auto* group : {&_brushes, &_canvasButtons}) {
        if (*group) {
            (*group)->dispose();
            *group = nullptr;
        }
    }
    _canvases = {};
    _canvas = nullptr;
    _flash = nullptr;
    units::unit10::KidoraScene::onDispose();
}

void Activity::update(double seconds)
{
    units::unit10::KidoraScene::update(seconds);
    _delays.advance(seconds);
}

// The brush.

void Activity::onDrawModeModified()
{
    if (!_canvas) {
        return;
    }
    const auto& left = *_main->menu()->left();
    if (left.erase()->selected()) {
        // Three empty pictures leave Canvas::draw() nothing to stamp while the eraser is chosen.
        _canvas->setPatterns(nullptr, nullptr, nullptr, 0);
        return;
    }
    // With the large brush chosen the drums give their large pictures at a spacing of 100,
    // otherwise the small ones at 60. Each call also makes the canvas begin again with the first
    // drum's picture.
    const bool small = !left.large_brush()->selected();
    const auto drums = rollers();
    _canvas->setPatterns(drums[0]->getPattern(small), drums[1]->getPattern(small), drums[2]->getPattern(small),
                         small ? kSmallSpacing : kLargeSpacing);
}

// The canvases file.

void Activity::read()
{
    const std::string path = canvasesPath();
    // A painting lasts for one run: the first visit of a run starts from empty canvases.
    if (record().counter == 0) {
        try {
            CanvasFile::erase(path);
        } catch (const std::exception& e) {
            base::log::warning(std::string("The painting's canvases could not be cleared: ") + e.what());
        }
    }
    // Counted before the file is read, so a damaged file still counts as a visit and the next one
    // does not erase again.
    ++record().counter;
    try {
        const CanvasRecords records = CanvasFile::read(path);
        // Filled on the side and moved over at the end, so an exception halfway through cannot
        // leave some canvases filled and others not.
        std::array<std::vector<PatternData>, 4> canvases;
        for (std::size_t i = 0; i < records.size(); ++i) {
            for (const StampRecord& stamp : records[i]) {
                canvases[i].push_back(
                    PatternData{.animation = base::cast<Animation>(_data->getAnimationById(stamp.id, false)),
                                .x = stamp.x,
                                .y = stamp.y});
            }
        }
        _canvases = std::move(canvases);
    } catch (const std::exception& e) {
        base::log::warning("The painting's canvases file " + path +
                           " is damaged; the canvases start empty: " + e.what());
        _canvases = {};
    }
}

// Writes what _canvases holds, not what is on show, so callers first copy the live stamps into it.
// All four canvases are written each time, and a stamp is kept as its animation's id and position,
// from which read() finds the picture again.
void Activity::write()
{
    CanvasRecords records;
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        for (const PatternData& stamp : _canvases[i]) {
            records[i].push_back(StampRecord{.id = stamp.animation->id(), .x = stamp.x, .y = stamp.y});
        }
    }
    try {
        CanvasFile::write(canvasesPath(), records);
    } catch (const std::exception& e) {
        // The saver has told the grown-up; the canvases stay in memory for this visit.
        base::log::warning(std::string("The painting's canvases were not kept: ") + e.what());
    }
}

void Activity::setCanvas(int index, const Animation* foreground)
{
    // The canvas on show stays as it is, with no write, when its own button is pressed again.
    if (index == _canvasSelected) {
        return;
    }
    // The live stamps must be taken before setData() removes them, and under the old index, which
    // is why _canvasSelected changes last. Going from white paper to the docks stores the stamps
    // in _canvases[0], writes the file and then shows _canvases[2].
    _canvases.at(static_cast<std::size_t>(_canvasSelected)) = _canvas->getPatternData();
    write();
    _canvas->setData(foreground, nullptr, _canvases.at(static_cast<std::size_t>(index)));
    _canvas->extra()->mippo_canvas_mannequin()->setVisible(index == kMippoCanvas);
    _canvasSelected = index;
}

// Saving a picture.

void Activity::save()
{
    render::Painter* painter = render::Painter::current();
    if (painter == nullptr || _canvas->getGpu() == nullptr || !platform::canAddToPhotoLibrary()) {
        return;  // Nowhere to keep it on this device.
    }
    // Only the canvas node is drawn, on white, so the menu, the common buttons and the flash are
    // not in the picture.
    auto bitmap = painter->drawToBitmap(*_canvas->getGpu(), kStageWidth, kStageHeight, 0xFFFFFFFF);
    if (!bitmap) {
        return;
    }
    platform::addToPhotoLibrary(platform::Pixels{
        bitmap->width(), bitmap->height(), std::vector<std::uint8_t>(bitmap->rgba().begin(), bitmap->rgba().end())});
    velbric::core::NodeAnimator& a = _flash->animator();
    // A second save during a flash starts the flash again from the beginning.
    a.reset();
    a.alpha().addKeyframe(0, 0).addKeyframe(kFlashUp, 1).addKeyframe(kFlashLength, 0);
    a.addFinishScript(this, [] {});
    a.play();
}

// Touches and buttons.

void Activity::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (!_guide) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        // A finger on the painting hushes the voices and tells the guide that the child is busy
        // until it lifts. The stamping happens in Canvas::onTouchEvent().
        shared::stopMedia(shared::media::kVoices);
        _guide->touched(true);
    } else if (touch.isEnded()) {
        _guide->touched(false);
    }
}

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Button* button = event.button();
    // Once the scene is leaving, further presses are dropped, so a double tap on home does not
    // write and leave twice.
    if (button == nullptr || !_main || leaving()) {
        return;
    }
    // This must come before the branches, since it would otherwise cut off the line that the
    // pressed button starts.
    shared::stopMedia(shared::media::kVoices);
    const auto& left = *_main->menu()->left();
    if (button == left.small_brush().get()) {
        _data->audio_vo_ex2_smbrush()->play();
        onDrawModeModified();
    } else if (button == left.large_brush().get()) {
        _data->audio_vo_ex2_bgbrush()->play();
        onDrawModeModified();
    } else if (button == left.erase().get()) {
        _data->audio_vo_ex2_bgerase()->play();
        onDrawModeModified();
    } else if (button == left.cleaning().get()) {
        _data->audio_vo_ex2_bgclear()->play();
        // Sweeps the canvas on show. _canvases and the file keep the old stamps until the next
        // switch or the way home.
        _canvas->clear();
    } else if (button == _main->menu()->save().get()) {
        save();
    } else if (button->group() == _canvasButtons.get()) {
        // The third button gives index 2, the docks: CNV1 is spoken and the dock picture goes over
        // the stamps. The line is spoken even if that canvas is already on show.
        const int index = _canvasButtons->selectedIndex();
        const CanvasRow& row = kCanvasRows.at(static_cast<std::size_t>(index));
        base::cast<velbric::assets::Audio>(_data->getAudio(row.line))->play();
        // A row with -1 yields null, which shows no picture. The local reference keeps the picture
        // alive during setCanvas(), which takes a plain pointer.
        const auto foreground =
            row.foreground >= 0 ? base::cast<Animation>(_data->getAnimation(row.foreground, false)) : nullptr;
        setCanvas(index, foreground.get());
    } else if (button->tag() == commonData().tag_common_home()) {
        // Stamps made since the last switch exist only in the canvas, so they are copied before
        // the write and before the scene leaves.
        _canvases.at(static_cast<std::size_t>(_canvasSelected)) = _canvas->getPatternData();
        write();
        leaveToMenu();
    } else if (button->tag() == commonData().tag_common_help()) {
        _guide->help();
    } else if (button->tag() == commonData().tag_common_skip()) {
        _guide->skip();
    }
}

}  // namespace units::unit10::activity
