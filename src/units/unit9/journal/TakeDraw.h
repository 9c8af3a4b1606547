#pragma once

#include <concepts>

#include "base/Ref.h"
#include "units/shared/notebook/DrawingBoard.h"
#include "units/shared/notebook/Sense.h"
#include "units/unit9/journal/JournalDataLayouts.h"
#include "units/unit9/journal/PageHost.h"

namespace units::unit9::journal {

class JournalExtendedData;

/// The drawing board of a shape's right page (the node `draw` of `page3`): the child draws with
/// the pencil or rubs out with the eraser; the page's stored drawing shows when it opens and is
/// handed back when the notebook stores it. In help mode its help button says how to draw. Made
/// by the notebook's scene file; the book owns it.
class TakeDraw : public journaldata_layouts::layout_S_book_S_page3_S_draw, public shared::notebook::DrawingBoardHost {
    VELBRIC_NODE(TakeDraw, "units.unit9.journal::TakeDraw")
public:
    using Sense = shared::notebook::Sense;

    TakeDraw() = default;

    /// Links the board to its notebook (held weakly) and lays it on its sheet with the
    /// notebook's sounds.
    template <class J>
    requires std::derived_from<J, base::Object> && std::derived_from<J, PageHost>
    void setValues(J* journal, JournalExtendedData& data)
    {
        _journalOwner = base::Weak<const base::Object>(static_cast<const base::Object*>(journal));
        _journal = journal;
        build(data);
    }
    /// The topic of the page that opens; none when the page has closed: what the page had
    /// loaded is let go and the sheet cleared (the last topic stays).
    void setSense(Sense* topic);
    /// The page opens: its drawing shows, and the board counts as untouched.
    void iniciaSeccion();
    /// Hands the drawing to the topic's page, to be stored, and clears the sheet.
    void save();

    /// The page had a drawing when it opened.
    [[nodiscard]] bool getDraw() const;
    /// The child touched the board since the page opened.
    [[nodiscard]] bool getUsed() const;
    /// The board's help line is playing.
    [[nodiscard]] bool getReproduceHelp() const;
    /// Shows or hides the board's help button (help mode).
    void statusHelp(bool on);

    [[nodiscard]] Sense* sense() const noexcept { return _sense; }
    [[nodiscard]] shared::notebook::DrawingBoard* board() const noexcept { return _board.get(); }

    void boardBusy() override;
    void boardIdle() override;
    void boardHelpStarted() override;
    void boardHelpEnded() override;

protected:
    void onDispose() override;

private:
    void build(JournalExtendedData& data);
    [[nodiscard]] PageHost* journal() const;

    base::Weak<const base::Object> _journalOwner;
    PageHost* _journal = nullptr;
    base::Ref<shared::notebook::DrawingBoard> _board;
    Sense* _sense = nullptr;
};

}  // namespace units::unit9::journal
