/*
 * Opens and closes the layers over the menu, where closing puts back what opening changed: the
 * film resumes, the layout shows again, the music restarts or a page atlas is unloaded. `attach`
 * must come first, since `anyOpen` and the document calls use the viewer it makes without a check.
 * Where a spoken line leads in, touch is off and the opening waits in the menu's delays for the
 * length of that line. The menu listens to the buttons wired here, and gate clicks come back
 * through `gateClicked`.
 */
#include "units/shared/menu/MenuOverlays.h"

#include <string>

#include "base/Error.h"
#include "base/Log.h"
#include "platform/Browser.h"
#include "units/shared/menu/Menu.h"
#include "units/shared/menu/MenuFilm.h"
#include "units/shared/menu/MenuMemory.h"
#include "velbric/assets/Asset.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace units::shared::menu {

namespace {

constexpr double kDocumentMusicFade = 1;

}  // namespace

MenuOverlays::MenuOverlays(Menu& menu, MenuFilm& film) : _menu(menu), _film(film) {}

void MenuOverlays::attach(velbric::core::NodeGroup& layout)
{
    _layout = base::ref(&layout);
    _viewer = base::make<DocumentViewer>(_menu.content().backControl());
    _menu.addNode(_viewer->overlay());
}

void MenuOverlays::release()
{
    if (_viewer) {
        _viewer->dispose();
    }
    _gate = nullptr;
    _credits = nullptr;
}

bool MenuOverlays::anyOpen() const
{
    return _gate || _viewer->shown() || _credits;
}

void MenuOverlays::openGuide(velbric::assets::Audio* line, velbric::assets::Asset* file)
{
    _menu.setTouchable(false);
    double seconds = 0;
    // A missing line, or one that fails to play, leaves the wait at 0 and the guide still opens; a
    // line of 4 s puts it off by 4 s.
    if (line != nullptr && base::log::guarded("Menu.openGuide()", [&] { line->play(); })) {
        seconds = line->duration();
    }
    _menu.delays().after(seconds, [this, file] { openDocument(file); });
}

void MenuOverlays::openDocument(velbric::assets::Asset* file)
{
    // Ends the block that `openGuide` set while its line played.
    _menu.setTouchable(true);
    _film.pauseForOverlay();
    if (const auto& music = _menu.content().music) {
        music->stop(kDocumentMusicFade);
    }
    const bool opened = base::log::guarded("Menu.openPDF()", [&] {
        if (file == nullptr) {
            // Thrown inside the guard, so a missing file ends like a failed opening:
            // `closeDocument` resumes the film and brings the music back.
            throw base::NullReference("Menu.openPDF()", "No document");
        }
        _viewer->open(file->file());
    });
    if (!opened) {
        closeDocument();
    }
}

void MenuOverlays::closeDocument()
{
    _viewer->close(_menu.row().overlayFades);
    _film.resumeFromOverlay();
    _menu.startMusic(kDocumentMusicFade);
}

void MenuOverlays::openCredits()
{
    _menu.setTouchable(false);
    const MenuContent& content = _menu.content();
    double seconds = 0;
    if (content.creditsLine && base::log::guarded("Menu.openCredits()", [&] { content.creditsLine->play(); })) {
        seconds = content.creditsLine->duration();
    }
    if (content.creditsAtlas) {
        content.creditsAtlas->loadResources();
    }
    // Set before the wait, so `anyOpen` is already true while the line plays and the pages are not
    // yet on the menu.
    _credits = base::make<Credits>(content, _menu.row().creditsColour);
    if (auto back = _credits->back()) {
        back->setActionListener(&_menu);
    }
    _menu.delays().after(seconds, [this] {
        _menu.setTouchable(true);
        _film.pauseForOverlay();
        _layout->setVisible(false);
        _film.layer().setVisible(false);
        _menu.addNodeAt(_credits, 0);
    });
}

void MenuOverlays::closeCredits()
{
    _layout->setVisible(true);
    _film.layer().setVisible(true);
    _credits->removeFromParent(true);
    _credits = nullptr;
    if (const auto& atlas = _menu.content().creditsAtlas) {
        // Unloaded only after the credits have left the menu and been let go here.
        atlas->unloadResources();
    }
    _film.resumeFromOverlay();
}

void MenuOverlays::openGate()
{
    // Stands before the early return, so a call made while a gate is up still turns touch on.
    _menu.setTouchable(true);
    if (_gate) {
        return;  // one gate at a time
    }
    const MenuContent& content = _menu.content();
    if (content.parentalAtlas) {
        content.parentalAtlas->loadResources();
    }
    _gate = base::make<ParentalGate>(content.parentalLayout(), content.backButton());
    for (const auto& button : _gate->answerButtons()) {
        button->setActionListener(&_menu);
    }
    if (auto back = _gate->layout()->byTag<velbric::ui::Button>(Menu::TAG_COMMON_BACK)) {
        back->setActionListener(&_menu);
    }
    _menu.addNode(_gate->layout());
}

void MenuOverlays::gateClicked(std::string_view tag, velbric::ui::Button& button)
{
    // The gate is modal: only its own buttons, and a back press, reach it.
    if (tag == Menu::TAG_COMMON_BACK || tag == Menu::TAG_OPTIONS) {
        closeGate();
    } else if (int slot = _gate->slotOf(&button); slot != 0) {
        // Touch stays off until `answered` runs, so a second answer can't be touched meanwhile. A
        // button that is no answer has slot 0 and never gets here.
        _menu.setTouchable(false);
        _gate->choose(slot, &_menu, [this](bool right) { answered(right); });
    }
}

bool MenuOverlays::closeTop()
{
    if (_gate) {
        closeGate();
    } else if (_viewer->shown()) {
        closeDocument();
    } else if (_credits) {
        closeCredits();
    } else {
        return false;
    }
    return true;
}

void MenuOverlays::closeGate()
{
    if (_gate) {
        _gate->close();
        // Cleared along with closing, or the next `openGate` would stop at its test for an open
        // gate.
        _gate = nullptr;
        if (const auto& atlas = _menu.content().parentalAtlas) {
            atlas->unloadResources();
        }
    }
}

void MenuOverlays::answered(bool right)
{
    _menu.setTouchable(true);
    // The gate goes whatever the answer, and before the guide or the browser opens.
    closeGate();
    if (!right) {
        return;
    }
    const std::string& url = MenuMemory::partnerUrl();
    if (url.empty()) {
        openDocument(_menu.content().homeGuideFile.get());
    } else {
        base::log::guarded("Menu.openPartner()", [&] { platform::openInBrowser(url); });
    }
}

}  // namespace units::shared::menu
