/*
 * Runs the page editor where a child fills sticker boxes, draws over a snapshot and stores the
 * page. build() loads the pictures and finds the layout's parts, so it comes before touches,
 * buttons and the guide, which use them. Touches become either a sticker drag or a stroke, and
 * button presses pick a tool, replay help, save or go back to the booth. _stickers holds the names
 * while the boxes show their pictures, and putSticker() changes both together. Edits live in this
 * screen until keepInPage() copies them to the feeling's page, which save() and retake() do first.
 */
#include "units/unit4/journal/Trigger.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "units/unit4/journal/Journal.h"
#include "units/unit4/journal/JournalPages.h"
#include "units/unit4/journal/JournalUtil.h"
#include "units/unit4/journal/Photobooth.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/BitmapData.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit4::journal {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::display::Point;
using velbric::ui::AnimationNode;
using velbric::ui::Button;
using Mode = common::CommonLayout;
using Tool = TriggerEasel::Tool;
namespace media = shared::media;

namespace {

constexpr float kToolScale = 1.15F;  // the tool in use stands larger
constexpr double kHandGlide = 0.8;
constexpr double kAppear = 0.3;
constexpr int kBirdIdle = 0;
constexpr int kBirdFly = 1;

/// The question that opens the page: what brings the feeling.
std::string questionOf(const std::string& tag)
{
    // Three tags have a recorded line whose name doesn't follow the pattern; another tag is joined
    // to the prefix, so "sad" would give "vo_ft_whatmakessad".
    if (tag == "proud") {
        return "vo_ft_whatareyouproudof";
    }
    if (tag == "scared") {
        return "vo_ft_whatareyouscaredof";
    }
    if (tag == "kind") {
        return "vo_ft_whatkindthings";
    }
    return "vo_ft_whatmakes" + tag;
}

/// Whether the stage point `at` lies on `node` as it shows.
bool under(const Node& node, const Node& scene, Point at)
{
    // The bounds are taken in the scene's coordinates and tested as a rectangle. A hidden node is
    // never hit, which keeps the dock out of reach until the bird has brought it.
    return node.visible() && node.getBounds(&scene).contains(at);
}

}  // namespace

Trigger::Trigger() : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE) {}

// The feeling is kept as a pointer and its page is written back later, so the feeling must outlive
// this screen.
Trigger::Trigger(base::Ref<JournalExtendedData> data, Feeling& feeling, bool fromBooth)
    : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE),
      _data(std::move(data)),
      _feeling(&feeling),
      _fromBooth(fromBooth)
{
    for (std::size_t i = 0; i < kBoxes; ++i) {
        // A working copy: drags change these names and leave the page as it was until
        // keepInPage().
        _stickers.at(i) = feeling.page().sticker(i);
    }
    // Made as the screen before leaves: read while the white fade hides the change.
    std::vector<std::string> atlases{"trigger", "pb_scenario"};
    if (auto stickers = _data->stickerAtlas(feeling)) {
        atlases.push_back(std::move(*stickers));
    }
    _data->addStickerAtlases(feeling.page(), atlases);
    _pictures = ScreenPictures(*_data, atlases);
}

void Trigger::onAddedToStage()
{
    // The children are built before the base class handles the arrival on the stage.
    build();
    units::unit4::KidoraScene::onAddedToStage();
}

