#pragma once

#include <string>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::ui {
class AnimationNode;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit8::game2 {

class Game_2;

/// One of the two friends who catch the shapes, walking in the game's character group with a
/// bucket: it walks in (Drakko fetches his bucket first), shows the round's shape in a bubble
/// over its head and asks for it, walks by the arrows, cheers or winces at a catch, walks out when
/// its round is won and celebrates the last. Its child `colision`, a box at the bucket's mouth,
/// is what catches. The two differ only in their row of `Look` (their sequence's states); each is
/// a node of the scene file (`Drakko`, `Mippo`), owned by the game layout.
///
/// The round flow that the friends drive: after walking in, the scene's `startNewRound` once
/// (unless the tutorial has them); after walking out, the scene's `endMovementCharacter` once.
class Catcher : public velbric::core::NodeGroup {
public:
    /// The states of a friend's sequence that it plays; -1 for none.
    struct Look {
        int arrive;          ///< walking in
        int pickUp;          ///< fetching the bucket
        int waiting;         ///< standing, facing the child
        int ready;           ///< ready to catch
        int walking;         ///< walking with the bucket
        int walkingSuccess;  ///< walking just after a catch
        int walkingError;    ///< walking just after a wrong shape
        int idle;            ///< standing, side on
        int success;         ///< a catch, standing
        int fail;            ///< a wrong shape, standing
        int celebrate;       ///< the level won
        int amazed;          ///< the practice over
    };

    /// Seconds of walking in and of fetching the bucket, and of walking out.
    static constexpr double kWalkIn = 3;
    static constexpr double kPickUp = 1;
    static constexpr double kWalkOut = 2;
    /// Seconds a reaction to a catch shows.
    static constexpr double kReaction = 0.6;

    /// Takes the scene and stands out of sight, ready for level `level`.
    void init(Game_2& game, int level);
    /// Walks in from the left: `first` for the first friend of a game (Drakko, who fetches the
    /// bucket), else the friend taking over after a round, as the scene brings the group to the
    /// middle.
    void moveIntoScene(bool first);
    void move(const std::string& direction);
    void stop();
    /// "acierto" for a catch of the round's shape, "error" for another shape.
    void statusPiece(const std::string& type);
    /// The round's shape (a tag of the piece templates) and the line that asks for it: shown and
    /// said at once when standing, else as soon as it stands.
    void showObjects(const std::string& tag, base::Ref<velbric::assets::Audio> line);
    /// The round is won: walks out to the right, out of sight, then tells the scene.
    void moveOutScene();
    void goIdleBucket();
    void goCelebrateEnd();
    /// The tutorial's walk begins: the friend stands ready with the bucket.
    void initWlakingTutorial();
    /// Brought back to the middle after the tutorial: asks for the shape and starts the round.
    void endAnimacionInto();

    [[nodiscard]] velbric::core::Node* colision() const;
    [[nodiscard]] bool standing() const { return _standing; }
    [[nodiscard]] bool walking() const { return _walking; }
    [[nodiscard]] const std::string& target() const { return _target; }
    [[nodiscard]] velbric::ui::SequenceNode& body() const;
    [[nodiscard]] velbric::core::NodeGroup& bubble() const;

protected:
    [[nodiscard]] virtual const Look& look() const = 0;

private:
    void play(int state);
    void arrived(bool first);
    void present();
    void presentBubble();
    void settle();

    Game_2* _game = nullptr;
    std::string _target;
    base::Ref<velbric::assets::Audio> _line;
    bool _standing = false;
    bool _walking = false;
    bool _pending = false;  // an announcement waits for the friend to stand
    bool _startsRound = false;
    bool _wrong = false;  // the last reaction was to a wrong shape
    int _reaction = 0;    // counts reactions, so a later one outlives an earlier one's end
};

}  // namespace units::unit8::game2
