/*
 * Turns presses on three buttons into calls on the book and shows what the book allows, keeping no
 * recording state itself. setData must run before reset, which uses the buttons without testing
 * them.
 */
#include "units/unit4/journal/JournalMic.h"

#include <algorithm>

#include "units/unit4/journal/JournalPages.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit4::journal {

JournalMic::JournalMic() = default;

void JournalMic::duplicateProperties(velbric::core::Node& copy) const
{
    NodeGroup::duplicateProperties(copy);
    auto& mic = static_cast<JournalMic&>(copy);
    mic._pages = nullptr;  // A copy is bound by its own book.
    // Dropped so the copy doesn't act on the original's buttons; setData looks them up again by
    // id.
    mic._rec = mic._stop = mic._play = nullptr;
    mic._levels = nullptr;
}

void JournalMic::setData(JournalPages& pages, JournalExtendedData& /*data*/)
{
    _pages = &pages;
    _rec = byId<velbric::ui::Button>("rec");
    _stop = byId<velbric::ui::Button>("stop");
    _play = byId<velbric::ui::Button>("play");
    _levels = byId<velbric::ui::AnimationNode>("levels");
    for (const auto& button : {_rec, _stop, _play}) {
        button->setActionListener(this);
    }
    reset(false, false, false);
    setLevel(0);
}

void JournalMic::reset(bool canRecord, bool canStop, bool canPlay)
{
    _rec->setEnabled(canRecord);
    _stop->setEnabled(canStop);
    _play->setEnabled(canPlay);
    setLevel(0);
}

void JournalMic::setLevel(double level)
{
    // The level picture may be absent, unlike the buttons.
    if (_levels) {
        // Clamped, so a level of 1.4 draws at full width and -0.2 at none.
        _levels->setScaleX(static_cast<float>(std::clamp(level, 0.0, 1.0)));
    }
}

void JournalMic::onActionEvent(const velbric::ui::ActionEvent& event)
{
    // No book is bound before setData, nor on a fresh copy, so a press then does nothing.
    if (_pages == nullptr) {
        return;
    }
    if (event.button() == _rec.get()) {
        _pages->micRecord();
    } else if (event.button() == _stop.get()) {
        _pages->micStop(true);
    } else if (event.button() == _play.get()) {
        _pages->micPlay();
    }
}

}  // namespace units::unit4::journal
