#pragma once

#include <string>
#include <string_view>

#include "base/Error.h"
#include "base/Ref.h"
#include "units/shared/common/Entry.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"

namespace units::shared::boardgame {

/// The board game's view of a unit's bindings: both units' scene files name the entries the
/// shared screens use alike, so those are found by id (a missing one fails with its id); the few
/// that differ come from the unit's row as entries.
class BoardData {
public:
    explicit BoardData(velbric::core::SceneData& data) : _data(&data) {}

    [[nodiscard]] velbric::core::SceneData& scene() const { return *_data; }

    [[nodiscard]] base::Ref<velbric::assets::Audio> audio(std::string_view id) const
    {
        return base::cast<velbric::assets::Audio>(_data->getAudioById(id));
    }
    [[nodiscard]] base::Ref<velbric::assets::Audio> audio(Entry entry) const
    {
        return entry.empty() ? nullptr : base::cast<velbric::assets::Audio>(_data->getAudio(entry.index));
    }
    [[nodiscard]] base::Ref<velbric::assets::TextureAtlas> atlas(std::string_view id) const
    {
        return _data->getAtlasById(id);
    }
    [[nodiscard]] base::Ref<velbric::assets::Animation> animation(std::string_view id) const
    {
        return base::cast<velbric::assets::Animation>(_data->getAnimationById(id));
    }
    [[nodiscard]] base::Ref<velbric::assets::Sequence> sequence(std::string_view id) const
    {
        return base::cast<velbric::assets::Sequence>(_data->getSequenceById(id));
    }
    /// A fresh copy of layout `id` as `T`.
    template <class T = velbric::core::NodeGroup>
    [[nodiscard]] base::Ref<T> layout(std::string_view id) const
    {
        return typed<T>(_data->getLayoutById(id), id);
    }
    /// A fresh copy of reference `id` as `T`.
    template <class T = velbric::core::NodeGroup>
    [[nodiscard]] base::Ref<T> reference(std::string_view id) const
    {
        return typed<T>(_data->getReferenceById(id), id);
    }

private:
    template <class T>
    static base::Ref<T> typed(const base::Ref<velbric::core::Node>& node, std::string_view id)
    {
        auto copy = base::cast<T>(node);
        if (!copy) {
            throw base::Error("BoardData", "Entry of another class", id);
        }
        return copy;
    }

    velbric::core::SceneData* _data;
};

}  // namespace units::shared::boardgame
