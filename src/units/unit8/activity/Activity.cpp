/*
 * Runs shape tracing as a chain of phases kept in _phase. onLoaded builds the nodes and opens the
 * menu; a button press goes through onActionEvent to setShape, which resets the state and starts a
 * fresh Turn. Touches then pass through trace until onShapeDrawed breaks the outline into pieces,
 * and through dragPiece and afterPutBack until complete shows the corners and brings the menu
 * back. The idle ladder can start a pencil that update moves along a side, colouring through the
 * same draw as the finger. A shape's scripts and delays hang on its Turn, so setShape replaces the
 * Turn before anything new is scheduled.
 */
#include "units/unit8/activity/Activity.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "render/Mesh.h"
#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/unit8/activity/Util.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/GpuDisplayObjectNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit8::activity {

using common::CommonLayout;
using common::Script;
using velbric::core::Node;
using velbric::display::Point;

namespace {

using D = ActivityData;

// The friend's place in the corner, and the music's volume.
constexpr float kFriendX = 105;
constexpr float kFriendY = 100;
constexpr float kFriendScale = 0.8F;
constexpr double kMusicVolume = 0.2;

// The steps of a traced shape, seconds.
constexpr double kBeforeSidesLine = 1.5;
constexpr double kSidesFadeIn = 0.5;
constexpr double kBeforeBreak = 1;
constexpr double kAfterBreak = 1;
// The pencil's count comes this long after it lifts; its closing line this long after that.
constexpr double kPencilCount = 1.5;
constexpr double kPencilClosing = 4;
// A piece put back counts this long after it starts home; its joints fade in so long.
constexpr double kPutBackCount = SideNode::kInSeconds;
constexpr double kJointFade = 0.2;
// The completion's steps, seconds.
constexpr double kBeforeCheer = 0.2;
constexpr double kCheer = 3;
constexpr double kCornerFade = 0.5;
constexpr double kBeforeBlink = 0.2;
constexpr units::shared::common::Blink kCornerBlink{
    .count = 5, .shown = 0.3, .hidden = 0.15, .through = units::shared::common::Blink::Through::Alpha};

// Bommi's states.
constexpr std::int32_t kBommiWaving = D::SEQUENCE_BOMMI_STATE_WAVING;
constexpr std::int32_t kBommiWaiting = D::SEQUENCE_BOMMI_STATE_WAITING;
constexpr std::int32_t kBommiSigning = D::SEQUENCE_BOMMI_STATE_SIGNING;
// Friend drives different sequences with one set of state numbers, so those numbers must mean the
// same state in each sequence. The build stops if one of these pairs drifts apart.
static_assert(D::SEQUENCE_MIPPO_STATE_EYES_FOLLOWING_TRACES == Friend::EyesFollowing &&
              D::SEQUENCE_OKKI_STATE_CELEBRATING == Friend::Celebrating &&
              D::SEQUENCE_DRAKKO_STATE_WAITING_TO_SLEEPING == Friend::WaitingToSleeping);

/// The lines that count one to eight sides.
constexpr std::array kCountLines{D::AUDIO_VO_EX3_ONESIDE,    D::AUDIO_VO_EX3_TWOSIDES,  D::AUDIO_VO_EX3_THREESIDES,
                                 D::AUDIO_VO_EX3_FOURSIDES,  D::AUDIO_VO_EX3_FIVESIDES, D::AUDIO_VO_EX3_SIXSIDES,
                                 D::AUDIO_VO_EX3_SEVENSIDES, D::AUDIO_VO_EX3_EIGHTSIDES};

/// What the unit remembers of this activity for the run.
struct TracingRecord {
    // Kept outside the scene, so it outlives a visit: the next Activity of the same run reads it
    // and gives the shorter welcome.
    bool welcomeShowed = false;
};

TracingRecord& record()
{
    return shared::RunMemory::of(8).get<TracingRecord>();
}

void stopVoices()
{
    shared::stopMedia(shared::media::kVoices);
}

// The shape rows name their sounds by index; this turns such an index into a playable audio.
base::Ref<velbric::assets::Audio> audio(const ActivityData& data, int index)
{
    return base::cast<velbric::assets::Audio>(data.getAudio(index));
}

}  // namespace

