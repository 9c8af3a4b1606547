#include "units/unit1/game/CertificateScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "platform/PhotoLibrary.h"
#include "render/Bitmap.h"
#include "render/Painter.h"
#include "units/shared/RequiredChild.h"
#include "velbric/core/Touch.h"
#include "velbric/ui/AbstractImageNode.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit1::game {

namespace {

using shared::storymaker::Paint;

constexpr float kWinnerStep = 120;
constexpr double kPause = 0.5;

template <class T>
base::Ref<T> child(velbric::core::NodeGroup& group, std::string_view id)
{
    return shared::requiredChild<T>(group, id, "CertificateScene()");
}

}  // namespace

common::GameData& CertificateScene::gameData() const
{
    return static_cast<common::GameData&>(_root->data());
}

CertificateScene::CertificateScene(base::Ref<shared::boardgame::BoardGame> root,
                                   std::vector<shared::boardgame::Player> ranking)
    : _root(std::move(root)), _ranking(std::move(ranking))
{
    if (_ranking.empty()) {
        throw base::RangeError("CertificateScene()", "No players");
    }
    _winners = static_cast<int>(std::count_if(
        _ranking.begin(), _ranking.end(), [this](const auto& p) { return p.trophies == _ranking.front().trophies; }));
}

std::array<int, CertificateScene::kPlaces> CertificateScene::places(int trophies)
{
    std::array<int, kPlaces> held{};
    const int n = std::clamp(trophies, 0, 2 * kPlaces);
    const int pairs = std::max(0, n - kPlaces);
    for (int i = 0; i < kPlaces; ++i) {
        held.at(static_cast<std::size_t>(i)) = i < pairs ? 2 : (i < n - pairs ? 1 : 0);
    }
    return held;
}

velbric::display::Rectangle CertificateScene::drawArea() const
{
    return _area ? _area->getBounds(this) : velbric::display::Rectangle{};
}

void CertificateScene::onAddedToStage()
{
    if (!_built) {
        _built = true;
        auto& d = gameData();
        d.atlas_screen_certificate()->loadResources();
        _layout = d.layout_certificate();
        auto diplomas = child<velbric::core::NodeGroup>(*_layout, "diplomas");
        _diploma = child<velbric::core::NodeGroup>(*diplomas, "diploma");
        // The winners stand side by side; every one of them won as many trophies.
        auto aliens = child<velbric::core::NodeGroup>(*_diploma, "alien");
        auto first = child<velbric::ui::AbstractImageNode>(*aliens, "mask");
        first->setColor(_ranking.front().color);
        for (int i = 1; i < _winners; ++i) {
            auto next = base::cast<velbric::ui::AbstractImageNode>(first->duplicate());
            next->setColor(_ranking.at(static_cast<std::size_t>(i)).color);
            next->setX(first->x() + kWinnerStep * static_cast<float>(i) / 2);
            next->setScale(static_cast<float>(1.0 - 0.1 * i));
            aliens->addNodeAt(next, 0);
        }
        if (_winners > 1) {
            first->setX(first->x() - kWinnerStep / 2);
        }
        auto cups = child<velbric::core::NodeGroup>(*_diploma, "trophies");
        const auto held = places(_ranking.front().trophies);
        for (int i = 0; i < kPlaces; ++i) {
            auto place = child<velbric::ui::AnimationNode>(*cups, "t" + std::to_string(i + 1));
            const int n = held.at(static_cast<std::size_t>(i));
            if (n == 1) {
                place->setAnimation(d.animation_certificate_screen_trophy());
            } else if (n == 2) {
                place->setAnimation(d.animation_certificate_screen_trophy_pair());
            }
        }
        auto draw = child<velbric::core::NodeGroup>(*_diploma, "draw");
        _area = child<velbric::core::Node>(*draw, "area");
        _area->setTouchable(true);
        _area->setTouchListener(static_cast<velbric::core::Node*>(this));
        _drawing = base::make<shared::storymaker::Drawing>();
        _drawing->setTouchable(false);
        _diploma->addNode(_drawing);
        _pencil = child<velbric::ui::Button>(*_layout, "pencil");
        _erase = child<velbric::ui::Button>(*_layout, "erase");
        _save = child<velbric::ui::Button>(*_layout, "save");
        _arrow = child<velbric::ui::Button>(*_layout, "arrow");
        for (const auto& button : {_pencil, _erase, _save, _arrow}) {
            button->setActionListener(this);
        }
        setErasing(false);
        addNode(_layout);
        d.audio_menus()->setVolume(shared::boardgame::BoardGame::kMusicVolume);
        d.audio_menus()->play(-1, false);
    }
    unit1::KidoraScene::onAddedToStage();
}

