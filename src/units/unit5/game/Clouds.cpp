/*
 * Sends the answer clouds of a question across the screen one by one and keeps track of the copies
 * taken from them. create builds and orders the set, release sends one cloud off, and the start of
 * that cloud's drift calls create for the next, so the chain feeds itself until removeAll.
 * `_copies` links a cloud to its carried copy, which lets the game bring it back and stops a
 * finished drift from removing it too early. In the tutorial the drift also watches for the
 * "comfort" cloud, which the hand then carries down.
 */
#include "units/unit5/game/Clouds.h"

#include <algorithm>
#include <array>

#include "tween/Juggler.h"
#include "units/unit5/game/DropZone.h"
#include "units/unit5/game/Game.h"
#include "units/unit5/game/RoundsGame.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit5::game {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;

namespace {

// With 20 s to cross and 4 s between starts, about five clouds are under way at once on level 1,
// more than the four in a set.
constexpr std::array kPaces{Clouds::Pace{20, 4}, Clouds::Pace{17, 3.5}, Clouds::Pace{14, 3}};
constexpr float kWave = 70;       // up and down from the base height
constexpr float kHalfWave = 192;  // across, from a crest to the next trough
constexpr int kWavePoints = 8;
constexpr double kGrow = 1.4;
constexpr double kGrowSeconds = 0.2;
constexpr int kHandX = 550;
constexpr int kHandY = 300;
constexpr double kHandReach = 1;
constexpr float kCarryDown = 420;
constexpr double kCarrySeconds = 1;
constexpr double kCarryAfter = 0.5;
constexpr int kRightFirstChance = 20;  // in 100: how often a fresh set may open with the right cloud

}  // namespace

Clouds::Pace Clouds::pace(unsigned level)
{
    // Levels outside 1 to 3 take the nearest one: 0 counts as 1 and 5 as 3.
    return kPaces.at(std::clamp(level, 1U, 3U) - 1);
}

Clouds::Pace Clouds::currentPace() const
{
    return _isTutorial ? pace(3) : pace(_game.level());
}

Clouds::Clouds(Game& game)
    : _game(game), _cloudContainer(base::cast<NodeGroup>(game.gameNode().getNodeByTag("cloud_container")))
{
}

std::vector<std::string> Clouds::order() const
{
    std::vector<std::string> tags;
    for (const auto& entry : _animationsCloud) {
        tags.push_back(entry.tag);
    }
    return tags;
}

void Clouds::build()
{
    _animationsCloud.clear();
    const QuestionRecord& current = _game.correctAction();
    auto add = [this](const QuestionRecord& record) {
        _animationsCloud.push_back(
            {base::make<velbric::ui::AnimationNode>(record.cloud->duplicateAnimation()), record.target});
    };
    // A distractor with no record is left out, so the set can be smaller than four. The right
    // cloud goes in last, a place orderCycle relies on in the tutorial.
    for (const auto& name : current.distractors) {
        if (const QuestionRecord* record = _game.findRecord(name)) {
            add(*record);
        }
    }
    add(current);
}

void Clouds::create(bool reset)
{
    if (reset) {
        _clouds = 0;
        build();
    }
    ++_clouds;
    // A fresh set starts at index 0. Otherwise, after index 3 of four the count reaches 4, wraps
    // to 0 and a new order is drawn.
    if (_clouds >= _animationsCloud.size() || reset) {
        _clouds = 0;
        orderCycle(reset);
    }
    // With an empty set nothing is released, and the chain stops.
    if (_clouds < _animationsCloud.size()) {
        release(_animationsCloud.at(_clouds));
    }
}

