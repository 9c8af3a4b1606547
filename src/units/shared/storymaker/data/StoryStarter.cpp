/*
 * Holds one story opening's picture, stickers and voice lines, and deals the lines out in
 * rotation.
 */
#include "units/shared/storymaker/data/StoryStarter.h"

#include <utility>

#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::storymaker::data {

StoryStarter::StoryStarter(std::string tag, base::Ref<velbric::core::NodeGroup> reference,
                           std::vector<base::Ref<Sticker>> stickers,
                           std::vector<base::Ref<velbric::assets::Audio>> lines)
    : _tag(std::move(tag)), _reference(std::move(reference)), _stickers(std::move(stickers)), _lines(std::move(lines))
{
}

base::Ref<velbric::assets::Audio> StoryStarter::audio()
{
    if (_lines.empty()) {
        return nullptr;
    }
    // With three lines the calls give 0, 1, 2 and then 0 again; the empty check above keeps the
    // modulo from dividing by zero.
    auto line = _lines[_next % _lines.size()];
    _next = (_next + 1) % _lines.size();
    return line;
}

void StoryStarter::onDispose()
{
    if (_reference) {
        _reference->dispose();  // The starter's own copy of the picture.
    }
    _stickers.clear();
    _lines.clear();
}

}  // namespace units::shared::storymaker::data
