/*
 * Plays random but repeatable touches on the running application for a stretch of simulated time
 * and reports what broke. run() takes one gesture at a time: choose() draws it, play() sends it
 * through the driver, then alerts are answered, a strayed scene is led back and the screen is
 * compared with its earlier signature(). Every draw comes from _state by way of next(), so adding,
 * dropping or reordering a draw changes all that a given seed does afterwards. A stopped
 * application, an overlong loading screen or a screen that stays the same ends the run early.
 */
#include "app/drive/Monkey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "app/drive/Driver.h"
#include "app/drive/NodeState.h"
#include "base/Log.h"
#include "kidora/AlertLayer.h"
#include "kidora/Kidora.h"
#include "kidora/SplashScene.h"
#include "kidora/menu/Menu.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/DocumentNode.h"

namespace app::drive {
namespace {

using json = nlohmann::ordered_json;

struct Odds {
    int weight;  // Out of the table's sum.
    const char* name;
};

/// How often a toddler does each thing, in the order of `Monkey::Gesture`.
constexpr std::array kOdds{
    Odds{.weight = 28, .name = "tap button"}, Odds{.weight = 28, .name = "tap"},   Odds{.weight = 14, .name = "drag"},
    Odds{.weight = 8, .name = "two fingers"}, Odds{.weight = 14, .name = "pause"}, Odds{.weight = 5, .name = "back"},
    Odds{.weight = 3, .name = "background"},
};

/// The monkey's fingers, apart from those that the driver's own `down` holds.
constexpr int kFinger = 8;
constexpr int kSecondFinger = 9;
/// Gestures that the answer lists, the last ones of the run.
constexpr std::size_t kTrail = 12;

constexpr std::uint64_t mix(std::uint64_t h, std::uint64_t v)
{
    return (h ^ v) * 0x100000001B3ULL;  // FNV-1a, one word at a time.
}

// The closing 0xFF marks where a text ends: without it "ab" then "c" would hash like "a" then
// "bc". An empty text still goes into the hash.
std::uint64_t mix(std::uint64_t h, std::string_view text)
{
    for (const char c : text) {
        h = mix(h, static_cast<unsigned char>(c));
    }
    return mix(h, 0xFFU);
}

// Rounds to the nearest half, so tiny jitter mostly leaves the hash alone: 10.1 and 10.2 both
// become 20, while 10.3 becomes 21. The step through a signed integer lets negative coordinates
// wrap to unsigned in a defined way.
std::uint64_t mix(std::uint64_t h, float v)
{
    return mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 2))));  // Half pixels.
}

// One hidden, untouchable or fully transparent ancestor is enough to rule a node out, so the chain
// is followed up to the root.
bool shown(const velbric::core::Node& node)
{
    for (const velbric::core::Node* n = &node; n != nullptr; n = n->parent()) {
        if (!n->visible() || !n->touchable() || n->alpha() <= 0) {
            return false;
        }
    }
    return true;
}

// A scene is refused even when it has a listener, so it is not picked as a button; buttons and
// document nodes count without one.
bool takesTouches(const velbric::core::Node& node)
{
    return !node.isScene() && (node.touchListener() != nullptr || dynamic_cast<const velbric::ui::Button*>(&node) ||
                               dynamic_cast<const velbric::ui::DocumentNode*>(&node));
}

/// The activity a scene belongs to: its qualified class name less the class, so that a story
/// maker's shelf and editor are both "units.unit1.storymaker".
std::string_view activityOf(std::string_view scene)
{
    const auto end = scene.rfind("::");
    return end == std::string_view::npos ? scene : scene.substr(0, end);
}

// Goes depth first, a parent before its children and children by index. signature() and the pick
// from buttons() both rely on this fixed order. The callback must leave the tree as it is, since
// the walk holds references into it.
void visit(const velbric::core::Node& node, const std::function<void(const velbric::core::Node&)>& each)
{
    each(node);
    if (const auto* group = dynamic_cast<const velbric::core::NodeGroup*>(&node)) {
        for (int i = 0; i < group->nodeCount(); ++i) {
            visit(group->getNodeAt(i), each);
        }
    }
}

}  // namespace

