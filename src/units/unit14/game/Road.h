#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/unit14/game/GameDataLayouts.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchEvent.h"

namespace units::unit14::game {

class Game;

/// The road of one round of the delivery: it copies the sections, the fork and its signs out of
/// the screen's templates, dresses them with the level's friends and decorations (and road works
/// after a wrong road), drives the van by the slider, stops it at the fork and sends it down the
/// road of the tapped sign. Made by the game for each round's screen and dropped with it; the
/// game is its owner and hears from it when the van reaches the fork and when a sign is chosen.
class Road {
public:
    /// A section of road is a screen wide.
    static constexpr float kSectionWidth = 1024;
    static constexpr float kSectionY = -20;
    /// The van stands this far above the road's guide points.
    static constexpr float kCarLift = 22;
    /// The slider's knob travels from 0 to this within its group; a swipe counts from kGoodSwipe.
    static constexpr float kKnobEnd = 355;
    static constexpr float kGoodSwipe = 320;
    static constexpr float kSlideLimit = 250;

    Road(Game& game, gamedata_layouts::layout_S_game& screen);
    ~Road();
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    /// Builds the round's road of sections and its fork.
    void createRoads();
    /// Shows the slider with its active knob and takes the knob's touches.
    void activateSlider();
    /// The touches of the knob and the signs.
    void onTouchEvent(velbric::core::TouchEvent& event);
    /// Drives the next stretch: a swipe's share of the current section, or the next section.
    void moveActualRoad();
    /// The van stands still, bobbing, its engine idling.
    void setCarIdle();
    /// Sends the van down road `index` (1 to 3) of the fork.
    void moveCar(unsigned index);
    /// The idle ladder's last rung: the van takes a wrong road by itself.
    void autoMoveIncorrectRoad();
    /// Makes every sign of the fork untouchable (or touchable again).
    void setSignsTouchable(bool touchable);

    [[nodiscard]] velbric::core::NodeGroup& slide() const { return *_screen.slide(); }
    [[nodiscard]] velbric::core::NodeGroup& status() const { return *_screen.slide()->status(); }
    [[nodiscard]] bool sliderTouchable() const { return _screen.slide()->touchable(); }
    [[nodiscard]] velbric::core::Node& knob() const { return *_screen.slide()->status()->btn_slide_h_on(); }
    /// The sign of road `index` (1 to 3) of the fork; none when the fork has fewer roads.
    [[nodiscard]] base::Ref<velbric::core::Node> sign(unsigned index) const;
    /// 1 for a fork of two roads, 2 for three.
    [[nodiscard]] unsigned selectRoad() const { return _selectRoad; }
    [[nodiscard]] unsigned actualRoad() const { return _actualRoad; }
    [[nodiscard]] unsigned actualSection() const { return _actualSection; }
    [[nodiscard]] float roadsWidth() const { return _roadsWidth; }
    /// The x of both road layers, and the van's height offset.
    [[nodiscard]] float driveX() const;
    [[nodiscard]] float driveY() const;

private:
    void buildSection(unsigned k, velbric::core::NodeGroup& section);
    void buildFork();
    void placeInArea(velbric::core::Node& node, const velbric::core::Node& area, float dx, float dy, bool small);
    void placeRoadWorks(velbric::core::NodeGroup& section);
    void sortByDepth(velbric::core::NodeGroup& container);
    void glowSigns(velbric::core::NodeGroup& signs, double halfCycle);
    void knobEnded();
    void changeSlidePosition();
    void endRoad(bool endRound);
    void updateBezier();
    void updateProgressBar();
    void bob(double height, double seconds);

    Game& _game;
    gamedata_layouts::layout_S_game& _screen;
    base::Ref<velbric::core::Node> _drive;       ///< the driving offset, as a node's x and y
    base::Ref<velbric::core::NodeGroup> _signs;  ///< the copy of the fork's signs
    std::vector<base::Ref<base::Object>> _glows;
    unsigned _actualRoad = 0;
    unsigned _actualSection = 0;
    unsigned _selectRoad = 1;
    float _roadsWidth = 0;
    float _offsetX = 0;
    // Big and small decorations and friends still to place, carried from section to section.
    std::vector<int> _characters;
    std::vector<int> _bigObjects;
    std::vector<int> _smallObjects;
    int _characterBit = 0;
};

}  // namespace units::unit14::game
