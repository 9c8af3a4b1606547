/*
 * Decides what a level says and shows when help is asked for or the player stays idle. Both come
 * into help(), which picks a line and a hint from the two step counters; listen() plays the line,
 * and its end comes back through lineEnded(), which sets the countdown and the help button for
 * what follows. The derived level supplies the hints, the checks and the boat itself: the
 * constructor leaves _cabin empty, so the level must make it before it is used.
 */
#include "units/unit10/game/BoatLevel.h"

#include "units/shared/UnitScene.h"
#include "velbric/assets/Audio.h"

namespace units::unit10::game {

BoatLevel::BoatLevel(Host& host, GameData& data, Grua& grua, int level, bool tutorial)
    : _host(host),
      _data(data),
      _grua(grua),
      _idle(host.timers(), shared::game::IdleLadder::Setup{.first = kIdleFirst,
                                                           .later = kIdleLater,
                                                           .quiet = [] { return false; },
                                                           .prompt =
                                                               [this](int /*rung*/) {
                                                                   help(Help::Idle);
                                                                   return true;
                                                               },
                                                           .holdsAtPrompt = true}),
      _lines(host, data, level),
      _tutorial(tutorial)
{
}

void BoatLevel::help(Help type)
{
    if (_over || _tutorial) {
        return;
    }
    // With the boat open and the crane at rest, help moves on a step; otherwise the steps stay
    // where they are and only the waiting line, the full boat's check or the button's return is
    // left.
    if (!_blockScene && !_grua.moving()) {
        shared::stopMedia(shared::media::kVoices | shared::media::kEffects);
        _host.lineEnds().forgetAll();
        _idle.cancel();
        if (type == Help::Idle) {
            // The first idle prompt also shows the steady hint; later ones only speak, and which
            // line they use depends on whether a full boat has been checked through help.
            if (_stepForIddle == 1) {
                listen(_data.audio_vo_sp5_idle1());
                _stepForIddle = 2;
                hint(false);
            } else {
                listen(_firstPlay ? _data.audio_vo_sp5_idle2() : _data.audio_vo_sp5_idle4());
            }
            return;
        }
        // Presses climb from a steady hint to a blinking one to the platform, then start again at
        // 1.
        switch (_stepForHelp) {
            case 1:
                listen(_lines.help(1));
                _stepForHelp = 2;
                hint(false);
                break;
            case 2:
                listen(_lines.help(2));
                _stepForHelp = 3;
                hint(true);
                break;
            default:
                // The last step points at the platform: the help button rests until the next landing.
                _lines.help(3)->play();
                pointAtPlatform();
                _stepForHelp = 1;
                break;
        }
        return;
    }
    if (type == Help::Idle) {
        listen(_data.audio_vo_sp5_idle3());
    } else if (full() && _cabin->check()->visible()) {
        fullRowHelp();
    } else {
        _host.touchableHelp(true);  // Nothing to help with while the crane works: the button stays.
    }
}

void BoatLevel::fullRowHelp()
{
    _idle.cancel();
    _firstPlay = false;
    if (rowRight()) {
        listen(_data.audio_vo_sp6_helpfull());
        return;
    }
    _cabin->hideButtons();
    _grua.fail();
    auto line = _data.audio_vo_sp6_somethingwrong();
    line->play();
    // The wrong pieces stay until the line has been said: with a 3 s line they come off at 3 s and
    // the boat opens at 5 s.
    _host.timers().after(line->duration(), owner(), [this] { takeOffWrong(kFullRowWait); });
}

void BoatLevel::listen(const base::Ref<velbric::assets::Audio>& line)
{
    _lines.listen(line, owner(), [this](BoatLines::End end) { lineEnded(end); });
}

void BoatLevel::lineEnded(BoatLines::End end)
{
    // An end that still arrives after stop() must not start the countdown again or reopen the
    // boat.
    if (_over) {
        return;
    }
    switch (end) {
        case BoatLines::End::Nope:
            resume();
            break;
        case BoatLines::End::AllRight:
            // Everything is right: only the check button is left to press.
            _host.touchableHelp(false);
            _idle.cancel();
            break;
        case BoatLines::End::Help:
            _host.touchableHelp(true);
            _idle.reset(false);
            break;
        default:
            _idle.reset(false);
            break;
    }
}

void BoatLevel::stop()
{
    // Set first, so that help() and lineEnded() already return early during the rest of the stop.
    _over = true;
    _idle.cancel();
    _host.lineEnds().forgetAll();
}

}  // namespace units::unit10::game
