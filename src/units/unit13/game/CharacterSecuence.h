#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/unit13/game/Hat.h"
#include "velbric/assets/SequenceEvent.h"

namespace velbric::ui {
class SequenceNode;
}

namespace units::unit13::game {

/// One friend of the characters row: the sequence node of the round screen that shows the friend,
/// which of its four states is waiting, smiling, sad and dancing (two orders exist in the scene
/// file), the height of its head, and how many hats it wears and still misses in the round. A
/// smile or a sad look plays once and goes back to waiting. Owned by the characters row.
class CharacterSecuence : public base::Object, public velbric::assets::SequenceListener {
public:
    /// The looks of one friend, as positions in its sequence.
    struct Looks {
        std::string_view tag;
        int waiting;
        int smiling;
        int sad;
        int dancing;
        float head;  ///< design units from the feet to the top of the head, where its hats rest
    };

    /// The looks of the friend of `tag`; throws for a tag that is no friend of the game.
    static const Looks& looksOf(std::string_view tag);

    explicit CharacterSecuence(base::Ref<velbric::ui::SequenceNode> node);

    [[nodiscard]] velbric::ui::SequenceNode& node() const { return *_node; }
    [[nodiscard]] const std::string& id() const { return _id; }

    void goIdle();
    void smiling();
    void sadCharacter();
    void goCelebrate();

    /// True when the friend wears all the hats it gets in the round.
    [[nodiscard]] bool checkCharacter() const { return _numHats == _totalHats; }
    void setNumHats(int more);
    [[nodiscard]] int getNumHats() const { return _numHats; }
    void setTotalHats(int total);
    /// The hats still missing.
    [[nodiscard]] int getTotalHats() const { return _totalHats - _numHats; }
    /// Where the stack of hats starts: the top of the head.
    [[nodiscard]] float getPositionCharacter() const;
    /// The hats it wears, bottom first.
    [[nodiscard]] const std::vector<base::Ref<Hat>>& hats() const { return _hats; }
    void wear(const base::Ref<Hat>& hat) { _hats.push_back(hat); }
    /// No hats, waiting.
    void reset();

    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

protected:
    void onDispose() override;

private:
    base::Ref<velbric::ui::SequenceNode> _node;
    const Looks& _looks;
    std::string _id;
    int _numHats = 0;
    int _totalHats = 0;
    std::vector<base::Ref<Hat>> _hats;
};

}  // namespace units::unit13::game
