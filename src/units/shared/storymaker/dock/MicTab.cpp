/*
 * Works as a small state machine over three buttons, with the selected one held weakly. A tap
 * passes the guards in onActionEvent, then select updates the buttons and the matching editor call
 * follows. From outside, reset imposes the enabled states and clears the selection. setData has to
 * come first, because reset and the button accessors dereference without a check.
 */
#include "units/shared/storymaker/dock/MicTab.h"

#include <string>

#include "base/Error.h"
#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/dock/Sounds.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker::dock {

namespace {

// Throws instead of returning null, so the unchecked button dereferences elsewhere hold once
// setData has returned.
base::Ref<velbric::ui::Button> findButton(const velbric::core::NodeGroup& tab, std::string_view tag)
{
    auto button = tab.byTag<velbric::ui::Button>(tag);
    if (!button) {
        throw base::Error("MicTab.setData(): button missing - " + std::string(tag));
    }
    return button;
}

/// Ends a blink or pulse that the button's animator runs, leaving the button shown at its size.
void settle(velbric::ui::Button& button)
{
    if (button.hasAnimator()) {
        button.animator().reset();
    }
    // The animation may have been cut off in a hidden phase or at a larger scale.
    button.setVisible(true);
    button.setScale(1);
}

}  // namespace

velbric::ui::Button& MicTab::rec() const
{
    return *_rec;
}

velbric::ui::Button& MicTab::stop() const
{
    return *_stop;
}

velbric::ui::Button& MicTab::play() const
{
    return *_play;
}

void MicTab::setData(Editor& editor, data::StoryMakerExtendedData& data)
{
    Tab::setData(editor, data);
    _rec = findButton(*this, "tab_mic_rec");
    _stop = findButton(*this, "tab_mic_stop");
    _play = findButton(*this, "tab_mic_play");
    for (velbric::ui::Button* button : {_rec.get(), _stop.get(), _play.get()}) {
        button->setActionListener(this);
    }
    _level = getNodeByTag("tab_mic_level");
    if (!_level) {
        throw base::Error("MicTab.setData(): meter missing - tab_mic_level");
    }
    // The meter's own units, so that the clip agrees with it at every screen size.
    _levelBounds = _level->getBounds(_level.get());
    _level->setTouchable(false);
    reset(false, false, false);
}

void MicTab::reset(bool canRecord, bool canStop, bool canPlay)
{
    _rec->setEnabled(canRecord);
    _stop->setEnabled(canStop);
    _play->setEnabled(canPlay);
    select(nullptr);
    // select settles only the record button, so a blink of play has to be ended here.
    settle(*_play);
    setLevel(0);
}

void MicTab::setLevel(double fraction)
{
    if (!_level) {
        return;
    }
    _level->setVisible(fraction > 0);
    // A meter 200 wide at 0.25 shows its left 50 units; at 0 it is hidden and the old clip stays
    // unused.
    if (fraction > 0) {
        _level->clipping().setTo(_levelBounds.x, _levelBounds.y, static_cast<float>(_levelBounds.width * fraction),
                                 _levelBounds.height);
    }
}

// Any selection, null included, first ends the record pulse. Choosing play then changes no enabled
// state, while record leaves only stop enabled and stop leaves only record enabled.
void MicTab::select(velbric::ui::Button* button)
{
    settle(*_rec);
    _selected = base::Weak<velbric::ui::Button>(button);
    if (button == nullptr) {
        return;
    }
    button->setScale(1);
    if (button == _rec.get()) {
        _rec->setEnabled(false);
        _stop->setEnabled(true);
        _play->setEnabled(false);
        // A pulse every 1.5 s until the next selection.
        velbric::core::NodeAnimator& pulse = _rec->animator();
        for (velbric::animator::Property* p : {&pulse.scaleX(), &pulse.scaleY()}) {
            // Grows to 1.1 at 0.5 s, is back at 1 by 1 s and rests until 1.5 s.
            p->addKeyframe(0, 1).addKeyframe(0.5, 1.1).addKeyframe(1, 1).addKeyframe(1.5, 1);
        }
        // Each finish starts the next beat, which makes the loop; the check covers a button whose
        // animator is gone by then.
        pulse.addFinishScript(this, [this] {
            if (_rec && _rec->hasAnimator()) {
                _rec->animator().play(false);
            }
        });
        pulse.play(false);
    } else if (button == _stop.get()) {
        _rec->setEnabled(true);
        _stop->setEnabled(false);
        _play->setEnabled(false);
    }
}

void MicTab::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Editor* editor = this->editor();
    velbric::ui::Button* button = event.button();
    if (editor == nullptr || button == nullptr) {
        return;
    }
    if (editor->helpWindowOpen()) {
        return;
    }
    // A second tap on the selected button does nothing until another is selected or reset clears
    // the selection.
    if (button == _selected.peek()) {
        return;
    }
    velbric::core::SceneData& scene = sceneDataOf(data());
    if (button == _rec.get()) {
        // Selecting comes before the editor call in all three branches, so if the editor calls
        // reset during it, those states are not overwritten.
        select(button);
        playSound(scene, "sfx_buttons_recbutton", "sfx_common_buttons_recbutton");
        editor->micRecord();
    } else if (button == _stop.get()) {
        select(button);
        // Here the editor is called before the click plays; record and play click first.
        editor->micStop(true);
        playSound(scene, "sfx_buttons_stopbutton", "sfx_common_buttons_stopbutton");
    } else if (button == _play.get()) {
        select(button);
        playSound(scene, "sfx_buttons_playbutton", "sfx_common_buttons_playbutton");
        editor->micPlay();
    }
}

}  // namespace units::shared::storymaker::dock
