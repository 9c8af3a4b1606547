/*
 * Runs a record, stop and play cycle whose result is stored in the current Sense's page. setup()
 * must come first, since release() uses _lines unchecked; then setSense() names the page and
 * iniciaSeccion() makes a recorder for it. A press on the microphone leads through a spoken line
 * and a countdown to the recorder, which update() polls until keepRecording() stores the take.
 * _counting, _playing and _busy carry the state between these callbacks, and resetButtons()
 * derives the buttons from them.
 */
#include "units/shared/notebook/TakeAudio.h"

#include <algorithm>

#include "units/shared/CountdownFrames.h"
#include "units/shared/UnitScene.h"
#include "units/shared/VideoScreen.h"
#include "units/shared/notebook/NotebookPageFile.h"
#include "units/shared/notebook/Sense.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::shared::notebook {

void TakeAudio::setup(SectionHost& host, Setup setup)
{
    _host = &host;
    _setup = std::move(setup);
    _mic = byId<velbric::ui::Button>("btn_mic", true);
    _play = byId<velbric::ui::Button>("btn_play", true);
    _stop = byId<velbric::ui::Button>("btn_stop", true);
    _level = getNodeById("volume_bar", true);
    for (const auto& button : {_mic, _play, _stop}) {
        if (button) {
            button->setActionListener(this);
        }
    }
    _lines = base::make<game::LineEnds>();
    resetButtons();
    setLevel(0);
}

void TakeAudio::setSense(Sense* sense)
{
    // The countdown has to end before release(), which clears _counting: endCountdown() would then
    // return at once and leave the numbers and sounds running.
    if (sense == nullptr) {
        endCountdown();
        release();
    }
    _sense = sense;
}

void TakeAudio::iniciaSeccion()
{
    release();
    _used = false;
    // A recorder is made only past this check, and setSense(nullptr) drops it before clearing
    // _sense. keepRecording() relies on that when it uses _sense unchecked.
    if (_sense == nullptr) {
        return;
    }
    _recorder = std::make_unique<Recorder>(this, std::string());  // The take goes into the page.
    _recorder->onAllowed([this] { resetButtons(); });
    _recorder->onPlayed([this] {
        _recorder->close();
        _playing = false;
        setBusy(false);
        resetButtons();
    });
    _recorder->probe();
    resetButtons();
}

void TakeAudio::release()
{
    _lines->forgetAll();
    if (_recorder) {
        _recorder->stopPlayback();
        _recorder->release();
        _recorder.reset();
    }
    _playing = false;
    _counting = false;
    if (_busy) {
        setBusy(false);
    }
    setLevel(0);
    resetButtons();
}

bool TakeAudio::getComplete() const
{
    return _sense != nullptr && !_sense->page().recording().empty();
}

bool TakeAudio::statusAudio() const
{
    // The countdown counts as recording, so stop is enabled from the microphone press on.
    return _counting || (_recorder && _recorder->recording());
}

void TakeAudio::resetButtons()
{
    const bool recording = statusAudio();
    const bool canRecord = _recorder && _recorder->microphone() && _recorder->allowed() && !_busy;
    if (_mic) {
        _mic->setEnabled(canRecord);
    }
    if (_play) {
        _play->setEnabled(getComplete() && !_busy);
    }
    if (_stop) {
        _stop->setEnabled(recording || _playing);
    }
}

void TakeAudio::setLevel(double level)
{
    if (_level) {
        // The bar's scale runs from 0.05 in silence to 0.55 at full level; a level of 0.5 gives
        // 0.05 + 0.25 = 0.3.
        _level->setScaleX(static_cast<float>(0.05 + 0.5 * std::clamp(level, 0.0, 1.0)));
    }
}

void TakeAudio::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (_host == nullptr || _sense == nullptr) {
        return;
    }
    // With help shown a press ends in this branch, whichever button it was, so it neither records
    // nor plays back.
    if (_host->helpShown()) {
        _host->sectionPressed(Section::Recording);
        shared::stopMedia(shared::media::kVoices);
        _helpPlaying = true;
        _lines->play(_setup.help, [this] {
            _helpPlaying = false;
            _host->sectionHelpEnded(Section::Recording);
        });
        return;
    }
    if (event.button() == _mic.get()) {
        pressMic();
    } else if (event.button() == _stop.get()) {
        pressStop();
    } else if (event.button() == _play.get()) {
        pressPlay();
    }
}

