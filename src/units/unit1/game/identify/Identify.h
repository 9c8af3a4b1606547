#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/common/Entry.h"
#include "units/unit1/game/common/TimedChallenge.h"
#include "units/unit1/game/identify/IdentifyData.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit1::game::identify {

/// Unit 1's identify challenge: three questions, "Where is Rufa hopping?", each over pictures of
/// Rufa doing different movements; the child taps the right one (a wrong one only wobbles, and
/// the child looks again). Level 1 shows two pictures, level 2 three, level 3 four. Question
/// group 1 asks the board's own movements, group 2 six others (the board draws the group on
/// level 3). Each question answered at the first tap counts, scored by the timed challenges'
/// rule; the three questions take 40, 35 or 30 s.
class Identify : public common::TimedChallenge<IdentifyData> {
public:
    static constexpr std::string_view kClassName = "units.unit1.game.identify::Identify";
    [[nodiscard]] std::string_view className() const override { return kClassName; }

    static constexpr int kQuestions = 3;
    struct Motion {
        shared::Entry card;
        shared::Entry question;
    };
    /// The six movements of a question group (1 or 2).
    [[nodiscard]] static const std::array<Motion, 6>& group(unsigned group);

    Identify(base::Ref<kidora::KidoraScene> root, base::Ref<IdentifyData> kept);

    [[nodiscard]] int question() const { return _question; }
    [[nodiscard]] int rightFirstTime() const { return _right; }
    /// The pictures of the question shown, and which of them is the answer.
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::AnimationNode>>& cards() const { return _cards; }
    [[nodiscard]] int answer() const { return _answer; }
    [[nodiscard]] const Motion& asked() const { return _asked.at(static_cast<std::size_t>(_question)); }

    void onTouchEvent(velbric::core::TouchEvent& event) override;

protected:
    void build() override;
    void introduce(std::function<void()> then) override;
    void play() override;
    void timeUp() override;
    std::vector<base::Ref<velbric::assets::Audio>> helpLines() override;
    void onDispose() override;

private:
    void ask(int question);
    void answered();

    int _cardsShown;
    unsigned _group;
    std::vector<Motion> _asked;
    base::Ref<velbric::ui::SequenceNode> _mippo;
    base::Ref<velbric::core::NodeGroup> _table;
    std::vector<base::Ref<velbric::ui::AnimationNode>> _cards;
    int _question = 0;
    int _answer = 0;
    int _right = 0;
    bool _firstTry = true;
    bool _waiting = true;
};

}  // namespace units::unit1::game::identify
