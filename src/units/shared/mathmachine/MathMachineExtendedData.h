#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/mathmachine/VideoData.h"

namespace units::shared::mathmachine {

/// One row of a unit's catalogue: the accessors of its bindings that give a picture's icon, its
/// concept video, its Spanish video (none where the unit has only one) and its spoken word.
template <class Bindings>
struct Concept {
    base::Ref<velbric::assets::Animation> (Bindings::*icon)() const = nullptr;
    base::Ref<velbric::assets::VideoTexture> (Bindings::*video)() const = nullptr;
    base::Ref<velbric::assets::VideoTexture> (Bindings::*videoEs)() const = nullptr;
    base::Ref<velbric::assets::Audio> (Bindings::*word)() const = nullptr;
};

/// A unit's math machine bindings with its catalogue of concept pictures: the unit's generated
/// `MathMachineData`, read in the machine's own language after its layout classes are
/// registered, and one record per row of the unit's table, slot 1 first. Owned by the scene.
template <class Bindings>
class MathMachineExtendedData : public Bindings {
public:
    /// Reads the unit's scene file in `locale`; fails when the file lacks an entry of the table.
    MathMachineExtendedData(const std::string& locale, std::span<const Concept<Bindings>> table)
        : Bindings(locale, false)
    {
        this->load();
        _videosData.reserve(table.size());
        for (const Concept<Bindings>& row : table) {
            const Bindings& self = *this;
            _videosData.emplace_back(static_cast<std::int32_t>(_videosData.size()), (self.*row.icon)(),
                                     (self.*row.video)(), row.videoEs ? (self.*row.videoEs)() : nullptr,
                                     (self.*row.word)());
        }
    }

    /// The records, the same list at every call.
    [[nodiscard]] const std::vector<VideoData>& videosData() const { return _videosData; }

private:
    std::vector<VideoData> _videosData;
};

}  // namespace units::shared::mathmachine