void Trigger::build()
{
    commonKit().loadResources();
    _pictures.load();
    _layout = _data->layout_trigger();
    addNode(_layout);
    if (const auto& photo = _feeling->page().photo()) {
        _photo = base::make<velbric::ui::TextureNode>(JournalUtil::photoTexture(*photo));
        // Width and height are scaled apart, so a photo of another shape is stretched to fill the
        // easel's 512 x 384 exactly. A photo 1024 wide gets a scale of 512 / 1024 = 0.5.
        _photo->setScaleX(TriggerEasel::kWidth / static_cast<float>(photo->width()));
        _photo->setScaleY(TriggerEasel::kHeight / static_cast<float>(photo->height()));
        _layout->byId<NodeGroup>("photo")->addNode(_photo);
    }
    _easel = _layout->byId<TriggerEasel>("easel");
    _easel->setStrokes(_feeling->page().draw());
    auto boxes = _layout->byId<NodeGroup>("boxes");
    for (std::size_t i = 0; i < kBoxes; ++i) {
        // Each call must give a box of its own, since index, place and sticker are set on it
        // separately.
        auto box = _data->reference_trigger_box_sticker();
        box->setIndex(static_cast<int>(i));
        box->setPosition(kBoxPlaces.at(i).x, kBoxPlaces.at(i).y);
        box->setScale(kBoxScale);
        boxes->addNode(box);
        _boxes.at(i) = box;
    }
    auto dock = _layout->byId<NodeGroup>("stickers");
    for (int i = 1; i <= kDockStickers; ++i) {
        // For the tag "proud" the names run from "sticker_proud_01" to "sticker_proud_04". The
        // loop stops at the first name without an animation, and _dock and _dockNames grow
        // together, so one index serves both.
        const std::string name = "sticker_" + _feeling->tag() + "_0" + std::to_string(i);
        auto animation = base::cast<velbric::assets::Animation>(_data->getAnimationById(name, true, true));
        if (!animation) {
            break;  // A feeling told by its drawing alone.
        }
        auto node = base::make<AnimationNode>(animation);
        node->setPosition(kDockX.at(static_cast<std::size_t>(i - 1)), kDockY);
        node->setScale(kDockScale);
        // Hidden until bringStickers() fades it in.
        node->setVisible(false);
        dock->addNode(node);
        _dock.push_back(node);
        _dockNames.push_back(name);
    }
    _bird = _layout->byId<velbric::ui::SequenceNode>("babybird");
    _bird->setState(kBirdIdle, -1);
    // With an empty dock the bird has nothing to bring; hidden, it also can't be hit by a touch,
    // as under() asks for a visible node.
    _bird->setVisible(!_dock.empty());
    _pencil = _layout->byId<Button>("pencil");
    _eraser = _layout->byId<Button>("eraser");
    _camera = _layout->byId<Button>("camera");
    _checkmark = _layout->byId<Button>("checkmark");
    // A dragged sticker lives in a layer of its own, added after the page layout, and the layer
    // takes no touches itself.
    _dragLayer = base::make<NodeGroup>();
    _dragLayer->setTouchable(false);
    addNode(_dragLayer);

    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(Mode::MODE_NONE);
    addNode(_commonLayout);
    // The common layout's buttons report here too, which is how a press on help reaches
    // onActionEvent().
    _commonLayout->setButtonsListener(this);
    _guide = base::make<common::Script>(this, _commonLayout);
    setTouchInternalListener(true);
    setButtonsListener(this);
    for (std::size_t i = 0; i < kBoxes; ++i) {
        // Must follow the adding of the boxes: a box finds its sticker node when it comes on the
        // stage, and setAnimation() does nothing before that.
        putSticker(i, _stickers.at(i));
        _boxes.at(i)->setEditing(true);  // Every box shows where a sticker goes.
    }
}

void Trigger::onFadedIn()
{
    setTouchable(true);
    playGuide(true);
}

void Trigger::onDispose()
{
    // There is no guide if the screen goes before build() has run.
    if (_guide) {
        _guide->stop(true, false);
    }
    _pictures.release();
    units::unit4::KidoraScene::onDispose();
    shared::stopMedia(media::kAnimations | media::kAnimators | media::kEffects | media::kVoices);
}

bool Trigger::guiding() const
{
    return _guide && _guide->playing();
}

// The voice that shows the way.

void Trigger::playGuide(bool question)
{
    // Silences a voice still talking, so that it doesn't run over the new script.
    shared::stopMedia(media::kVoices);
    auto& s = _guide->reset();
    s.layout(Mode::MODE_HELP);
    if (question) {
        // A feeling without a recorded question skips that line, and the rest of the guide still
        // plays.
        if (auto line =
                base::cast<velbric::assets::Audio>(_data->getAudioById(questionOf(_feeling->tag()), false, true))) {
            s.audio(line);
        }
    }
    if (!_dock.empty() && !_brought) {
        s.handTarget(_bird).handVisible().audio(_data->audio_vo_ft_taponbabybirdtoadd()).handInvisible();
    } else if (!_dock.empty()) {
        // The hand goes from the first dock sticker to the first box, showing the drag to make.
        s.handTarget(_dock.front())
            .handVisible()
            .async()
            .audio(_data->audio_vo_ft_movestickershere())
            .handTarget(_boxes.front(), kHandGlide)
            .wait();
        s.handInvisible();
    } else {
        s.audio(_data->audio_vo_ft_makeadrawing());
    }
    // The tools are left out just when the opening question is asked, the dock has stickers and
    // the tools haven't been told yet. A call without the question always includes them.
    if (_toolsShown || _dock.empty() || !question) {
        s.handTarget(_pencil)
            .handVisible()
            .audio(_data->audio_vo_ft_usethisbuttonfordrawing())
            .handTarget(_eraser)
            .audio(_data->audio_vo_ft_usethisbuttonisforerasing())
            .handTarget(_checkmark)
            .audio(_data->audio_vo_ft_whenyourealldone())
            .handInvisible();
        _toolsShown = true;
    }
    s.onTouch([this] { _guide->skip(); });
    s.play();
}

