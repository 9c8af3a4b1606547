#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/notebook/NotebookScene.h"
#include "units/unit6/KidoraScene.h"
#include "units/unit6/common/Kit.h"
#include "units/unit6/journal/Intro.h"
#include "units/unit6/journal/JournalExtendedData.h"
#include "units/unit6/journal/TakeDraw.h"

namespace units::unit6::journal {

/// What lasts for the run of the notebook of the senses: its first tutorial and the full page
/// tutorial were seen.
struct JournalRunFlags {
    bool firstShowBook = false;
    bool firstShowSecondBook = false;
};

/// Unit 6's notebook of the senses: a book whose two index pages hold seventeen things to smell,
/// see, hear, taste and touch in five sense groups. A tap says the thing's word and turns the
/// page to its topic: stickers that say their words, the topic's word as a caption that says it
/// in both languages, a photo, a recording and a drawing, which the bookmark stores as it turns
/// back. The first visit of a run shows how to choose; the first topic page shows its three
/// sections; ladders of spoken hints guide a child who waits, on the index and on a page.
class Journal : public shared::notebook::NotebookScene<units::unit6::KidoraScene, JournalExtendedData, TakeDraw,
                                                       JournalRunFlags> {
    VELBRIC_NODE(Journal, "units.unit6.journal::Journal")
public:
    static constexpr double kMusicVolume = 0.5;
    static constexpr double kHelpSeconds = 5;
    static constexpr double kBeforeTurn = 0.5;
    /// Where the live caption stands on a topic page, and where its copy lands on the turning page.
    static constexpr float kCaptionX = 225;
    static constexpr float kCaptionY = 139;
    static constexpr float kCaptionOnPageX = 150;
    static constexpr float kCaptionOnPageY = 60;

    /// Builds the book and fades it in after `delay` seconds; once a visit.
    void endIntro(int delay) override;

    // What the sections ask.
    void sectionPressed(Section section) override;
    void sectionBusy(Section section, bool busy) override;
    [[nodiscard]] bool helpShown() const override { return _pushHelp; }
    void sectionHelpEnded(Section section) override;

    // What the notebook stands at, for its tests.
    [[nodiscard]] bool indexShown() const noexcept { return _indice; }
    [[nodiscard]] int rung() const noexcept { return _statusIdle; }
    [[nodiscard]] double countdown() const noexcept { return _startTimer ? _timeStatus : -1; }
    /// Topics of the index without a stored page, by tag, in the index's order.
    [[nodiscard]] const std::vector<std::string>& unsaved() const noexcept { return _arraySenseNotSave; }

protected:
    void onAddedToStage() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    struct SenseGroup {
        const char* name;
        velbric::core::NodeGroup* buttons;
        velbric::ui::Button* icon;
        base::Ref<velbric::assets::Audio> want;
        base::Ref<velbric::assets::Audio> iconLine;
    };

    void opening() override;
    void fillDictionary();
    void showBook() override { endIntro(0); }
    void bindBook();
    void bookShown() override { startTutorial(); }
    void startTutorial();
    void endFirstTutorial();
    void restoreIndex();
    void bookButton(velbric::ui::Button& button, const std::string& tag) override;
    void afterButton() override;
    void tappedSenseIcon(const SenseGroup& group);
    void tappedTopic(velbric::ui::Button& button);
    void loadSenses();
    void showPageFlip(bool forward);
    void turnEnded(bool forward);
    void testPages();
    void timeIdle();
    void showTutorialIdle();
    void showBlinkIdle3();
    void showSecondTutorial();
    void startSecondTutorial();
    void startSecondMiniTutorial();
    void endSecondTutorial();
    void startTutorialSkip(double wait, bool fromLadder);
    void countdowns(double elapsed) override;
    void pageIdle();
    void pressHelp() override;
    [[nodiscard]] velbric::ui::Button* bookmark() const override { return _book->btn_celo().get(); }
    void pressBookmark() override;
    void pushBackward();
    void savePages();
    /// Stores the open page when the child made something on it (once while it is open); false
    /// when the storage refused it and the saver keeps it.
    bool storePage();
    void changeTxt();
    void newTxt(const std::string& text);
    void tappedSticker(velbric::ui::Button& sticker);
    void switchLanguage();
    void goHome() override;
    void skip() override;

    void statusTimer(bool busy);
    void resetTime();
    void stopCountdown() { _startTimer = false; }
    void blockPhoto(bool touchable);
    void blockPage(bool block);
    void pushButtonsSections();
    void statusHelpgPage2(bool on);
    void setBlocker(bool shown);
    void setLocaleTouchable(bool touchable);
    void setSceneTouchable(bool touchable);
    /// Waits for `line` to end: then the notebook's common reaction to a line's end.
    void listen(const base::Ref<velbric::assets::Audio>& line);
    void lineEnded(const std::string& id);
    [[nodiscard]] std::vector<int> checkSenses() const;
    [[nodiscard]] std::size_t sectionCount() const;
    [[nodiscard]] bool allComplete() const { return checkSenses().empty(); }
    [[nodiscard]] velbric::core::NodeGroup* topicGroup() const;
    [[nodiscard]] std::vector<velbric::ui::Button*> topicButtons() const;
    [[nodiscard]] velbric::ui::Button* buttonOf(const std::string& tag) const;

    base::Ref<common::Script> _tutorialScript;
    base::Ref<common::Script> _secondTutorial;
    base::Ref<common::Script> _tiempoCarga;
    base::Ref<common::Script> _animationChangeTxt;
    std::vector<SenseGroup> _groups;
    std::map<std::string, base::Ref<velbric::assets::Audio>> _dictionary;
    std::string _objetoSelect;
    bool _indice = true;
    std::optional<bool> _stored;  // The open page's store: none before it, else whether it reached the disk.
    bool _forward = false;
    bool _pending = false;
    int _statusIdle = 1;
    double _timeStatus = kIdleShort;
    bool _startTimer = false;
    bool _pushHelp = false;
    double _timerHelp = kHelpSeconds;
    bool _showTutorial2 = false;
    int _pushButtonBack = 0;
    int _randomEnd = 0;
    bool _captionRunning = false;
    std::vector<std::string> _arraySenseEmpty;
    std::vector<std::string> _arraySenseNotSave;
    std::vector<std::string> _arraySenseFull;
};

}  // namespace units::unit6::journal
