/*
 * Applies the sound and language switches: the choice goes to the application's configuration or
 * language, then the music, voice line, pictures and label are brought in line. `attach` has to
 * come first, because it supplies the layout and label that `followLocale` changes. `attach`
 * itself sets only the two switches; the pictures and label wait for `followLocale`, which
 * `switchLanguage` calls last.
 */
#include "units/shared/menu/MenuSettings.h"

#include "base/Error.h"
#include "kidora/Kidora.h"
#include "units/shared/Language.h"
#include "units/shared/menu/Menu.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"

namespace units::shared::menu {

kidora::KidoraConfig& MenuSettings::config()
{
    kidora::Kidora* kidora = kidora::Kidora::instance();
    if (kidora == nullptr) {
        throw base::NullReference("MenuSettings.config()", "No application object");
    }
    return kidora->config();
}

std::string MenuSettings::termsOfUse(bool english)
{
    return english ? std::string("Terms of use") : std::string("Condiciones de uso");
}

void MenuSettings::attach(velbric::core::NodeGroup& layout, base::Ref<velbric::ui::Label> termsOfUse)
{
    _layout = base::ref(&layout);
    _termsOfUse = std::move(termsOfUse);
    if (auto locale = layout.byTag<velbric::ui::Button>("locale")) {
        // Any other value of the row leaves the button as the layout file has it.
        if (_menu.row().language == LanguageButton::Shown) {
            locale->setVisible(true);
        } else if (_menu.row().language == LanguageButton::Hidden) {
            locale->setVisible(false);
        }
        locale->setSelected(_menu.isLocaleSpanish());
    }
    if (auto audio = layout.byTag<velbric::ui::Button>("audio")) {
        audio->setSelected(config().audio());
    }
}

void MenuSettings::switchAudio(bool on)
{
    config().setAudio(on);
    config().save();
    // `mute` takes the opposite of `on`. Unmuting comes before the music is started below.
    velbric::assets::AudioManager::mute(!on, velbric::assets::AudioType::MUSIC);
    if (on) {
        _menu.startMusic(0);
    } else if (_menu.content().music) {
        _menu.content().music->stop();
    }
}

void MenuSettings::switchLanguage(bool spanish)
{
    shared::switchLanguage(spanish ? "es" : "en", *_menu.sceneData());
    if (_menu.content().languageLine) {
        _menu.content().languageLine->play();
    }
    followLocale();
}

void MenuSettings::followLocale()
{
    const bool english = _menu.isLocaleEnglish();
    const MenuContent& content = _menu.content();
    // A unit without Spanish pictures leaves `privacyEs` empty, and its button then keeps its look
    // in both languages. `UnitMenu::fillContent` sets all four makers together, so testing this
    // one covers the rest.
    if (auto privacy = _layout ? _layout->byTag<velbric::ui::Button>("privacy") : nullptr;
        privacy && content.privacyEs) {
        auto normal = english ? content.privacyEn : content.privacyEs;
        auto pressed = english ? content.privacyEnTapped : content.privacyEsTapped;
        privacy->setIcon(normal());
        privacy->setSelectedIcon(normal());
        privacy->setPressedIcon(pressed());
        privacy->setPressedSelectedIcon(pressed());
    }
    if (_termsOfUse) {
        _termsOfUse->setText(termsOfUse(english));
    }
}

}  // namespace units::shared::menu
