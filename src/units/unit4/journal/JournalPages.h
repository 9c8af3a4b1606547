#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Recorder.h"
#include "units/shared/game/Delays.h"
#include "units/unit4/KidoraScene.h"
#include "units/unit4/common/Kit.h"
#include "units/unit4/journal/JournalExtendedData.h"
#include "units/unit4/journal/JournalMic.h"
#include "units/unit4/journal/JournalPage.h"
#include "units/unit4/journal/ScreenPictures.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class AnimationNode;
class Button;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit4::journal {

/// The book of the child's pages: each stored page with its cover sheet before it, the newest
/// first. A swipe or a tap on a sheet's corner turns to the next sheet (older pages) or back,
/// and after the oldest page come the newest again. On a page the child records up to 30 s about
/// the feeling (a get-ready line and 3-2-1 first, Bommi listening and clapping after), plays it
/// back, or opens the page editor with the tools button. The first time in a run that the book
/// opens on a page a tutorial shows the tools, the microphone, the name and the way back; idle
/// hints guide the child afterwards. Without a microphone the book still pages and plays what
/// was kept. Made by the index or the editor with the journal's content, which it hands back.
class JournalPages : public units::unit4::KidoraScene,
                     public velbric::ui::ActionListener,
                     public velbric::assets::SequenceListener {
    VELBRIC_NODE(JournalPages, "units.unit4.journal::JournalPages")
public:
    static constexpr double kRecordTime = 30;
    static constexpr float kDragStart = 20;    // units before a touch becomes a swipe
    static constexpr float kDragCommit = 100;  // units at which the swipe turns the sheet
    static constexpr double kTurnSpeed = 1.5;  // of a whole turn per second
    static constexpr float kBorderNextX = 1124;
    static constexpr float kBorderPrevX = -100;
    /// The friend's states, in the order of his sequence.
    enum Friend : std::int32_t { kNone = -1, kListenIn, kListenIdle, kListenOut, kClapIn, kClapIdle, kClapOut };

    /// An empty copy, as the node classes make one; never shown.
    JournalPages();
    /// `feeling` none: the newest page. At least one page is stored, and `feeling`'s if given.
    JournalPages(base::Ref<JournalExtendedData> data, Feeling* feeling, bool fromTrigger, bool isNew);

    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;
    void onActivated() override;
    void onDeactivated() override;

    /// How many full tutorials the book has shown in this run.
    [[nodiscard]] static unsigned tutorials();

    void micRecord();
    /// `user`: the stop button (or the 30 s), which keeps the recording; otherwise it is dropped.
    void micStop(bool user);
    void micPlay();

    // What the book stands at, for its tests.
    /// The sheets from the bottom of the book to its top.
    [[nodiscard]] std::vector<JournalPage*> sheets() const;
    [[nodiscard]] JournalPage& top() const;
    [[nodiscard]] Feeling& feeling() const noexcept { return *_feeling; }
    [[nodiscard]] bool turning() const noexcept { return _direction != 0; }
    [[nodiscard]] JournalMic& mic() const { return *_mic; }
    [[nodiscard]] velbric::ui::Button& tools() const { return *_tools; }
    [[nodiscard]] velbric::ui::Button& index() const { return *_index; }
    [[nodiscard]] velbric::ui::SequenceNode& listener() const { return *_bommi; }
    [[nodiscard]] double recordTime() const { return _recorder ? _recorder->recordTime() : -1; }
    [[nodiscard]] bool micAllowed() const noexcept { return _micAllowed; }
    [[nodiscard]] const base::Ref<JournalExtendedData>& data() const noexcept { return _data; }
    [[nodiscard]] bool guiding() const;
    [[nodiscard]] bool hinting() const;
    [[nodiscard]] common::CommonLayout& commonLayout() const { return *_commonLayout; }

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;

private:
    void arrangeBook();
    /// `demo`: a hint's turn, which activates no sheet and gives no touches back.
    void changePage(int direction, bool demo = false);
    void drawWipe(double p);
    void endTurn();
    /// The borders back in place and the sheet on top whole; `hideBelow` hides the one beneath.
    void undoWipe(bool hideBelow);
    void showTools();
    void makeRecorders();
    void resetMic();
    void startRecording();
    /// Takes the 3-2-1's numbers off and lets the booth's pictures go.
    void dropCountdown();
    void setFriend(std::int32_t state, std::int32_t loops = 0);
    void playTutorial(bool fromHelp);
    /// Empties both timelines and lays out the first cycle of idle hints.
    void setupTimeout();
    void layCycle(bool later);
    void startHints();
    void stopHints();
    /// The current cycle of hints from its start.
    void restartHints();
    /// A page's hint takes the help and skip buttons and keeps the child's touches off the book.
    void hintBegin(common::Script& s);
    void hintEnd(common::Script& s);
    /// The turn to the next sheet and back with `line`; the book takes no touches meanwhile.
    void demoSwipe(common::Script& s, const base::Ref<velbric::assets::Audio>& line);
    void coverHelp(common::Script& s);
    /// The hand on record, stop and play while the two lines say what they do.
    void micHint(common::Script& s);
    void afterTouch();
    [[nodiscard]] bool countingDown() const;
    [[nodiscard]] JournalPage* below(int direction) const;

    base::Ref<JournalExtendedData> _data;
    ScreenPictures _pictures;           // What this screen draws of the journal's atlases.
    ScreenPictures _countdownPictures;  // The booth's, for the 3-2-1 before a recording.
    Feeling* _feeling = nullptr;
    bool _fromTrigger = false;
    bool _isNew = false;
    base::Ref<velbric::core::NodeGroup> _main;
    base::Ref<velbric::core::NodeGroup> _pages;
    base::Ref<velbric::ui::Button> _index;
    base::Ref<velbric::ui::Button> _tools;
    base::Ref<JournalMic> _mic;
    base::Ref<velbric::ui::SequenceNode> _bommi;
    base::Ref<velbric::ui::AnimationNode> _countdown;
    base::Ref<velbric::core::NodeGroup> _borderNext;
    base::Ref<velbric::core::NodeGroup> _borderPrev;
    base::Ref<velbric::ui::AnimationNode> _hand;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _tutorial;
    base::Ref<common::Script> _timeout;
    int _completed = 0;
    bool _demo = false;
    JournalPage* _pageUp = nullptr;
    JournalPage* _pageDown = nullptr;
    int _direction = 0;
    double _fraction = 0;
    bool _running = false;
    std::optional<velbric::display::Point> _dragStart;
    bool _dragging = false;
    std::unique_ptr<shared::Recorder> _recorder;
    bool _micAllowed = false;
    bool _musicFading = false;
    shared::game::Delays _delays{*this};
    shared::game::Delays::Id _ready = 0;
};

}  // namespace units::unit4::journal
