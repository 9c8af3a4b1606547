/*
 * Names the other of two locales, and carries a switch through the running game, the saved
 * settings and a screen's scene data, in that order.
 */
#include "units/shared/Language.h"

#include "kidora/Kidora.h"
#include "velbric/core/Game.h"
#include "velbric/core/SceneData.h"

namespace units::shared {

std::string otherLocale(std::string_view locale)
{
    return locale == "en" ? "es" : "en";
}

void switchLanguage(const std::string& locale, velbric::core::SceneData& data)
{
    // Either singleton may be absent; the scene data reloads regardless.
    if (auto* game = velbric::core::Game::instance()) {
        game->setLocale(locale);
    }
    if (auto* kidora = kidora::Kidora::instance()) {
        kidora->config().setLocale(locale);
        kidora->config().save();
    }
    data.reloadLocale(locale);
}

}  // namespace units::shared
