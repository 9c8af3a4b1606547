#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/Film.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/Delays.h"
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
using velbric::core::Node;
using velbric::core::NodeGroup;

/// The kit's own example game, on unit 0's quiz content: the level selection asks for a level;
/// level N lays out N of the mail carrier's pictures, and the child drags each onto Mippo's easel,
/// where it flies in and Mippo's happy clip plays; a drop beside the easel glides it back. When
/// the level's pictures are in, the end screen counts them and the level selection comes back.
/// Back returns from play to the selection, home from the selection to the unit menu.
class SortingGame : public units::unit0::KidoraScene, public velbric::ui::ActionListener {
    VELBRIC_NODE(SortingGame, "kit_example::SortingGame")
public:
    SortingGame() : units::unit0::KidoraScene(readData())
    {
        _data = base::cast<units::unit0::game::GameData>(base::Ref<velbric::core::SceneData>(sceneData()));
        auto& d = *_data;
        _flow = std::make_unique<GameFlow>(
            *this, d, _delays,
            GameFlow::Setup{.selection = {.invitation = d.audio_vo_ft_wanttoplayagame()->id(),
                                          .chooseLevel = d.audio_vo_ft_choosealevel()->id(),
                                          .prompts = {{d.audio_vo_ft_chooselevel1()->id(), "button1"}}},
                            .pickLines = {d.audio_vo_ft_level1()->id(), d.audio_vo_ft_level2()->id(),
                                          d.audio_vo_ft_level3()->id(), d.audio_vo_ft_twoplayer()->id()}},
            GameFlow::Game{.selector = [this] { return makeSelector(); },
                           .picked = [this](int choice) { _level = std::min(choice, 3); },
                           .play = [this](int /*choice*/) { play(); },
                           .clear = [this] { clear(); }});
    }

    void update(double seconds) override { _delays.advance(seconds); }

    void onActionEvent(const velbric::ui::ActionEvent& event) override
    {
        const std::string& tag = event.button()->tag();
        if (tag == "common_back") {
            _flow->back();
        } else if (tag == "common_home") {
            _flow->home();
        } else if (tag.size() == 7 && tag.starts_with("button")) {
            _flow->pick(tag[6] - '0');
        }
    }

    void onTouchEvent(velbric::core::TouchEvent& event) override
    {
        const velbric::core::Touch& touch = event.touch();
        if (touch.isBegan()) {
            for (const auto& picture : _pictures) {
                if (picture.get() == touch.node() && picture->touchable()) {
                    _drag.pickUp(picture, touch, units::shared::Follow::AtFinger);
                }
            }
        } else if (_drag.node() != nullptr && touch.isMoved()) {
            _drag.follow(touch);
        } else if (_drag.node() != nullptr && touch.isEnded()) {
            dropped(*_drag.release());
        }
    }

    [[nodiscard]] GameFlow& flow() const { return *_flow; }
    [[nodiscard]] const std::vector<base::Ref<Node>>& pictures() const { return _pictures; }
    [[nodiscard]] Node* easel() const { return _easel.get(); }
    [[nodiscard]] int placed() const { return _placed; }
    [[nodiscard]] bool tallyShown() const { return _tally.shown; }

protected:
    void onAddedToStage() override
    {
        units::unit0::KidoraScene::onAddedToStage();
        setTouchListener(static_cast<Node*>(this));  // The scene hears the touches on its pictures.
        commonKit().loadResources();
        _data->loadResources();
        _flow->showSelection();
    }

    void onDispose() override
    {
        clear();
        units::unit0::KidoraScene::onDispose();
    }

private:
    /// The end screen: the pictures placed, counted on the tally board of the quiz's play screen.
    struct Tally : units::shared::game::EndScreen {
        explicit Tally(SortingGame& game) : game(game) {}
        void show() override
        {
            shown = true;
            game._film->setVisible(false);
            for (const auto& picture : game._pictures) {
                picture->setVisible(false);
            }
            units::shared::game::TallyBoard{}.show(
                *base::cast<NodeGroup>(game._screen->getNodeByTag("tally")), game._placed, [this](int i) {
                    auto icon = base::make<NodeGroup>();  // Centred on its place.
                    auto copy = game._pictures.at(static_cast<std::size_t>(i))->duplicate();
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

    static base::Ref<units::unit0::game::GameData> readData()
    {
        auto data = base::make<units::unit0::game::GameData>(std::nullopt, false);
        data->load();
        return data;
    }

    base::Ref<NodeGroup> makeSelector()
    {
        auto selector = _data->layout_levelselector();
        selector->addNode(commonKit().getReferenceById("home"));
        for (auto& button : selector->getNodesByClass<velbric::ui::Button>()) {
            base::cast<velbric::ui::Button>(button)->setActionListener(this);
        }
        return selector;
    }

    void play()
    {
        _placed = 0;
        _tally.shown = false;
        _screen = _data->layout_game();
        addNode(_screen);
        _film = base::make<units::shared::Film>();
        _film->setPosition(40, 160);
        addNode(_film);
        _film->onSectionEnd("succes_anim", [this](velbric::assets::VideoTexture& film) {
            _film->play(film, "idle", -1);
            if (_placed == _level) {
                _flow->end(_tally);
            }
        });
        _film->play(*_data->video_mippo_easel(), "idle", -1);
        _easel = velbric::ui::Button::createPlainButton(380, 540, 0xFFFFFF, 0);  // The drop target.
        _easel->setPosition(40, 160);
        _easel->setTouchable(false);
        addNode(_easel);
        for (int i = 0; i < _level; ++i) {  // The mail carrier, the truck, the bag.
            const char* path[] = {"0-0-0", "0-1-0", "0-2-0"};
            auto picture = units::shared::quiz::pictureAt(_screen->getNodeByTag("tile").get(), path[i])->duplicate();
            picture->setVisible(true);
            picture->setPosition(480 + 170 * static_cast<float>(i), 420);
            addNode(picture);
            _pictures.push_back(picture);
        }
        auto back = commonKit().getReferenceById("back");
        base::cast<velbric::ui::Button>(back)->setActionListener(this);
        addNode(back);
    }

    void dropped(Node& picture)
    {
        const auto b = picture.getBounds(this);
        if (!_drag.lands({b.x + b.width / 2, b.y + b.height / 2}, *_easel, units::shared::By::Bounds)) {
            _drag.glideBack({.seconds = 0.3});
            return;
        }
        picture.setTouchable(false);
        _drag.fly(picture, {140 + 40 * static_cast<float>(_placed), 300}, {.seconds = 0.3});
        ++_placed;
        _film->play(*_film->current(), "succes_anim");
    }

    void clear()
    {
        units::shared::stopMedia(units::shared::media::kAll);
        _delays.cancelAll();
        _pictures.clear();
        _film = nullptr;
        _easel = nullptr;
        _screen = nullptr;
        removeNodes(true);
    }

    base::Ref<units::unit0::game::GameData> _data;
    units::shared::game::Delays _delays{*this};
    std::unique_ptr<GameFlow> _flow;
    Tally _tally{*this};
    units::shared::Drag _drag{*this, *this};
    base::Ref<units::shared::Film> _film;
    base::Ref<NodeGroup> _screen;
    base::Ref<Node> _easel;
    std::vector<base::Ref<Node>> _pictures;
    int _level = 0;
    int _placed = 0;
};

}  // namespace kit_example
