#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/LineEnds.h"
#include "units/unit7/mydaygame/data/Records.h"
#include "units/unit7/mydaygame/ui/Dock.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"

namespace velbric::core {
class Touch;
}
namespace units::unit7::mydaygame {

class MyDayGame;
class MyDayGameData;

/// One room of the day, run as a state machine inside the window menu's scene: its film opens,
/// its furniture falls in piece by piece (each named, the intruders tapped away), the room is
/// named, the cupboard questions and the drags follow, then the talking spots and the end objects,
/// whose closing film returns to the windows. A room is a subclass that fixes its level and hands
/// `config` its records; a few add hooks. Made, started, paused and stopped by `MyDayGame`.
class MyDayScene : public velbric::core::NodeGroup {
    VELBRIC_NODE(MyDayScene, "units.unit7.mydaygame::MyDayScene")
public:
    enum class State : std::uint8_t {
        None,
        Introduction,         ///< opening section, then the opening line
        FallFurnitures,       ///< pieces falling one by one
        FallFurnituresGlow1,  ///< the furniture pulses; the room's name is coming
        FallFurnituresGlow2,  ///< the room's name is said
        FallFurnituresRoom,   ///< the room's entrance section
        Selection,            ///< a cupboard question
        Drag,                 ///< a thing to drag or tap
        ExplorationIntro1,    ///< the talking spots glow
        ExplorationIntro2,    ///< the end objects glow
        ExplorationInteractive,
        ExplorationAnimation,  ///< a talking spot's section plays
        Transition,            ///< the closing section
    };

    static constexpr float kSlowFall = 250;
    static constexpr float kFastFall = 310;
    static constexpr double kFirstPrompt = 7;
    static constexpr double kLaterPrompt = 12;
    static constexpr double kHelpShownAfter = 1.5;
    static constexpr double kPoseFreeze = 0.2;
    static constexpr double kHotspotGap = 0.5;
    static constexpr double kRubPause = 0.1;  ///< the loop section stills this long after the last rub
    static constexpr int kLoopRounds = 4;

    MyDayScene() = default;
    MyDayScene(MyDayGame& game, int level);

    /// The room's waits, which the pieces it shows (the cupboard) share: they end with the room.
    [[nodiscard]] shared::game::Delays& delays() { return _delays; }

    /// Starts reading the room's pictures and lines on workers (atlas pages read, lines decoded),
    /// while the screen is still being covered, so that `start` builds the room without reading
    /// them in its frame nor decoding a line in the frame that first says it.
    virtual void readAhead() const;
    void start();
    void update(double elapsed);
    /// Stops everything that moves or speaks; the film keeps its picture. Nothing of the room fires after.
    void pause();
    /// As `pause`, the film let go, then the room's resources.
    void stop();
    /// Prompts at once, unless a hint runs.
    void help();

    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onDockTouchEvent(const velbric::core::Touch& touch);
    void onDockItem(ui::DockItem& item);

    // What the window menu, the rooms and the tests read.
    [[nodiscard]] State state() const { return _state; }
    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] const data::Media& media() const { return _media; }
    [[nodiscard]] const std::vector<data::Furniture>& furnitures() const { return _furnitures; }
    [[nodiscard]] velbric::core::NodeGroup* furnituresLayer() const { return _furnituresLayer.get(); }
    [[nodiscard]] velbric::core::Node* fallingPiece() const { return _furnitureNode.get(); }
    /// The falling piece's place in `furnitures`.
    [[nodiscard]] int fallingIndex() const { return _furnitureIndex; }
    [[nodiscard]] ui::Dock* dock() const { return _dock.get(); }
    [[nodiscard]] velbric::core::Node* dragNode() const { return _dragNode.get(); }
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::AnimationNode>>& dragTargets() const { return _dragTargets; }
    [[nodiscard]] const std::vector<base::Ref<velbric::core::NodeGroup>>& explorationNodes() const
    {
        return _explorationNodes;
    }
    [[nodiscard]] const std::vector<base::Ref<velbric::core::NodeGroup>>& explorationEndNodes() const
    {
        return _explorationEndNodes;
    }
    [[nodiscard]] const data::Exploration& exploration() const { return _exploration; }
    [[nodiscard]] std::string currentSection() const;
    [[nodiscard]] double timeout() const { return _timeout; }
    /// The top layer: the thing being dragged, its targets, and what rooms add over them.
    [[nodiscard]] velbric::core::NodeGroup& dragLayer() const { return *_dragLayer; }

protected:
    void config(data::Media media, std::vector<data::Furniture> furnitures, std::vector<data::Selection> selections,
                std::vector<data::Drag> drags, data::Exploration exploration, bool selectionBeforeDrag = true);
    /// The falling order: each real piece, and between two of them the intruders the level asks for.
    [[nodiscard]] std::vector<data::Furniture> createFurnitures(const std::vector<data::AnimationRef>& furnitures,
                                                                std::vector<data::AnimationRef> distractors) const;
    [[nodiscard]] data::SelectionItem createSelectionItem(const data::AnimationRef& animation,
                                                          velbric::display::Point target) const;
    /// Wrong things of the cupboard, cut at random to 3 (level 1) or 5.
    [[nodiscard]] std::vector<data::SelectionItem> createSelectionItemDistractors(
        const std::vector<data::AnimationRef>& animations) const;

