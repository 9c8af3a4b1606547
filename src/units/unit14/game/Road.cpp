/*
 * Builds a round's road from shuffled copies of template sections with a fork of signs at its end,
 * then turns slider swipes into driving. The van stays near its place on the screen while the two
 * road layers slide left: a tween moves the unseen `_drive` node, and each update copies its x to
 * the layers and its y to the car. A good swipe runs `knobEnded`, `moveActualRoad` and `endRoad`,
 * and the last stretch hands over to the question or the tutorial. `_actualRoad` and
 * `_actualSection` hold the place on the road, so `createRoads` must run before the first swipe.
 * Only after the fork does the car itself travel, in `moveCar`.
 */
#include "units/unit14/game/Road.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/GlowBlur.h"
#include "units/unit14/game/Game.h"
#include "units/unit14/game/GameData.h"
#include "units/unit14/game/Tutorial.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Touch.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit14::game {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;
using velbric::ui::AnimationNode;

namespace {

constexpr int kGuidePoints = 21;     // the points that carry the van through a section
constexpr int kFirstWorksPoint = 3;  // road works stand on the guide points 3 to 17
constexpr int kLastWorksPoint = 17;
constexpr float kSignalRaise = 60;  // the road-works sign stands this much higher
constexpr float kWhaleDepth = -20;  // the whale swims this far down to 0 behind the road
constexpr float kSmallObjectShift = 100;
constexpr float kForkExit = 150;  // the van leaves the fork this far past its road's last point
constexpr double kStretch = 2;    // seconds of a swipe's stretch
constexpr double kApproach = 3;   // seconds of the last stretch, up to the fork
constexpr double kForkDrive = 5;
constexpr double kCurviness = 2;
constexpr double kFade = 0.3;
// With yoyo, the first leg and five repeats make six legs, 6 x 0.2 = 1.2 s. An even number of legs
// ends on the alpha it started from, so change the repeats by twos, and keep `kSlideHideAfter`
// equal to the total.
constexpr double kShineLeg = 0.2;  // the shine and the short swipe's blink: five repeats of 0.2 s legs
constexpr int kFlashRepeats = 5;
constexpr double kSlideHideAfter = 1.2;
constexpr double kSlideHide = 0.1;
constexpr double kKnobBack = 0.1;
constexpr double kIdleAfter = 0.3;
constexpr double kEngineVolume = 0.4;
constexpr double kIdleWait = 7;
constexpr float kGlowBlur = 20;
constexpr std::uint32_t kGlowColor = 0xFFFFFF;

// Lists 0 to count - 1, so 3 gives 0, 1, 2. A count of zero or less gives an empty list, which
// lets callers pass `nodeCount() - 1` directly.
std::vector<int> indices(int count)
{
    std::vector<int> all(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// Takes its list by value, so the caller's own order stays as it was unless the result is assigned
// back.
std::vector<int> shuffled(std::vector<int> list)
{
    return MathUtil::randomizeArray(list);
}

// The list must not be empty: `front()` and `erase` have no check of their own. Callers test for
// emptiness or refill first.
int popFront(std::vector<int>& list)
{
    const int first = list.front();
    list.erase(list.begin());
    return first;
}

// A node that is not a group throws `std::bad_cast` here, so a layout of the wrong shape stops the
// build at once.
NodeGroup& group(Node& node)
{
    return dynamic_cast<NodeGroup&>(node);
}

// The reference returned is not owning: it holds only as long as the parent keeps the child. A
// missing id throws with both names in the message, since a renamed layout node would otherwise be
// hard to trace.
NodeGroup& child(const NodeGroup& parent, const std::string& id)
{
    auto node = parent.getNodeById(id);
    if (!node) {
        throw std::runtime_error("Road: no node '" + id + "' in " + parent.id());
    }
    return group(*node);
}

/// Whether a sign's icon place asks for the small picture of its item.
bool asksSmall(const Node& place)
{
    // The word may stand in the animation's id, the node's text or its tag, so the three are
    // joined and searched together. A place that is no animation still counts through the other
    // two.
    const auto* node = dynamic_cast<const AnimationNode*>(&place);
    const auto* animation = node != nullptr ? node->animation() : nullptr;
    const std::string text = (animation != nullptr ? animation->id() : std::string()) + place.toString() + place.tag();
    return text.find("small") != std::string::npos;
}

}  // namespace

// `_drive` is a bare node that serves as the tween's target; it is not added to the screen, and
// its x and y are just numbers for `updateBezier` to read.
Road::Road(Game& game, gamedata_layouts::layout_S_game& screen)
    : _game(game), _screen(screen), _drive(base::make<Node>())
{
}

// The drive's tween calls back into this object and the glow pulses repeat without end, so both
// are stopped before the members they use are gone.
Road::~Road()
{
    tween::killTweensOf(_drive.get());
    for (auto& glow : _glows) {
        tween::killTweensOf(glow.get());
    }
}

float Road::driveX() const
{
    return _drive->x();
}

float Road::driveY() const
{
    return _drive->y();
}

// Signs are numbered from 1, in the order of the round's items. Before the fork is built there is
// no sign group, and the result is null.
base::Ref<Node> Road::sign(unsigned index) const
{
    if (!_signs) {
        return nullptr;
    }
    return _signs->getNodeByTag("sign" + std::to_string(index), false);
}

// Building.

void Road::createRoads()
{
    auto& roads = *_screen.roads();
    // One shuffled order serves the whole road, so templates repeat only when the road has more
    // sections than there are templates: with three templates, a fourth section reuses the first
    // one's.
    const auto order = shuffled(indices(roads.nodeCount()));
    _drive->setPosition(0, 0);
    _actualRoad = 0;
    _actualSection = 0;
    _screen.roads_down_container()->removeNodes(true);
    _screen.roads_up_container()->removeNodes(true);
    _screen.car()->setPosition(0, -kCarLift);
    _roadsWidth = 0;
    // Picks whether the even or the odd sections refill the list of friends. With 1, the first
    // section finds the list empty and has no friend; with 0, friends can appear from the start.
    _characterBit = MathUtil::random(0, 1);
    _characters.clear();
    _bigObjects.clear();
    _smallObjects.clear();
    for (unsigned k = 0; k < _game.roadLength(); ++k) {
        auto copy = roads.getNodeAt(order.at(k % order.size())).duplicate();
        copy->setPosition(kSectionWidth * static_cast<float>(k), kSectionY);
        // The copy joins the layer before it is filled, because the placing below measures bounds
        // relative to the game and needs the section at its final position.
        _screen.roads_down_container()->addNode(copy);
        buildSection(k, group(*copy));
        // Measured after filling, so objects that stick out count too. The sum is used for the
        // progress bar; driving goes by `kSectionWidth`.
        _roadsWidth += copy->getBounds(&_game).width;
    }
    buildFork();
    tween::to(&_screen, kFade, {.alpha = 1});
    slide().setTouchable(true);
    tween::to(&slide(), kFade, {.alpha = 1});
}

void Road::buildSection(unsigned k, NodeGroup& section)
{
    const std::string level = "level" + std::to_string(_game.level());
    auto& up = child(section, "areas_up");
    auto& down = child(section, "areas_down");
    auto& container = child(section, "container");
    auto& under = child(section, "under_container");
    // The last upper area is left out because it is kept for a friend. It comes back into the list
    // further down if this section gets none.
    std::vector<int> upper = shuffled(indices(up.nodeCount() - 1));
    std::vector<int> lower = shuffled(indices(down.nodeCount()));
    auto& friends = child(*_screen.characters(), level);
    auto& objects = child(*_screen.objects(), level);
    auto& big = child(objects, "big");
    auto& small = child(objects, "small");
    // A refill adds the full set to whatever is left over. Friends not used here stay in the list,
    // so the following section can have one as well.
    if (static_cast<int>(k % 2) == _characterBit) {
        for (int i : indices(friends.nodeCount())) {
            _characters.push_back(i);
        }
        _characters = shuffled(_characters);
    }
    // Big objects are read by index and not removed, so this fills once a road and the sections
    // share one order. Small ones are taken out as they are placed, and the list refills when it
    // runs dry.
    if (_bigObjects.empty()) {
        _bigObjects = shuffled(indices(big.nodeCount()));
    }
    if (_smallObjects.empty()) {
        _smallObjects = shuffled(indices(small.nodeCount()));
    }
    const Node& friendArea = up.getNodeAt(up.nodeCount() - 1);
    if (!_characters.empty()) {
        auto figure = friends.getNodeAt(popFront(_characters)).duplicate();
        auto* animated = dynamic_cast<AnimationNode*>(figure.get());
        if (animated != nullptr) {
            animated->play(-1);
        }
        const bool whale =
            animated != nullptr && animated->animation() != nullptr && animated->animation()->id() == "whale";
        // The whale goes into the container under the road, and its y from the area is then
        // replaced by a random depth between -20 and 0. Its x still comes from the area.
        if (whale) {
            under.addNode(figure);
            placeInArea(*figure, friendArea, section.x(), 0, false);
            figure->setY(static_cast<float>(MathUtil::randomNumber(kWhaleDepth, 0)));
        } else {
            container.addNode(figure);
            placeInArea(*figure, friendArea, section.x(), section.y(), false);
        }
    } else {
        upper.push_back(up.nodeCount() - 1);
        upper = shuffled(upper);
    }
    // The modulo lets few objects fill many areas: with three objects and five areas the picks are
    // 0, 1, 2, 0, 1.
    for (std::size_t j = 0; j < upper.size() && !_bigObjects.empty(); ++j) {
        auto thing = big.getNodeAt(_bigObjects.at(j % _bigObjects.size())).duplicate();
        container.addNode(thing);
        placeInArea(*thing, up.getNodeAt(upper[j]), section.x(), 0, false);
    }
    // One area is used up on each pass, which ends the loop. The test on `small` matters because
    // with no small objects the refill would stay empty and `popFront` would have nothing to take.
    while (!lower.empty() && small.nodeCount() > 0) {
        if (_smallObjects.empty()) {
            _smallObjects = shuffled(indices(small.nodeCount()));
        }
        auto thing = small.getNodeAt(popFront(_smallObjects)).duplicate();
        container.addNode(thing);
        placeInArea(*thing, down.getNodeAt(popFront(lower)), section.x() + kSmallObjectShift, 0, true);
    }
    if (_game.roadWorks()) {
        placeRoadWorks(section);
    }
    sortByDepth(container);
}

// Chooses a random top-left corner, then moves the node by the gap between that corner and its
// measured one. `b` includes the section's offset, so callers add it back through `dx`: with the
// section at 800, a node measured at 800 and `rx` 250, the new x is 0 + 250 - 800 + 800 = 250. The
// node must already be in its container.
void Road::placeInArea(Node& node, const Node& area, float dx, float dy, bool small)
{
    // The area's own box, in its section's units; the thing's bounds on the screen.
    const auto a = area.getBounds(area.parent());
    const auto b = node.getBounds(&_game);
    // The item's width is taken off the range: an area from 100, 300 wide, and an item 80 wide
    // give 100 to 320. An item wider than the area collapses the range to the left edge.
    const float rx = static_cast<float>(MathUtil::randomNumber(a.x, std::max(a.x, a.x + a.width - b.width)));
    // A small thing fits its whole height into the area. Anything else gets a top that puts its
    // foot between the area's top and bottom, so tall things may rise above it.
    const float ry = small ? static_cast<float>(MathUtil::randomNumber(a.y, std::max(a.y, a.y + a.height - b.height)))
                           : static_cast<float>(MathUtil::randomNumber(a.y - b.height, a.y - b.height + a.height));
    node.setPosition(node.x() + rx - b.x + dx, node.y() + ry - b.y + dy);
}

// Sets out each road-works item at most once, on a guide point of its own, with its left edge and
// foot at the point. Runs before the depth sort, so that the works are ordered together with the
// scenery.
void Road::placeRoadWorks(NodeGroup& section)
{
    auto& works = *_screen.under_repair_objects();
    auto& container = child(section, "container");
    // The guide is found by its position as the section's fourth child, here and in
    // `moveActualRoad`; reordering a section's children in the layout would break both.
    auto& guide = group(section.getNodeAt(3));
    std::vector<int> spots;
    for (int p = kFirstWorksPoint; p <= kLastWorksPoint && p < guide.nodeCount(); ++p) {
        spots.push_back(p);
    }
    spots = shuffled(spots);
    for (int i : shuffled(indices(works.nodeCount()))) {
        if (spots.empty()) {
            break;
        }
        const Node& point = guide.getNodeAt(popFront(spots));
        auto thing = works.getNodeAt(i).duplicate();
        container.addNode(thing);
        const auto b = thing->getBounds(&_game);
        float x = thing->x() + point.x() - b.x + section.x() + guide.x();
        float y = thing->y() + point.y() - b.y - b.height + guide.y();
        if (thing->id().find("under_repair_signal") != std::string::npos) {
            y -= kSignalRaise;
        }
        thing->setPosition(x, y);
    }
}

// Orders the children by their y plus the lower edge of their bounds, smallest first; equal keys
// keep their order. Keys and pointers are gathered before anything moves, because `setNodeIndex`
// changes the indices that the first loop walks.
void Road::sortByDepth(NodeGroup& container)
{
    std::vector<std::pair<float, Node*>> keyed;
    for (int i = 0; i < container.nodeCount(); ++i) {
        Node& node = container.getNodeAt(i);
        const auto b = node.getBounds(&_game);
        keyed.emplace_back(node.y() + b.y + b.height, &node);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        container.setNodeIndex(*keyed[i].second, static_cast<int>(i));
    }
}

void Road::buildFork()
{
    const auto& items = _game.roundsData().items();
    // The templates are numbered one below their count of signs: two items use "road1" and three
    // use "road2". Later tests of `_selectRoad` rely on this.
    _selectRoad = static_cast<unsigned>(items.size()) - 1;
    // The fork starts where the last section ends. The final stretch in `moveActualRoad` drives to
    // the same distance, so the two must change together.
    const float forkX = kSectionWidth * static_cast<float>(_game.roadLength());
    auto& icons = *_screen.icons();
    // One kind of item is drawn for the whole fork, so the signs differ in number and not in what
    // they show. Each kind holds its small picture at index 0 and the other at 1.
    auto& kind = group(icons.getNodeAt(MathUtil::random(0, icons.nodeCount() - 1)));
    const std::string road = "road" + std::to_string(_selectRoad);
    auto forkRoad = child(*_screen.select_roads_down(), road).duplicate();
    forkRoad->setPosition(forkX, kSectionY);
    _screen.roads_down_container()->addNode(forkRoad);

    auto& signs = child(*_screen.select_roads_up(), road);
    auto& places = child(child(signs, "reference"), "reference_level" + std::to_string(_game.level()));
    for (std::size_t k = 0; k < items.size(); ++k) {
        const int n = items[k];
        // The count picks the layout, so an item of 4 needs a "group4" for this level, or `child`
        // throws.
        auto& layout = child(places, "group" + std::to_string(n));
        auto& icons = child(signs, "container_road" + std::to_string(k + 1));
        for (int i = 0; i < n && i < layout.nodeCount(); ++i) {
            const Node& place = layout.getNodeAt(i);
            auto icon = kind.getNodeAt(asksSmall(place) ? 0 : 1).duplicate();
            icon->setPosition(place.x(), place.y());
            icon->setScale(place.scaleX());
            icons.addNode(icon);
        }
    }
    // Copied only now, so that the copy takes the icons just added to the template; copying
    // earlier would leave its signs bare.
    _signs = base::cast<NodeGroup>(signs.duplicate());
    _signs->setPosition(forkX, kSectionY);
    _screen.roads_up_container()->addNode(_signs);
    for (unsigned k = 1; k <= items.size(); ++k) {
        if (auto s = sign(k)) {
            s->setTouchListener(&_game);
        }
    }
    // Two signs pulse with 0.6 s each way, three with 0.3 s, twice as fast.
    glowSigns(*_signs, _selectRoad == 1 ? 0.6 : 0.3);

    // A tree and a flower at the fork.
    auto& fork = group(*forkRoad);
    const std::string level = "level" + std::to_string(_game.level());
    auto& objects = child(*_screen.objects(), level);
    auto& container = child(fork, "container");
    for (const char* kindName : {"big", "small"}) {
        auto& things = child(objects, kindName);
        if (things.nodeCount() == 0) {
            continue;
        }
        auto thing = things.getNodeAt(MathUtil::random(0, things.nodeCount() - 1)).duplicate();
        container.addNode(thing);
        auto& areas = child(fork, std::string(kindName) == "big" ? "areas_up" : "areas_down");
        auto area = areas.getNodeById("area1");
        if (!area) {
            throw std::runtime_error("Road: no area1 in the fork's " + areas.id());
        }
        placeInArea(*thing, *area, forkX, 0, false);
    }
    sortByDepth(container);
}

void Road::glowSigns(NodeGroup& signs, double halfCycle)
{
    for (int i = 0; i < signs.nodeCount(); ++i) {
        Node& node = signs.getNodeAt(i);
        if (node.tag().rfind("sign", 0) != 0) {
            continue;
        }
        auto filter = velbric::filters::FilterFactory::createGlowFilter(kGlowColor, 1, 0, 0);
        node.setFilter(filter);
        auto pulse = base::make<shared::common::GlowBlur>(filter);
        tween::juggler().to(pulse, halfCycle, {.value = kGlowBlur}).yoyo().repeat(-1);
        _glows.push_back(pulse);
    }
}

// Switches the group that holds the signs, which is the flag `onTouchEvent` looks up through the
// touched sign's parent before it accepts a choice.
void Road::setSignsTouchable(bool touchable)
{
    if (_signs) {
        _signs->setTouchable(touchable);
    }
}

// The slider.

void Road::activateSlider()
{
    slide().setVisible(true);
    auto& status = *_screen.slide()->status();
    status.btn_slide_h_on()->setVisible(true);
    status.btn_slide_h_off()->setVisible(false);
    status.btn_slide_h_on()->setTouchListener(&_game);
}

// Accepts touches on the signs and the knob and drops the rest. Outside the tutorial a new touch
// restarts the idle ladder at rung 0 with 7 s; in the tutorial every phase of the touch is
// reported to it instead. A sign counts as chosen when the touch begins, a swipe when it ends.
void Road::onTouchEvent(velbric::core::TouchEvent& event)
{
    Node* node = event.node();
    if (node == nullptr) {
        return;
    }
    const std::string& tag = node->tag();
    const bool isSign = tag == GameData::TAG_SIGN1 || tag == GameData::TAG_SIGN2 || tag == GameData::TAG_SIGN3;
    if (!isSign && node != &knob()) {
        return;
    }
    const auto& touch = event.touch();
    const bool tutorial = _game.tutorial() != Game::TUTORIAL_NONE;
    if (touch.isBegan() && !tutorial) {
        _game.armIdle(0, kIdleWait);
    }
    if (tutorial) {
        _game.tutorialPart().touched();
    }
    if (isSign) {
        if (touch.isBegan() && node->parent() != nullptr && node->parent()->touchable()) {
            // The tag's last character is the sign's number, so this reading holds for single
            // digits only.
            _game.choose(static_cast<unsigned>(tag.back() - '0'), false);
        }
        return;
    }
    const float x = touch.getLocation(_game).x;
    if (touch.isBegan()) {
        // The knob's x is the distance moved since this point, not a position of its own, so a
        // swipe has to start with the knob back at 0.
        _offsetX = x;
    } else if (touch.isMoved()) {
        knob().setX(std::clamp(x - _offsetX, 0.0F, kKnobEnd));
    } else if (touch.isEnded()) {
        knobEnded();
    }
}

void Road::knobEnded()
{
    auto& slider = slide();
    // Locked before the swipe is judged, so no second swipe starts during the flashes. A short
    // swipe unlocks it after its blink, a good one through `changeSlidePosition`.
    slider.setTouchable(false);
    auto& d = _game.data();
    if (knob().x() >= kGoodSwipe) {
        const unsigned effect = _game.nextSwipeEffect();
        (effect == 1   ? d.audio_sfx_dqs8_drakkogo1()
         : effect == 2 ? d.audio_sfx_dqs8_drakkogo2()
                       : d.audio_sfx_dqs8_drakkogo3())
            ->play();
        auto shine = _screen.slide()->btn_shine();
        tween::to(shine, kShineLeg, {.alpha = 1}).yoyo().repeat(kFlashRepeats);
        // The slider fades after the 1.2 s of shine and jumps at about 1.3 s, while an ordinary
        // stretch takes 2 s. The next swipe can therefore begin before the van has stopped.
        tween::to(&slider, kSlideHide, {.alpha = 0}).delay(kSlideHideAfter).onComplete(&_screen, [this] {
            changeSlidePosition();
        });
        moveActualRoad();
        return;
    }
    shared::stopMedia(shared::media::kVoices);
    d.audio_sfx_dqs8_drakkobadquack()->play();
    d.audio_vo_dqs5_swipe()->play();
    tween::to(&knob(), kKnobBack, {.x = 0});
    tween::to(&slider, kShineLeg, {.alpha = 0}).yoyo().repeat(kFlashRepeats).onComplete(&_screen, [this] {
        slide().setTouchable(true);
        if (_game.tutorial() != Game::TUTORIAL_NONE) {
            _game.tutorialPart().armAuto();  // the hand shows it again if the child waits
        }
    });
}

// Puts the hidden slider at a random x at least `m` from the old one, within the limits. If the
// limit were 200, with `m` 50 and x at 170, the right side would have 30 left and drop out,
// leaving -200 to 120. With no room on either side it stays put.
void Road::changeSlidePosition()
{
    knob().setX(0);
    auto& slider = slide();
    const float x = slider.x();
    const auto m = static_cast<float>(_game.minDistanceSlide());
    const bool left = std::abs(-kSlideLimit - x) >= m;
    const bool right = std::abs(kSlideLimit - x) >= m;
    auto leftRange = [&] { return static_cast<float>(MathUtil::randomNumber(-kSlideLimit, x - m)); };
    auto rightRange = [&] { return static_cast<float>(MathUtil::randomNumber(x + m, kSlideLimit)); };
    if (left && right) {
        slider.setX(MathUtil::random(0, 1) == 0 ? leftRange() : rightRange());
    } else if (left) {
        slider.setX(leftRange());
    } else if (right) {
        slider.setX(rightRange());
    }
    // `moveActualRoad` has already counted this swipe. With one swipe a section and three
    // sections, the third leaves `_actualSection` at 1 and `_actualRoad` at 2, so the test holds.
    if (_actualSection == _game.numSwipes() && _actualRoad + 1 == _game.roadLength()) {
        return;  // The fork is next: the slider stays away.
    }
    tween::to(&slider, kFade, {.alpha = 1});
    slider.setTouchable(true);
}

// Driving.

void Road::bob(double height, double seconds)
{
    // The bobbing repeats without end, so the old one is stopped and the chassis set level first.
    // It moves the chassis inside the car because `updateBezier` writes the car's own y.
    auto& chasis = *_screen.car()->car_chasis();
    tween::killTweensOf(&chasis);
    chasis.setY(0);
    tween::to(&chasis, seconds, {.y = height}).yoyo().repeat(-1);
}

void Road::moveActualRoad()
{
    auto& d = _game.data();
    auto& car = *_screen.car();
    car.car_wheel_anim()->play(-1);
    if (_game.roadWorks()) {
        bob(-7, 0.1);
        d.audio_sfx_dqs8_carsputter()->play();
    } else {
        bob(-3, 0.3);
        d.audio_sfx_dqs8_carmoves()->play();
    }
    // `_actualSection` counts the swipes made within the current section. The step to the next
    // section waits for the next swipe, so that `changeSlidePosition` can still recognise the last
    // one.
    if (_actualSection == _game.numSwipes()) {
        _actualSection = 0;
        ++_actualRoad;
    }
    car.car_chasis()->drakko()->setState(
        _game.roadWorks() ? GameData::SEQUENCE_DRAKKO_STATE_ANGRY : GameData::SEQUENCE_DRAKKO_STATE_DRIVING, -1);
    ++_actualSection;
    // Shares the guide points out among the swipes by whole division. One swipe drives points 0 to
    // 20; two give 10 each, 0 to 9 and 10 to 19, and the remaining point is not used.
    const int k = kGuidePoints / static_cast<int>(_game.numSwipes());
    auto& section = group(_screen.roads_down_container()->getNodeAt(static_cast<int>(_actualRoad)));
    auto& guide = group(section.getNodeAt(3));
    tween::Path path{.kind = tween::PathKind::Soft, .curviness = kCurviness};
    const int from = k * (static_cast<int>(_actualSection) - 1);
    const int to = k * static_cast<int>(_actualSection) - 1;
    for (int i = from; i <= to && i < guide.nodeCount(); ++i) {
        const Node& p = guide.getNodeAt(i);
        // The x is negated because the road moves left under the van, and the lengths of the
        // sections already passed are added to it.
        path.points.push_back({-p.x() - kSectionWidth * static_cast<double>(_actualRoad), p.y()});
    }
    const bool last = _actualSection == _game.numSwipes() && _actualRoad + 1 == _game.roadLength();
    double seconds = kStretch;
    if (last) {
        // Touches are shut off for the whole approach; `endRoad` turns them on again at the fork.
        _screen.setTouchable(false);
        slide().setTouchable(false);
        tween::to(&slide(), kFade, {.alpha = 0});
        // Ends with the layers shifted by the full road, which brings the fork's origin to where
        // the first section's began, and with the van back at its base height.
        path.points.push_back({-kSectionWidth * static_cast<double>(_game.roadLength()), 0});
        seconds = kApproach;
    } else if (!path.points.empty()) {
        path.points.push_back(path.points.back());
    }
    // A swipe made while the last stretch still drives takes over from where the van is.
    tween::to(_drive, seconds)
        .path(std::move(path))
        .onUpdate(&_screen, [this] { updateBezier(); })
        .onComplete(&_screen, [this, last] { endRoad(last); });
}

void Road::updateBezier()
{
    _screen.roads_down_container()->setX(_drive->x());
    _screen.roads_up_container()->setX(_drive->x());
    _screen.car()->setY(_drive->y() - kCarLift);
    updateProgressBar();
}

// The bar is split into eight parts, one a round, and the icon crosses the current part as the
// road goes by. With a width of 800 and an icon of 40, halfway through round 3 gives (100 - 40 +
// 10) x 0.5 + 100 x 2 = 235. A road of no width counts as not yet begun.
void Road::updateProgressBar()
{
    auto& bar = *_screen.progress_bar();
    const float width =
        static_cast<float>(static_cast<int>(bar.progress_bar_line_road_icon()->getBounds(&_game).width));
    const float carWidth =
        static_cast<float>(static_cast<int>(bar.car_icon__for_progress_bar_()->getBounds(&_game).width));
    const float eighth = width / static_cast<float>(Game::MAX_ROUNDS);
    const float share = _roadsWidth > 0 ? std::abs(_screen.roads_down_container()->x()) / _roadsWidth : 0;
    bar.car_icon__for_progress_bar_()->setX((eighth - carWidth + 10) * share +
                                            eighth * static_cast<float>(_game.round() - 1));
}

// Runs at the end of ordinary stretches as well as the last; only the last goes on to the tutorial
// or the question. The rest brings the van to a stand.
void Road::endRoad(bool endRound)
{
    auto& d = _game.data();
    if (endRound) {
        if (_game.tutorial() != Game::TUTORIAL_NONE) {
            _game.tutorialPart().atFork();
        } else {
            _game.askQuestion();
        }
    }
    auto& car = *_screen.car();
    tween::killTweensOf(car.car_chasis().get());
    car.car_chasis()->setY(0);
    _screen.setTouchable(true);
    car.car_chasis()->drakko()->setState(GameData::SEQUENCE_DRAKKO_STATE_STOPPED, -1);
    car.car_wheel_anim()->stop();
    shared::stopMedia(shared::media::kEffects);
    d.audio_sfx_dqs8_carstops()->play();
    // `setCarIdle` stops the effects again, so the wait gives the stopping sound its moment before
    // the idling engine replaces it.
    _game.delays().after(kIdleAfter, &_screen, [this] { setCarIdle(); });
}

void Road::setCarIdle()
{
    bob(-1, 0.3);
    shared::stopMedia(shared::media::kEffects);
    auto engine = _game.data().audio_sfx_dqs8_carstill();
    engine->setVolume(kEngineVolume);
    engine->play(-1);
}

// Drives the car along the chosen road, with `index` counted from 1 like the signs. The road
// layers stand still now and the car itself moves, in contrast to the stretches before the fork.
void Road::moveCar(unsigned index)
{
    auto& d = _game.data();
    auto& car = *_screen.car();
    bob(-2, 0.3);
    car.car_wheel_anim()->play(-1);
    shared::stopMedia(shared::media::kEffects);
    d.audio_sfx_dqs8_carmoves()->play();
    if (_selectRoad == 2 && _signs) {
        if (auto leg = _signs->getNodeById("sign_leg" + std::to_string(index))) {
            leg->setVisible(false);
        }
    }
    // The template's path, as it stands: the copy's lies further along the layer.
    auto& fork = child(*_screen.select_roads_down(), "road" + std::to_string(_selectRoad));
    // The layer's shift and the fork's offset cancel out at the end of the road, so the template's
    // x values serve for the car unchanged. The y takes the same lift as in `updateBezier`.
    auto& guide = child(fork, "guide" + std::to_string(index));
    tween::Path path{.kind = tween::PathKind::Soft, .curviness = kCurviness};
    for (int i = 0; i < guide.nodeCount(); ++i) {
        const Node& p = guide.getNodeAt(i);
        path.points.push_back({p.x(), p.y() - kCarLift});
    }
    if (!path.points.empty()) {
        path.points.push_back({path.points.back().x + kForkExit, path.points.back().y});
    }
    tween::to(&car, kForkDrive).path(std::move(path));
}

// Picks a wrong road for the idle ladder: 2 if the right one is 1, 1 if it is 2, and 2 if it is 3.
// Sign 3 is not picked, so the choice also exists at a fork of two.
void Road::autoMoveIncorrectRoad()
{
    const unsigned right = _game.roundsData().correct();
    _game.choose(right == 1 ? 2 : right == 2 ? 1 : 2, true);
}

}  // namespace units::unit14::game
