/*
 * Gives a panel's records their behaviour: they hand out copies of their pictures, load and
 * release what the panel needs, and silence and dispose the options at the end.
 */
#include "units/unit0/wordmachine/data/Interactive.h"

namespace units::unit0::wordmachine::data {

using base::Ref;
using velbric::assets::Animation;
using velbric::assets::Audio;

// The sequence is built from the members, as the parameters have been moved from by then. This
// needs _word and _comment to be declared before _sequence.
InteractiveOption::InteractiveOption(Ref<Animation> image, Ref<Audio> word, Ref<Audio> comment)
    : _image(std::move(image)),
      _word(std::move(word)),
      _comment(std::move(comment)),
      _sequence(base::make<velbric::assets::AudioSequence>(std::vector<Ref<Audio>>{_word, _comment}, 0.3))
{
}

Ref<Animation> InteractiveOption::image() const
{
    return base::cast<Animation>(_image->duplicate());
}

void InteractiveOption::onDispose()
{
    _sequence->stop();
    base::Object::onDispose();
}

Interactive::Interactive(Ref<velbric::assets::TextureAtlas> atlas, Ref<Audio> intro, Ref<Animation> text,
                         std::vector<Ref<InteractiveOption>> options)
    : _atlas(std::move(atlas)), _intro(std::move(intro)), _text(std::move(text)), _options(std::move(options))
{
}

Ref<Animation> Interactive::text() const
{
    return base::cast<Animation>(_text->duplicate());
}

// Both branches must cover the same resources, or some would stay loaded after the panel has gone.
void Interactive::manageResources(bool load)
{
    if (load) {
        _atlas->loadResources();
        _intro->loadResources();
        for (auto& option : _options) {
            option->word().loadResources();
            option->comment().loadResources();
        }
        return;
    }
    _atlas->unloadResources();
    _intro->unloadResources();
    for (auto& option : _options) {
        option->word().unloadResources();
        option->comment().unloadResources();
    }
}

void Interactive::onDispose()
{
    // The record owns its options, so it disposes them with itself.
    for (auto& option : _options) {
        option->dispose();
    }
    base::Object::onDispose();
}

}  // namespace units::unit0::wordmachine::data
