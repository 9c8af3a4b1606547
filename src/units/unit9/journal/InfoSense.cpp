/*
 * Shows one shape's group at a time and plays that shape's line when it is tapped. showElements
 * sets _shown, and a tap looks it up in kFacts to get the member function that fetches the line.
 * _speaking marks the line under way: quiet cuts it without telling the host, while its own end
 * restarts the host's page timer. A tap speaks only after setData.
 */
#include "units/unit9/journal/InfoSense.h"

#include "units/shared/UnitScene.h"
#include "units/unit9/journal/JournalExtendedData.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"

namespace units::unit9::journal {

const std::array<InfoSense::Fact, 6> InfoSense::kFacts{{
    {"sphere", &JournalData::audio_vo_nb9_what_sphere},
    {"cube", &JournalData::audio_vo_nb9_what_cube},
    {"cylinder", &JournalData::audio_vo_nb9_what_cylinder},
    {"pyramid", &JournalData::audio_vo_nb9_what_pyramid},
    {"prism", &JournalData::audio_vo_nb9_what_prism},
    {"cone", &JournalData::audio_vo_nb9_what_cone},
}};

void InfoSense::onAddedToStage()
{
    layout_S_book_S_page2_S_info::onAddedToStage();
    setTouchListener(this);
}

void InfoSense::setData(JournalExtendedData& data)
{
    // The weak handle and the raw pointer are set as a pair; onTouchEvent uses the pointer only
    // while the handle is alive.
    _dataOwner = base::Weak<const base::Object>(static_cast<const base::Object*>(&data));
    _data = &data;
}

PageHost* InfoSense::journal() const
{
    return _journalOwner.alive() ? _journal : nullptr;
}

const InfoSense::Fact* InfoSense::fact() const
{
    for (const Fact& f : kFacts) {
        if (f.tag == _shown) {
            return &f;
        }
    }
    return nullptr;
}

void InfoSense::showElements(std::string_view tag)
{
    quiet();
    _shown = {};
    for (const Fact& f : kFacts) {
        const bool shows = f.tag == tag;
        if (auto group = getNodeById(f.tag)) {
            group->setVisible(shows);
        }
        if (shows) {
            // _shown is a view, so it takes the table's own tag, which outlives the string the
            // caller passed.
            _shown = f.tag;
        }
    }
}

void InfoSense::hideElements()
{
    // An empty tag matches no entry of kFacts, so each group hides and _shown stays empty.
    showElements({});
}

void InfoSense::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        if (PageHost* j = journal()) {
            j->statusTutorial();
            j->enabledHelp();
        }
        return;
    }
    const Fact* f = fact();
    JournalExtendedData* data = _dataOwner.alive() ? _data : nullptr;
    if (!touch.isEnded() || f == nullptr || data == nullptr) {
        return;
    }
    // The shape says what it is like, again from its start on every tap.
    quiet();
    shared::stopMedia(shared::media::kVoices);
    base::Ref<velbric::assets::Audio> line = (data->*f->line)();
    _speaking = line.get();
    line->setListener(this);
    line->play();
}

void InfoSense::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    // Another line's event and this line's start are ignored; every other event type counts as the
    // end.
    if (event.audio() != _speaking || event.type() == velbric::assets::AudioEvent::PLAY) {
        return;
    }
    _speaking->setListener(nullptr);
    _speaking = nullptr;
    if (PageHost* j = journal()) {
        j->statusTimerPageObjects(true);
    }
}

void InfoSense::quiet()
{
    if (_speaking == nullptr) {
        return;
    }
    velbric::assets::Audio* line = _speaking;
    // The field and the listener are cleared before the stop, so that it cannot come back through
    // onAudioEvent and restart the page timer.
    _speaking = nullptr;
    line->setListener(nullptr);
    line->stop();
}

void InfoSense::onDispose()
{
    quiet();
    _journal = nullptr;
    layout_S_book_S_page2_S_info::onDispose();
}

}  // namespace units::unit9::journal
