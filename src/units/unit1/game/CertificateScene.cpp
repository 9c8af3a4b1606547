/*
 * Fills the shared certificate scene with unit 1's diploma. The constructor counts the winners;
 * build() then colours one figure for each, deals the trophies over the places and lays an empty
 * drawing over the signing space. Touches become pencil or eraser segments according to the mode
 * the buttons set, and saving renders the diploma node, drawing included, to a bitmap. The touch
 * and button handlers work on the nodes that build() finds, and release() drops them again.
 */
#include "units/unit1/game/CertificateScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "platform/PhotoLibrary.h"
#include "render/Bitmap.h"
#include "render/Painter.h"
#include "units/shared/RequiredChild.h"
#include "units/unit1/game/BoardRow.h"
#include "velbric/core/Touch.h"
#include "velbric/ui/AbstractImageNode.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit1::game {

namespace {

using shared::storymaker::Paint;

constexpr float kWinnerStep = 120;

template <class T>
base::Ref<T> child(velbric::core::NodeGroup& group, std::string_view id)
{
    return shared::requiredChild<T>(group, id, "CertificateScene()");
}

}  // namespace

common::GameData& CertificateScene::gameData() const
{
    // The cast is unchecked and rests on the board's row: unit 1's row makes GameData, and a row
    // with other bindings cannot be used with this scene.
    return static_cast<common::GameData&>(root().data());
}

CertificateScene::CertificateScene() : shared::boardgame::CertificateScene(kBoardRow) {}

CertificateScene::CertificateScene(base::Ref<shared::boardgame::BoardGame> root,
                                   std::vector<shared::boardgame::Player> ranking)
    : shared::boardgame::CertificateScene(std::move(root), std::move(ranking))
{
    // The parameter of the same name has been moved from by now, so the ranking is read back from
    // the base class.
    const auto& players = this->ranking();
    // Everyone level with the first player is a winner: trophies of 5, 5 and 3 give two. As the
    // ranking starts with the most trophies, the winners are its first entries, and build() relies
    // on that when it picks colours.
    _winners = static_cast<int>(std::count_if(players.begin(), players.end(),
                                              [&](const auto& p) { return p.trophies == players.front().trophies; }));
}

std::array<int, CertificateScene::kPlaces> CertificateScene::places(int trophies)
{
    std::array<int, kPlaces> held{};
    // A negative number shows no trophies, and more than 18 shows as 18.
    const int n = std::clamp(trophies, 0, 2 * kPlaces);
    // For 12 trophies this is 12 - 9 = 3, so places 0 to 2 hold two and places 3 to 8 hold one, 12
    // in all. For 5 it is 0, and only the first five places hold one.
    const int pairs = std::max(0, n - kPlaces);
    for (int i = 0; i < kPlaces; ++i) {
        held.at(static_cast<std::size_t>(i)) = i < pairs ? 2 : (i < n - pairs ? 1 : 0);
    }
    return held;
}

velbric::display::Rectangle CertificateScene::drawArea() const
{
    // The rectangle is empty before build() and after release().
    return _area ? _area->getBounds(this) : velbric::display::Rectangle{};
}