void CertificateScene::onFadedIn()
{
    auto& d = gameData();
    const bool one = _root->config().players == 1;
    _script = base::make<shared::common::Script>(this);
    _script->wait(kPause)
        .audio(one ? d.audio_vo_gm67_congratulations() : d.audio_vo_gm68_congratulations())
        .wait(kPause)
        .async()
        .blinkAlpha(_area, 3)
        .audio(one ? d.audio_vo_gm67_signyournamehere() : d.audio_vo_gm68_signyournamehere())
        .wait()
        .wait(kPause)
        .async()
        .blinkAlpha(_erase, 3)
        .audio(d.audio_vo_gm67_usetheeraserbutton())
        .wait()
        .wait(kPause)
        .async()
        .blinkAlpha(_arrow, 3)
        .audio(one ? d.audio_vo_gm67_tapthisbuttonalldone() : d.audio_vo_gm68_tapthisbuttoneveryonealldone())
        .wait();
    _script->play();
}

void CertificateScene::setErasing(bool erasing)
{
    _erasing = erasing;
    _pencil->setSelected(!erasing);
    _erase->setSelected(erasing);
}

void CertificateScene::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (_done) {
        return;
    }
    velbric::ui::Button* button = event.button();
    if (button == _pencil.get()) {
        setErasing(false);
    } else if (button == _erase.get()) {
        setErasing(true);
    } else if (button == _save.get()) {
        save();
    } else if (button == _arrow.get()) {
        _done = true;
        if (_script) {
            _script->stop(true);
        }
        gameData().audio_menus()->stop();
        leaveFor(_root);
    }
}

void CertificateScene::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (_done || !_drawing) {
        return;
    }
    // The finger draws only inside the white space, whatever it does outside.
    const auto area = _area->getBounds(_diploma.get());
    auto at = touch.getLocation(*_diploma);
    at.x = std::clamp(at.x, area.x, area.right());
    at.y = std::clamp(at.y, area.y, area.bottom());
    if (touch.isBegan()) {
        if (_script && _script->playing()) {
            _script->stop(true);
        }
        _last = at;
        _drawing->segment(at, at, _erasing ? Paint::Eraser : Paint::Blue);
    } else if (touch.isMoved() && _last) {
        _drawing->segment(*_last, at, _erasing ? Paint::Eraser : Paint::Blue);
        _last = at;
    } else if (touch.isEnded()) {
        _drawing->endStroke();
        _last.reset();
    }
}

void CertificateScene::save()
{
    auto& d = gameData();
    render::Painter* painter = render::Painter::current();
    if (painter != nullptr && _diploma->getGpu() != nullptr && platform::canAddToPhotoLibrary()) {
        auto bitmap = painter->drawToBitmap(*_diploma->getGpu(), static_cast<int>(kDiplomaWidth),
                                            static_cast<int>(kDiplomaHeight), 0xFFFFFFFF);
        if (bitmap) {
            platform::Pixels picture{bitmap->width(), bitmap->height(),
                                     std::vector<std::uint8_t>(bitmap->rgba().begin(), bitmap->rgba().end())};
            platform::addToPhotoLibrary(picture);
            ++_saved;
            d.audio_sfx_saved()->play();
            if (_script) {
                _script->stop(true);
            }
            d.audio_vo_gm70_saved()->play();
            return;
        }
    }
    // Nowhere to keep it on this device.
    (_root->config().players == 1 ? d.audio_vo_gm70_askagrownup_1_player() : d.audio_vo_gm70_askagrownup())->play();
}

void CertificateScene::onRemovedFromStage()
{
    unit1::KidoraScene::onRemovedFromStage();
    if (_layout) {
        _layout->removeNodes(true);
        _layout = nullptr;
    }
    if (_root) {
        gameData().atlas_screen_certificate()->unloadResources();
    }
}

void CertificateScene::onDispose()
{
    if (_script) {
        _script->reset();
        _script = nullptr;
    }
    _drawing = nullptr;
    _area = nullptr;
    _diploma = nullptr;
    _pencil = _erase = _save = _arrow = nullptr;
    _layout = nullptr;
    _root = nullptr;
    unit1::KidoraScene::onDispose();
}

}  // namespace units::unit1::game
