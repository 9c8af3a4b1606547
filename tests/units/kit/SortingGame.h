#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/Film.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/shared/game/TallyBoard.h"
#include "units/shared/quiz/PicturePath.h"
#include "units/unit0/KidoraScene.h"
#include "units/unit0/game/GameData.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"

namespace kit_example {

using units::shared::game::GameFlow;
using units::shared::game::Level;
using velbric::core::Node;
using velbric::core::NodeGroup;

/// The kit's own example game, on unit 0's quiz content: the level selection asks for a level;
/// level N lays out N of the mail carrier's pictures, and the child drags each onto Mippo's easel,
/// where it flies in and Mippo's happy clip plays; a drop beside the easel glides it back. When
/// the level's pictures are in, the end screen counts them and the level selection comes back.
/// Back returns from play to the selection, home from the selection to the unit menu.
///
/// The game is a `FlowGame`: the flow asks it for a selection and, at a pick, for the level's
/// `Play`, which holds all that one level needs and goes at the level's end.
class SortingGame : public units::shared::game::FlowGame<units::unit0::KidoraScene, units::unit0::game::GameData>,
                    public velbric::ui::ActionListener {
    VELBRIC_NODE(SortingGame, "kit_example::SortingGame")
public:
    SortingGame() : FlowGame(readData())
    {
        auto& d = *_data;
        GameFlow::Setup setup;
        setup.selection.invitation = d.audio_vo_ft_wanttoplayagame();
        setup.selection.chooseLevel = d.audio_vo_ft_choosealevel();
        setup.selection.prompts = {{.line = d.audio_vo_ft_chooselevel1(), .level = 1}};
        setup.pickLines = {d.audio_vo_ft_level1(), d.audio_vo_ft_level2(), d.audio_vo_ft_level3(),
                           d.audio_vo_ft_twoplayer()};
        makeFlow(std::move(setup), GameFlow::Game{.selector = [this] { return makeSelector(); },
                                                  .play = [this](int level) { return play(std::min(level, 3)); }});
    }

    void onActionEvent(const velbric::ui::ActionEvent& event) override
    {
        const std::string& tag = event.button()->tag();
        if (tag == "common_back") {
            _flow->back();
        } else if (tag == "common_home") {
            _flow->home();
        } else {
            _flow->press(*event.button());
        }
    }

    void onTouchEvent(velbric::core::TouchEvent& event) override
    {
        const velbric::core::Touch& touch = event.touch();
        Play* play = staged<Play>();
        if (play == nullptr) {
            return;
        }
        if (touch.isBegan()) {
            for (const auto& picture : play->pictures) {
                if (picture.get() == touch.node() && picture->touchable()) {
                    _drag.pickUp(picture, touch, units::shared::Follow::AtFinger);
                }
            }
        } else if (_drag.node() != nullptr && touch.isMoved()) {
            _drag.follow(touch);
        } else if (_drag.node() != nullptr && touch.isEnded()) {
            dropped(*play, *_drag.release());
        }
    }

    // What the tests read; nothing between levels.
    [[nodiscard]] std::vector<base::Ref<Node>> pictures() const
    {
        return staged<Play>() != nullptr ? staged<Play>()->pictures : std::vector<base::Ref<Node>>{};
    }
    [[nodiscard]] Node* easel() const { return staged<Play>() != nullptr ? staged<Play>()->easel.get() : nullptr; }
    [[nodiscard]] int placed() const { return staged<Play>() != nullptr ? staged<Play>()->placed : 0; }
    [[nodiscard]] bool tallyShown() const { return staged<Play>() != nullptr && staged<Play>()->tally.shown; }

protected:
    void loadSelection() override
    {
        setTouchListener(static_cast<Node*>(this));  // The scene hears the touches on its pictures.
        _data->loadResources();
    }

private:
    /// The end screen: the pictures placed, counted on the tally board of the quiz's play screen.
    struct Tally : units::shared::game::EndScreen {
        explicit Tally(SortingGame& game) : game(game) {}
        void show() override
        {
            shown = true;
            auto& play = game.stage<Play>();
            play.film->setVisible(false);
            for (const auto& picture : play.pictures) {
                picture->setVisible(false);
            }
            units::shared::game::TallyBoard{}.show(
                *base::cast<NodeGroup>(play.screen->getNodeByTag("tally")), play.placed, [&play](int i) {
                    auto icon = base::make<NodeGroup>();  // Centred on its place.
                    auto copy = play.pictures.at(static_cast<std::size_t>(i))->duplicate();
                    copy->setVisible(true);
                    copy->setPosition(-50, -50);
                    icon->addNode(copy);
                    return base::Ref<Node>(icon);
                });
            game._data->audio_vo_ft_goodjob()->play();
        }
        [[nodiscard]] double seconds() const override { return 4; }
        SortingGame& game;
        bool shown = false;
    };

    /// One level: its pictures, the easel and how many are in.
    struct Play : Level {
        explicit Play(SortingGame& game, int level) : level(level), tally(game) {}
        int level;
        int placed = 0;
        Tally tally;
        base::Ref<NodeGroup> screen;
        base::Ref<units::shared::Film> film;
        base::Ref<Node> easel;
        std::vector<base::Ref<Node>> pictures;
    };

    static base::Ref<units::unit0::game::GameData> readData()
    {
        auto data = base::make<units::unit0::game::GameData>(std::nullopt, false);
        data->load();
        return data;
    }

    GameFlow::Selector makeSelector()
    {
        auto selector = _data->layout_levelselector();
        auto home = base::cast<velbric::ui::Button>(commonKit().getReferenceById("home"));
        home->setActionListener(this);
        auto levels = GameFlow::Selector::tagged(selector, {"button1", "button2", "button3", "button4"}, this, home);
        levels.above = home;  // Above the selection, awake while its level buttons wait.
        return levels;
    }

    std::unique_ptr<Level> play(int level)
    {
        auto play = std::make_unique<Play>(*this, level);
        auto& p = *play;
        p.screen = _data->layout_game();
        addNode(p.screen);
        p.film = base::make<units::shared::Film>();
        p.film->setPosition(40, 160);
        addNode(p.film);
        p.film->onSectionEnd("succes_anim", [this, &p](velbric::assets::VideoTexture& film) {
            p.film->play(film, "idle", -1);
            if (p.placed == p.level) {
                _flow->end(p.tally);
            }
        });
        p.film->play(*_data->video_mippo_easel(), "idle", -1);
        p.easel = velbric::ui::Button::createPlainButton(380, 540, 0xFFFFFF, 0);  // The drop target.
        p.easel->setPosition(40, 160);
        p.easel->setTouchable(false);
        addNode(p.easel);
        for (int i = 0; i < level; ++i) {  // The mail carrier, the truck, the bag.
            const char* path[] = {"0-0-0", "0-1-0", "0-2-0"};
            auto picture = units::shared::quiz::pictureAt(p.screen->getNodeByTag("tile").get(), path[i])->duplicate();
            picture->setVisible(true);
            picture->setPosition(480 + 170 * static_cast<float>(i), 420);
            addNode(picture);
            p.pictures.push_back(picture);
        }
        auto back = commonKit().getReferenceById("back");
        base::cast<velbric::ui::Button>(back)->setActionListener(this);
        addNode(back);
        return play;
    }

    void dropped(Play& play, Node& picture)
    {
        const auto b = picture.getBounds(this);
        if (!_drag.lands({b.x + b.width / 2, b.y + b.height / 2}, *play.easel, units::shared::By::Bounds)) {
            _drag.glideBack({.seconds = 0.3});
            return;
        }
        picture.setTouchable(false);
        _drag.fly(picture, {140 + 40 * static_cast<float>(play.placed), 300}, {.seconds = 0.3});
        ++play.placed;
        play.film->play(*play.film->current(), "succes_anim");
    }

    units::shared::Drag _drag{*this, *this};
};

}  // namespace kit_example