void CertificateScene::build(velbric::core::NodeGroup& layout)
{
    auto& d = gameData();
    auto diplomas = child<velbric::core::NodeGroup>(layout, "diplomas");
    _diploma = child<velbric::core::NodeGroup>(*diplomas, "diploma");
    // The winners stand side by side; every one of them won as many trophies.
    auto aliens = child<velbric::core::NodeGroup>(*_diploma, "alien");
    auto first = child<velbric::ui::AbstractImageNode>(*aliens, "mask");
    first->setColor(ranking().front().color);
    for (int i = 1; i < _winners; ++i) {
        auto next = base::cast<velbric::ui::AbstractImageNode>(first->duplicate());
        next->setColor(ranking().at(static_cast<std::size_t>(i)).color);
        // Measured from the first figure's original x: the second winner stands 60 to the right at
        // scale 0.9, the third 120 to the right at scale 0.8.
        next->setX(first->x() + kWinnerStep * static_cast<float>(i) / 2);
        next->setScale(static_cast<float>(1.0 - 0.1 * i));
        aliens->addNodeAt(next, 0);
    }
    if (_winners > 1) {
        // This waits until the loop is over because the copies are placed from the old x. With two
        // winners, they end up 60 to the left and 60 to the right of it.
        first->setX(first->x() - kWinnerStep / 2);
    }
    auto cups = child<velbric::core::NodeGroup>(*_diploma, "trophies");
    const auto held = places(ranking().front().trophies);
    for (int i = 0; i < kPlaces; ++i) {
        auto place = child<velbric::ui::AnimationNode>(*cups, "t" + std::to_string(i + 1));
        const int n = held.at(static_cast<std::size_t>(i));
        // A place with no trophy keeps what the layout gave it.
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
    // The drawing is laid over the area, so it must leave the touches to the area, whose listener
    // is this scene.
    _drawing->setTouchable(false);
    // As a child of the diploma, the drawing uses the diploma's coordinates and is part of the
    // picture that save() renders.
    _diploma->addNode(_drawing);
    _pencil = child<velbric::ui::Button>(layout, "pencil");
    _erase = child<velbric::ui::Button>(layout, "erase");
    _save = child<velbric::ui::Button>(layout, "save");
    for (const auto& button : {_pencil, _erase, _save}) {
        button->setActionListener(this);
    }
    // Drawing starts with the pencil. Both buttons must have been found by now, since this sets
    // their selected state.
    setErasing(false);
}

void CertificateScene::onFadedIn()
{
    auto& d = gameData();
    const bool one = onePlayer();
    auto& script = newScript();
    script.wait(kPause).audio(congratulations()).wait(kPause);
    blinkSaying(script, _area, one ? d.audio_vo_gm67_signyournamehere() : d.audio_vo_gm68_signyournamehere())
        .wait(kPause);
    blinkSaying(script, _erase, d.audio_vo_gm67_usetheeraserbutton());
    askForTheArrow(script).play();
}

void CertificateScene::setErasing(bool erasing)
{
    _erasing = erasing;
    _pencil->setSelected(!erasing);
    _erase->setSelected(erasing);
}

void CertificateScene::pressed(velbric::ui::Button& button)
{
    if (&button == _pencil.get()) {
        setErasing(false);
    } else if (&button == _erase.get()) {
        setErasing(true);
    } else if (&button == _save.get()) {
        save();
    }
}

void CertificateScene::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    // The area and the diploma are dropped together with the drawing, so this test also covers
    // their use below.
    if (done() || !_drawing) {
        return;
    }
    // The finger draws only inside the white space, whatever it does outside.
    const auto area = _area->getBounds(_diploma.get());
    // The point and the area are both in the diploma's coordinates, so they can be compared
    // directly.
    auto at = touch.getLocation(*_diploma);
    at.x = std::clamp(at.x, area.x, area.right());
    at.y = std::clamp(at.y, area.y, area.bottom());
    if (touch.isBegan()) {
        // The first touch cuts the spoken instructions short.
        if (script() != nullptr && script()->playing()) {
            script()->stop(true);
        }
        _last = at;
        // A segment from the point to itself records a tap even when no move follows.
        _drawing->segment(at, at, _erasing ? Paint::Eraser : Paint::Blue);
    } else if (touch.isMoved() && _last) {
        _drawing->segment(*_last, at, _erasing ? Paint::Eraser : Paint::Blue);
        _last = at;
    } else if (touch.isEnded()) {
        _drawing->endStroke();
        // Without this, a later move could be joined to the end of the finished stroke.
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
        // If no bitmap comes back, control falls through to the line that sends the child to a
        // grown-up.
        if (bitmap) {
            platform::Pixels picture{bitmap->width(), bitmap->height(),
                                     std::vector<std::uint8_t>(bitmap->rgba().begin(), bitmap->rgba().end())};
            platform::addToPhotoLibrary(picture);
            ++_saved;
            d.audio_sfx_saved()->play();
            // The instructions stop first, so that they do not talk over the line about saving.
            if (script() != nullptr) {
                script()->stop(true);
            }
            d.audio_vo_gm70_saved()->play();
            return;
        }
    }
    // Nowhere to keep it on this device.
    (onePlayer() ? d.audio_vo_gm70_askagrownup_1_player() : d.audio_vo_gm70_askagrownup())->play();
}

void CertificateScene::release()
{
    // From here on a late touch returns at once, because onTouchEvent() checks the drawing.
    _drawing = nullptr;
    _area = nullptr;
    _diploma = nullptr;
    _pencil = _erase = _save = nullptr;
}

}  // namespace units::unit1::game