void TakeAudio::pressMic()
{
    if (!_recorder || !_recorder->allowed() || _busy) {
        return;
    }
    _host->sectionPressed(Section::Recording);
    shared::stopMedia(shared::media::kVoices);
    setBusy(true);
    _counting = true;
    resetButtons();
    _lines->play(_setup.getReady, [this] { startCountdown(); });
}

void TakeAudio::startCountdown()
{
    // Stop pressed during the spoken line clears _counting, and the countdown must then not begin.
    if (!_counting || !_setup.numbers) {
        return;
    }
    _setup.numbers->setPosition(_setup.numbersAt.x, _setup.numbersAt.y);
    _setup.numbers->setVisible(true);
    if (_setup.countdown) {
        _setup.countdown->play();
    }
    if (_setup.countdownSound) {
        _setup.countdownSound->play();
    }
    playCountdown(*_setup.numbers, this, [this] {
        _counting = false;
        if (_setup.beep) {
            _setup.beep->play();
        }
        _recorder->start();
        resetButtons();
    });
}

// Leaves _busy set for the caller to clear: pressStop() does so directly, recordAudio() in its
// second branch, setSense() through release().
void TakeAudio::endCountdown()
{
    if (!_counting) {
        return;
    }
    _counting = false;
    _lines->forgetAll();
    if (_setup.numbers) {
        stopCountdown(*_setup.numbers);
    }
    for (const auto& line : {_setup.getReady, _setup.countdown, _setup.countdownSound}) {
        if (line) {
            line->stop();
        }
    }
}

void TakeAudio::update(double elapsed)
{
    if (!_recorder || !_recorder->recording()) {
        return;
    }
    setLevel(_recorder->level());
    // True means the take is over without a press, so it goes through the same keepRecording() as
    // a press on stop.
    if (_recorder->update(elapsed)) {
        keepRecording();
        resetButtons();
    }
}

void TakeAudio::recordAudio()
{
    endCountdown();
    // After a cancelled countdown _busy is still set with nothing running, so it is cleared here;
    // a playback keeps it, because _playing is true.
    if (_recorder && _recorder->recording()) {
        keepRecording();
    } else if (_busy && !_playing) {
        setBusy(false);
    }
    resetButtons();
}

void TakeAudio::keepRecording()
{
    Recorder::Take take = _recorder->finish(true);
    setLevel(0);
    // An empty or oversized take is dropped and the page keeps the recording it had; exactly
    // kMaxRecording bytes still fit.
    if (!take.bytes.empty() && take.bytes.size() <= NotebookPageFile::kMaxRecording) {
        _sense->page().setRecording(std::move(take.bytes));  // Saved with the page.
        _used = true;
    }
    setBusy(false);
    shared::skipNextFrame();
    if (_setup.playOrRecord) {
        _setup.playOrRecord->play();
    }
}

void TakeAudio::pressStop()
{
    if (statusAudio()) {
        _host->sectionPressed(Section::Recording);
        if (_counting) {
            endCountdown();
            setBusy(false);
        } else {
            keepRecording();
        }
    } else if (_playing) {
        _recorder->stopPlayback();
        _playing = false;
        setBusy(false);
    }
    resetButtons();
}

void TakeAudio::pressPlay()
{
    if (!_recorder || !getComplete() || _busy) {
        return;
    }
    _host->sectionPressed(Section::Recording);
    shared::stopMedia(shared::media::kVoices);
    _playing = true;
    setBusy(true);
    _recorder->play(_sense->page().recording(), kPlayVolume);
    resetButtons();
}

void TakeAudio::setBusy(bool busy)
{
    // The host is told of changes only, so repeated calls with the same value are harmless.
    if (_busy == busy) {
        return;
    }
    _busy = busy;
    if (_host != nullptr) {
        _host->sectionBusy(Section::Recording, busy);
    }
}

void TakeAudio::onDispose()
{
    // release() needs _lines and may report to _host, so both are let go after it. A section that
    // was never set up has no _lines and skips this.
    if (_lines) {
        release();
        _lines->dispose();
        _lines = nullptr;
    }
    _host = nullptr;
    NodeGroup::onDispose();
}

}  // namespace units::shared::notebook