void Trigger::showMoreTools()
{
    // Once the boxes are full the drawing and the checkmark are shown, once a visit.
    if (_toolsShown) {
        return;
    }
    _toolsShown = true;
    auto& s = _guide->reset();
    s.wait(0.5)
        .audio(_data->audio_vo_ft_letsaddadrawing())
        .handTarget(_pencil)
        .handVisible()
        .audio(_data->audio_vo_ft_usethisbuttonfordrawing())
        .handTarget(_eraser)
        .audio(_data->audio_vo_ft_usethisbuttonisforerasing())
        .handTarget(_checkmark)
        .audio(_data->audio_vo_ft_whenyourealldone())
        .handInvisible()
        .onTouch([this] { _guide->skip(); })
        .play();
}

// Stickers.

void Trigger::bringStickers()
{
    // Later taps on the bird end here, so the fade and the sound run once a visit.
    if (_brought || _dock.empty()) {
        return;
    }
    // Set before playGuide() below, which reads it to choose the dragging step instead of the tap
    // on the bird.
    _brought = true;
    _bird->setState(kBirdFly);
    _data->audio_sfx_babybird_flyesup()->play();
    for (const auto& node : _dock) {
        node->setAlpha(0);
        node->setVisible(true);
        node->animator().reset();
        node->animator().fadeIn(0, kAppear).play();
    }
    playGuide(false);
}

// Every change of a box goes through here, so the stored name and the picture shown stay in step.
// Passing no sticker empties the box.
void Trigger::putSticker(std::size_t box, std::optional<std::string> sticker)
{
    base::Ref<velbric::assets::Animation> animation;
    if (sticker) {
        animation = base::cast<velbric::assets::Animation>(_data->getAnimationById(*sticker, true, true));
        if (!animation) {
            // The dropped name is also gone from the page at the next keepInPage().
            sticker.reset();  // A sticker this journal no longer has: the box stays empty.
        }
    }
    _stickers.at(box) = std::move(sticker);
    _boxes.at(box)->setAnimation(std::move(animation));
    // Comes after setAnimation(), which hides the grid of a filled box; in the editor the grid
    // stays on.
    _boxes.at(box)->setEditing(true);
}

std::optional<std::size_t> Trigger::boxNear(Point at) const
{
    std::optional<std::size_t> best;
    // Starting from the reach makes one comparison do two jobs: it drops boxes 95 or more away and
    // finds the nearest of the rest. At (830, 200) boxes 0 and 1 are both 85 away; the second
    // isn't nearer than the first, so box 0 wins.
    float nearest = kDropReach;
    for (std::size_t i = 0; i < kBoxes; ++i) {
        const float d = std::hypot(at.x - kBoxPlaces.at(i).x, at.y - kBoxPlaces.at(i).y);
        if (d < nearest) {
            nearest = d;
            best = i;
        }
    }
    return best;
}

// Starts a drag from the dock (no fromBox) or out of a box, which is emptied at once. Without an
// animation nothing starts and the box keeps its sticker.
void Trigger::beginDrag(const std::string& sticker, std::optional<std::size_t> fromBox, Point at)
{
    auto animation = base::cast<velbric::assets::Animation>(_data->getAnimationById(sticker, true, true));
    if (!animation) {
        return;
    }
    _dragged = base::make<AnimationNode>(animation);
    _dragged->setPosition(at.x, at.y);
    _dragged->setScale(kBoxScale);
    _dragLayer->addNode(_dragged);
    // Copied before the box is emptied: for a drag out of a box, `sticker` refers to the string
    // inside _stickers, which putSticker() below destroys.
    _draggedName = sticker;
    // Written for dock drags too, so a box from an earlier drag isn't taken for the source.
    _dragFrom = fromBox;
    if (fromBox) {
        putSticker(*fromBox, std::nullopt);
    }
}

void Trigger::endDrag(Point at)
{
    // The picture under the finger goes first, wherever the sticker lands.
    _dragged->removeFromParent(true);
    _dragged = nullptr;
    const auto target = boxNear(at);
    if (!target) {
        return;  // Let go away from the boxes: the sticker is taken away.
    }
    if (_dragFrom && *_dragFrom != *target) {
        // Done before the target is overwritten, while its old name is still there. Dragging A
        // from box 0 onto C in box 2 gives box 0 C, then box 2 A; an empty target leaves box 0
        // empty. A sticker from the dock simply replaces what the box held.
        putSticker(*_dragFrom, _stickers.at(*target));  // The two boxes swap.
    }
    putSticker(*target, _draggedName);
    shared::stopMedia(media::kVoices);
    _guide->reset();
    _data->getStickerAudio(_draggedName)->play();
    if (std::ranges::all_of(_stickers, [](const auto& s) { return s.has_value(); })) {
        // The narration first, then the next step.
        const double told = _data->getStickerAudio(_draggedName)->duration();
        // The narration plays outside the guide, so the script waits for its length before the
        // tools are told.
        _guide->wait(told).onFinish([this] { showMoreTools(); }).play(true, false);
    }
}