/// What one chosen shape has pending: the scripts of its steps and, through the delays bound to
/// it, its timed steps. Choosing again (or the menu coming back) disposes it, which drops them all.
class Activity::Turn : public base::Object {
public:
    // Filled by turnScript, so that disposing the turn can reach scripts that are still running.
    std::vector<base::Ref<Script>> scripts;
    bool drawn = false;  ///< `onShapeDrawed` has run for this shape

protected:
    // Each script is stopped before it is disposed, so no later step runs against a shape that is
    // no longer shown.
    void onDispose() override
    {
        for (auto& script : scripts) {
            script->stop(true, false);
            script->dispose();
        }
        scripts.clear();
        base::Object::onDispose();
    }
};

bool Activity::welcomeShowed()
{
    return record().welcomeShowed;
}

// The idle ladder is built on _delays, which therefore has to stay declared before _idle. Both
// waits are kIdle, so the first prompt and later ones come at the same pace, and the welcome keeps
// the ladder quiet while it plays.
Activity::Activity()
    : units::unit8::KidoraScene(base::make<ActivityData>()),
      _idle(_delays, {.first = kIdle,
                      .later = kIdle,
                      .quiet = [this] { return welcomePlaying(); },
                      .prompt = [this](int rung) { return idlePrompt(rung); }})
{
    _data = base::cast<ActivityData>(base::Ref<velbric::core::SceneData>(sceneData()));
    loadBehindPicture(8, "storymaker");
    setLeavingStops(shared::media::kAll);
}

// The order matters: the first setShape needs the layout, the canvas and the friend, so it comes
// after they are built, and it also creates the first turn.
void Activity::onLoaded()
{
    _data->loadResources();
    _main = _data->layout_main();
    _main->hand()->setVisible(false);
    _main->bommi()->setState(kBommiWaiting, -1);
    addNode(_main);

    auto& shapeGroup = *_main->shape();
    _canvas = base::make<shared::StampCanvas>(1024, 768);
    _main->shape()->draw()->setTouchListener(static_cast<Node*>(this));
    _main->shape()->draw()->addNode(_canvas);
    // The canvas shows the strokes but takes no touches: an unseen sheet over it does.
    auto sheet = base::make<velbric::ui::GpuDisplayObjectNode>(base::make<render::Quad>(1024.0F, 768.0F, 0x000000));
    sheet->setAlpha(0);
    _main->shape()->draw()->addNode(sheet);
    shapeGroup.setVisible(false);

    // Shapes are built in ShapeKind's order, the order shapeButtons uses too. _shape points into
    // this vector, so it must not grow or be reordered once a shape can be chosen.
    _shapes.reserve(kShapeCount);
    for (std::size_t i = 0; i < kShapeCount; ++i) {
        _shapes.emplace_back(static_cast<ShapeKind>(i), _data.get());
    }

    std::deque<base::Ref<velbric::assets::Sequence>> friends{_data->sequence_mippo(), _data->sequence_drakko(),
                                                             _data->sequence_rufa(), _data->sequence_okki()};
    auto& character = *_main->character();
    character.setPosition(kFriendX, kFriendY);
    character.setScale(kFriendScale);
    // Without this listener onSequenceEvent would not hear that a state has finished, and the
    // friend would not go on to Sleeping.
    character.seq()->setSequenceListener(this);
    _friend = std::make_unique<Friend>(*character.seq(), *character.follow(), std::move(friends));
    _drag = std::make_unique<shared::Drag>(*this, *this);

    // Opens the menu: this creates the first turn, brings in the first friend and moves _phase
    // from Loading to Menu.
    setShape(nullptr);

    commonData().loadResources();
    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(CommonLayout::MODE_HOME);
    addNode(_commonLayout);
    setButtonsListener(this);

    _data->audio_music_activityloop()->setVolume(kMusicVolume);
    _data->audio_music_activityloop()->play(-1);
    _main->bommi()->setState(kBommiSigning);

    // The welcome belongs to the scene and not to a turn, so setShape does not end it;
    // onActionEvent and beforeLeaving stop it themselves. A first visit hears five lines, a later
    // one in the same run just the last two.
    _welcome = base::make<Script>(this);
    if (!record().welcomeShowed) {
        _welcome->audio(_data->audio_vo_ex1_drawshapes1())
            .audio(_data->audio_vo_ex1_drawshapes2())
            .audio(_data->audio_vo_ex1_drawshapes3());
    }
    _welcome->audio(_data->audio_vo_ex1_drawshapes4()).audio(_data->audio_vo_ex1_drawshapes5());
    _welcome->onFinish([this] { _idle.reset(); });  // The menu's count starts when the welcome is over.
    _welcome->play(false);
    // Set as the welcome starts, so one that is cut short by a button still counts as given.
    record().welcomeShowed = true;
}

