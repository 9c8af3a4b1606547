#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/notebook/LineEnds.h"
#include "units/shared/notebook/LoadingPicture.h"
#include "units/shared/notebook/NotebookIntro.h"
#include "units/shared/notebook/PageTurn.h"
#include "units/shared/notebook/SectionHost.h"
#include "units/shared/notebook/TakeAudio.h"
#include "units/shared/notebook/TakePhoto.h"
#include "units/unit6/KidoraScene.h"
#include "units/unit6/common/Kit.h"
#include "units/unit6/journal/Intro.h"
#include "units/unit6/journal/JournalExtendedData.h"
#include "units/unit6/journal/TakeDraw.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit6::journal {

/// Unit 6's notebook of the senses: a book whose two index pages hold seventeen things to smell,
/// see, hear, taste and touch in five sense groups. A tap says the thing's word and turns the
/// page to its topic: stickers that say their words, the topic's word as a caption that says it
/// in both languages, a photo, a recording and a drawing, which the bookmark stores as it turns
/// back. The first visit of a run shows how to choose; the first topic page shows its three
/// sections; ladders of spoken hints guide a child who waits, on the index and on a page.
class Journal : public units::unit6::KidoraScene,
                public velbric::ui::ActionListener,
                public shared::notebook::SectionHost,
                public shared::notebook::IntroHost {
    VELBRIC_NODE(Journal, "units.unit6.journal::Journal")
public:
    using Book = journaldata_layouts::layout_S_book;
    using Section = shared::notebook::Section;

    /// What lasts for the run: the book's first tutorial and the full page tutorial were seen.
    struct RunFlags {
        bool firstShowBook = false;
        bool firstShowSecondBook = false;
    };

    static constexpr double kMusicVolume = 0.5;
    /// The idle countdown of each rung, seconds (rungs 1 and 3, and rung 2).
    static constexpr double kIdleShort = 7;
    static constexpr double kIdleLong = 10;
    static constexpr double kHelpSeconds = 5;
    static constexpr double kBookFade = 0.9;
    static constexpr double kBeforeTurn = 0.5;
    /// Where the live caption stands on a topic page, and where its copy lands on the turning page.
    static constexpr float kCaptionX = 225;
    static constexpr float kCaptionY = 139;
    static constexpr float kCaptionOnPageX = 150;
    static constexpr float kCaptionOnPageY = 60;

    Journal();

    void update(double elapsed) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    /// Builds the book and fades it in after `delay` seconds; once a visit.
    void endIntro(int delay) override;

    // What the sections ask.
    void sectionPressed(Section section) override;
    void sectionBusy(Section section, bool busy) override;
    [[nodiscard]] bool helpShown() const override { return _pushHelp; }
    void sectionHelpEnded(Section section) override;

    // What the notebook stands at, for its tests.
    [[nodiscard]] JournalExtendedData& data() const { return *_data; }
    [[nodiscard]] common::CommonLayout* commonLayout() const { return _commonLayout.get(); }
    [[nodiscard]] Book* book() const { return _book.get(); }
    [[nodiscard]] shared::notebook::TakePhoto* photo() const { return _photo.get(); }
    [[nodiscard]] shared::notebook::TakeAudio* recording() const { return _audio.get(); }
    [[nodiscard]] TakeDraw* drawing() const { return _draw.get(); }
    /// The introduction while it runs (until the book's fade-in ends), else none.
    [[nodiscard]] Intro* intro() const { return _introRunning ? _intro.get() : nullptr; }
    [[nodiscard]] bool indexShown() const noexcept { return _indice; }
    [[nodiscard]] bool turning() const noexcept { return _turn != nullptr; }
    [[nodiscard]] Sense* sense() const noexcept { return _senseSelection; }
    [[nodiscard]] int rung() const noexcept { return _statusIdle; }
    [[nodiscard]] double countdown() const noexcept { return _startTimer ? _timeStatus : -1; }
    /// Topics of the index without a stored page, by tag, in the index's order.
    [[nodiscard]] const std::vector<std::string>& unsaved() const noexcept { return _arraySenseNotSave; }
    [[nodiscard]] static RunFlags& runFlags();

protected:
    void onAddedToStage() override;
    void onLoadComplete() override;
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

    void fillDictionary();
    void bindBook();
    void startTutorial();
    void endFirstTutorial();
    void restoreIndex();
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
    void pageIdle();
    void pressHelp();
    void pressBookmark();
    void pushBackward();
    void savePages();
    void changeTxt();
    void newTxt(const std::string& text);
    void tappedSticker(velbric::ui::Button& sticker);
    void switchLanguage();
    void goHome();
    void skip();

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

    shared::notebook::LoadingPicture _loadingPicture{6};
    base::Ref<JournalExtendedData> _data;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<Book> _book;
    base::Ref<shared::notebook::TakePhoto> _photo;
    base::Ref<shared::notebook::TakeAudio> _audio;
    base::Ref<TakeDraw> _draw;
    base::Ref<Intro> _intro;
    base::Ref<common::Script> _tutorialScript;
    base::Ref<common::Script> _secondTutorial;
    base::Ref<common::Script> _tiempoCarga;
    base::Ref<common::Script> _animationChangeTxt;
    base::Ref<shared::notebook::LineEnds> _ends;
    base::Ref<shared::notebook::PageTurn> _turn;
    std::vector<SenseGroup> _groups;
    std::map<std::string, base::Ref<velbric::assets::Audio>> _dictionary;
    Sense* _senseSelection = nullptr;
    std::string _objetoSelect;
    bool _bookBuilt = false;
    bool _introRunning = false;
    bool _indice = true;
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
