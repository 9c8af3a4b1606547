/*
 * Joins a topic's page to a `DrawingBoard` and passes the board's callbacks on to the notebook.
 * `setValues` has to come first, as it builds the board; then `setSense` names the topic and
 * `iniciaSeccion` opens its page on the board. `save` must run before `setSense(nullptr)`, which
 * disposes the page and wipes the sheet.
 */
#include "units/unit9/journal/TakeDraw.h"

#include "units/unit9/journal/JournalExtendedData.h"

namespace units::unit9::journal {

void TakeDraw::build(JournalExtendedData& data)
{
    // The board is made once; a later `setValues` changes only the notebook link, not the sounds.
    if (_board) {
        return;
    }
    _board = base::make<shared::notebook::DrawingBoard>(
        shared::notebook::DrawingBoard::Parts{.sheet = pizarra(),
                                              .pencil = btn_pencil(),
                                              .eraser = btn_erase(),
                                              .help = btn_help(),
                                              .pencilLoop = data.audio_sfx_common_pencil_loop(),
                                              .helpLine = data.audio_vo_nb9_help_drawing()},
        this);
}

// `_journal` is a bare pointer, so the weak owner is asked first. Once the notebook is gone, the
// board's callbacks do nothing.
PageHost* TakeDraw::journal() const
{
    return _journalOwner.alive() ? _journal : nullptr;
}

void TakeDraw::setSense(Sense* topic)
{
    if (topic != nullptr) {
        _sense = topic;
        return;
    }
    if (_sense != nullptr) {
        _sense->page().dispose();
    }
    if (_board) {
        _board->clear();
    }
}

void TakeDraw::iniciaSeccion()
{
    if (_board) {
        _board->open(_sense != nullptr ? &_sense->page() : nullptr);
    }
}

void TakeDraw::save()
{
    if (_sense == nullptr || !_board) {
        return;
    }
    // The drawing has to be handed over before `clear` empties the sheet.
    _sense->page().setDraw(_board->drawing());
    _board->clear();
}

bool TakeDraw::getDraw() const
{
    return _board && _board->drawn();
}

bool TakeDraw::getUsed() const
{
    return _board && _board->used();
}

bool TakeDraw::getReproduceHelp() const
{
    return _board && _board->helpPlaying();
}

void TakeDraw::statusHelp(bool on)
{
    if (_board) {
        _board->showHelp(on);
    }
}

void TakeDraw::boardBusy()
{
    if (PageHost* j = journal()) {
        j->statusTutorial();
        j->enabledHelp();
    }
}

void TakeDraw::boardIdle()
{
    if (PageHost* j = journal()) {
        j->statusTimerPageObjects(true);
    }
}

void TakeDraw::boardHelpStarted()
{
    if (PageHost* j = journal()) {
        j->blockPage(true);
        j->disabledHelp();
    }
}

void TakeDraw::boardHelpEnded()
{
    if (PageHost* j = journal()) {
        j->statusHelp(false);
    }
}

void TakeDraw::onDispose()
{
    // The board works on this node's sheet and buttons, so it is disposed before the base's own
    // disposal runs.
    if (_board) {
        _board->dispose();
        _board = nullptr;
    }
    _sense = nullptr;
    layout_S_book_S_page3_S_draw::onDispose();
}

}  // namespace units::unit9::journal