// Timed callbacks go first, because they use the turn, the friend and the nodes released below.
// The friend and the drag were built on the scene's nodes, so they are let go before the base
// class disposes the scene.
void Activity::onDispose()
{
    _delays.cancelAll();
    if (_turn) {
        _turn->dispose();
        _turn = nullptr;
    }
    if (_welcome) {
        _welcome->dispose();
        _welcome = nullptr;
    }
    _friend = nullptr;
    _drag = nullptr;
    units::unit8::KidoraScene::onDispose();
}

void Activity::beforeLeaving()
{
    _delays.cancelAll();
    _idle.cancel();
    // Switches the pencil off, so a later update does not go on drawing while the scene is being
    // left.
    _autoDraw = -1;
    if (_turn) {
        _turn->dispose();
        _turn = nullptr;
    }
    if (_welcome) {
        _welcome->stop(false, false);
    }
}

bool Activity::welcomePlaying() const
{
    return _welcome && _welcome->playing();
}

// The list holds weak references, and pieces already disposed are left out. The result can
// therefore be shorter than _pieces, which is why afterPutBack compares sizes before it pairs
// pieces with masks.
std::vector<SideNode*> Activity::pieces() const
{
    std::vector<SideNode*> out;
    for (const auto& piece : _pieces) {
        if (SideNode* p = piece.peek(); p != nullptr && !p->disposed()) {
            out.push_back(p);
        }
    }
    return out;
}

std::array<velbric::ui::Button*, kShapeCount> Activity::shapeButtons() const
{
    // The order must match ShapeKind: onActionEvent uses a button's position as the index into
    // _shapes, and setShape casts it to a kind.
    const auto& menu = *_main->menu();
    return {menu.square().get(),   menu.triangle().get(), menu.rectangle().get(),
            menu.pentagon().get(), menu.hexagon().get(),  menu.octagon().get()};
}

Point Activity::toScene(float x, float y) const
{
    // Going through global coordinates takes in the group's current position and scale, so scaled
    // and unscaled shapes need no separate arithmetic.
    return globalToLocal(_main->shape()->localToGlobal({x, y}));
}

Point Activity::toShape(const velbric::core::Touch& touch) const
{
    const Point at = touch.getLocation(*_main->shape());
    // The outline works in whole units; fractions are cut toward zero, so 312.9 becomes 312.
    return {std::trunc(at.x), std::trunc(at.y)};
}

base::Ref<Script> Activity::turnScript()
{
    // Bound to the current turn and recorded in it, so choosing another shape ends the script. A
    // turn must exist when this is called.
    auto script = base::make<Script>(_turn.get());
    _turn->scripts.push_back(script);
    return script;
}

// Showing the menu or a shape.

void Activity::activeMenuButtons()
{
    auto& menu = *_main->menu();
    // Counting starts at 1, so the bar's first node is left as it is. The loop undoes the
    // setTouchable(false) that onActionEvent put on the chosen button.
    for (int i = 1; i < menu.nodeCount(); ++i) {
        menu.getNodeAt(i).setTouchable(true);
    }
}

