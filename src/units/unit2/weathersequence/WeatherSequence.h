#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameFlow.h"
#include "units/shared/game/ShuffleBag.h"
#include "units/shared/game/VoiceRotation.h"
#include "units/unit2/KidoraScene.h"
#include "units/unit2/weathersequence/BlockPlan.h"
#include "units/unit2/weathersequence/Bridge.h"
#include "units/unit2/weathersequence/Course.h"
#include "units/unit2/weathersequence/HedgeClock.h"
#include "units/unit2/weathersequence/Poses.h"
#include "units/unit2/weathersequence/Walk.h"
#include "units/unit2/weathersequence/WeatherSequenceData.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::assets {
class TextureAtlas;
}
namespace velbric::core {
class Touch;
}
namespace velbric::ui {
class Label;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit2::weathersequence {

class Balloon;

/// One picture block in play: its nodes, what it shows, its balloon and where it is on its flight.
struct FlyingBlock {
    base::Ref<velbric::core::NodeGroup> top;  ///< the block's group in the work group
    BlockId id;
    int number = 0;
    std::unique_ptr<Balloon> balloon;
    FlightPath path;
    double age = 0;      ///< seconds since its flight began
    double hover = 0;    ///< seconds it waits over the bridge
    bool flying = true;  ///< still on its path (arriving, waiting or leaving)
    bool held = false;
    Placement placement = Placement::Free;
    int slot = 0;  ///< the slot it lies in, from 1; 0 while free
    bool falling = false;
    bool guided = false;  ///< carried by the tutorial's hand, never touched

