#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "base/Ref.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/unit3/KidoraScene.h"
#include "units/unit3/common/Color.h"
#include "units/unit3/whacamole/WhacamoleData.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::core {
class NodeAnimator;
}

namespace units::unit3::whacamole {

class WhacamoleGame;
class ColorMixingGame;
class FreeDrawGame;

/// Unit 3's colour trilogy: after a level choice every round chains three parts on this one
/// scene: find the round's colours on the Martians (`WhacamoleGame`), mix new colours from two of
/// them (`ColorMixingGame`) and colour a picture with every pot (`FreeDrawGame`). The scene runs the
/// level selection on the kit's flow, builds each round's layers, slides from part to part, counts
/// the rounds, draws round 4's colours and routes home, back and help. A round's layers and parts
/// are its `Round`, which the flow drops at back, at home and when the next round starts; the round
/// count lasts for the visit, across back.
class Whacamole : public shared::game::FlowGame<KidoraScene, WhacamoleData>, public velbric::ui::ActionListener {
    VELBRIC_NODE(Whacamole, "units.unit3.whacamole::Whacamole")
public:
    using Color = common::Color;
    using Colors = std::vector<const Color*>;

    static constexpr double SPEED_ANIMATIONS = 500;        // units a second: machine, aliens, pots
    static constexpr double SPEED_FINAL_ANIMATIONS = 600;  // the moves that close a part
    static constexpr double SFX_VOLUME = 0.1;
    static constexpr double kMusicVolume = 0.2;
    static constexpr double kSlide = 1;        // seconds of a slide from part to part
    static constexpr double kRoundFade = 0.7;  // the drawing's fade before the next round
    static constexpr std::array<double, 5> posXFiveAliens{767, 617, 467, 317, 167};
    static constexpr std::array<double, 6> posXSixAliens{767, 647, 527, 407, 287, 167};

    Whacamole();
    ~Whacamole() override;

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

    /// The hand-overs the parts call at their ends.
    void showGameColorMixing();
    void showGameFreeDraw();
    void hideFreeDrawGame();

    /// The level of the round in play (1 to 3).
    [[nodiscard]] int level() const { return stage<Round>().level; }
    [[nodiscard]] int round() const { return _round; }
    /// The overlay of the round: Mippo, the found colours, the pot shelf, the corner buttons.
    [[nodiscard]] velbric::core::NodeGroup& overNode() const { return *stage<Round>().overNode; }
    [[nodiscard]] velbric::core::Node& helpButton() const;
    /// Where Mippo stands in the overlay of a round; the parts move him from there.
    [[nodiscard]] float mippoHomeX() const { return stage<Round>().mippoHomeX; }
    [[nodiscard]] float mippoHomeY() const { return stage<Round>().mippoHomeY; }
    /// The round's aliens (alien 1 first) and the colours to mix from them, in mixing order.
    [[nodiscard]] const Colors& colors() const;
    [[nodiscard]] const Colors& mixedColors() const;
    /// The x of alien k's place in the row (k from 0), as many places as the round has aliens.
    [[nodiscard]] double rowX(std::size_t k) const;
    [[nodiscard]] base::Ref<velbric::assets::Audio> colorLine(std::uint32_t regular) const;
    [[nodiscard]] base::Ref<velbric::assets::Audio> bothLine(std::uint32_t regular) const;
    /// Starts an effect at the trilogy's effect volume.
    static void playEffect(const base::Ref<velbric::assets::Audio>& audio);
    /// The first node tagged so anywhere in the scene; throws when there is none.
    [[nodiscard]] base::Ref<velbric::core::Node> required(std::string_view tag) const;
    template <class T>
    [[nodiscard]] base::Ref<T> required(std::string_view tag) const
    {
        auto node = base::cast<T>(required(tag));
        if (!node) {
            throw base::Error("Whacamole.required(): node of another kind - " + std::string(tag));
        }
        return node;
    }

    /// Round 4's colours: three targets drawn from rounds 1 to 3, their sources first among five
    /// aliens, no target among the aliens.
    static void fillColors4Array(Colors& aliens, Colors& targets);

    // What the scene stands at, for its tests.
    [[nodiscard]] WhacamoleGame* gameWhacamole() const
    {
        return staged<Round>() ? staged<Round>()->whack.get() : nullptr;
    }
    [[nodiscard]] ColorMixingGame* gameColorMixing() const
    {
        return staged<Round>() ? staged<Round>()->mixing.get() : nullptr;
    }
    [[nodiscard]] FreeDrawGame* gameFreeDraw() const
    {
        return staged<Round>() ? staged<Round>()->drawing.get() : nullptr;
    }
    /// The level selection shows and takes a pick.
    [[nodiscard]] bool choosing() const { return _flow && _flow->ready(); }

protected:
    void onAddedToStage() override;

private:
    /// One round of the chosen level: its four layers, its parts (the first two go when the slide
    /// away from them ends) and, in round 4, its drawn colours.
    struct Round : shared::game::Level {
        explicit Round(int level);
        ~Round() override;
        int level;
        base::Ref<velbric::core::NodeGroup> whacamoleNode, colorMixingNode, freeDrawNode, overNode;
        base::Ref<WhacamoleGame> whack;
        base::Ref<ColorMixingGame> mixing;
        base::Ref<FreeDrawGame> drawing;
        float mippoHomeX = 0, mippoHomeY = 0;
        Colors colors4, mixedColors4;
    };

    shared::game::GameFlow::Selector makeSelector();
    void addLayers(Round& round);
    void showGameWhacamole();
    void upRound();
    /// A layer's animator, cleared, holding a straight move to (x, y) over `kSlide`; the caller plays it.
    velbric::core::NodeAnimator& slide(velbric::core::Node& layer, double x, double y);

    int _round = 1;
    std::map<std::uint32_t, base::Ref<velbric::assets::Audio>> _audiosColor;
    std::map<std::uint32_t, base::Ref<velbric::assets::Audio>> _audiosBothColors;
};

}  // namespace units::unit3::whacamole