void Activity::setShape(Shape* shape)
{
    // Whatever the shape before had pending goes with its turn.
    if (_turn) {
        _turn->dispose();
    }
    _turn = base::make<Turn>();
    _shape = shape;
    _autoDraw = -1;
    // A script or the pencil may have switched touches off, and the step that would switch them on
    // again is lost when its turn is dropped halfway. This restores them in that case.
    _main->setTouchable(true);
    if (shape == nullptr) {
        activeMenuButtons();
        // The friend changes on the return to the menu, not on the choice of a shape, so one
        // friend stays through a whole shape.
        _friend->next();
        _phase = Phase::Menu;
    } else {
        // The same Shape objects serve the whole visit, so the progress of an earlier trace has to
        // be wiped before this one.
        shape->reset();
        _phase = Phase::Tracing;
    }
    // This is the next number to be said aloud, not a tally of sides done, hence the start at 1.
    _actualNumberOfSides = 1;
    _numHelps = 0;
    _breakApartStarts = 0;

    const auto buttons = shapeButtons();
    for (std::size_t i = 0; i < kShapeCount; ++i) {
        buttons[i]->setSelected(shape != nullptr && shape->kind() == static_cast<ShapeKind>(i));
    }

    auto& group = *_main->shape();
    const bool scaled = shape != nullptr && shape->scaled();
    group.setScale(scaled ? Shape::kScale : 1);
    group.setPosition(scaled ? Shape::kScaledX : Shape::kOriginX, scaled ? Shape::kScaledY : Shape::kOriginY);

    _main->hand()->mippo_hand_with_pencil_mask()->setColor(shape != nullptr ? shape->color() : 0);
    _main->hand()->setVisible(false);
    _canvas->clear();

    group.setVisible(shape != nullptr);
    // The breaking script hides the canvas group, so a shape chosen afterwards needs it made
    // visible again.
    group.draw()->setAlpha(1);
    group.draw()->setVisible(true);
    clearShapeGroups();
    if (shape != nullptr) {
        fillShapeGroups();
    }

    _main->bommi()->setState(kBommiWaiting, -1);
    _friend->prepareEyes();
    _friend->showEyes(false);
    _idle.reset();
}

void Activity::clearShapeGroups()
{
    auto& group = *_main->shape();
    group.corners()->removeNodes(true);
    group.masks()->removeNodes(true);
    group.sides()->removeNodes(true);
    // Corners stay hidden until complete shows them. The sides start hidden and at alpha 0 so that
    // the breaking script can fade them in.
    group.corners()->setVisible(false);
    group.sides()->setAlpha(0);
    group.sides()->setVisible(false);
    _pieces.clear();
    _corners.clear();
    _masks.clear();
}

void Activity::fillShapeGroups()
{
    // Makes one corner and one mask for each vertex, and one piece for each side, in the shape's
    // order. afterPutBack relies on these matching positions when it looks for the two pieces that
    // meet at a mask.
    auto& group = *_main->shape();
    for (const auto& vertex : _shape->vertices()) {
        // The node gets a duplicate, so the vertex keeps its own animation for the next time this
        // shape is chosen. A vertex without one gives a node without an animation.
        auto corner = base::make<velbric::ui::AnimationNode>(
            base::cast<velbric::assets::Animation>(vertex.corner ? vertex.corner->duplicate() : nullptr));
        corner->setAlpha(0);
        corner->setColor(_shape->vertexColor());
        group.corners()->addNode(corner);
        _corners.emplace_back(corner);
        auto mask = base::make<velbric::ui::AnimationNode>(
            base::cast<velbric::assets::Animation>(vertex.mask ? vertex.mask->duplicate() : nullptr));
        mask->setAlpha(0);
        mask->setColor(_shape->color());
        // The mask is only a picture over a joint and must not take touches meant for the canvas
        // or a piece.
        mask->setTouchable(false);
        group.masks()->addNode(mask);
        _masks.emplace_back(mask);
    }
    int index = 0;
    for (const auto& side : _shape->sides()) {
        auto piece = base::make<SideNode>(side, index++, _shape->color());
        piece->setTouchListener(static_cast<Node*>(this));
        group.sides()->addNode(piece);
        _pieces.emplace_back(piece);
    }
    group.stroke()->setAnimation(
        base::cast<velbric::assets::Animation>(_shape->stroke() ? _shape->stroke()->duplicate() : nullptr));
}

// Choosing.

void Activity::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    if (button == nullptr || !_main) {
        return;
    }
    // Frees the button pressed before, then blocks this one, so tapping the shown shape again does
    // not restart it. It becomes pressable with the next button press or when the menu returns.
    activeMenuButtons();
    button->setTouchable(false);
    if (_welcome) {
        // Stopping the script keeps it from going on to its next line; stopVoices then silences
        // what is still sounding, before the shape's name is played.
        _welcome->stop();
    }
    stopVoices();
    const auto buttons = shapeButtons();
    for (std::size_t i = 0; i < kShapeCount; ++i) {
        if (buttons[i] == button) {
            Shape& shape = _shapes[i];
            setShape(&shape);
            audio(*_data, shape.row().name)->play();
            return;
        }
    }
    if (button->tag() == commonData().tag_common_home()) {
        leaveToMenu();
    }
}

