#pragma once

#include "base/Ref.h"
#include "units/shared/notebook/DrawingBoard.h"
#include "units/shared/notebook/SectionHost.h"
#include "units/shared/notebook/Sense.h"
#include "units/unit6/journal/JournalDataLayouts.h"

namespace units::unit6::journal {

class JournalData;

/// The drawing section of a topic's right page (the node `grupo_4` of `page3`): the child draws
/// with the pencil or rubs out with the eraser on the board; the page's stored drawing shows when
/// it opens and is handed to the page before the notebook stores it. Made by the notebook's scene
/// file; the book owns it.
class TakeDraw : public journaldata_layouts::layout_S_book_S_page3_S_grupo_4,
                 public shared::notebook::DrawingBoardHost {
    VELBRIC_NODE(TakeDraw, "units.unit6.journal::TakeDraw")
public:
    using Sense = shared::notebook::Sense;

    TakeDraw() = default;

    /// Lays the board on its sheet with the notebook's sounds; once, at book build.
    void setup(shared::notebook::SectionHost& host, const JournalData& data);
    /// The topic of the page that opens; none when the page has closed: the sheet is cleared.
    void setSense(Sense* topic);
    /// The page opens: its drawing shows, and the board counts as untouched.
    void iniciaSeccion();
    /// Puts the drawing into the topic's page, to be stored.
    void save();
    /// Clears the board after the page was stored.
    void resetDraw();

    /// The page holds a drawing: it had one when it opened, or the child drew since.
    [[nodiscard]] bool getComplete() const;
    /// The child touched the board since the page opened.
    [[nodiscard]] bool used() const;
    [[nodiscard]] shared::notebook::DrawingBoard* board() const noexcept { return _board.get(); }

    void boardBusy() override;
    void boardIdle() override;
    void boardHelpStarted() override {}
    void boardHelpEnded() override {}

protected:
    void onDispose() override;

private:
    shared::notebook::SectionHost* _host = nullptr;
    base::Ref<shared::notebook::DrawingBoard> _board;
    Sense* _sense = nullptr;
};

}  // namespace units::unit6::journal
