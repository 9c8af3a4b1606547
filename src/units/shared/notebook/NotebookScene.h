#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "tween/Ease.h"
#include "tween/Juggler.h"
#include "units/shared/LoadingPicture.h"
#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/CommonLayout.h"
#include "units/shared/common/Script.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/LineEnds.h"
#include "units/shared/notebook/NotebookIntro.h"
#include "units/shared/notebook/PageTurn.h"
#include "units/shared/notebook/SectionHost.h"
#include "units/shared/notebook/Sense.h"
#include "units/shared/notebook/TakeAudio.h"
#include "units/shared/notebook/TakePhoto.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::shared::notebook {

/// What the picture notebooks do alike, as the scene both derive from: it reads the notebook's
/// scene file as it is made and shows the loading screen with the unit's picture; it opens with
/// the introduction on the first visit of a run, or with the book at once; it keeps the unit's
/// corner buttons on top and takes home and skip at any time, help and the bookmark once the book
/// is there; it shrinks the bookmark under a finger, sets up the photo and recording sections,
/// fades the book in and turns its pages; and as it leaves it finishes a recording under way and
/// lets go of its waits, its timelines and a turn. Each unit's notebook keeps what is its own: its
/// buttons, its pages, its prompts and what it stores.
///
/// `Scene` is the unit's root scene, `Data` the notebook's scene data (a `NotebookCatalogue` over
/// its bindings, whose book and introduction it hands out), `Drawing` the drawing section of its
/// topic page, and `Flags` what lasts for the run, whose `firstShowBook` says that the
/// introduction was seen.
template <class Scene, class Data, class Drawing, class Flags>
class NotebookScene : public Scene, public velbric::ui::ActionListener, public SectionHost, public IntroHost {
    /// The unit of a unit's root scene.
    template <class S>
    struct UnitOf;
    template <class Common, int Unit>
    struct UnitOf<UnitKidoraScene<Common, Unit>> {
        static constexpr int kUnit = Unit;
    };
    static constexpr int kUnit = UnitOf<Scene>::kUnit;

    /// What a `base::Ref` holds.
    template <class R>
    struct Held;
    template <class T>
    struct Held<base::Ref<T>> {
        using Type = T;
    };

public:
    using Book = typename Held<decltype(std::declval<Data&>().layout_book())>::Type;
    using Intro = typename Held<decltype(std::declval<Data&>().layout_intro())>::Type;
    using RunFlags = Flags;
    using Section = notebook::Section;
    using Layout = common::CommonLayout;
    using Script = common::Script;
    using NodeRef = Script::NodeRef;

    /// The waits of the idle ladders' rungs, seconds: 7 at rungs 1 and 3, 10 at rung 2.
    static constexpr double kIdleShort = 7;
    static constexpr double kIdleLong = 10;
    /// The book's fade-in, seconds.
    static constexpr double kBookFade = 0.9;
    /// The bookmark's size under a finger.
    static constexpr float kPressedScale = 0.9F;

    void onActionEvent(const velbric::ui::ActionEvent& event) final
    {
        velbric::ui::Button* button = event.button();
        if (button == nullptr || this->leaving()) {
            return;
        }
        auto& common = this->commonData();
        const std::string tag(button->tag());
        if (tag == common.tag_common_home()) {
            goHome();
        } else if (tag == common.tag_common_skip()) {
            skip();
        } else if (!_book) {
            return;
        } else if (tag == common.tag_common_help()) {
            pressHelp();
            afterButton();
        } else if (button == bookmark()) {
            pressBookmark();
            afterButton();
        } else {
            bookButton(*button, tag);
        }
    }

    /// Every frame: the waits; once the book is there, the recording, then the notebook's own
    /// countdowns.
    void update(double elapsed) final
    {
        _delays.advance(elapsed);
        if (!_book) {
            return;
        }
        if (_audio) {
            _audio->update(elapsed);
        }
        countdowns(elapsed);
    }

