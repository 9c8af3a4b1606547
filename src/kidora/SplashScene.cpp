#include "kidora/SplashScene.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "kidora/Kidora.h"
#include "kidora/SplashData.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/io/Folders.h"

namespace kidora {

SplashScene::SplashScene(render::Texture* /*splash*/) : Scene(base::make<SplashData>())
{
    auto& data = *sceneData<SplashData>();
    data.loadResources();
    _picture = data.layout_splash();
    addNode(_picture);
    // The catalogue follows after one second of the scene's own time (a skipped first step
    // counts nothing), straight, without a white fade: it opens on this same picture.
    animator().addScript(Kidora::SPLASH_TIME, this, [] {
        if (Kidora* kidora = Kidora::instance()) {
            kidora->showCatalogue(true);
        }
    });
    animator().play();
}

void SplashScene::readAhead()
{
    // Only the pages' files are wanted: the scene makes its own data in the game's language.
    // Without the file there is nothing to read ahead; the scene itself says what is missing.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(
            std::filesystem::path(velbric::io::Folders::application()) / SplashData::SCENE_FILE, missing)) {
        return;
    }
    auto data = base::make<SplashData>(std::string("en"));
    data->readAhead();
    data->dispose();
}

void SplashScene::onAddedToStage()
{
    place();
}

void SplashScene::place()
{
    if (const velbric::core::Game* g = game()) {
        place(*_picture, *g);
    }
}

void SplashScene::place(velbric::core::NodeGroup& picture, const velbric::core::Game& game)
{
    // This scene lies at the screen's corner, in design units: centre the 1024 x 768 picture on
    // the screen, and grow its sky (uniformly, from the picture's centre) until it covers the
    // screen's whole width and height.
    const auto& viewport = game.viewport();
    const double scale = viewport.scale();
    const double screenWidth = viewport.width() / scale;
    const double screenHeight = viewport.height() / scale;
    const double width = viewport.originalWidth();
    const double height = viewport.originalHeight();
    picture.setPosition(static_cast<float>((screenWidth - width) / 2), static_cast<float>((screenHeight - height) / 2));
    if (auto* group = dynamic_cast<splashdata_layouts::layout_S_splash*>(&picture)) {
        if (const auto& sky = group->backdrop()) {
            // A hair more than needed, so that rounding never leaves a pixel row uncovered.
            const double grow = std::max(screenWidth / width, screenHeight / height) * 1.002;
            sky->setScale(static_cast<float>(grow));
            sky->setPosition(static_cast<float>(-(width * grow - width) / 2),
                             static_cast<float>(-(height * grow - height) / 2));
        }
    }
}

}  // namespace kidora
