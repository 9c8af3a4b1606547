#include "kidora/menu/Texts.h"

#include "platform/Device.h"
#include "velbric/tools/EngineTexts.h"

namespace kidora::menu {

Texts::Texts() : _spanish(platform::hasDevice() && platform::device().language() == "es") {}

std::string Texts::no_frontal_camera() const
{
    return pick("A front camera is required for this activity",
                "Es necesaria una c\u00e1mara delantera para esta actividad");
}

std::string Texts::not_available() const
{
    return pick("This option is not available", "Esta opci\u00f3n no est\u00e1 disponible");
}

std::string Texts::download_error() const
{
    return pick(
        "There has been an error in the application. \nEnsure your internet connection is working correctly.",
        "Ha ocurrido un error en la aplicaci\u00f3n. \nAseg\u00farate de que la conexi\u00f3n a internet funciona "
        "correctamente.");
}

void Texts::handToEngine()
{
    velbric::tools::EngineTexts::noFrontalCamera = [] { return Texts().no_frontal_camera(); };
    velbric::tools::EngineTexts::notAvailable = [] { return Texts().not_available(); };
}

}  // namespace kidora::menu