    virtual void load();
    virtual void unload();
    /// Does `use` with the pictures and lines of every record of the room.
    void manageAll(data::Use use) const;
    /// Decodes on workers the lines of the room's steps up to `step`: 0 its opening and furniture,
    /// then its questions in their order, then its exploration and end. Each step's lines are
    /// decoded as the step before it starts, so that they are ready when said but do not all wait
    /// in memory from the room's pick.
    void decodeLinesThrough(std::size_t step) const;
    /// The step whose lines `state` needs decoded: the one after its own (the first question's
    /// from the reveal on).
    [[nodiscard]] std::size_t stepOf(State state) const;
    virtual void setState(State state);
    void playVideoSection(const std::string& section, int loops = 0, bool pause = false);
    void playAudio(const data::AudioRef& audio, double delay = 0.5);
    void nextFurniture();
    void nextSelection();
    void nextDrag();
    virtual void onDragOverTarget(int /*x*/, int /*y*/) {}
    virtual bool onDragTarget(velbric::core::Node& /*node*/, int /*targetIndex*/) { return true; }
    /// A section of the room's film has just been started.
    virtual void onSectionStarted(const std::string& /*section*/) {}
    /// A section of the room's film has ended.
    virtual void onSectionEnd(const std::string& section);
    void processSectionEnd(const std::string& section);

    [[nodiscard]] MyDayGame& game() const { return *_game; }
    [[nodiscard]] MyDayGameData& data() const;

    data::Media _media;
    data::Exploration _exploration;
    std::vector<data::Drag> _drags;
    int _dragIndex = 0;
    shared::game::Delays _delays{*this};
    double _timeout = -1;  ///< seconds of waiting for the child; -1: the count is off

private:
    struct Hotspot;
    void onAudioEnd(velbric::assets::Audio* line);
    void land(const base::Ref<velbric::ui::AnimationNode>& piece);
    void tapPiece(velbric::ui::AnimationNode& piece);
    void fall(velbric::ui::AnimationNode& piece, float speed);
    void reveal();
    void touchDrag(const velbric::core::Touch& touch);
    void touchExploration(velbric::core::NodeGroup& node, const velbric::core::Touch& touch);
    void dragEnd(velbric::core::NodeGroup& node, const velbric::core::Touch& touch);
    [[nodiscard]] int hitTarget(const velbric::core::Node& ghost) const;
    void flashTargets(bool on);
    void prompt();
    void stopHint();
    void replayGlows(const std::vector<base::Ref<velbric::core::NodeGroup>>& nodes);
    void stopGlows();
    void explorationIdle();
    base::Ref<velbric::core::NodeGroup> makeTarget(const data::AnimationRef& picture);
    void skipFrame() const;
    void pauseFilm(bool paused);
    void keepOnStage(velbric::core::Node& node, velbric::core::Node& ghost);

    base::Weak<MyDayGame> _game;
    int _level = 1;
    State _state = State::None;
    std::vector<data::Furniture> _furnitures;
    std::vector<data::Selection> _selections;
    bool _selectionBeforeDrag = true;

    base::Ref<shared::Film> _film;
    base::Ref<shared::game::LineEnds> _lines;
    base::Ref<velbric::core::NodeGroup> _furnituresLayer;
    std::vector<base::Ref<velbric::ui::AnimationNode>> _furnituresNodes;
    base::Ref<velbric::ui::AnimationNode> _furnitureNode;
    int _furnitureIndex = -1;
    std::map<const velbric::core::Node*, std::size_t> _pieceRecord;
    std::map<const velbric::core::Node*, float> _pieceSpeed;

    const data::Selection* _selection = nullptr;
    int _selectionIndex = 0;
    base::Ref<ui::Dock> _dock;
    base::Ref<ui::DockItem> _dockItem;

    base::Ref<velbric::core::NodeGroup> _dragLayer;
    base::Ref<velbric::core::NodeGroup> _dragNode;
    base::Ref<velbric::ui::AnimationNode> _dragGhost;
    base::Ref<velbric::ui::AnimationNode> _dragGlow;
    std::vector<base::Ref<velbric::ui::AnimationNode>> _dragTargets;
    std::optional<velbric::display::Point> _dragPoint;
    const data::Drag* _drag = nullptr;
    int _dragLoops = 0;          ///< ends of the loop section seen in this drag
    double _dragLoopTimer = -1;  ///< when the thing was last rubbed over its target; -1: off
    bool _loopPaused = false;

    base::Ref<velbric::core::NodeGroup> _explorationLayer;
    base::Ref<velbric::core::NodeGroup> _explorationEndLayer;
    std::vector<base::Ref<velbric::core::NodeGroup>> _explorationNodes;
    std::vector<base::Ref<velbric::core::NodeGroup>> _explorationEndNodes;
    double _exploredTime = -1;
    base::Ref<velbric::core::NodeGroup> _dragEnd;  ///< the end object under the finger

    base::Ref<velbric::core::NodeGroup> _videoNode;
    std::string _section;  ///< the section started last
    bool _videoPause = false;
    bool _sectionTidied = false;

    double _timeoutLimit = kFirstPrompt;
    int _timeoutCount = 0;
    data::AudioRef _timeoutAudio1;
    data::AudioRef _timeoutAudio2;
    base::Ref<velbric::core::NodeGroup> _timeoutHand;
    double _clock = 0;
};

}  // namespace units::unit7::mydaygame
