/*
 * Hands the introduction to a shared player, built on the first call of player() and dropped in
 * onDispose. Starting and skipping go through player(), so either would build it if it were not
 * there yet.
 */
#include "units/unit9/journal/Intro.h"

#include "units/unit9/journal/JournalData.h"

namespace units::unit9::journal {

void Intro::onAddedToStage()
{
    layout_S_intro::onAddedToStage();
    player();
}

shared::notebook::NotebookIntro& Intro::player()
{
    if (!_player) {
        _player =
            shared::notebook::NotebookIntro::on<JournalData>(*this, kTiming, &JournalData::audio_sfx_mippogiggleshort);
        _journal = dynamic_cast<shared::notebook::IntroHost*>(parent());
    }
    return *_player;
}

void Intro::iniciaAnimacion()
{
    player().start();
}

void Intro::paraAnimacion()
{
    player().skip();
}

unsigned Intro::pasosIntro() const
{
    // Asking for the step does not build the player; without one the answer is 0.
    return _player ? _player->step() : 0;
}

shared::notebook::IntroHost* Intro::journal() const
{
    return _player ? _journal : nullptr;
}

void Intro::onDispose()
{
    if (_player) {
        _player->dispose();
        _player = nullptr;
    }
    _journal = nullptr;
    layout_S_intro::onDispose();
}

}  // namespace units::unit9::journal
