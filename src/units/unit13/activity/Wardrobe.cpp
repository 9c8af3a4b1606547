/*
 * Dresses the three friends and runs the panel and the boxes of the dress-up screen. setUp() comes
 * first: it closes the panel and notes where the boxes rest, which bringBoxes() and hideBoxes()
 * rely on. choose() then lights a hat, sets the theme and fills the panel with six pieces, whose
 * fit is judged by the ids of their sequences. Drops are resolved by testing the pictures under a
 * point, friends and boxes alike. The theme number outlives the lit hat, so the costume's states
 * can still be looked up after putBackHat().
 */
#include "units/unit13/activity/Wardrobe.h"

#include <cmath>
#include <cstring>

#include "base/Error.h"
#include "units/shared/StatePictures.h"
#include "units/shared/common/GlowStrength.h"
#include "velbric/animator/Animator.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/animator/Property.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/Align.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit13::activity {

using velbric::core::Node;
using velbric::display::Point;
using velbric::ui::AnimationNode;
using velbric::ui::SequenceNode;

namespace {

// The lit hat's glow: red, soft, rising over the hat's lift.
constexpr std::uint32_t kGlowColour = 0xFF0000;
constexpr double kGlowBlur = 10;
constexpr double kGlowResolution = 0.5;
// Two pieces for each of the three friends. choose() adds exactly this many and layOut() divides
// the region by it, so the two have to change together.
constexpr int kPieces = 6;

}  // namespace

// Keeps references only and touches no node before setUp(); the owner, the data and the screen
// have to outlive this object.
Wardrobe::Wardrobe(const base::Object& owner, ActivityData& data, activitydata_layouts::layout_S_main& main)
    : _owner(owner), _data(data), _main(main)
{
}

void Wardrobe::setUp()
{
    auto& menu = *_main.menu();
    menu.panel()->clipping().setTo(0, kPanelClipTop, 1024, 768);
    auto& container = *menu.panel()->container();
    container.setY(kPanelClosedY);
    // Unseen but still laid out: layOut() takes the bounds of this region as the area for the
    // pieces.
    container.region()->setAlpha(0);
    auto& boxes = *_main.boxes();
    // Read before anything slides a box. hideBoxes() below already puts the boxes back to these
    // places, so filling them later would send all three to x 0.
    _boxX = {std::round(boxes.cardboard_box_small()->x()), std::round(boxes.cardboard_box_medium()->x()),
             std::round(boxes.cardboard_box_large()->x())};
    for (Friend who : kFriends) {
        show(who, kMannequin, -1);
    }
    duck().stop();
    duck().setVisible(false);
    hideBoxes();
}

