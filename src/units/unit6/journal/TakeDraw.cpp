/*
 * Joins the drawing board to the open topic's page and passes the board's signals on to the
 * notebook. The order of calls matters: setup builds the board, setSense names the topic, and
 * iniciaSeccion then opens that topic's page on it. Call save before setSense(nullptr), which
 * forgets the topic and clears the sheet.
 */
#include "units/unit6/journal/TakeDraw.h"

#include "units/unit6/journal/JournalData.h"

namespace units::unit6::journal {

using shared::notebook::Section;

void TakeDraw::setup(shared::notebook::SectionHost& host, const JournalData& data)
{
    _host = &host;
    // A repeated call renews the host but keeps the first board.
    if (_board) {
        return;
    }
    _board = base::make<shared::notebook::DrawingBoard>(
        shared::notebook::DrawingBoard::Parts{.sheet = pizarra(),
                                              .pencil = btn_pencil(),
                                              .eraser = btn_erase(),
                                              .pencilLoop = data.audio_sfx_common_pencil_loop()},
        this);
}

void TakeDraw::setSense(Sense* topic)
{
    _sense = topic;
    if (topic == nullptr && _board) {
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
    // An untouched board writes nothing, so the page keeps the drawing it had.
    if (_sense != nullptr && _board && _board->used()) {
        _sense->page().setDraw(_board->drawing());
    }
}

void TakeDraw::resetDraw()
{
    if (_board) {
        _board->clear();
    }
}

bool TakeDraw::getComplete() const
{
    return _board && (_board->drawn() || _board->canvas().covered());
}

bool TakeDraw::used() const
{
    return _board && _board->used();
}

void TakeDraw::boardBusy()
{
    if (_host != nullptr) {
        _host->sectionPressed(Section::Drawing);
    }
}

void TakeDraw::boardIdle()
{
    if (_host != nullptr) {
        _host->sectionBusy(Section::Drawing, false);
    }
}

void TakeDraw::onDispose()
{
    if (_board) {
        _board->dispose();
        _board = nullptr;
    }
    _sense = nullptr;
    _host = nullptr;
    layout_S_book_S_page3_S_grupo_4::onDispose();
}

}  // namespace units::unit6::journal
