#pragma once

#include <string>

namespace units::unit7::mydaygame {
class MyDayScene;
}

namespace units::unit7::mydaygame::scenes {

/// The oven of both kitchens: two talking spots on it, of which one shows at a time. Bommi puts
/// the cake in, then takes it out, then puts it in again; a section cut short by another tap
/// keeps its turn. The room calls `show(true)` once its nodes are built and `ended` at every
/// section's end.
struct OvenTurns {
    static constexpr const char* kIn = "horno_bommi_deja";
    static constexpr const char* kOut = "horno_bommi";

    /// Shows the spot that puts the cake in (`in`) or the one that takes it out.
    static void show(MyDayScene& room, bool in);
    /// A section has ended: an oven section played to its end hands the turn on.
    static void ended(MyDayScene& room, const std::string& section);
};

}  // namespace units::unit7::mydaygame::scenes