// Drawing.

void Trigger::setTool(Tool tool)
{
    // Picks the tool and enlarges its button; with Tool::None both buttons go back to normal size.
    _easel->setTool(tool);
    _pencil->setScale(tool == Tool::Pencil ? kToolScale : 1);
    _eraser->setScale(tool == Tool::Eraser ? kToolScale : 1);
}

// The child.

void Trigger::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    const Point at{touch.globalX(), touch.globalY()};
    // The first match takes the touch, in the order bird, dock, boxes, easel, so a touch that
    // picks up a sticker never starts a stroke as well.
    if (touch.isBegan()) {
        // The guide hears of the touch before the screen acts on it, as the action may reset the
        // script.
        _guide->touch(event);
        if (under(*_bird, *this, at)) {
            bringStickers();
            return;
        }
        if (_brought) {
            for (std::size_t i = 0; i < _dock.size(); ++i) {
                if (under(*_dock.at(i), *this, at)) {
                    beginDrag(_dockNames.at(i), std::nullopt, at);
                    return;
                }
            }
        }
        for (std::size_t i = 0; i < kBoxes; ++i) {
            if (_stickers.at(i) && under(*_boxes.at(i), *this, at)) {
                beginDrag(*_stickers.at(i), i, at);
                return;
            }
        }
        const Point local = touch.getLocation(*_easel);
        if (_easel->tool() != Tool::None && TriggerEasel::contains(local)) {
            // Remembers that the stroke began on the easel; a finger that slides in from elsewhere
            // doesn't draw.
            _drawing = true;
            _easel->drawTo(local);
        }
        return;
    }
    if (touch.isMoved() || touch.isEnded()) {
        if (_dragged) {
            // The end of the touch moves the sticker too, and the drop is then judged at that last
            // point.
            _dragged->setPosition(at.x, at.y);
            if (touch.isEnded()) {
                endDrag(at);
            }
        } else if (_drawing) {
            const Point local = touch.getLocation(*_easel);
            if (TriggerEasel::contains(local)) {
                _easel->drawTo(local);
            } else {
                // Ends the stroke but keeps _drawing, so a finger that comes back starts a new
                // stroke where it enters, with no line joining the two places.
                _easel->endStroke();
            }
            if (touch.isEnded()) {
                _easel->endStroke();
                _drawing = false;
            }
        }
    }
}

void Trigger::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Button* button = event.button();
    // Presses are ignored once the screen is leaving, so a second one can't save or open another
    // scene.
    if (button == nullptr || leaving()) {
        return;
    }
    if (button == _pencil.get()) {
        // Pressing the tool in use puts it down; pressing the other one switches straight over.
        setTool(_easel->tool() == Tool::Pencil ? Tool::None : Tool::Pencil);
    } else if (button == _eraser.get()) {
        setTool(_easel->tool() == Tool::Eraser ? Tool::None : Tool::Eraser);
    } else if (button == _camera.get()) {
        retake();
    } else if (button == _checkmark.get()) {
        save();
    } else if (button->tag() == commonData().tag_common_help()) {
        playGuide(false);
    }
}

// Copies stickers and strokes into the page in memory; storing them is left to save().
void Trigger::keepInPage()
{
    FeelingPage& page = _feeling->page();
    for (std::size_t i = 0; i < kBoxes; ++i) {
        page.setSticker(i, _stickers.at(i));
    }
    page.setDraw(_easel->strokes());
}

void Trigger::save()
{
    keepInPage();
    // Gathers the pages of all feelings, this one included, for nextStamp() to work out the new
    // stamp from.
    std::vector<const FeelingPage*> pages;
    for (const Feeling& feeling : _data->feelings()) {
        pages.push_back(&feeling.page());
    }
    // Read before the save, so it tells whether the page was there before this one.
    const bool isNew = !_feeling->page().exists();
    _saved = _feeling->page().save(FeelingPage::nextStamp(pages));
    if (!*_saved) {
        // The storage refused the page: the grown-up has the saver's alert, the page waits in
        // memory, and the child stays on it with no praise; the checkmark tries again.
        return;
    }
    // From here the child can't change the page while the praise plays and the book is about to
    // open.
    setTouchable(false);
    shared::stopMedia(media::kVoices);
    _guide->reset().layout(Mode::MODE_NONE).audio(_data->audio_vo_ft_excellentpage());
    _guide->onFinish([this, isNew] {
        openOrMenu("pages", [this, isNew] { return base::make<JournalPages>(_data, _feeling, true, isNew); });
    });
    _guide->play();
}

void Trigger::retake()
{
    // The booth gets the same feeling, so the stickers and drawing wait in its page while a new
    // picture is taken.
    keepInPage();
    open("photo booth", [this] { return base::make<Photobooth>(_data, *_feeling, false); });
}

}  // namespace units::unit4::journal