// Compares addresses, in the same order as kThemes, so the index found serves both as the theme
// and as the argument of hatOf().
int Wardrobe::themeOf(const Node& hat) const
{
    const auto& row = *_main.menu()->hats();
    const std::array<const Node*, kThemes.size()> hats{row.clown().get(), row.cowboy().get(), row.firefighter().get(),
                                                       row.hero().get(), row.policeman().get()};
    for (std::size_t i = 0; i < hats.size(); ++i) {
        if (&hat == hats[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AnimationNode& Wardrobe::hatOf(int theme) const
{
    const auto& row = *_main.menu()->hats();
    const std::array hats{row.clown(), row.cowboy(), row.firefighter(), row.hero(), row.policeman()};
    return *hats.at(static_cast<std::size_t>(theme));
}

// True only at rest at exactly 0. While the panel slides either way this is false, so a hat chosen
// in mid-slide sends the panel down again from where it is.
bool Wardrobe::panelOpen() const
{
    return _main.menu()->panel()->container()->y() == 0;
}

// Clearing _hat makes theme() answer -1, while _theme keeps its number for states(). With no hat
// lit only the panel is emptied.
void Wardrobe::putBackHat()
{
    if (_hat != nullptr) {
        _hat->setFilter(nullptr);
        slideY(*_hat, 0, kHatDrop);
        _hat = nullptr;
    }
    _main.menu()->panel()->container()->disguises()->removeNodes(true);
}

void Wardrobe::choose(AnimationNode& hat, int theme, Node& listener, std::function<void()> ready)
{
    // Comes first so that the panel holds no old pieces when the six new ones are added. If the
    // same hat is chosen again, its drop is replaced at once by the lift below.
    putBackHat();
    _hat = &hat;
    // Set before the pieces are made, since piece() reads it to pick their costume.
    _theme = theme;
    // Decides which move carries `ready`, so that it is handed to just one: the hat's lift of 0.2
    // seconds when the panel is open, otherwise the panel's slide of 0.5 seconds.
    const bool open = panelOpen();
    slideY(hat, kHatLiftedY, kHatLift, open ? ready : std::function<void()>{});
    auto filter =
        velbric::filters::FilterFactory::createGlowFilter(kGlowColour, 0, kGlowBlur, kGlowBlur, kGlowResolution);
    hat.setFilter(filter);
    // The glow's strength rises on an animator of its own, which holds it while it runs.
    auto rise = base::make<velbric::animator::Animator>(base::make<shared::common::GlowStrength>(filter));
    auto& alpha = rise->addProperty("alpha", velbric::animator::Property::NUMBER, 0, 1);
    alpha.addKeyframe(0, 0.0);
    alpha.addKeyframe(kHatLift, 1.0);
    rise->play();
    if (!open) {
        slideY(*_main.menu()->panel()->container(), 0, kPanelSlide, std::move(ready));
    }
    auto& disguises = *_main.menu()->panel()->container()->disguises();
    for (Friend who : {Friend::Mippo, Friend::Bommi, Friend::Bird}) {
        for (bool top : {true, false}) {
            auto p = piece(who, top);
            p->setTouchListener(&listener);
            disguises.addNode(p);
        }
    }
    layOut();
}

void Wardrobe::closePanel()
{
    // Leaves the hat lit and the pieces in place; they go with the next putBackHat() or choose().
    slideY(*_main.menu()->panel()->container(), kPanelClosedY, kPanelSlide);
}

// Needs all six pieces in the panel, since the index wraps at kPieces and not at the number of
// nodes.
void Wardrobe::layOut()
{
    auto& container = *_main.menu()->panel()->container();
    auto& disguises = *container.disguises();
    const auto region = container.region()->getBounds(&disguises);
    // Turns the order of the pieces by a random start. With a start of 4 the places from left to
    // right take the nodes 4, 5, 0, 1, 2, 3.
    const int start = velbric::math::MathUtil::random(0, kPieces - 1);
    for (int i = 0; i < kPieces && i < disguises.nodeCount(); ++i) {
        // With a region 600 wide the middles fall at 50, 150, 250 and so on up to 550 from its
        // left edge.
        auto& p = static_cast<SequenceNode&>(disguises.getNodeAt((i + start) % kPieces));
        // Each in the middle of its sixth of the region, so that none crowds its neighbour.
        p.setX(region.x + (static_cast<float>(i) + 0.5F) * region.width / kPieces);
        p.setY(region.y + static_cast<float>(velbric::math::MathUtil::random(0, static_cast<int>(region.height))));
        // Pushed back inside the region where it crosses an edge.
        const auto b = p.getBounds(&disguises);
        // Measured on the bounds, not on x, and moved by just the overlap: a piece whose left edge
        // lies 12 units outside moves 12 to the right.
        if (b.x < region.x) {
            p.setX(p.x() + (region.x - b.x));
        } else if (b.x + b.width >= region.x + region.width) {
            p.setX(p.x() - (b.x + b.width - (region.x + region.width)));
        }
        if (b.y < region.y) {
            p.setY(p.y() + (region.y - b.y));
        } else if (b.y + b.height >= region.y + region.height) {
            p.setY(p.y() - (b.y + b.height - (region.y + region.height)));
        }
    }
}

SequenceNode& Wardrobe::friendNode(Friend who) const
{
    auto& c = *_main.characters();
    switch (who) {
        case Friend::Bird:
            return *c.babybird();
        case Friend::Mippo:
            return *c.mippo();
        case Friend::Bommi:
            break;
    }
    return *c.bommi();
}

AnimationNode& Wardrobe::box(Friend who) const
{
    auto& b = *_main.boxes();
    switch (who) {
        case Friend::Bird:
            return *b.cardboard_box_small();
        case Friend::Mippo:
            return *b.cardboard_box_medium();
        case Friend::Bommi:
            break;
    }
    return *b.cardboard_box_large();
}

AnimationNode& Wardrobe::duck() const
{
    return *_main.characters()->drakko();
}

std::optional<Wardrobe::Friend> Wardrobe::friendOf(const Node& node) const
{
    for (Friend who : kFriends) {
        if (&node == &friendNode(who)) {
            return who;
        }
    }
    return std::nullopt;
}

// Each call makes a new node. The theme number is used directly as the state, so the states of
// these six sequences must stand in the order of kThemes.
base::Ref<SequenceNode> Wardrobe::piece(Friend who, bool top) const
{
    base::Ref<velbric::assets::Sequence> s;
    switch (who) {
        case Friend::Bird:
            s = top ? _data.sequence_babybird_shirt() : _data.sequence_babybird_hat();
            break;
        case Friend::Mippo:
            s = top ? _data.sequence_mippo_shirt() : _data.sequence_mippo_hat();
            break;
        case Friend::Bommi:
            s = top ? _data.sequence_bommi_shirt() : _data.sequence_bommi_hat();
            break;
    }
    auto node = base::make<SequenceNode>(s);
    node->setState(_theme, 0);
    return node;
}

// Goes by the id of the sequence and not by the node, so a copy carried under the finger counts
// like the piece it was made from. A node without a sequence belongs to nobody.
bool Wardrobe::owns(Friend who, const SequenceNode& piece) const
{
    if (piece.sequence() == nullptr) {
        return false;
    }
    const auto& id = piece.sequence()->id();
    switch (who) {
        case Friend::Bird:
            return id == _data.sequence_babybird_shirt()->id() || id == _data.sequence_babybird_hat()->id();
        case Friend::Mippo:
            return id == _data.sequence_mippo_shirt()->id() || id == _data.sequence_mippo_hat()->id();
        case Friend::Bommi:
            break;
    }
    return id == _data.sequence_bommi_shirt()->id() || id == _data.sequence_bommi_hat()->id();
}

// Unlike owns(), this expects the piece to have a sequence.
bool Wardrobe::isTop(const SequenceNode& piece) const
{
    const auto& id = piece.sequence()->id();
    return id == _data.sequence_babybird_shirt()->id() || id == _data.sequence_mippo_shirt()->id() ||
           id == _data.sequence_bommi_shirt()->id();
}

// Only direct children of the panel's pieces node count; a copy placed under another parent does
// not.
bool Wardrobe::isPiece(const Node& node) const
{
    return node.parent() == _main.menu()->panel()->container()->disguises().get();
}

std::int32_t Wardrobe::stateOf(Friend who) const
{
    return friendNode(who).stateIndex();
}

void Wardrobe::show(Friend who, std::int32_t state, std::int32_t loops)
{
    // Loaded before the state is set, so the wait falls ahead of the pose and not inside it.
    if (units::shared::loadStatePictures(friendNode(who), state)) {
        if (auto* game = velbric::core::Game::instance()) {
            game->skipNextFrame();  // the pose must not jump over the time its pictures took
        }
    }
    friendNode(who).setState(state, loops);
}

// One state number serves all three friends, so their sequences must keep the costume states at
// the same positions. A theme outside 0 to 4 throws.
std::vector<velbric::assets::TextureAtlas*> Wardrobe::posesOf(int theme) const
{
    return units::shared::atlasesOfStates(
        {&friendNode(Friend::Bird), &friendNode(Friend::Mippo), &friendNode(Friend::Bommi)},
        {kThemes.at(static_cast<std::size_t>(theme)).pose});
}

void Wardrobe::readPosesOf(int theme)
{
    // The other costumes are let go before the chosen one is read, so that the pictures of two
    // costumes need not be held together.
    for (int other = 0; other < static_cast<int>(kThemes.size()); ++other) {
        if (other != theme) {
            for (velbric::assets::TextureAtlas* atlas : posesOf(other)) {
                atlas->unloadResources();
            }
        }
    }
    for (velbric::assets::TextureAtlas* atlas : posesOf(theme)) {
        atlas->prefetch();
    }
}

namespace {

/// Whether `at` (in the units of `space`) falls on the picture `node` shows now, within the reach.
bool onPicture(const Node& node, Point at, bool sequence, const Node& space)
{
    if (!node.onStage() || !node.visible()) {
        return false;
    }
    const auto b = node.getBounds(&space);
    // From the space's units to an offset from the picture's corner. With bounds at (300, 200), a
    // point at (295, 260) gives (-5, 60); the negative offset is passed on, since the hit test
    // also gets the reach of 10.
    const auto x = static_cast<std::int32_t>(at.x - b.x), y = static_cast<std::int32_t>(at.y - b.y);
    if (sequence) {
        const auto* s = static_cast<const SequenceNode&>(node).sequence();
        return s != nullptr && s->hitTest(x, y, true, Wardrobe::kDropReach);
    }
    const auto* a = static_cast<const AnimationNode&>(node).animation();
    return a != nullptr && a->hitTest(x, y, true, Wardrobe::kDropReach);
}

}  // namespace

// Where two friends are both within reach, the first in this order takes the drop.
Node* Wardrobe::friendAt(Point at) const
{
    for (Friend who : {Friend::Mippo, Friend::Bommi, Friend::Bird}) {
        if (onPicture(friendNode(who), at, true, _main)) {
            return &friendNode(who);
        }
    }
    return nullptr;
}

Node* Wardrobe::boxAt(Point at) const
{
    for (Friend who : kFriends) {
        if (onPicture(box(who), at, false, _main)) {
            return &box(who);
        }
    }
    return nullptr;
}

// Throws for any other node, where friendOf() answers with nothing, so pass only what boxAt()
// found.
Wardrobe::Friend Wardrobe::ownerOf(const Node& box) const
{
    for (Friend who : kFriends) {
        if (&box == &this->box(who)) {
            return who;
        }
    }
    throw base::Error("Wardrobe.ownerOf()", "not a box", box.id());
}

void Wardrobe::bringBoxes()
{
    // Large first, then medium and small, each after the one before has set off.
    _main.boxes()->setVisible(true);
    // Counts the friends backwards. The large box sets off at 0 and rests at 0.5 seconds, the
    // medium runs from 0.2 to 0.7, the small from 0.4 to 0.9.
    for (std::size_t k = 0; k < kFriends.size(); ++k) {
        const Friend who = kFriends[kFriends.size() - 1 - k];
        auto& b = box(who);
        const float to = _boxX.at(static_cast<std::size_t>(who));
        auto& a = b.animator();
        a.reset();
        const double setOff = kBoxGap * static_cast<double>(k);
        a.x().addKeyframe(0, to + kBoxesFrom);
        // A second keyframe at the starting place holds the box until its turn; without it the box
        // would creep in from time 0. The large box has no wait and needs none.
        if (setOff > 0) {
            a.x().addKeyframe(setOff, to + kBoxesFrom, velbric::animator::Keyframe::CONSTANT);
        }
        a.x().addKeyframe(setOff + kBoxSlide, to);
        a.play();
    }
}

void Wardrobe::hideBoxes()
{
    _main.boxes()->setVisible(false);
    for (Friend who : kFriends) {
        auto& b = box(who);
        // Stops a slide still under way before x is set, or it could move the box off its place
        // again.
        b.animator().reset();
        b.setX(_boxX.at(static_cast<std::size_t>(who)));
    }
}

// True from the moment the boxes set off, not only once they have arrived.
bool Wardrobe::boxesShown() const
{
    return _main.boxes()->visible();
}

// Starts from the node's present y, so a move can be broken off and turned round without a jump.
// The reset clears whatever else ran on the node's animator.
void Wardrobe::slideY(Node& node, float y, double seconds, std::function<void()> done)
{
    auto& a = node.animator();
    a.reset();
    a.y().addKeyframe(0, node.y());
    a.y().addKeyframe(seconds, y);
    if (done) {
        a.addFinishScript(&_owner, std::move(done));
    }
    a.play();
}

}  // namespace units::unit13::activity
