#pragma once

#include "base/Ref.h"
#include "units/unit10/game/GameData.h"
#include "units/unit10/game/Host.h"

namespace units::unit10::game {

/// What a level of the crane game says, the same in its three levels but for its own go and help
/// lines: the go line of each boat, the nope line of a wrong check and the praise of a right one,
/// each in its fixed turn from the first at every level start, and the ends of the lines the level
/// waits for. Owned by its level.
class BoatLines {
public:
    /// What a line's end means to the level.
    enum class End : std::uint8_t {
        Prompt,   ///< an idle prompt or a go line: the countdown runs again
        Help,     ///< a help line: the help button answers again
        Nope,     ///< a wrong check's line: the boat opens again
        AllRight  ///< the full row is right: only the check button is left
    };

    BoatLines(Host& host, GameData& data, int level) : _host(host), _data(data), _level(level) {}

    [[nodiscard]] base::Ref<velbric::assets::Audio> go();
    [[nodiscard]] base::Ref<velbric::assets::Audio> nope();
    [[nodiscard]] base::Ref<velbric::assets::Audio> praise();
    /// Help line `step` (1 to 3) of the level.
    [[nodiscard]] base::Ref<velbric::assets::Audio> help(int step) const;
    /// Plays `line` and tells `ended` what its end means; the wait is bound to `owner`.
    void listen(const base::Ref<velbric::assets::Audio>& line, const base::Object* owner,
                std::function<void(End)> ended);

private:
    [[nodiscard]] End meaning(const velbric::assets::Audio* line) const;

    Host& _host;
    GameData& _data;
    int _level;
    int _go = 0;
    int _nope = 0;
    int _praise = 0;
};

}  // namespace units::unit10::game
