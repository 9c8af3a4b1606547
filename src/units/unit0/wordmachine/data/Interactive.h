#pragma once

#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioSequence.h"
#include "velbric/assets/TextureAtlas.h"

namespace units::unit0::wordmachine::data {

/// One option of a panel: its picture, and its word line followed by its comment line.
/// Owned by its panel record; the bindings own the picture and the lines it refers to.
class InteractiveOption : public base::Object {
public:
    InteractiveOption(base::Ref<velbric::assets::Animation> image, base::Ref<velbric::assets::Audio> word,
                      base::Ref<velbric::assets::Audio> comment);

    /// A fresh copy of the picture, for the option's button.
    [[nodiscard]] base::Ref<velbric::assets::Animation> image() const;
    [[nodiscard]] velbric::assets::AudioSequence& audioSequence() const { return *_sequence; }
    /// Whether a tap on another option may cut this option's lines short.
    [[nodiscard]] bool skippable() const { return true; }
    [[nodiscard]] velbric::assets::Audio& word() const { return *_word; }
    [[nodiscard]] velbric::assets::Audio& comment() const { return *_comment; }

protected:
    void onDispose() override;

private:
    base::Ref<velbric::assets::Animation> _image;
    base::Ref<velbric::assets::Audio> _word;
    base::Ref<velbric::assets::Audio> _comment;
    base::Ref<velbric::assets::AudioSequence> _sequence;
};

/// The record of one panel of unit 0's word machine: its intro line, its title picture and its
/// options in display order, with the atlas their pictures are cut from. Built with the bindings
/// on every visit; owned by them (`WordMachineExtendedData`).
class Interactive : public base::Object {
public:
    Interactive(base::Ref<velbric::assets::TextureAtlas> atlas, base::Ref<velbric::assets::Audio> intro,
                base::Ref<velbric::assets::Animation> text, std::vector<base::Ref<InteractiveOption>> options);

    [[nodiscard]] velbric::assets::Audio& intro() const { return *_intro; }
    /// A fresh copy of the title picture.
    [[nodiscard]] base::Ref<velbric::assets::Animation> text() const;
    [[nodiscard]] const std::vector<base::Ref<InteractiveOption>>& options() const { return _options; }
    /// Loads the panel's pictures and lines before it is built (true), or releases them once it
    /// has left the screen (false).
    void manageResources(bool load);

protected:
    void onDispose() override;

private:
    base::Ref<velbric::assets::TextureAtlas> _atlas;
    base::Ref<velbric::assets::Audio> _intro;
    base::Ref<velbric::assets::Animation> _text;
    std::vector<base::Ref<InteractiveOption>> _options;
};

}  // namespace units::unit0::wordmachine::data