Monkey::Monkey(Driver& driver, std::uint64_t seed) : _driver(driver), _state(mix(0xCBF29CE484222325ULL, seed)) {}

std::uint64_t Monkey::next()
{
    // splitmix64: the same numbers on every machine and library.
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

double Monkey::between(double low, double high)
{
    // The top 53 bits, as many as a double holds exactly, give a fraction from 0 up to but not
    // including 1.
    return low + (high - low) * static_cast<double>(next() >> 11U) / static_cast<double>(1ULL << 53U);
}

// Gives 0 to count - 1. The count must be above zero, as it is the divisor.
int Monkey::below(int count)
{
    return static_cast<int>(next() % static_cast<std::uint64_t>(count));
}

Monkey::Gesture Monkey::choose()
{
    int total = 0;
    for (const Odds& o : kOdds) {
        total += o.weight;
    }
    // Takes each weight off the roll until one covers it. The weights add up to 100, so a roll of
    // 60 becomes 32 after the first entry and 4 after the second, which is below 14 and picks
    // Drag.
    int roll = below(total);
    for (std::size_t i = 0; i < kOdds.size(); ++i) {
        if (roll < kOdds[i].weight) {
            return static_cast<Gesture>(i);
        }
        roll -= kOdds[i].weight;
    }
    return Gesture::Pause;
}

// A failure is kept as text and leaves the loop, so that the answer is filled in for it too. The
// end time is checked between gestures, so the last one may run past it.
bool Monkey::run(double seconds, json& answer)
{
    auto& device = _driver._device;
    const double start = device.clock().now();
    const double end = start + seconds;
    const std::int64_t errorsBefore = base::log::errorCount();
    _home = _driver._program->sceneName();
    double lastChange = start;
    bool loading = false;
    double loadingSince = start;
    double longestLoading = 0;
    std::uint64_t lastSeen = signature();
    // Starts past the events already there, so sounds from before the run do not count as a
    // change.
    std::size_t heard = _driver._events.size();
    std::string failure;
    json counts = json::object();
    json scenes = json::object();
    while (device.clock().now() < end) {
        if (_home == kidora::SplashScene::kClassName) {
            // A run that starts while the splash is still up plays the screen the splash hands
            // over to: the splash is no screen to come back to.
            _home = _driver._program->sceneName();
        }
        Gesture gesture = choose();
        const bool onCatalogue =
            dynamic_cast<kidora::menu::Menu*>(_driver._program->game() != nullptr ? _driver._program->game()->scene()
                                                                                  : nullptr) != nullptr;
        if (gesture == Gesture::Back && onCatalogue) {
            gesture = Gesture::TapAnywhere;  // Back on the catalogue ends the application, as it should.
        }
        // Noted before the gesture, which may itself switch the scene: errors, events and time are
        // charged to the screen it began on.
        const std::int64_t errors = base::log::errorCount();
        const std::size_t events = _driver._events.size();
        const double at = device.clock().now();
        const std::string scene = _driver._program->sceneName();
        _did = kOdds[static_cast<std::size_t>(gesture)].name;
        play(gesture);
        hold(between(0.05, 0.5));
        if (_trail.size() == kTrail) {
            _trail.erase(_trail.begin());
        }
        _trail.push_back({{"time", at}, {"scene", scene}, {"did", _did}});
        counts[kOdds[static_cast<std::size_t>(gesture)].name] =
            counts.value(kOdds[static_cast<std::size_t>(gesture)].name, 0) + 1;
        // Steps spent later on alerts and reopening are not in here, so these times can add up to
        // less than the run.
        scenes[scene] = scenes.value(scene, 0.0) + (device.clock().now() - at);
        // A logged error is recorded as a fault and does not end the run by itself. The first
        // error event since the gesture gives the detail; without one the fault has no error
        // field.
        if (base::log::errorCount() > errors) {
            json fault = {{"time", at}, {"scene", scene}, {"did", _did}};
            for (std::size_t i = events; i < _driver._events.size(); ++i) {
                if (_driver._events[i]["kind"] == "error") {
                    fault["error"] = _driver._events[i]["id"];
                    break;
                }
            }
            _faults.push_back(std::move(fault));
        }
        if (device.stopped()) {
            failure = "the application ended after '" + _did + "' on " + scene;
            break;
        }
        answerAlerts();
        comeBack();
        if (device.stopped()) {
            failure = "the application ended on " + _driver._program->sceneName();
            break;
        }
        // Anything heard or seen counts: a scene change, a node's state, visibility or place, a sound or a film.
        bool changed = false;
        // Reads on to the last event even after a match, so an old one is not taken for a change
        // in a later round.
        for (; heard < _driver._events.size(); ++heard) {
            const auto& kind = _driver._events[heard]["kind"];
            changed = changed || kind == "audio" || kind == "video";
        }
        // Looked at once per gesture, so the time counts from the first sighting. Seen at 20 s and
        // still up at 30.5 s, it has stood for 10.5 s, over the limit of 10, and the run fails.
        if (const auto* kidora = kidora::Kidora::instance(); kidora != nullptr && kidora->loading()) {
            const double now = device.clock().now();
            if (!loading) {
                loading = true;
                loadingSince = now;
            }
            longestLoading = std::max(longestLoading, now - loadingSince);
            if (now - loadingSince > kLoadingTime) {
                failure = "the loading screen stood for more than " + std::to_string(static_cast<int>(kLoadingTime)) +
                          " s on " + _driver._program->sceneName();
                break;
            }
        } else {
            loading = false;
        }
        // Any difference restarts the dead time. With the last change at 40 s, the first unchanged
        // check at 130 s or later ends the run.
        if (const std::uint64_t seen = signature(); seen != lastSeen || changed) {
            lastSeen = seen;
            lastChange = device.clock().now();
        } else if (device.clock().now() - lastChange >= kDeadTime) {
            failure = "for " + std::to_string(static_cast<int>(kDeadTime)) + " s no touch changed anything on " +
                      _driver._program->sceneName();
            break;
        }
    }
    // The faults and the trail are moved out below, so one object serves one run.
    answer["seconds"] = device.clock().now() - start;
    answer["home"] = _home;
    answer["gestures"] = std::move(counts);
    answer["scenes"] = std::move(scenes);
    answer["button_taps"] = _buttonTaps;
    answer["alerts"] = _alerts;
    answer["reopened"] = _reopened;
    answer["caught_errors"] = base::log::errorCount() - errorsBefore;
    answer["longest_loading"] = longestLoading;
    answer["faults"] = std::move(_faults);
    answer["trail"] = std::move(_trail);
    if (!failure.empty()) {
        answer["error"] = failure;
    }
    return failure.empty();
}

void Monkey::play(Gesture gesture)
{
    switch (gesture) {
        case Gesture::TapButton:
        case Gesture::TapAnywhere:
            tapBurst(gesture == Gesture::TapButton);
            break;
        case Gesture::Drag:
            drag();
            break;
        case Gesture::TwoFingers:
            twoFingers();
            break;
        case Gesture::Pause:
            hold(between(0.5, 5));
            break;
        case Gesture::Back:
            _driver._device.post(platform::KeyEvent{.key = platform::Key::Back});
            _driver.steps(1);
            break;
        case Gesture::Background:
            _driver._device.setActive(false);
            hold(between(0.5, 4));
            _driver._device.setActive(true);
            _driver.steps(1);
            break;
    }
}

void Monkey::hold(double seconds)
{
    _driver.steps(std::max(1, static_cast<int>(std::lround(seconds * platform::Device::kStepRate))));
}

void Monkey::tapBurst(bool onButton)
{
    const int taps = 1 + below(3);
    for (int i = 0; i < taps && !_driver._device.stopped(); ++i) {
        // Aimed afresh for each tap, since the one before may have moved or removed the button.
        const auto [x, y] = point(onButton);
        _driver.touchAt(kFinger, platform::TouchPhase::Began, x, y);
        _driver.steps(below(5));  // Held for up to 5 more steps.
        _driver.touchAt(kFinger, platform::TouchPhase::Ended, x, y);
        _driver.steps(1 + below(8));
    }
}

void Monkey::drag()
{
    const auto [x1, y1] = point(below(2) == 0);
    const auto [x2, y2] = point(false);
    const int moves = std::max(2, static_cast<int>(between(0.15, 1.2) * platform::Device::kStepRate));
    _driver.touchAt(kFinger, platform::TouchPhase::Began, x1, y1);
    for (int i = 1; i <= moves && !_driver._device.stopped(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        _driver.touchAt(kFinger, platform::TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    _driver.touchAt(kFinger, platform::TouchPhase::Ended, x2, y2);
}

// The fingers move by opposite amounts. With dx at 60, halfway through the first is 30 to the
// right of its start and the second 30 to the left. The end points are not held to the screen's
// edges.
void Monkey::twoFingers()
{
    const auto [ax, ay] = point(below(2) == 0);
    const auto [bx, by] = point(below(2) == 0);
    const float dx = static_cast<float>(between(-120, 120));
    const float dy = static_cast<float>(between(-120, 120));
    _driver.touchAt(kFinger, platform::TouchPhase::Began, ax, ay);
    _driver.touchAt(kSecondFinger, platform::TouchPhase::Began, bx, by);
    const int moves = 1 + below(30);
    for (int i = 1; i <= moves && !_driver._device.stopped(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        _driver.touchAt(kFinger, platform::TouchPhase::Moved, ax + dx * t, ay + dy * t);
        _driver.touchAt(kSecondFinger, platform::TouchPhase::Moved, bx - dx * t, by - dy * t);
    }
    const bool firstUp = below(2) == 0;  // Either finger may lift first.
    _driver.touchAt(firstUp ? kFinger : kSecondFinger, platform::TouchPhase::Ended, firstUp ? ax + dx : bx - dx,
                    firstUp ? ay + dy : by - dy);
    _driver.touchAt(firstUp ? kSecondFinger : kFinger, platform::TouchPhase::Ended, firstUp ? bx - dx : ax + dx,
                    firstUp ? by - dy : ay + dy);
}

// Falls back to any point when there is nothing to touch, and then _buttonTaps stays as it is.
// Drags and two-finger gestures that start on a target are counted in it too.
std::pair<float, float> Monkey::point(bool onButton)
{
    if (onButton) {
        if (const auto targets = buttons(); !targets.empty()) {
            const auto& b = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
            ++_buttonTaps;
            // b is left, top, width and height: 100, 50, 40, 20 gives x from 100 to 140 and y from
            // 50 to 70. Braces evaluate left to right, so x is drawn before y with every compiler,
            // as a repeatable run needs.
            return {static_cast<float>(between(b[0], b[0] + b[2])), static_cast<float>(between(b[1], b[1] + b[3]))};
        }
    }
    const auto& display = _driver._device.display();
    return {static_cast<float>(between(0, display.width())), static_cast<float>(between(0, display.height()))};
}

std::vector<std::vector<float>> Monkey::buttons() const
{
    std::vector<std::vector<float>> found;
    auto* game = _driver._program->game();
    if (game == nullptr || game->scene() == nullptr) {
        return found;
    }
    const auto& display = _driver._device.display();
    const auto width = static_cast<float>(display.width());
    const auto height = static_cast<float>(display.height());
    visit(*game->scene(), [&](const velbric::core::Node& node) {
        if (!node.onStage() || !takesTouches(node) || !shown(node)) {
            return;
        }
        const auto b = node.getBounds();
        // The part of it on screen.
        const float x0 = std::max(b.x, 0.0F);
        const float y0 = std::max(b.y, 0.0F);
        const float x1 = std::min(b.x + b.width, width);
        const float y1 = std::min(b.y + b.height, height);
        // Bounds from -30 with a width of 100 are cut to 0 and 70. A node with less than a pixel
        // left on either axis is dropped.
        if (x1 - x0 >= 1 && y1 - y0 >= 1) {
            found.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    });
    return found;
}

// run() compares two of these to tell whether the screen changed. Sounds and films are not in it;
// run() takes those from the events.
std::uint64_t Monkey::signature() const
{
    std::uint64_t h = mix(0xCBF29CE484222325ULL, _driver._program->sceneName());
    auto* game = _driver._program->game();
    if (game == nullptr || game->scene() == nullptr) {
        return h;
    }
    visit(*game->scene(), [&](const velbric::core::Node& node) {
        h = mix(h, node.className());
        h = mix(h, static_cast<std::uint64_t>(node.visible()));
        h = mix(h, node.alpha() * 100);
        if (node.onStage()) {
            const auto b = node.getBounds();
            h = mix(mix(mix(mix(h, b.x), b.y), b.width), b.height);
        }
        // This includes an animation's frame number, so a playing animation counts as change.
        if (const auto state = nodeState(node)) {
            h = mix(h, state->second);
        }
    });
    if (const auto* kidora = kidora::Kidora::instance(); kidora != nullptr && kidora->alerts().showing()) {
        h = mix(h, static_cast<std::uint64_t>(kidora->alerts().current().id));
    }
    return h;
}

void Monkey::answerAlerts()
{
    // A few at most: an answer may bring up the next alert, which is answered too.
    for (int i = 0; i < 4; ++i) {
        kidora::Kidora* kidora = kidora::Kidora::instance();
        if (kidora == nullptr || !kidora->alerts().showing() || _driver._device.stopped()) {
            return;
        }
        ++_alerts;
        if (!kidora->alerts().buttons().empty()) {
            kidora->alerts().answer(0);
        } else {
            _driver._device.post(platform::KeyEvent{.key = platform::Key::Back});
        }
        _driver.steps(1);
    }
}

// Called once per gesture, it starts a timer on the first sight of another activity and acts when
// kAwayTime is up: away at 30 s, it waits at 31.4 s and reopens at 32.1 s. A return in between
// clears the timer.
void Monkey::comeBack()
{
    const double now = _driver._device.clock().now();
    if (activityOf(_driver._program->sceneName()) == activityOf(_home)) {
        _awaySince.reset();
        return;
    }
    if (!_awaySince) {
        _awaySince = now;
    }
    if (now - *_awaySince < kAwayTime) {
        return;
    }
    kidora::Kidora* kidora = kidora::Kidora::instance();
    // The timer is kept, so the first call after the load can go back at once.
    if (kidora != nullptr && kidora->loading()) {
        return;  // A scene switch cannot tear a loading screen away: come back once it is done.
    }
    _awaySince.reset();
    // The opening arguments are reused only when they led to _home; otherwise only the catalogue
    // can be reached. With neither, the monkey plays on where it is.
    if (!_driver._opened.empty() && _driver._openedScene == _home) {
        std::vector<std::string_view> args(_driver._opened.begin(), _driver._opened.end());
        json ignored;
        _driver.open(args, ignored);  // Throws when the activity cannot open again, which fails the run.
        ++_reopened;
    } else if (kidora != nullptr && _home == kidora::menu::Menu::kClassName) {
        kidora->showCatalogue(false);
        _driver.steps(1);
        ++_reopened;
    }
}

}  // namespace app::drive
