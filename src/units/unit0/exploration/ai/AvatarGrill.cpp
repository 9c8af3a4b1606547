/*
 * Runs the four people at the barbecue from one class, with a table giving each a home cell, a
 * safe cell and a resting facing. The digit ending the prefix picks the row, and config() starts
 * the person at home and at ease. From outside, setState() sends them running to safety or walking
 * home, and the end of each move sets the next state, except for the cook's return. Taps are a
 * side branch that leads back to rest.
 */
#include "units/unit0/exploration/ai/AvatarGrill.h"

#include <string>

#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/ExplorationMap.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"

namespace units::unit0::exploration::ai {

namespace {

constexpr double kWalkSpeed = 1.3;
constexpr double kRunSpeed = 3;

struct Guest {
    std::array<int, 2> home;
    std::array<int, 2> safe;
    char restFacing;  // The facing of its picture at ease ('e' for the cook, who has none).
};

// The cook first, beside the grill; the guests around it.
constexpr std::array kGuests{
    Guest{{15, 74}, {15, 68}, 'e'},
    Guest{{15, 72}, {17, 67}, 'e'},
    Guest{{17, 76}, {19, 68}, 'n'},
    Guest{{18, 74}, {16, 67}, 'w'},
};

}  // namespace

void AvatarGrill::config(ExplorationMap* /*map*/, std::string_view prefix)
{
    // The last character gives the number, so a prefix ending in "03" gives 3 and the third row of
    // kGuests. An empty prefix, or an ending outside 1 to 4, falls back to 1, the cook, which
    // keeps the index below in range.
    _avatar = prefix.empty() ? 1 : prefix.back() - '0';
    if (_avatar < 1 || _avatar > static_cast<int>(kGuests.size())) {
        _avatar = 1;
    }
    const Guest& guest = kGuests[static_cast<std::size_t>(_avatar - 1)];
    _home = guest.home;
    _safe = guest.safe;
    const std::string rest(1, guest.restFacing);
    _restView = guest.restFacing == 'n' ? 0 : guest.restFacing == 'w' ? 3 : 2;
    if (_avatar == 1) {
        // The cook at ease is part of the barbecue's picture: his own shows only when he moves.
        create(prefix, {{.name = "fuego_idle", .facings = "e"},
                        {.name = "andar", .facings = "nsew"},
                        {.name = "fuego_idle", .facings = "e"},
                        {.name = "correr", .facings = "nsew"}});
    } else {
        // Only the guests get a fifth entry, the one STATE_TAP (4) stands for; onTouchEvent()
        // turns the cook away before asking for it.
        create(prefix, {{.name = "reposo_idle", .facings = rest},
                        {.name = "andar", .facings = "nsew"},
                        {.name = "fuego_idle", .facings = "e"},
                        {.name = "correr", .facings = "nsew"},
                        {.name = "tap", .facings = rest, .loops = 1}});
    }
    setPosition(_home[0], _home[1]);
    setState(STATE_REPOSO);
}

void AvatarGrill::setState(int s)
{
    AIObject::setState(s);
    // Hides the cook at rest, since the barbecue's picture already shows him; any other state
    // brings him back into view.
    node().setVisible(!(_avatar == 1 && s == STATE_REPOSO));
    if (s == STATE_CORRER) {
        setSpeed(kRunSpeed);
        move({{static_cast<double>(cellX()), static_cast<double>(cellY())},
              {static_cast<double>(_safe[0]), static_cast<double>(_safe[1])}});
        // Safe, it turns to watch the fire.
        onFinishMoving([this] { AIObject::setState(STATE_FUEGO); });
    } else if (s == STATE_VOLVER) {
        setSpeed(kWalkSpeed);
        move({{static_cast<double>(cellX()), static_cast<double>(cellY())},
              {static_cast<double>(_home[0]), static_cast<double>(_home[1])}});
        // The cook stays in STATE_VOLVER after arriving, until a caller sets STATE_REPOSO and so
        // hides him.
        if (_avatar != 1) {
            onFinishMoving([this] { setState(STATE_REPOSO); });
        }
    }
}

void AvatarGrill::onTouchEvent(velbric::core::TouchEvent& event)
{
    auto* town = dynamic_cast<ExplorationMap*>(map());
    // Requiring STATE_REPOSO means a tap cannot interrupt the run, the walk back or a laugh
    // already playing.
    if (_avatar == 1 || event.touchCount() == 0 || !event.touch().isEnded() || state() != STATE_REPOSO ||
        town == nullptr || town->dragged() || town->animatic() != nullptr) {
        return;
    }
    AIObject::setState(STATE_TAP);
    auto& data = dataAs<ExplorationData>();
    if (_avatar == 2) {
        data.audio_av_grill02_tap_s()->play();
    } else if (_avatar == 4) {
        data.audio_av_grill04_tap_w()->play();
    }
    onFinishPlaying([this] { setState(STATE_REPOSO); });
}

}  // namespace units::unit0::exploration::ai