    [[nodiscard]] Spot pathPoint() const;
    [[nodiscard]] bool pathOver() const;
};

/// Unit 2's weather sequence. Picture blocks hang from balloons and fly over a bridge of two to
/// four slots; the child drags them onto the slots in the order a weather story happens. A right
/// bridge plays the story's clips over the slots while the round's friend crosses and takes a
/// lantern; a wrong one makes the friend sad and the wrong pictures fall. Under the bridge a hedge
/// rises with time (levels 2 and 3) or with wrong bridges (level 1); when it reaches the bridge the
/// game is over, and a tally hangs up the lanterns won before the levels come back.
class WeatherSequence : public KidoraScene,
                        public velbric::ui::ActionListener,
                        public velbric::assets::AudioListener,
                        public velbric::assets::SequenceListener {
    VELBRIC_NODE(WeatherSequence, "units.unit2.weathersequence::WeatherSequence")
public:
    static constexpr float SCALE_REDUCE = kInSlotScale;
    static constexpr int VIDEO_WIDTH = 216;
    static constexpr int VIDEO_HEIGHT = 162;
    /// Seconds from the tally to the level selection.
    static constexpr double kTallySeconds = 10;
    /// Seconds without a touch before a prompt.
    static constexpr double kIdleSeconds = 20;

    WeatherSequence();

    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onLoadComplete() override;
    void onActivated() override;
    void onDeactivated() override;

    // What the game stands at, for its tests.
    [[nodiscard]] const Course& course() const { return _course; }
    [[nodiscard]] const HedgeClock* hedge() const { return _hedge.get(); }
    [[nodiscard]] const Bridge* bridge() const { return _stage ? _stage->bridge.get() : nullptr; }
    [[nodiscard]] int slots() const { return _stage ? _stage->slots : 0; }
    [[nodiscard]] int target() const { return _target; }
    [[nodiscard]] Pose pose() const { return _stage ? _stage->poses.pose() : Pose::Entering; }
    [[nodiscard]] bool playing() const { return _stage != nullptr; }
    [[nodiscard]] bool tallyShown() const { return _tallied; }
    [[nodiscard]] bool crossing() const { return _stage != nullptr && _stage->crossing; }
    /// The clips of the last crossing, in the order they played.
    [[nodiscard]] const std::vector<std::string>& clipsPlayed() const { return _clipsPlayed; }
    [[nodiscard]] const std::vector<std::unique_ptr<FlyingBlock>>& blocks() const;
    [[nodiscard]] shared::game::GameFlow& flow() const { return *_flow; }
    [[nodiscard]] velbric::core::NodeGroup* slotGroup() const { return _stage ? _stage->areaGroup.get() : nullptr; }
    /// The story catalogue's stories of `pictures` pictures (5: the further pictures).
    [[nodiscard]] int storyCount(int pictures) const;
    /// The base id of story `story` of the stories of `pictures` pictures.
    [[nodiscard]] std::string storyId(int pictures, int story) const;

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    /// One game on the bridge, from its start (a level's, or play again after the tutorial or a
    /// help) to its end: its nodes, blocks, bridge and the films of its crossings. The flow holds
    /// it and drops it at the level's end, at back, at home and when the scene goes, after it has
    /// stopped the game's delays and media; a help or the tutorial's end starts a fresh one.
    struct Stage : shared::game::Level {
        explicit Stage(WeatherSequence& owner);
        ~Stage() override;
        WeatherSequence& owner;

        std::unique_ptr<BlockPlan> plan;
        std::unique_ptr<Bridge> bridge;
        Poses poses;
        int slots = 0;
        int prevSlots = 0;
        shared::game::ShuffleBag stories;  ///< the stories of the bridge's length, each once before any again
        int storySlots = 0;
        bool blocked = false;  ///< no block may be taken: one is held or the bridge is judged
        bool tallyShown = false;
        bool crossing = false;
        bool bridgeCrossed = false;

        base::Ref<velbric::core::NodeGroup> layout;
        base::Ref<velbric::core::NodeGroup> work;
        base::Ref<velbric::core::NodeGroup> characters;
        base::Ref<velbric::core::NodeGroup> areaGroup;
        base::Ref<velbric::core::NodeGroup> lantern;
        base::Ref<velbric::core::NodeGroup> counter;
        base::Ref<velbric::ui::Label> label;
        base::Ref<velbric::core::NodeGroup> timer;
        base::Ref<velbric::core::NodeGroup> tally;
        base::Ref<velbric::core::NodeGroup> catalogue;
        base::Ref<velbric::core::NodeGroup> areaTemplate;
        base::Ref<velbric::core::Node> balloonTemplate;
        base::Ref<velbric::core::Node> blockTemplate;
        base::Ref<velbric::core::NodeGroup> lampsTemplate;
        base::Ref<velbric::core::Node> platformLeft;
        base::Ref<velbric::core::Node> platformRight;
        base::Ref<velbric::core::NodeGroup> helpButton;
        std::vector<std::unique_ptr<FlyingBlock>> blocks;
        FlyingBlock* held = nullptr;
        std::vector<base::Ref<shared::Film>> films;

        shared::game::VoiceRotation praise;
        shared::game::VoiceRotation wrongOrder;
        shared::game::VoiceRotation wrongOrderRound1;
        shared::game::VoiceRotation wrongSlot;
        shared::game::VoiceRotation round1Idle;
        shared::game::VoiceRotation findThis;
    };

    // The level selection and the game's start and end.

    shared::game::GameFlow::Selector makeSelector();
    void picked(int level);
    void startGame();
    void buildGame();
    void showTally();

    // The bridge.
    void moveBridge();
    void showSlots();
    void pulseSlots();
    void startStory();
    void endStory(bool right);

    // The blocks.
    void makeBatch();
    FlyingBlock& makeBlock(const BlockId& id, int index, int total);
    void placeLocked(int slot);
    base::Ref<velbric::core::NodeGroup> catalogueShowing(const BlockId& id, int picture) const;
    void stepBlocks(double seconds);
    void removeBlock(FlyingBlock& block);
    void forgetRemoved();
    [[nodiscard]] int freeBlocks() const;
    void dropWrongBlocks(bool all);
    FlyingBlock* blockOf(const velbric::core::Node* top) const;
    void press(FlyingBlock& block, const velbric::core::Touch& touch);
    void drag(FlyingBlock& block, const velbric::core::Touch& touch);
    void release(FlyingBlock& block);
    void place(FlyingBlock& block, int slot, bool right);
    void judge();
    void letGo(FlyingBlock& block);

    // The friend on the bridge and the crossing.
    [[nodiscard]] velbric::ui::SequenceNode& character() const;
    [[nodiscard]] velbric::assets::TextureAtlas& characterAtlas() const;
    void setPose(Pose pose, std::int32_t loops = 0);
    void stepCharacter();
    void startCrossing();
    void playClip(int step);
    void takeLantern();
    void wrongEnded();

    // The tutorial: the hand carries the blocks.
    void tutorialStory();
    /// Deals the stories of the bridge's length, once for each length.
    void dealStories();
    void helpStory();
    void letsContinue(double after);
    void clearBlocks();
    void lanternLesson();
    void lessonCheers();
    [[nodiscard]] base::Ref<velbric::core::Node> hand() const;
    FlyingBlock& guidedBlock(const BlockId& id, int index, int total);
    void carry(FlyingBlock& block, int slot, double seconds, std::function<void()> then);

    // The hedge clock and the prompts.
    void startClock();
    void stopClock();
    void tick();
    void warn();
    void gameOver();
    void liftHedge(float position, double seconds);
    void restartIdle();
    void stopIdle();
    void idleAlarm();
    void playQuestion();
    void playFindThis();
    void playIdleLine();
    void say(const base::Ref<velbric::assets::Audio>& line, double delay = 0);
    void sayRotating(shared::game::VoiceRotation& rotation, const std::vector<std::string_view>& lines, bool whenQuiet);
    [[nodiscard]] base::Ref<velbric::assets::Audio> audio(std::string_view id) const;
    [[nodiscard]] const Round& currentRound() const { return weathersequence::round(_course.round()); }
    [[nodiscard]] const SubRound& currentSubRound() const;

    base::Ref<WeatherSequenceData> _data;
    shared::game::Delays _delays{*this};
    std::unique_ptr<shared::game::GameFlow> _flow;
    bool _loaded = false;

    Course _course;
    std::unique_ptr<HedgeClock> _hedge;
    /// The game in play, held by the flow; none between levels.
    Stage* _stage = nullptr;
    bool _tallied = false;  ///< the last game ended on its tally (until the next one starts)
    Walk _walk;
    int _target = 0;
    bool _storyStarted = false;  ///< the first batch of this story has come (and asked its question)
    bool _idleRunning = false;
    bool _idlePaused = false;
    bool _idleRound1Find = false;
    shared::game::Delays::Id _idleDelay{};
    shared::game::Delays::Id _clockDelay{};
    int _nextBlock = 1;

    std::vector<std::unique_ptr<FlyingBlock>> _gone;  ///< removed this frame, freed at the next

    // The drag.
    Spot _grab;
    Spot _pressAt;
    double _pressTime = 0;
    double _time = 0;
    Spot _lastMove;
    bool _moved = false;

    // The crossing.
    std::string _clipStory;  ///< the base id of the story whose clips play
    std::vector<std::string> _clipsPlayed;

    shared::game::VoiceRotation _warnings;
    shared::game::VoiceRotation _gameOverLines;
};

}  // namespace units::unit2::weathersequence
