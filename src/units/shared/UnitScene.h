#pragma once

#include <string_view>

#include "base/Ref.h"
#include "kidora/KidoraScene.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared {

/// The root of every scene of a unit: a launcher scene that owns, from its construction to its
/// disposal, its own copy of the unit's common kit (the bindings of the unit's common scene
/// file, read at once in the game's locale; their pictures and sounds load when a scene asks).
/// Two scenes never share a kit, so an activity made while the menu still shows has its own.
/// The scene starts untouchable. Each unit gives it its kit's class through `UnitKidoraScene`.
class UnitScene : public kidora::KidoraScene {
public:
    /// Makes the unit's common kit; throws when the unit's common file cannot be read.
    using CommonFactory = base::Ref<velbric::core::SceneData> (*)();

    /// The remove action is checked first, so an invalid one fails before the kit is read.
    UnitScene(CommonFactory makeCommon, base::Ref<velbric::core::SceneData> sceneData, bool nativeRender,
              int onRemoveAction);

    /// The kit, the same object for the whole life of the scene.
    [[nodiscard]] velbric::core::SceneData& commonKit() const;

protected:
    /// The scene's own data and nodes go first, then the kit.
    void onDispose() override;

private:
    base::Ref<velbric::core::SceneData> _commonData;
};

/// The typed face of the root scene of one unit: `units::unit<N>::KidoraScene` names it with the
/// unit's `common::CommonData`.
template <class Common>
class UnitKidoraScene : public UnitScene {
public:
    explicit UnitKidoraScene(base::Ref<velbric::core::SceneData> sceneData = nullptr, bool nativeRender = false,
                             int onRemoveAction = ONREMOVE_STOP_DISPOSE)
        : UnitScene(&makeCommon, std::move(sceneData), nativeRender, onRemoveAction)
    {
    }

    [[nodiscard]] Common& commonData() const { return static_cast<Common&>(commonKit()); }

private:
    static base::Ref<velbric::core::SceneData> makeCommon() { return base::make<Common>(); }
};

}  // namespace units::shared
