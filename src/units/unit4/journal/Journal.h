#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit4/KidoraScene.h"
#include "units/unit4/common/Kit.h"
#include "units/unit4/journal/IndexButton.h"
#include "units/unit4/journal/JournalExtendedData.h"
#include "units/unit4/journal/ScreenPictures.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"

namespace units::unit4::journal {

/// The index of unit 4's journal of feelings: fourteen feeling buttons, go, the book and fast
/// photos. A tap chooses a feeling and Mippo says its name in both languages; go then opens the
/// photo booth for a feeling without a page, or the book at its page. Opened from the unit menu
/// it reads the journal's content and the fourteen pages, says what the journal is for and, on
/// the first visit of a run, shows how to choose a feeling and press go; back from another
/// journal screen it takes the content handed over and welcomes the child back. Help, and a
/// ladder of prompts while the child does nothing, show the way again. Home releases the pages
/// and the content. The journal's music plays on from screen to screen.
class Journal : public units::unit4::KidoraScene, public velbric::ui::ActionListener {
    VELBRIC_NODE(Journal, "units.unit4.journal::Journal")
public:
    /// What the index is guiding through.
    enum class Guide : std::uint8_t { None, Choose, Go, Help };
    /// The screen that go, the book or fast photos leads to, decided at the press.
    struct Next {
        enum class Screen : std::uint8_t { Booth, Pages, FastPhotos } screen;
        /// The feeling to open on; none for the book at its newest page, and for fast photos.
        Feeling* feeling = nullptr;
    };

    static constexpr double kMusicVolume = 0.25;
    static constexpr double kIdleFirst = 7;
    static constexpr double kIdleSecond = 12;
    static constexpr double kIdleLater = 30;
    static constexpr double kTryWindow = 5;  // seconds the child may choose in the first tutorial
    static constexpr double kGoWindow = 5;   // and press go in the second
    static constexpr double kFlipStep = 0.2;
    static constexpr int kKindButton = 7;
    static constexpr int kProudButton = 9;
    /// The journal's picture on the loading screen, among the program's own loading pictures.
    static constexpr const char* kLoadingPicture = "journal_4";

    /// From the unit menu: reads the content and the pages.
    Journal();
    /// Back from another journal screen, with the content it was handed.
    explicit Journal(base::Ref<JournalExtendedData> data);

    /// Builds the index once its content is loaded: behind the loading screen from the menu, at
    /// once on a return.
    void onLoadComplete() override;
    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    /// The device's Back leaves for the menu as home does, also while a tutorial hides home.
    void onBack() override;

    // What the index stands at, for its tests.
    [[nodiscard]] Guide guide() const noexcept { return _guide; }
    [[nodiscard]] IndexButton* chosen() const noexcept { return _chosen; }
    [[nodiscard]] std::vector<IndexButton>& buttons() noexcept { return _buttons; }
    [[nodiscard]] velbric::ui::Button& go() const { return *_go; }
    [[nodiscard]] velbric::ui::Button& book() const { return *_book; }
    [[nodiscard]] velbric::ui::Button& fastPhotos() const { return *_fastPhotos; }
    [[nodiscard]] common::CommonLayout& commonLayout() const { return *_commonLayout; }
    [[nodiscard]] const base::Ref<JournalExtendedData>& data() const noexcept { return _data; }
    [[nodiscard]] bool hasJournalPages() const noexcept { return _hasJournalPages; }
    /// Where the last press of go, the book or fast photos leads; none before one.
    [[nodiscard]] const std::optional<Next>& next() const noexcept { return _next; }
    /// Entries from the unit menu in this run.
    [[nodiscard]] static unsigned entries();

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;

private:
    void build();
    void setGuide(Guide guide);
    void playFirstTutorial();
    void playSecondTutorial();
    void playHelp();
    void playWelcomeBack();
    void showMakeAPageFirst();
    void skipGuide();
    void choose(IndexButton& button);
    void unchoose();
    void pressGo();
    void leaveTo(Next next);
    void goHome();
    void switchLanguage();
    /// A touch or a press while nothing is guided waits again; one during a welcome-back prompt
    /// cuts the prompt short.
    void noticeChild();
    void showButtonsAgain();
    /// Inverts go's enabled flag now and every 0.2 s after, once for each step of 0.2 s below
    /// `seconds`, beside the line that plays.
    void flipGo(double seconds);
    void flipGoTimes(int flips);
    void setSceneTouchable(bool touchable);
    [[nodiscard]] IndexButton* buttonOf(const velbric::core::Node* node);

    base::Ref<JournalExtendedData> _data;
    ScreenPictures _pictures;                              // The backdrop and the buttons.
    base::Ref<velbric::core::SceneData> _loadingPictures;  // The loading screen's picture, from the menu.
    bool _fromMenu = false;
    bool _disposeData = false;
    bool _hasJournalPages = false;
    bool _welcoming = false;
    Guide _guide = Guide::None;
    std::vector<IndexButton> _buttons;
    IndexButton* _chosen = nullptr;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<velbric::core::NodeGroup> _feelingsGroup;
    base::Ref<velbric::ui::Button> _go;
    base::Ref<velbric::ui::Button> _book;
    base::Ref<velbric::ui::Button> _fastPhotos;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _tutorialScript;
    shared::game::Delays _delays{*this};
    shared::game::Delays::Id _toSecond = 0;
    shared::game::Delays::Id _flip = 0;
    shared::game::IdleLadder _idle;
    std::optional<Next> _next;
};

}  // namespace units::unit4::journal
