/*
 * Runs a four-step introduction in which the end of one awaited audio line triggers the next step.
 * The first three steps each name the line to await and start or schedule it; its end event clears
 * the wait and runs the next step. A skip or disposal breaks that chain and cancels delayed lines.
 * The last step or a skip asks the host for the book, and only the first request gets through.
 */
#include "units/shared/notebook/NotebookIntro.h"

#include "tween/Ease.h"
#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/core/Node.h"

namespace units::shared::notebook {

using velbric::assets::Audio;
using velbric::assets::AudioEvent;

void NotebookIntro::start()
{
    // Step 0 moves _step to 1 straight away, so a repeated call does nothing, nor does a call
    // after a skip.
    if (_step == 0 && !_skipped) {
        // The later lines start from the fades' timers, within a frame: none decodes on its first play.
        for (const auto* line : {&_parts.aNotebook, &_parts.about, &_parts.thisIsThePage, &_parts.giggle}) {
            if (*line) {
                (*line)->decodeAside();
            }
        }
        runStep();
    }
}

void NotebookIntro::runStep()
{
    switch (_step) {
        case 0:
            listen(_parts.whatAreYou.get());
            _parts.whatAreYou->play();
            break;
        case 1:
            crossFade(*_parts.first, *_parts.second);
            later(kLineDelay, _parts.aNotebook);
            if (_timing.giggleDelay && _parts.giggle) {
                later(*_timing.giggleDelay, _parts.giggle);
            }
            // Listening begins before the delayed start, so the line is already awaited when it
            // plays.
            listen(_parts.about.get());
            later(_timing.aboutDelay, _parts.about);
            break;
        case 2:
            crossFade(*_parts.second, *_parts.third);
            listen(_parts.thisIsThePage.get());
            later(kLineDelay, _parts.thisIsThePage);
            break;
        case 3:
            // _bookAsked is set here and _step becomes 4 below, so a skip during this last fade
            // does not ask again.
            askForBook(1);
            tween::to(_parts.third, kLastFade, {.alpha = 0})
                .delay(kLastFadeDelay)
                .ease(tween::ease::backOut())
                .onComplete(this, [this] { endTweens(); });
            break;
        default:
            return;
    }
    ++_step;
}

void NotebookIntro::listen(Audio* line)
{
    _awaited = line;
    line->setListener(this);
}

void NotebookIntro::later(double seconds, const base::Ref<Audio>& line)
{
    // _host is a plain pointer, usable only while its owner lives; without the owner the line is
    // not scheduled.
    if (_hostOwner.alive()) {
        _pending.push_back(_host->delays().after(seconds, this, [line] { line->play(); }));
    }
}

void NotebookIntro::dropPending()
{
    if (_hostOwner.alive()) {
        // Ids are not removed when their line starts, so this list can also hold waits that have
        // already run.
        for (const game::Delays::Id id : _pending) {
            _host->delays().cancel(id);
        }
    }
    _pending.clear();
}

void NotebookIntro::crossFade(velbric::core::Node& out, velbric::core::Node& in)
{
    tween::to(&out, kCrossFade, {.alpha = 0}).ease(tween::ease::backIn());
    tween::to(&in, kCrossFade, {.alpha = 1}).ease(tween::ease::backIn());
}

void NotebookIntro::onAudioEvent(const AudioEvent& event)
{
    if (event.type() == AudioEvent::PLAY || event.audio() != _awaited || _skipped) {
        return;
    }
    // Cleared before runStep(), which may register the next line; clearing afterwards would wipe
    // out that new wait.
    _awaited->setListener(nullptr);
    _awaited = nullptr;
    if (_step <= 3) {
        runStep();
    }
}

void NotebookIntro::skip()
{
    if (_skipped) {
        return;
    }
    // Set before the sounds are stopped, so that an end event raised by the stop cannot run
    // another step.
    _skipped = true;
    // No line moves the introduction on any more, then the lines stop and those still waiting
    // for their start never start.
    for (Audio* line : {_parts.whatAreYou.get(), _parts.about.get(), _parts.thisIsThePage.get()}) {
        if (line == _awaited) {
            line->setListener(nullptr);
        }
    }
    _awaited = nullptr;
    stopMedia(static_cast<unsigned>(_timing.skipStops) & media::kSounds);
    dropPending();
    // The introduction's own fades freeze where they stand; the notebook's tweens go on.
    for (velbric::core::Node* node :
         {_parts.whole.peek(), _parts.first.get(), _parts.second.get(), _parts.third.get()}) {
        if (node != nullptr) {
            tween::pauseTweensOf(node);
        }
    }
    if (velbric::core::Node* whole = _parts.whole.peek()) {
        // Started after the pausing loop, which also covers this node and would otherwise hold
        // this fade as well.
        tween::to(whole, kSkipFade, {.alpha = 0}).ease(tween::ease::backOut()).onComplete(this, [this] {
            endTweens();
        });
    }
    if (_step <= 3) {
        askForBook(0);
    }
}

void NotebookIntro::endTweens()
{
    for (velbric::core::Node* node :
         {_parts.whole.peek(), _parts.first.get(), _parts.second.get(), _parts.third.get()}) {
        if (node != nullptr) {
            tween::killTweensOf(node);
        }
    }
}

void NotebookIntro::askForBook(int delay)
{
    if (_bookAsked) {
        return;
    }
    _bookAsked = true;
    if (_hostOwner.alive()) {
        _host->endIntro(delay);
    }
}

void NotebookIntro::onDispose()
{
    if (_awaited != nullptr) {
        _awaited->setListener(nullptr);
        _awaited = nullptr;
    }
    dropPending();
    _parts = {};
    base::Object::onDispose();
}

}  // namespace units::shared::notebook