// Touches.

void Activity::onTouchEvent(velbric::core::TouchEvent& event)
{
    Node* node = event.node();
    // On the menu there is no shape, so touches on the canvas or a piece have nothing to act on.
    if (node == nullptr || _shape == nullptr) {
        return;
    }
    if (node == _main->shape()->draw().get()) {
        trace(event);
    } else if (auto* piece = dynamic_cast<SideNode*>(node)) {
        dragPiece(*piece, event);
    }
}

void Activity::trace(const velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan() || touch.isMoved()) {
        _idle.cancel();
        _friend->showEyes(true);
        const Point at = toShape(touch);
        // A touch that has just begun has no earlier point, so its stroke starts and ends in one
        // place and still colours the outline within reach.
        Point from = at;
        if (touch.isMoved()) {
            const Point before = touch.getPreviousLocation(*_main->shape());
            from = {std::trunc(before.x), std::trunc(before.y)};
        }
        draw(static_cast<std::int32_t>(at.x), static_cast<std::int32_t>(at.y), static_cast<std::int32_t>(from.x),
             static_cast<std::int32_t>(from.y), _shape->color());
    } else if (touch.isEnded()) {
        _idle.reset();
        _friend->showEyes(false);
        // The count has to come before the break: onShapeDrawed sets the counter back to 1, and
        // the last side would then no longer match its number.
        playAudioSidesCompleted();
        if (_shape->drawed()) {
            onShapeDrawed();
        }
    }
    // The eyes need the point in the scene's units, unlike the stroke above, which is in the
    // shape's own.
    const Point at = touch.getLocation(*this);
    follow(at.x, at.y);
}

void Activity::draw(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::uint32_t color)
{
    auto drawing = _data->audio_sfx_drawing();
    // This runs on every move of the finger and every step of the pencil, so the sound is started
    // only when it has stopped; otherwise it would keep starting over.
    if (!drawing->playing()) {
        drawing->play();
    }
    // The stamps of one call go into the canvas as one batch, each centred on a point of the outline.
    _canvas->setBrush(color, kBrush / static_cast<float>(shared::StampCanvas::kBrushSize),
                      shared::StampCanvas::Blend::Paint);
    // Walks the points between the two ends, so a fast finger leaves no gaps. For each one the
    // shape answers with outline points within kReach, and the stamps go there, not under the
    // finger, which keeps the colour on the outline.
    for (const SidePoint& p : Util::getSidePoints(x0, y0, x1, y1)) {
        for (const SidePoint& s : _shape->draw(p.x, p.y, kReach)) {
            _canvas->stampAt({static_cast<float>(s.x), static_cast<float>(s.y)});
        }
    }
}

void Activity::dragPiece(SideNode& piece, const velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        _friend->showEyes(true);
        _drag->pickUp(base::Ref<Node>(&piece), touch, shared::Follow::ByStep);
    } else if (touch.isMoved()) {
        _drag->follow(touch);
    } else if (touch.isEnded()) {
        _drag->release();
        _friend->showEyes(false);
        // The middle of the piece, in the shape's own units, against every point of its side.
        const auto bounds = piece.getBounds(_main->shape()->sides().get());
        // The middle of the bounds is cut to whole units: a left edge at 200 with a width of 81
        // gives 240.5, which becomes 240.
        const auto cx = static_cast<std::int32_t>(bounds.x + bounds.width / 2);
        const auto cy = static_cast<std::int32_t>(bounds.y + bounds.height / 2);
        const auto& points = piece.side().points();
        // One point of the side within reach is enough, so a piece may be dropped near either end.
        // With a reach of 100, a middle at (240, 300) counts as home for a side point at (240,
        // 380), 80 units away.
        const bool home = std::any_of(points.begin(), points.end(), [&](const SidePoint& p) {
            return Util::getSquaredDistance(cx, cy, p.x, p.y, kPutBackReach, true) != Util::kOutOfReach;
        });
        if (home) {
            piece.dragIn(*_drag);
            // The count waits until the piece has slid in. The delay is bound to the turn, so
            // choosing another shape in the meantime drops it.
            _delays.after(kPutBackCount, _turn.get(), [this] { afterPutBack(); });
            return;
        }
        piece.dragOut(*_drag);
    }
    const Point at = touch.getLocation(*this);
    follow(at.x, at.y);
}

