/*
 * Keeps the two rafts of an answer as a pair of counts, the seats a split asks for and the
 * martians already seated, and redraws the seats from them after each change. Index 0 of both
 * arrays is the right raft, `boat_1`, and index 1 the left, `boat_2`. The scene shows a split,
 * seats are filled one by one or left faint, and a ride takes both rafts down the chute and
 * reports to the scene when the later one lands. A ride leaves the rafts hidden, shrunk and at the
 * pool, so `resetBoats()` has to come before the next split is shown.
 */
#include "units/unit12/rides/waterslide/Boat.h"

#include <algorithm>
#include <string>

#include "tween/Juggler.h"
#include "units/unit12/rides/waterslide/GameWaterSlide.h"
#include "units/unit12/rides/waterslide/Letter.h"
#include "units/unit12/rides/waterslide/WaterSlideData.h"
#include "velbric/ui/Label.h"

namespace units::unit12::rides::waterslide {

namespace {

constexpr float kRightX = 350;
constexpr float kLeftX = 114;
constexpr float kTopY = 161;
/// The left raft sets off this much later, so the two ride the chute one behind the other.
constexpr double kLeftBehind = 0.5;
constexpr float kInPool = 0.8F;
constexpr double kBackSeconds = 0.3;
/// An empty seat shows its martian faint.
constexpr float kEmptySeat = 0.3F;

/// The seats a raft of `room` fills, from the middle out.
constexpr std::array<std::array<int, Boat::kSeats>, Boat::kSeats + 1> kSeatOrder{{
    {0, 0, 0, 0, 0},
    {3, 0, 0, 0, 0},
    {2, 4, 0, 0, 0},
    {2, 3, 4, 0, 0},
    {1, 2, 4, 5, 0},
    {1, 2, 3, 4, 5},
}};

/// The middle of the chute, from its top to the pool, in the screen's units.
tween::Path chute()
{
    return {.points = {{480, 228}, {640, 292}, {612, 390}, {546, 480}, {560, 590}, {600, 660}}};
}

// A number word's value is its index in `Letter::kWords`. The search starts at 1, and a word that
// isn't found gives 0, which leaves that raft without seats.
int count(std::string_view word)
{
    for (std::size_t n = 1; n < Letter::kWords.size(); ++n) {
        if (Letter::kWords.at(n) == word) {
            return static_cast<int>(n);
        }
    }
    return 0;
}

}  // namespace

// The rafts are reset here because their numbers and seats are visible in the layout until they
// are hidden.
void Boat::setData(WaterSlideData& data, GameWaterSlide& scene)
{
    _data = &data;
    _scene = &scene;
    resetBoats();
}

base::Ref<velbric::core::NodeGroup> Boat::boat_1() const
{
    return byId<velbric::core::NodeGroup>("boat_1");
}

base::Ref<velbric::core::NodeGroup> Boat::boat_2() const
{
    return byId<velbric::core::NodeGroup>("boat_2");
}

void Boat::showSeats(int raft)
{
    // Hides the martians of all five seats first, so that seats of an earlier, larger split don't
    // stay on the raft.
    auto group = raft == 1 ? boat_1() : boat_2();
    const auto i = static_cast<std::size_t>(raft - 1);
    for (int seat = 1; seat <= kSeats; ++seat) {
        if (auto place = group->byId<velbric::core::NodeGroup>("g_boat_" + std::to_string(seat))) {
            if (auto aliens = place->getNodeById("aliens")) {
                aliens->setVisible(false);
            }
        }
    }
    const auto& order = kSeatOrder.at(static_cast<std::size_t>(std::min(_room.at(i), kSeats)));
    for (int k = 0; k < _room.at(i); ++k) {
        auto place =
            group->byId<velbric::core::NodeGroup>("g_boat_" + std::to_string(order.at(static_cast<std::size_t>(k))));
        if (!place) {
            continue;
        }
        if (auto aliens = place->getNodeById("aliens")) {
            aliens->setVisible(true);
            // Seats fill in the order of the table. With room for 3 and 1 seated, seat 2 is solid
            // while seats 3 and 4 stay at 0.3.
            aliens->setAlpha(k < _seated.at(i) ? 1 : kEmptySeat);
        }
    }
}

void Boat::showBoat(int total, std::string_view left, std::string_view right, base::Ref<velbric::assets::Audio> line)
{
    (void)total;
    // The right word comes first because index 0 is the right raft: "dos" on the left and "uno" on
    // the right give {1, 2}.
    _room = {count(right), count(left)};
    _seated = {0, 0};
    showSeats(1);
    showSeats(2);
    auto points = byId<velbric::core::NodeGroup>("points");
    points->setVisible(true);
    if (auto label = points->byId<velbric::ui::Label>("points_1")) {
        label->setText(std::to_string(_room[0]));
    }
    if (auto label = points->byId<velbric::ui::Label>("points_2")) {
        label->setText(std::to_string(_room[1]));
    }
    _draggable = true;
    if (line) {
        line->play();
    }
}

void Boat::hideBoats()
{
    _room = {0, 0};
    _seated = {0, 0};
    showSeats(1);
    showSeats(2);
    byId<velbric::core::NodeGroup>("points")->setVisible(false);
    _draggable = false;
}

void Boat::resetBoats()
{
    // Running glides and rides are stopped before the rafts are placed, or they would go on moving
    // them away from the top.
    tween::killTweensOf(this);
    for (const auto& raft : {boat_1(), boat_2()}) {
        tween::killTweensOf(raft.get());
        raft->setScale(1);
        raft->setAlpha(1);
        raft->setVisible(true);
    }
    boat_1()->setPosition(kRightX, kTopY);
    boat_2()->setPosition(kLeftX, kTopY);
    setPosition(0, 0);
    _sliding = false;
    hideBoats();
}

void Boat::notTouchable()
{
    _draggable = false;
}

void Boat::backPosition()
{
    tween::to(this, kBackSeconds, {.x = 0, .y = 0});
}

void Boat::colocatedAlien_boat_1()
{
    // Capped at the raft's room, so an extra call can't seat more martians than the split allows.
    _seated[0] = std::min(_seated[0] + 1, _room[0]);
    showSeats(1);
}

void Boat::colocatedAlien_boat_2()
{
    _seated[1] = std::min(_seated[1] + 1, _room[1]);
    showSeats(2);
}

void Boat::putAliensInBoat(int martians, bool right)
{
    (void)martians;
    (void)right;
    // Neither argument changes the ride: the scene compares the answer itself in `nextRound()`.
    ride(false);
}

void Boat::moveBoat(bool tutorial)
{
    ride(tutorial);
}

void Boat::ride(bool tutorial)
{
    _draggable = false;
    _sliding = true;
    byId<velbric::core::NodeGroup>("points")->setVisible(false);
    if (_data != nullptr) {
        _data->audio_sfx_ex51_waterflowing()->play();
    }
    tween::to(boat_1(), kSlideSeconds, {.scale = kInPool}).path(chute());
    // The left raft starts 0.5 s late and lands last, 2.9 s after the start, so its end stands for
    // the end of the whole ride.
    tween::to(boat_2(), kSlideSeconds, {.scale = kInPool})
        .path(chute())
        .delay(kLeftBehind)
        .onComplete(this, [this, tutorial] {
            _sliding = false;
            if (_data != nullptr) {
                _data->audio_sfx_ex51_watersplash()->play();
            }
            for (const auto& raft : {boat_1(), boat_2()}) {
                raft->setVisible(false);
            }
            if (_scene == nullptr) {
                return;
            }
            // A tutorial's ride must not reach `nextRound()`, which would judge an answer the
            // child never gave.
            if (tutorial) {
                _scene->endMoveTutorial();
            } else {
                _scene->nextRound();
            }
        });
}

}  // namespace units::unit12::rides::waterslide
