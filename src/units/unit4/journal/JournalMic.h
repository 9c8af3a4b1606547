#pragma once

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class AnimationNode;
class Button;
}  // namespace velbric::ui

namespace units::unit4::journal {

class JournalPages;
class JournalExtendedData;

/// The book's microphone tab: record, stop and play, with the microphone's level beside them.
/// Its buttons call the book's `micRecord`, `micStop` and `micPlay`; the book says which of them
/// may be pressed. Its children come from the book's layout; owned by that layout.
class JournalMic : public velbric::core::NodeGroup, public velbric::ui::ActionListener {
    VELBRIC_NODE(JournalMic, "units.unit4.journal::JournalMic")
public:
    JournalMic();

    /// Binds the buttons and the book they call; once, after the layout is built.
    void setData(JournalPages& pages, JournalExtendedData& data);
    /// Which buttons may be pressed; after it `play().enabled()` is `canPlay`.
    void reset(bool canRecord, bool canStop, bool canPlay);
    /// The microphone's level, 0 to 1.
    void setLevel(double level);

    [[nodiscard]] velbric::ui::Button& rec() const { return *_rec; }
    [[nodiscard]] velbric::ui::Button& stop() const { return *_stop; }
    [[nodiscard]] velbric::ui::Button& play() const { return *_play; }

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

protected:
    void duplicateProperties(velbric::core::Node& copy) const override;

private:
    JournalPages* _pages = nullptr;
    base::Ref<velbric::ui::Button> _rec;
    base::Ref<velbric::ui::Button> _stop;
    base::Ref<velbric::ui::Button> _play;
    base::Ref<velbric::ui::AnimationNode> _levels;
};

}  // namespace units::unit4::journal