void Activity::afterPutBack()
{
    const auto pieces = this->pieces();
    const std::size_t n = _masks.size();
    if (pieces.size() != n) {
        return;
    }
    for (std::size_t k = 0; k < n; ++k) {
        auto* mask = _masks[k].peek();
        // Mask k covers the joint between piece k and the one before it, wrapping at the start:
        // with four pieces, mask 0 looks at (0 + 4 - 1) % 4 = 3. Adding n first keeps the unsigned
        // value from going below zero.
        const bool both = pieces[k]->dragged() && pieces[(k + n - 1) % n]->dragged();
        // The alpha test passes over joints that are already showing, so a later piece does not
        // start their fade again.
        if (mask != nullptr && !mask->disposed() && mask->alpha() == 0 && both) {
            tween::to(mask, kJointFade, {.alpha = 1});
        }
    }
    playAudioSidesDragged();
    if (std::all_of(pieces.begin(), pieces.end(), [](const SideNode* p) { return p->dragged(); })) {
        complete();
    }
}

// Counting.

void Activity::playCount(unsigned number)
{
    // Numbers without a line are passed over in silence, zero included. The table starts at one
    // side, so 3 reads entry 2, the line for three sides.
    if (number < 1 || number > kCountLines.size()) {
        return;
    }
    stopVoices();
    audio(*_data, kCountLines.at(number - 1))->play();
}

void Activity::playAudioSidesCompleted()
{
    if (_shape == nullptr) {
        return;
    }
    // Speaks only when the finished sides have just reached the next number. With the counter at
    // 2, a stroke that leaves one side finished says nothing; when the second is done, "two" is
    // said and the counter moves to 3.
    if (static_cast<unsigned>(_shape->numberOfSidesCompleted()) == _actualNumberOfSides) {
        playCount(_actualNumberOfSides);
        ++_actualNumberOfSides;
    }
}

void Activity::playAudioSidesDragged()
{
    // Pieces may go home in any order, so the number said is how many are back, not which side it
    // was. The counter was set back to 1 in onShapeDrawed.
    playCount(_actualNumberOfSides);
    ++_actualNumberOfSides;
}

// The traced shape breaks apart.

void Activity::onShapeDrawed()
{
    // Once a shape: a touch that ends while the pencil's closing line waits does not start it twice.
    if (_shape == nullptr || _turn->drawn) {
        return;
    }
    _turn->drawn = true;
    ++_breakApartStarts;
    if (auto* closing = _closing.peek(); closing != nullptr && !closing->disposed() && closing->playing()) {
        closing->stop(false, false);  // A finger finished first: the pencil's closing line is not said.
    }
    _phase = Phase::Breaking;
    _actualNumberOfSides = 1;
    // The joints are covered while the shape is still whole; the script clears the masks again at
    // the moment the pieces move apart.
    for (const auto& mask : _masks) {
        if (auto* m = mask.peek()) {
            m->setAlpha(1);
        }
    }
    _idle.cancel();

    auto& group = *_main->shape();
    base::Ref<Node> sides = group.sides();
    base::Ref<Node> canvas = group.draw();
    auto script = turnScript();
    // Touches on the main layout stay off from here until the request to put the shape together
    // has been said, so no piece can be picked up while it is still flying out.
    script->setUntouchable(base::Ref<Node>(_main))
        .wait(kBeforeSidesLine)
        .audio(audio(*_data, _shape->row().sidesLine))
        .call([this, sides] {
            _main->bommi()->setState(kBommiWaving, -1);
            _friend->setState(Friend::Celebrating);
            // Visible but still at alpha 0: the pieces fade in over the drawn canvas, which is
            // hidden only afterwards, so the shape does not vanish in between.
            sides->setVisible(true);
        })
        .fadeIn(sides, kSidesFadeIn)
        .setInvisible(canvas)
        .wait(kBeforeBreak)
        .call([this] {
            for (const auto& mask : _masks) {
                if (auto* m = mask.peek()) {
                    // Zero is also the value afterPutBack tests for, so each joint can fade in
                    // again once both its pieces are back.
                    m->setAlpha(0);
                }
            }
            for (SideNode* piece : pieces()) {
                piece->dragOut(*_drag);
            }
            _data->audio_sfx_breakingshape()->play();
        })
        .wait(kAfterBreak)
        .call([this] {
            _main->bommi()->setState(kBommiWaiting, -1);
            _friend->setState(Friend::Waiting);
        })
        .audio(_data->audio_vo_ex6_putshapetogether())
        .call([this] {
            _main->setTouchable(true);
            _phase = Phase::Dragging;
            _idle.reset();  // The drag phase's prompts start over at the first.
        })
        .play();
}

