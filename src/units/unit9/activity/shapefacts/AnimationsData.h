#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace units::unit9::activity::shapefacts {

/// The named stretches of frames of each shape's drawing in the shape-facts scene file: where
/// the faces are counted, the edges traced and the corners shown. The frame numbers belong to the
/// drawings' frame lists (12 frames a second) and change with them. The sphere has none. Owned
/// by its scene.
class AnimationsData {
public:
    struct Segment {
        std::string_view name;
        std::int32_t first;
        std::int32_t last;
    };

    /// Selects the shape's table; a name that is not one of the six shapes selects none.
    void setAnimations(std::string_view shape);
    /// The stretch whose first frame (`atStart`) or last frame is `frame`; empty when none is.
    [[nodiscard]] std::string_view getAnimationsByFrame(std::int32_t frame, bool atStart) const;
    [[nodiscard]] std::span<const Segment> segments() const noexcept { return _segments; }

private:
    std::span<const Segment> _segments;
};

}  // namespace units::unit9::activity::shapefacts
