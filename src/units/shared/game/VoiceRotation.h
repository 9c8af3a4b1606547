#pragma once

#include <vector>

namespace units::shared::game {

/// Draws one of n alternative lines so that none plays twice running: the lines come in a fixed
/// rotation that starts at a random line the first time. Owned by the scene, which keeps one per
/// set of alternatives for a visit.
class VoiceRotation {
public:
    /// The next line, 1 to `count`. A rotation is filled on its first draw (or after `reset`).
    int next(int count);
    void reset() { _order.clear(); }
    [[nodiscard]] bool empty() const { return _order.empty(); }

private:
    std::vector<int> _order;
};

}  // namespace units::shared::game