// The rebuilt shape's corners.

void Activity::complete()
{
    _idle.cancel();
    _phase = Phase::Completing;
    auto& group = *_main->shape();
    base::Ref<Node> corners = group.corners();
    auto script = turnScript();
    // The cheer comes first, then the corners one after another, then the blinking with the spoken
    // line. For a square the fades begin 3.2 seconds in and take 4 times 0.5, so they end at about
    // 5.2 seconds.
    script->setUntouchable(base::Ref<Node>(_main))
        .wait(kBeforeCheer)
        .call([this] {
            _main->bommi()->setState(kBommiWaving, -1);
            _friend->setState(Friend::Celebrating);
            _data->audio_sfx_cheering()->play();
        })
        .wait(kCheer)
        .call([this, corners] {
            _main->bommi()->setState(kBommiWaiting, -1);
            _friend->setState(Friend::Waiting);
            _data->audio_sfx_cheering()->stop();
            corners->setVisible(true);
            _friend->showEyes(true);
        });
    const auto& vertices = _shape->vertices();
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        const Vertex& v = vertices[k];
        // The vertex is captured by value because the step runs later. The friend looks at the
        // corner just before it fades in.
        script->call([this, v] { followShapePoint(static_cast<float>(v.x), static_cast<float>(v.y)); });
        if (auto* corner = _corners.at(k).peek()) {
            script->fadeIn(base::Ref<Node>(corner), kCornerFade);
        }
    }
    script->call([this] { _friend->showEyes(false); }).wait(kBeforeBlink);
    script->async();
    // These blinks are added after async() so that the corners blink together while the line is
    // said; the wait() after the line holds the script until they are done.
    for (const auto& corner : _corners) {
        if (auto* c = corner.peek()) {
            script->blink(base::Ref<Node>(c), kCornerBlink);
        }
    }
    script->audio(audio(*_data, _shape->row().cornersLine)).wait();
    script->setTouchable(base::Ref<Node>(_main));
    // The menu comes back after the script's own end, not inside it: the menu disposes the corners
    // the script has just animated, and the script with its turn.
    script->onFinish([this] { _delays.after(0, _turn.get(), [this] { setShape(nullptr); }); });
    script->play();
}

// Idle prompts and the pencil.

bool Activity::idlePrompt(int rung)
{
    // With no shape chosen the ladder speaks for the menu: the spoken prompt, Bommi's signing and
    // the friend dozing off begin together.
    if (_shape == nullptr) {
        _data->audio_vo_ex4_picksomething()->play();
        _main->bommi()->setState(kBommiSigning, -1);
        _friend->setState(Friend::WaitingToSleeping, 0);
        return false;  // Once; the count starts again with a shape or the menu's return.
    }
    if (!_shape->drawed()) {
        startPencil();
        return false;  // The pencil's end waits again.
    }
    if (_phase == Phase::Dragging) {
        (rung == 0 ? _data->audio_vo_ex6_putshapetogether() : _data->audio_vo_ex7_dragsides())->play();
        return true;
    }
    // Reached while a shape is breaking or completing, or while a finished outline waits for the
    // pencil's closing line; no prompt belongs there.
    return false;
}