void Clouds::orderCycle(bool reset)
{
    if (_isTutorial) {
        if (_animationsCloud.size() == 4) {
            // In a freshly built set this brings the right cloud from last to second.
            std::swap(_animationsCloud.at(1), _animationsCloud.at(3));
        }
    } else if (reset) {
        const std::string& target = _game.correctAction().target;
        const unsigned previous = _game.startRoundCorrectPosition();
        unsigned place = 0;
        for (;;) {
            _animationsCloud = MathUtil::randomizeArray(_animationsCloud);
            place = static_cast<unsigned>(std::find_if(_animationsCloud.begin(), _animationsCloud.end(),
                                                       [&](const Entry& e) { return e.tag == target; }) -
                                          _animationsCloud.begin());
            // Keeps the right cloud from holding the same place in two questions running. A stored
            // 0 sets no such bar.
            const bool samePlace = previous > 0 && place == previous;
            // When the right cloud comes first, a second roll from 0 to 100 has to be 20 or less
            // to keep the order; otherwise the set is shuffled again.
            const bool rightFirst = place == 0 && MathUtil::randomNumber(0, 100) > kRightFirstChance;
            if (!samePlace && !rightFirst) {
                break;
            }
        }
        _game.setStartRoundCorrectPosition(place);
    } else {
        do {
            // Redrawn while the new first cloud is the one released last, so the same answer does
            // not come twice in a row across the turn of the cycle.
            _animationsCloud = MathUtil::randomizeArray(_animationsCloud);
        } while (!_lastArray.empty() && _animationsCloud.front().tag == _lastArray.back());
        // Once the set has gone round, the next question's order is free of the place check.
        _game.setStartRoundCorrectPosition(0);
    }
    _lastArray = order();
}

void Clouds::release(const Entry& entry)
{
    // The entry's own animation stays in the set, because the same answer may be released again
    // while an earlier cloud of it is still crossing.
    auto cloud = entry.animation->duplicate();
    cloud->setTag(entry.tag);
    _cloudContainer->addNode(cloud);
    const auto y0 = static_cast<float>(MathUtil::random(kLowest, kHighest));
    cloud->setPosition(kStartX, y0);
    tween::Path path;
    for (int i = 1; i <= kWavePoints; ++i) {
        // Steps of 192 from 1152 give 960, 768 and so on down to -384 at the eighth point, with y
        // swinging between 70 below and 70 above `y0`.
        path.points.push_back({kStartX - kHalfWave * static_cast<float>(i), y0 + (i % 2 == 1 ? kWave : -kWave)});
    }
    const Pace p = currentPace();
    Node* raw = cloud.get();
    auto drift = tween::to(cloud, p.crossing)
                     .path(std::move(path))
                     .ease(tween::ease::linear)
                     .delay(p.gap)
                     .onStart(raw, [this] { create(false); })
                     .onComplete(raw, [this, raw] { autoRemoveCloud(*raw); });
    if (_isTutorial) {
        _tutorialTaken = false;
        drift.onUpdate(raw, [this, raw] { updateCloudsPosition(*raw); });
    } else {
        cloud->setTouchListener(static_cast<Node*>(&_game));
    }
}

void Clouds::autoRemoveCloud(Node& cloud)
{
    // A cloud whose copy is still out stays in the container after its drift, since
    // Game::goBackCloud needs its position and removes it afterwards.
    if (!copied(cloud) && cloud.parent() == _cloudContainer.get()) {
        _cloudContainer->removeNode(cloud, true);
    }
}

base::Ref<NodeGroup> Clouds::duplicate(Node& cloud)
{
    auto group = base::make<NodeGroup>();
    group->setTouchable(false);
    auto copy = cloud.duplicate();
    if (!_isTutorial) {
        copy->setTouchListener(static_cast<Node*>(&_game));
    }
    const float w = cloud.width();
    const float h = cloud.height();
    // Putting the child half its size up and left makes the group's origin the cloud's centre, so
    // scaling grows it evenly. A 200 by 100 cloud at (600, 120) gives a group at (700, 170).
    copy->setPosition(-w / 2, -h / 2);
    copy->setAlpha(1);
    group->addNode(copy);
    group->setPosition(cloud.x() + w / 2, cloud.y() + h / 2);
    _cloudContainer->addNode(group);
    tween::to(group, kGrowSeconds, {.scale = kGrow});
    // Drops entries whose cloud has gone, then any older entry of this one, so a cloud has at most
    // one.
    std::erase_if(_copies, [](const Copy& c) { return c.cloud.peek() == nullptr; });
    forget(cloud);
    _copies.push_back({base::Weak<Node>(&cloud), base::Weak<NodeGroup>(group)});
    return group;
}

