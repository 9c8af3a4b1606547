#pragma once

#include <optional>

#include "base/Ref.h"
#include "support/ScratchFolder.h"
#include "units/notebook/PageHostLog.h"
#include "units/support/KitStage.h"
#include "units/unit9/journal/JournalExtendedData.h"

namespace notebook_testing {

/// One of the shapes notebook's topic pages on the kit's stage, as the notebook shows it: a visit
/// reads the notebook's content anew from a storage folder of the test's own (which outlives the
/// visit, as the device's does), puts its book on the stage with the page over the index page it
/// covers, and gives the page's section `PageHostLog` as its notebook.
class ShapesPageStage : public kit_testing::KitStage {
protected:
    using Book = units::unit9::journal::journaldata_layouts::layout_S_book;
    enum class Side : bool { Left, Right };

    /// A visit to the book, with the topic page on `side` open.
    void openBook(Side side)
    {
        data = base::make<units::unit9::journal::JournalExtendedData>(std::nullopt, true, folder.path().string());
        data->loadResources();
        book = data->layout_book();
        if (side == Side::Left) {
            book->page2()->setVisible(true);
            book->page0()->setVisible(false);
        } else {
            book->page3()->setVisible(true);
            book->page1()->setVisible(false);
        }
        scene->addNode(book);
        journal = base::make<PageHostLog>();
    }
    /// The visit ends: the book and the content go, the stored pages stay.
    void closeBook()
    {
        if (book) {
            book->dispose();
            data->dispose();
        }
        book = nullptr;
        data = nullptr;
    }

    testing_support::ScratchFolder folder{"shapespage"};
    base::Ref<units::unit9::journal::JournalExtendedData> data;
    base::Ref<Book> book;
    base::Ref<PageHostLog> journal;
};

}  // namespace notebook_testing