void Activity::startPencil()
{
    ++_numHelps;
    // The side furthest along that is not finished; the first of equals.
    int best = -1;
    // Starting below zero lets a side that has not been touched qualify. With shares of 0.4, 1,
    // 0.7 and 0.7 the finished side is skipped and index 2 wins, since an equal share does not
    // replace it.
    double share = -1;
    const auto& sides = _shape->sides();
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const double s = sides[i].drawedPercentage();
        if (s < 1 && s > share) {
            share = s;
            best = static_cast<int>(i);
        }
    }
    if (best < 0) {
        return;
    }
    // Only the first two helps for a shape are spoken; from the third on the pencil draws without
    // a line.
    if (_numHelps == 1) {
        _data->audio_vo_ex4_drawline()->play();
    } else if (_numHelps == 2) {
        _data->audio_vo_ex4_drawline2()->play();
    }
    // The child's finger is kept out while the pencil draws; finishPencil gives touches back.
    _main->setTouchable(false);
    const Side& side = sides[static_cast<std::size_t>(best)];
    const Point at = toScene(static_cast<float>(side.vertex0().x), static_cast<float>(side.vertex0().y));
    _main->hand()->setPosition(at.x, at.y);
    _main->hand()->setVisible(true);
    _friend->showEyes(true);
    follow(at.x, at.y);
    _autoDrawTime = 0;
    // A side index of zero or more is what makes update move the pencil, so it is set once the
    // hand and the clock are ready.
    _autoDraw = best;
}

void Activity::update(double seconds)
{
    _delays.advance(seconds);
    // The pencil stands at its starting corner until the spoken help is over, then begins to move.
    if (_autoDraw >= 0 && _shape != nullptr && !_data->audio_vo_ex4_drawline()->playing() &&
        !_data->audio_vo_ex4_drawline2()->playing()) {
        stepPencil(seconds);
    }
}

void Activity::stepPencil(double seconds)
{
    const auto& points = _shape->sides().at(static_cast<std::size_t>(_autoDraw)).points();
    const double last = static_cast<double>(points.size()) - 1;
    // Time gives the place on the side, whatever the frame rate. On a side of 200 points, 0.5
    // seconds is index 150, while 0.75 seconds would be 225 and is held at the last index, 199.
    const auto i0 = static_cast<std::size_t>(std::min(_autoDrawTime * kPencilSpeed, last));
    _autoDrawTime += seconds;
    const auto i1 = static_cast<std::size_t>(std::min(_autoDrawTime * kPencilSpeed, last));
    const SidePoint from = points.at(i0);
    const SidePoint to = points.at(i1);
    // Draws from the last index to the new one, so points passed over between two frames are
    // coloured as well.
    draw(from.x, from.y, to.x, to.y, _shape->color());
    const Point at = toScene(static_cast<float>(to.x), static_cast<float>(to.y));
    _main->hand()->setPosition(at.x, at.y);
    follow(at.x, at.y);
    if (static_cast<double>(i1) >= last) {
        finishPencil();
    }
}

void Activity::finishPencil()
{
    const bool traced = _shape->drawed();
    // After the first two helps, or when the outline is complete, the count comes after a pause;
    // on later helps it is said at once.
    if (_numHelps < 3 || traced) {
        _delays.after(kPencilCount, _turn.get(), [this] { playAudioSidesCompleted(); });
    } else {
        playAudioSidesCompleted();
    }
    _main->setTouchable(true);
    _main->hand()->setVisible(false);
    _friend->showEyes(false);
    _idle.reset();
    _autoDraw = -1;
    if (traced) {
        auto closing = turnScript();
        // The four-second wait is longer than the pause before the count, so the last side is
        // counted before the closing line begins.
        closing->wait(kPencilClosing).audio(_data->audio_vo_ex4_drawlinelast()).call([this] {
            // Cleared first, because onShapeDrawed stops a closing script that is still playing,
            // and here that would be the very script making this call.
            _closing = nullptr;
            onShapeDrawed();
        });
        closing->play(false, false);
        // Held weakly, since the turn owns the script; onShapeDrawed uses this to silence the line
        // when a finger gets there first.
        _closing = closing;
    }
}

// The friend.

void Activity::follow(float x, float y)
{
    _friend->look(x, y);
}

void Activity::followShapePoint(float x, float y)
{
    // Vertices are in the shape's units, while the friend looks at points in the scene's.
    const Point at = toScene(x, y);
    follow(at.x, at.y);
}

void Activity::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    // Only the end of a state of the friend now shown matters; an event from another sequence must
    // not change this one's state.
    if (event.type() != velbric::assets::SequenceEvent::FINISH || event.state() == nullptr || !_friend ||
        event.sequence() != _friend->current().get()) {
        return;
    }
    if (event.state()->index() == Friend::WaitingToSleeping) {
        _friend->setState(Friend::Sleeping, -1);
    }
}

}  // namespace units::unit8::activity