    /// The notebook listens to the bookmark's touches only.
    void onTouchEvent(velbric::core::TouchEvent& event) final
    {
        velbric::ui::Button* mark = _book ? bookmark() : nullptr;
        if (mark == nullptr || event.node() != mark) {
            return;
        }
        const auto& touch = event.touch();
        if (touch.isBegan() && bookmarkHeld()) {
            mark->setScale(kPressedScale);
        } else if (touch.isEnded()) {
            mark->setScale(1);
        }
    }

    game::Delays& delays() final { return _delays; }

    // What the notebook stands at, for its tests.
    [[nodiscard]] Data& data() const { return *_data; }
    [[nodiscard]] Layout* commonLayout() const { return _commonLayout.get(); }
    [[nodiscard]] Book* book() const { return _book.get(); }
    [[nodiscard]] TakePhoto* photo() const { return _photo.get(); }
    [[nodiscard]] TakeAudio* recording() const { return _audio.get(); }
    [[nodiscard]] Drawing* drawing() const { return _draw.get(); }
    /// The introduction while it runs (until the book's fade-in ends), else none.
    [[nodiscard]] Intro* intro() const { return _introRunning ? _intro.get() : nullptr; }
    [[nodiscard]] bool turning() const noexcept { return _turn != nullptr; }
    /// The open (or last opened) topic.
    [[nodiscard]] Sense* sense() const noexcept { return _senseSelection; }
    [[nodiscard]] static RunFlags& runFlags() { return RunMemory::of(kUnit).template get<RunFlags>(); }

protected:
    NotebookScene() : Scene(base::make<Data>())
    {
        _data = base::ref(this->template sceneData<Data>());
        _ends = base::make<game::LineEnds>();
        this->loadBehindPicture(kUnit, "storymaker");  // Behind the unit's picture.
        LoadingPicture::readAhead(*_data);
    }

    void onLoaded() final
    {
        this->commonKit().loadResources();
        _commonLayout = this->commonData().layout_all();
        _commonLayout->setMode(Layout::MODE_SKIP);
        opening();
        if (!runFlags().firstShowBook) {
            _intro = _data->layout_intro();
            this->addNode(_intro);
            _introRunning = true;
            _intro->iniciaAnimacion();
        } else {
            showBook();
        }
        this->addNode(_commonLayout);
        _commonLayout->setButtonsListener(this);
        this->setButtonsListener(this);
    }

    void beforeLeaving() override
    {
        // A recording under way ends and is kept with its page.
        if (_audio) {
            _audio->recordAudio();
        }
        _ends->forgetAll();
        _delays.cancelAll();
        for (const auto& script : _scripts) {
            script->stop(true);
        }
    }

    void onDispose() override
    {
        if (_turn) {
            _turn->dispose();
            _turn = nullptr;
        }
        if (_ends) {
            _ends->dispose();
        }
        Scene::onDispose();
    }

    // What each notebook does in its own way.

    /// Loading has ended, before the introduction or the book: the music, the unit's timelines.
    virtual void opening() {}
    /// Every frame once the book is there, after the recording.
    virtual void countdowns(double elapsed) = 0;
    /// A visit without the introduction: the book.
    virtual void showBook() = 0;
    /// The book's fade-in has ended: the index's tutorial or its prompts.
    virtual void bookShown() = 0;
    virtual void goHome() = 0;
    virtual void skip() = 0;
    virtual void pressHelp() = 0;
    virtual void pressBookmark() = 0;
    /// After help or the bookmark had its say: the unit may set its index right again.
    virtual void afterButton() {}
    /// Any other button of the book or of the corner, once the book is there.
    virtual void bookButton(velbric::ui::Button& button, const std::string& tag) = 0;
    [[nodiscard]] virtual velbric::ui::Button* bookmark() const = 0;
    /// A finger comes down on the bookmark: whether it shrinks under it.
    virtual bool bookmarkHeld() { return true; }

    // What the notebooks share.

    /// A timeline that stops as the notebook leaves; with the hand of the corner buttons or none.
    [[nodiscard]] base::Ref<Script> makeScript(bool withHand)
    {
        auto script = base::make<Script>(this, withHand ? _commonLayout : nullptr);
        _scripts.push_back(script);
        return script;
    }

