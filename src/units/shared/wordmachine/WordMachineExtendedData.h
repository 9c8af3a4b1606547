#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/VideoTexture.h"

namespace units::shared::wordmachine {

/// A unit's word machine bindings with the play order of its word videos: the unit's generated
/// `WordMachineData` and the ids of its word videos in play order (a row of plain data). The
/// order refers to the bindings' own videos; the bindings own them. Owned by the scene.
template <class Bindings>
class WordMachineExtendedData : public Bindings {
public:
    /// Reads the unit's scene file; fails naming the id when the file lacks a word video.
    explicit WordMachineExtendedData(std::span<const std::string_view> order)
    {
        _orderedVideos.reserve(order.size());
        for (auto id : order) {
            _orderedVideos.push_back(base::cast<velbric::assets::VideoTexture>(this->getVideoTextureById(id)));
        }
    }

    /// The word videos in play order: the same list at every call.
    [[nodiscard]] const std::vector<base::Ref<velbric::assets::VideoTexture>>& orderedVideos() const
    {
        return _orderedVideos;
    }

private:
    std::vector<base::Ref<velbric::assets::VideoTexture>> _orderedVideos;
};

}  // namespace units::shared::wordmachine
