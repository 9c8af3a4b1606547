#include "kidora/common/CommonMainData.h"

namespace kidora::common {

CommonMainData::CommonMainData()
{
    // The base has read the file by now: an object whose tables were never filled never
    // becomes the instance.
    if (!_instance) {
        _instance = base::ref(this);
    }
}

CommonMainData::~CommonMainData() = default;

CommonMainData& CommonMainData::getInstance()
{
    if (!_instance) {
        // A failed read throws to the caller and leaves no instance: the next call reads again.
        auto made = base::make<CommonMainData>();
        // Its buttons are shown and clicked in every unit's menu: their pictures and click are
        // loaded with the instance, before any of them is drawn or played.
        made->loadResources();
    }
    return *_instance;
}

void CommonMainData::release()
{
    if (base::Ref<CommonMainData> instance = std::move(_instance)) {
        instance->dispose();
    }
}

}  // namespace kidora::common