    /// The ids of the sections on the topic pages: the photo on the left, the recording and the
    /// drawing on the right.
    struct SectionIds {
        const char* photo;
        const char* recording;
        const char* drawing;
    };

    /// Finds the sections on the topic pages and sets the photo and the recording up with their
    /// lines and their 3-2-1, which shows over the recorder at `recordNumbersAt`.
    void setUpSections(SectionIds ids, base::Ref<velbric::ui::AnimationNode> photoNumbers,
                       base::Ref<velbric::ui::AnimationNode> recordNumbers, velbric::display::Point recordNumbersAt)
    {
        _photo = base::cast<TakePhoto>(_book->page2()->getNodeById(ids.photo));
        _audio = base::cast<TakeAudio>(_book->page3()->getNodeById(ids.recording));
        _draw = base::cast<Drawing>(_book->page3()->getNodeById(ids.drawing));
        if (_audio) {
            _audio->setup(*this, {.getReady = _data->audio_vo_nb8_record_getready(),
                                  .countdown = _data->audio_vo_nb8_321_countdown(),
                                  .countdownSound = _data->audio_sfx_buttons_countdown(),
                                  .beep = _data->audio_sfx_beep(),
                                  .playOrRecord = _data->audio_vo_nb8_taptheplayormicrophone(),
                                  .help = _data->audio_vo_nb9_help_recording(),
                                  .numbers = std::move(recordNumbers),
                                  .numbersAt = recordNumbersAt});
        }
        if (_photo) {
            _photo->setup(*this, {.getReady = _data->audio_vo_nb8_getreadytotakeapicture(),
                                  .countdown = _data->audio_vo_nb8_321_countdown(),
                                  .shutter = _data->audio_sfx_camerashutter(),
                                  .help = _data->audio_vo_nb9_help_camera(),
                                  .numbers = std::move(photoNumbers)});
        }
    }

    /// Fades the built book in after `delay` seconds; it takes touches once it shows.
    void fadeInBook(int delay)
    {
        _book->setTouchable(false);
        _introRunning = _intro != nullptr;
        _book->setAlpha(0);
        tween::to(_book.get(), kBookFade, {.alpha = 1})
            .delay(delay)
            .ease(tween::ease::backIn())
            .onComplete(this, [this] {
                _book->setTouchable(true);
                _introRunning = false;
                bookShown();
            });
    }

    /// The pages of a turn of the book, without a caption.
    [[nodiscard]] PageTurn::Pages turnPages()
    {
        return {
            .scene = this,
            .indexRight = _book->page1().get(),
            .topicLeft = _book->page2().get(),
            .topicRight = _book->page3().get(),
            .indexLeft = _book->page0().get(),
            .leftFrame = _book->page0()->page_left().get(),
            .rightFrame = _book->page1()->page_right().get(),
            .leftFile = _data->file_page_left_png()->file(),
            .rightFile = _data->file_page_right_png()->file(),
        };
    }

    /// Turns the book's page with its sound: `started` as the page lifts, `ended` when it lies.
    void turnPage(const PageTurn::Pages& pages, bool forward, std::function<void()> started,
                  std::function<void()> ended)
    {
        _data->audio_sfx_pagemove()->play();
        _turn = base::make<PageTurn>(pages, forward, _delays, std::move(started), std::move(ended));
    }

    /// The turn's pictures and its flip go now; the object itself after this frame.
    void endTurn()
    {
        auto turn = std::move(_turn);
        turn->dispose();
    }

    base::Ref<Data> _data;
    base::Ref<Layout> _commonLayout;
    base::Ref<Book> _book;
    base::Ref<TakePhoto> _photo;
    base::Ref<TakeAudio> _audio;
    base::Ref<Drawing> _draw;
    base::Ref<Intro> _intro;
    base::Ref<game::LineEnds> _ends;
    base::Ref<PageTurn> _turn;
    game::Delays _delays{*this};
    Sense* _senseSelection = nullptr;
    /// The book is asked for once a visit.
    bool _bookBuilt = false;
    bool _introRunning = false;

private:
    std::vector<base::Ref<Script>> _scripts;
};

}  // namespace units::shared::notebook
