#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/LineEnds.h"

namespace render {
class Bitmap;
}
namespace velbric::assets {
class Audio;
class VideoEvent;
}  // namespace velbric::assets
namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::unit7::puzzle {

class Puzzle;

/// The finished room: the whole picture fades in over the board, grows to fill the stage and
/// gives way to the room's film, whose first part plays once and whose little loop plays again
/// after pauses of 2 to 6 s; 4 s into the film the room says its line, and once it has said it
/// the room's things glow one after another, a new round 10 s after the last, and each says its
/// name when tapped. Owned by the board (by reference, as the owner of its own waits and tweens),
/// with the film layer at the bottom of the scene.
class RoomShow : public base::Object {
public:
    static constexpr double kFadeIn = 0.5;
    static constexpr double kGrow = 1;
    static constexpr float kGrowTo = 1024.0F / 600;  // The 600 x 450 picture over the whole stage.
    static constexpr double kPictureGoes = 0.4;      // After the film starts under it.
    static constexpr double kLineAfter = 4;          // After the film's stream starts.
    static constexpr double kGlowUp = 0.5;
    static constexpr double kGlowHold = 1;
    static constexpr double kTapHold = 0.5;
    static constexpr double kNextRound = 10;  // After the last glow of a round, or the last tap.
    static constexpr int kLoopPauseMin = 2;   // Whole seconds between the loops.
    static constexpr int kLoopPauseMax = 6;

    RoomShow(Puzzle& puzzle, std::string room, base::Ref<shared::Film> film);

    /// Starts the show with the picture of 600 x 450 that the pieces were cut from; `leaving`
    /// (the board and its pieces) goes once the picture covers it.
    void start(const render::Bitmap& picture, const std::vector<base::Ref<velbric::core::Node>>& leaving);
    /// A tap on a talking spot of the room (`spot` is the touched part).
    void tapped(velbric::core::Node& spot);

    // What the tests read.
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& spots() const { return _spots; }
    /// The spots that have not glowed yet in this round.
    [[nodiscard]] const std::vector<base::Ref<velbric::core::Node>>& waiting() const { return _waiting; }
    [[nodiscard]] const base::Ref<shared::Film>& film() const { return _film; }
    [[nodiscard]] bool lineSaid() const { return _lineSaid; }
    /// The voice line that a spot's thing says: "audio_mvo_" and its name ("cup2" says "cup").
    [[nodiscard]] static std::string lineOf(const velbric::core::Node& spot);

protected:
    void onDispose() override;

private:
    void grow();
    void playFilm();
    void filmEvent(const velbric::assets::VideoEvent& event);
    void showSpots();
    void glowNext();
    void roundLater();
    void backOnTop();
    [[nodiscard]] base::Ref<velbric::assets::Audio> audio(const std::string& id) const;

    Puzzle& _puzzle;
    std::string _name;  // The room's, which names its film, its line and its group of spots.
    base::Ref<shared::Film> _film;
    base::Ref<velbric::core::Node> _picture;
    base::Ref<velbric::core::NodeGroup> _layer;  // The spots of every room, from a fresh copy each round.
    base::Ref<velbric::core::NodeGroup> _spots;  // This room's group in it.
    std::vector<base::Ref<velbric::core::Node>> _waiting;
    base::Ref<shared::game::LineEnds> _ends;
    shared::game::Delays::Id _line = 0;
    shared::game::Delays::Id _round = 0;
    bool _lineSaid = false;
};

}  // namespace units::unit7::puzzle
