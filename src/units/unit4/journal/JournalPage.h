#pragma once

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::ui {
class Label;
}

namespace units::unit4::journal {

class Feeling;
class JournalExtendedData;

/// One sheet of the book: a feeling's stored page, its snapshot taped in its frame on the left
/// with the child's drawing over it and the feeling's name beneath, its stickers on the right.
/// A tap on the name says it again. Made by the book for every stored page; owned by the book.
class JournalPage : public velbric::core::NodeGroup {
    VELBRIC_NODE(JournalPage, "units.unit4.journal::JournalPage")
public:
    /// Where the snapshot's frame stands on the sheet, and the snapshot's scale.
    static constexpr float kPhotoX = 290;
    static constexpr float kPhotoY = 340;
    static constexpr float kPhotoScale = 0.8F;

    /// An empty copy, as the node classes make one; never shown.
    JournalPage() = default;
    JournalPage(JournalExtendedData& data, Feeling& feeling);

    [[nodiscard]] Feeling& feeling() const { return *_feeling; }
    /// The node of the feeling's name.
    [[nodiscard]] velbric::ui::Label& text() const { return *_text; }
    [[nodiscard]] virtual bool cover() const { return false; }

    /// The sheet becomes the top one, or is turned away.
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    /// The sheet lies still on top and the book takes touches again.
    virtual void onInteractive() {}
    /// The child tapped the sheet at the stage point (`x`, `y`).
    virtual void onPressed(float x, float y);
    /// Back in the foreground while the sheet is on top.
    virtual void activateVideo() {}

protected:
    void addName(JournalExtendedData& data, float x, float y);

    Feeling* _feeling = nullptr;
    base::Ref<velbric::ui::Label> _text;
};

/// The cover sheet before each page: a card with the feeling's picture and its name.
class JournalPageCover : public JournalPage {
    VELBRIC_NODE(JournalPageCover, "units.unit4.journal::JournalPageCover")
public:
    JournalPageCover() = default;
    JournalPageCover(JournalExtendedData& data, Feeling& feeling);
    [[nodiscard]] bool cover() const override { return true; }
};

}  // namespace units::unit4::journal
