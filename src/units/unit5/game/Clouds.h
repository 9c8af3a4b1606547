#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"

namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core
namespace velbric::ui {
class AnimationNode;
}

namespace units::unit5::game {

class Game;

/// The clouds of a question: the right one and its three wrong ones drift one after another from
/// the right edge to the left on a gentle wave, in an order drawn again each time the four have
/// gone by. In the tutorial they take no touches, and the hand carries the "comfort" cloud into
/// the basket once it has drifted far enough. Made by the game at each game start; every cloud
/// and copy is a child of the game layout's "cloud_container", and every step a cloud starts
/// (its drift, the next release, its removal) is bound to the cloud and goes with it.
class Clouds {
public:
    /// Seconds of one crossing and between two clouds, by level (the tutorial takes level 3's).
    struct Pace {
        double crossing;
        double gap;
    };
    static Pace pace(unsigned level);
    static constexpr float kStartX = 1152;
    static constexpr int kLowest = 100;  ///< the range of a cloud's base height
    static constexpr int kHighest = 170;
    static constexpr float kTutorialTake = 400;  ///< x below which the hand takes the comfort cloud

    explicit Clouds(Game& game);

    /// The tutorial form of the next fresh set: fixed order, no touches.
    void setTutorial(bool tutorial) { _isTutorial = tutorial; }
    /// With `reset`, a fresh set for the current question and its first cloud; without, the next
    /// cloud (each cloud asks for it as its drift begins).
    void create(bool reset = false);
    /// The copy that follows the finger: centred on the cloud, growing to 1.4 in 0.2 s; it stays
    /// the cloud's copy until `forget`.
    base::Ref<velbric::core::NodeGroup> duplicate(velbric::core::Node& cloud);
    /// The copy of `cloud`, while it stands; none otherwise.
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> copyOf(const velbric::core::Node& cloud) const;
    /// Whether `cloud` has a copy out (one that may have gone since): it cannot be taken again.
    [[nodiscard]] bool copied(const velbric::core::Node& cloud) const;
    /// Lets `cloud` be taken again.
    void forget(const velbric::core::Node& cloud);
    /// Fades every cloud out over 0.5 s, then `removeAll`.
    void hideAll();
    /// Stops and removes every cloud and copy at once; the release chain ends with them.
    void removeAll();
    /// Tidies up after the tutorial: the hand whole, the situation picture and the carried cloud
    /// transparent, the basket empty.
    void resetHand();

    /// Tags of the current order, first released first.
    [[nodiscard]] std::vector<std::string> order() const;
    [[nodiscard]] velbric::core::NodeGroup& container() const { return *_cloudContainer; }

private:
    struct Copy {
        base::Weak<velbric::core::Node> cloud;
        base::Weak<velbric::core::NodeGroup> copy;
    };
    struct Entry {
        base::Ref<velbric::ui::AnimationNode> animation;  ///< never shown: each cloud is a copy
        std::string tag;
    };

    void build();
    void orderCycle(bool reset);
    void release(const Entry& entry);
    void updateCloudsPosition(velbric::core::Node& cloud);
    void putCloudInZone(velbric::core::Node& cloud);
    void cloudTutorialPlaced();
    void autoRemoveCloud(velbric::core::Node& cloud);
    [[nodiscard]] Pace currentPace() const;

    Game& _game;
    std::vector<Entry> _animationsCloud;
    base::Ref<velbric::core::NodeGroup> _cloudContainer;
    std::size_t _clouds = 0;
    base::Ref<velbric::core::NodeGroup> _tutorialCloud;
    std::vector<Copy> _copies;
    std::vector<std::string> _lastArray;
    bool _isTutorial = false;
    bool _tutorialTaken = false;
};

}  // namespace units::unit5::game
