#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/notebook/NotebookScene.h"
#include "units/unit9/KidoraScene.h"
#include "units/unit9/common/Kit.h"
#include "units/unit9/journal/InfoSense.h"
#include "units/unit9/journal/Intro.h"
#include "units/unit9/journal/JournalExtendedData.h"
#include "units/unit9/journal/PageHost.h"
#include "units/unit9/journal/TakeDraw.h"

namespace velbric::ui {
class AnimationNode;
class Button;
}  // namespace velbric::ui

namespace units::unit9::journal {

/// What lasts for the run of the notebook of shapes: the index's tutorial and the first page's
/// tutorial were seen.
struct JournalRunFlags {
    bool firstShowBook = false;
    bool secondShowBook = false;
};

/// Unit 9's notebook of solid shapes: a book whose two index pages hold three shapes each. A tap
/// says the shape's word and turns the page to the shape's own pages: what the shape is like and
/// a photo on the left, a recording and a drawing on the right. The bookmark turns back and
/// stores a page the child made something on. The first visit of a run shows how to choose, the
/// first unfinished page of a run its three sections; ladders of spoken hints guide a child who
/// waits, on the index and on a page.
class Journal
    : public shared::notebook::NotebookScene<units::unit9::KidoraScene, JournalExtendedData, TakeDraw, JournalRunFlags>,
      public PageHost {
    VELBRIC_NODE(Journal, "units.unit9.journal::Journal")
public:
    /// From the end of the shape's word to the page's turn, seconds.
    static constexpr double kBeforeTurn = 1.2;
    /// The first page's tutorial: when each of its steps starts, and its end, seconds.
    static constexpr double kTutorialPicture = 3;
    static constexpr double kTutorialDraw = 7.3;
    static constexpr double kTutorialRecord = 12.1;
    static constexpr double kTutorialBookmark = 18.1;
    static constexpr double kTutorialEnd = 21.7;
    static constexpr double kHandGlide = 0.6;

    /// The introduction hands over: the book fades in after `delay` seconds; once a visit.
    void endIntro(int delay) override;

    // What the shape's information and the drawing board ask.
    void enabledHelp() override;
    void disabledHelp() override;
    void statusTutorial() override;
    void statusTimerPageObjects(bool on) override;
    void statusHelp(bool on) override;
    void blockPage(bool on) override;
    void blockSections(std::string_view section, bool on) override;

    // What the photo and the recording ask.
    void sectionPressed(Section section) override;
    void sectionBusy(Section section, bool busy) override;
    [[nodiscard]] bool helpShown() const override { return _helpMode; }
    void sectionHelpEnded(Section section) override;

    // What the notebook stands at, for its tests.
    [[nodiscard]] InfoSense* info() const { return _info.get(); }
    /// The index shows: no shape's page is open or opening.
    [[nodiscard]] bool indexShown() const noexcept { return !_forward && !_opening; }
    /// The rung of the index's ladder and of the page's, 1 to 3, and their countdowns (-1 held).
    [[nodiscard]] int indexRung() const noexcept { return _indexRung; }
    [[nodiscard]] int pageRung() const noexcept { return _pageRung; }
    [[nodiscard]] double indexCountdown() const noexcept { return _indexIdle ? _indexTime : -1; }
    [[nodiscard]] double pageCountdown() const noexcept { return _pageIdle ? _pageTime : -1; }
    /// The shapes' buttons, left index page first, and those whose shape has no stored page.
    [[nodiscard]] std::vector<velbric::ui::Button*> shapeButtons() const;
    [[nodiscard]] const std::vector<velbric::ui::Button*>& unsaved() const noexcept { return _pagesInCompletes; }

protected:
    void onAddedToStage() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    void opening() override;
    void showBook() override { loadBook(0, false); }
    void loadBook(int delay, bool fade);
    void bookShown() override { startTutorials(); }
    void startTutorials();
    void blinkButtonsIndex(const base::Ref<velbric::assets::Audio>& line, bool withDelay);
    void pageInCompleted(bool restart);
    void indexIdle();
    void finishIndexIdle();
    void blinkBack(velbric::ui::Button& button);
    void restoreIndex();
    void bookButton(velbric::ui::Button& button, const std::string& tag) override;
    void tappedShape(velbric::ui::Button& button);
    void pushSense(const std::string& tag);
    void showPageFlip(bool forward);
    void pageEndMove(bool forward);
    void pageObjects();
    void secondTutorial();
    void stopSecondTutorial();
    void helpHint(std::function<void()> finished);
    void countdowns(double elapsed) override;
    void pageIdle();
    void endPageIdle();
    void resetPageTime();
    [[nodiscard]] velbric::ui::Button* bookmark() const override { return _book->btn_clip().get(); }
    bool bookmarkHeld() override;
    void pressBookmark() override;
    void pressHelp() override;
    void savePages();
    /// Stores the open page when the child made something on it since it opened; true if it is
    /// on disk (false too when the storage refused it and the saver keeps it).
    bool storeUsedPage();
    void releaseSections();
    void goHome() override;
    void skip() override;
    [[nodiscard]] bool pageOpen() const noexcept { return _forward && !_turn; }
    [[nodiscard]] bool helpTouchable() const;
    /// Waits for `line` to end, stopped or finished alike.
    void listen(const base::Ref<velbric::assets::Audio>& line, std::function<void()> ended);
    [[nodiscard]] base::Ref<velbric::assets::Audio> tagged(std::string_view tag) const;
    [[nodiscard]] static double waitOf(int rung) { return rung == 2 ? kIdleLong : kIdleShort; }

    base::Ref<common::Script> _script;
    /// Times the shape's word and the wait before the turn.
    base::Ref<common::Script> _timer;
    base::Ref<InfoSense> _info;
    base::Ref<velbric::ui::AnimationNode> _photoNumbers;
    base::Ref<velbric::ui::AnimationNode> _recordNumbers;
    std::vector<velbric::ui::Button*> _pagesInCompletes;
    /// A shape's page is open (from the start of the forward turn to that of the backward one).
    bool _forward = false;
    /// From a shape's tap to the start of its page's turn.
    bool _opening = false;
    /// The page's sections hold its loaded data, from the tap to the store.
    bool _pageLoaded = false;
    bool _helpMode = false;
    bool _indexIdle = false;
    double _indexTime = kIdleShort;
    int _indexRung = 1;
    bool _pageIdle = false;
    double _pageTime = kIdleShort;
    int _pageRung = 1;
    int _audioReturn = 1;
};

}  // namespace units::unit9::journal