base::Ref<NodeGroup> Clouds::copyOf(const Node& cloud) const
{
    const auto it = std::ranges::find_if(_copies, [&](const Copy& c) { return c.cloud.peek() == &cloud; });
    // Null both when no copy was taken and when the copy has gone while its entry remains; copied
    // tells the two apart.
    return it == _copies.end() ? nullptr : it->copy.lock();
}

bool Clouds::copied(const Node& cloud) const
{
    return std::ranges::any_of(_copies, [&](const Copy& c) { return c.cloud.peek() == &cloud; });
}

void Clouds::forget(const Node& cloud)
{
    std::erase_if(_copies, [&](const Copy& c) { return c.cloud.peek() == &cloud; });
}

void Clouds::updateCloudsPosition(Node& cloud)
{
    if (_tutorialTaken || cloud.tag() != "comfort" || cloud.x() >= kTutorialTake) {
        return;
    }
    _tutorialTaken = true;
    // Stops the drift, so the cloud stands still while the hand comes to it.
    tween::juggler().killTweensOf(&cloud);
    auto& hand = *_game.commonLayout().hand();
    hand.setPosition(kHandX, kHandY);
    hand.setAlpha(0);
    hand.setVisible(true);
    Node* raw = &cloud;
    tween::to(&hand, kHandReach, {.y = cloud.y() + 100, .alpha = 1}).onComplete(raw, [this, raw] {
        putCloudInZone(*raw);
    });
}

void Clouds::putCloudInZone(Node& cloud)
{
    auto& hand = *_game.commonLayout().hand();
    hand.seekAndPlay(1);
    base::Ref<Node> keep(&cloud);  // Taken out of the holder, not released: the copy stands in.
    // Copied while the cloud is still in the container, then forgotten, because this copy will not
    // return to it.
    _tutorialCloud = duplicate(cloud);
    forget(cloud);
    _cloudContainer->removeNode(cloud, false);
    _game.dropZone().showZone("blue");
    auto carried = _tutorialCloud;
    _game.delays().after(kCarryAfter, carried.get(), [this, carried] {
        auto& h = *_game.commonLayout().hand();
        tween::to(&h, kCarrySeconds, {.y = h.y() + kCarryDown});
        tween::to(carried, kCarrySeconds, {.y = carried->y() + kCarryDown}).onComplete(carried.get(), [this] {
            cloudTutorialPlaced();
        });
    });
}

void Clouds::cloudTutorialPlaced()
{
    _game.dropZone().showZone("green");
    tween::to(_tutorialCloud, 1, {.alpha = 0}).onComplete(_cloudContainer.get(), [this] { hideAll(); });
    auto* owner = _cloudContainer.get();
    auto& delays = _game.delays();
    // Times run from the placing: the film starts and the basket clears at 0.5 s, the star and the
    // spoken line come at 2 s. The container owns these delays.
    delays.after(0.5, owner, [this] { _game.playSection("correct", *_game.correctAction().video); });
    delays.after(0.5, owner, [this] { _game.dropZone().hideZones(); });
    delays.after(2, owner, [this] { _game.stars().light(1); });
    tween::to(_game.commonLayout().hand(), 0.5, {.alpha = 0});
    _game.data().audio_sfx_game_aciertonube()->play();
    delays.after(2, owner, [this] { _game.data().audio_vo_frg_tutorial4()->play(); });
}

void Clouds::hideAll()
{
    tween::to(_cloudContainer, 0.5, {.alpha = 0}).onComplete(_cloudContainer.get(), [this] { removeAll(); });
}

void Clouds::removeAll()
{
    for (int i = 0; i < _cloudContainer->nodeCount(); ++i) {
        // The tweens are stopped before the nodes go, including a drift still in its delay, whose
        // start would release another cloud.
        tween::juggler().killTweensOf(&_cloudContainer->getNodeAt(i));
    }
    _cloudContainer->removeNodes(true);
    _copies.clear();
    // hideAll leaves the container transparent; without this the next set would drift unseen.
    _cloudContainer->setAlpha(1);
}

void Clouds::resetHand()
{
    _game.commonLayout().hand()->setAlpha(1);
    _game.roundsGame().questionsImageContainer().setAlpha(0);
    if (_tutorialCloud) {
        _tutorialCloud->setAlpha(0);
    }
    _game.dropZone().hideZones();
}

}  // namespace units::unit5::game
