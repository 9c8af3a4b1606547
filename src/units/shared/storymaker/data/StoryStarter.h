#pragma once

#include <string>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/storymaker/data/Sticker.h"

namespace velbric::core {
class NodeGroup;
}

namespace units::shared::storymaker::data {

/// One of the six ways to begin a story: "starter_01" is the blank page, the others a prepared
/// scene of the unit. It holds its own copy of the scene's picture, a sticker copy for each picture
/// in it (where the picture places it) and the voice lines that introduce it. Making a story from it
/// leaves it unchanged. Owned by its catalogue; the scene data owns the lines.
class StoryStarter : public base::Object {
public:
    StoryStarter(std::string tag, base::Ref<velbric::core::NodeGroup> reference,
                 std::vector<base::Ref<Sticker>> stickers, std::vector<base::Ref<velbric::assets::Audio>> lines);

    [[nodiscard]] const std::string& tag() const noexcept { return _tag; }
    /// The starter's picture; the make-a-story screen shows a copy of it.
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& reference() const noexcept { return _reference; }
    /// The pieces of the story's first place, from back to front.
    [[nodiscard]] const std::vector<base::Ref<Sticker>>& stickers() const noexcept { return _stickers; }
    [[nodiscard]] const std::vector<base::Ref<velbric::assets::Audio>>& lines() const noexcept { return _lines; }
    /// The next of the starter's lines in turn, so that new stories hear each in order; none
    /// when the starter has no line.
    [[nodiscard]] base::Ref<velbric::assets::Audio> audio();

protected:
    void onDispose() override;

private:
    std::string _tag;
    base::Ref<velbric::core::NodeGroup> _reference;
    std::vector<base::Ref<Sticker>> _stickers;
    std::vector<base::Ref<velbric::assets::Audio>> _lines;
    std::size_t _next = 0;
};

}  // namespace units::shared::storymaker::data
