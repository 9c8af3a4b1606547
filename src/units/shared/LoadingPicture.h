#pragma once

#include <string_view>

#include "base/Ref.h"

namespace velbric::assets {
class Animation;
}
namespace velbric::core {
class SceneData;
}

namespace units::shared {

/// What an activity's loading screen needs, read on workers from the activity's making while the
/// menu still says its button's line: the picture it shows (the unit's picture book of the
/// pictures that ship with the program), so that the screen has nothing of its own to read, and
/// the activity's own pictures, so that the screen's steps take what was read. Owned by the
/// scene (see `UnitScene::loadBehindPicture`), which lets it go once the scene shows.
class LoadingPicture {
public:
    /// Starts reading unit `unit`'s picture of kind `kind` (its id is "<kind>_<unit>").
    explicit LoadingPicture(int unit, std::string_view kind = "storymaker");
    LoadingPicture(const LoadingPicture&) = delete;
    LoadingPicture& operator=(const LoadingPicture&) = delete;
    ~LoadingPicture();

    /// Starts reading the pages of `scene`'s atlases.
    static void readAhead(const velbric::core::SceneData& scene);
    /// The picture, for the loading screen; none once taken or when the program has none.
    [[nodiscard]] base::Ref<velbric::assets::Animation> take();
    /// Lets the pictures go (the loading screen has gone).
    void dispose();

private:
    base::Ref<velbric::core::SceneData> _pictures;
    base::Ref<velbric::assets::Animation> _picture;
};

}  // namespace units::shared
