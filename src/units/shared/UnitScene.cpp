#include "units/shared/UnitScene.h"

#include "base/Error.h"

namespace units::shared {

UnitScene::UnitScene(CommonFactory makeCommon, base::Ref<velbric::core::SceneData> sceneData, bool nativeRender,
                     int onRemoveAction)
    : kidora::KidoraScene(std::move(sceneData), nativeRender, onRemoveAction), _commonData(makeCommon())
{
    setTouchable(false);
}

velbric::core::SceneData& UnitScene::commonKit() const
{
    if (!_commonData) {
        throw base::NullReference("UnitScene.commonData()", "No common kit", "the scene was disposed");
    }
    return *_commonData;
}

void UnitScene::onDispose()
{
    kidora::KidoraScene::onDispose();
    if (_commonData) {
        _commonData->dispose();
    }
}

}  // namespace units::shared
