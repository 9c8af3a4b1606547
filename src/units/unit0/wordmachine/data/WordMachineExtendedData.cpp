/*
 * Turns the id tables into panel records when the bindings are built, and disposes those records
 * before the bindings themselves go.
 */
#include "units/unit0/wordmachine/data/WordMachineExtendedData.h"

#include "base/Error.h"

namespace units::unit0::wordmachine::data {

using base::Ref;
using velbric::assets::Animation;
using velbric::assets::Audio;

WordMachineExtendedData::WordMachineExtendedData()
    : shared::wordmachine::WordMachineExtendedData<WordMachineData>(kOrderedVideos)
{
    // Stops construction with the id in the message, so a mistyped sound shows up here and not
    // when a child taps.
    auto audio = [this](std::string_view id) {
        auto found = base::cast<Audio>(getAudioById(id));
        if (!found) {
            throw base::NullReference("WordMachineExtendedData(): not a sound - " + std::string(id));
        }
        return found;
    };
    auto picture = [this](std::string_view id) { return base::cast<Animation>(getAnimationById(id, false)); };
    for (const Panel& panel : kPanels) {
        std::vector<Ref<InteractiveOption>> options;
        // Reads only the first count entries; the rest of the five are empty and have no ids to
        // look up.
        for (int i = 0; i < panel.count; ++i) {
            const PanelOption& option = base::at(panel.options, static_cast<std::size_t>(i));
            options.push_back(
                base::make<InteractiveOption>(picture(option.image), audio(option.word), audio(option.comment)));
        }
        _interactives.push_back(base::make<Interactive>(getAtlasById(panel.atlas), audio(panel.intro),
                                                        picture(panel.text), std::move(options)));
    }
}

void WordMachineExtendedData::onDispose()
{
    // The options stop their sounds while the bindings still hold them, hence before the base's
    // turn.
    for (auto& interactive : _interactives) {
        interactive->dispose();
    }
    _interactives.clear();
    WordMachineData::onDispose();
}

}  // namespace units::unit0::wordmachine::data
