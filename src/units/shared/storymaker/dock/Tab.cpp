/*
 * Links a tab to the editor and the catalogue without keeping either alive, and turns a missing
 * catalogue into an exception so that callers of data() can use the reference without a test.
 */
#include "units/shared/storymaker/dock/Tab.h"

#include "base/Error.h"
#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"

namespace units::shared::storymaker::dock {

void Tab::setData(Editor& editor, data::StoryMakerExtendedData& data)
{
    _editor = base::Weak<Editor>(&editor);
    _data = base::Weak<data::StoryMakerExtendedData>(&data);
}

data::StoryMakerExtendedData& Tab::data() const
{
    data::StoryMakerExtendedData* data = _data.peek();
    if (data == nullptr) {
        throw base::NullReference("Tab.data(): no catalogue - " + toString());
    }
    return *data;
}

}  // namespace units::shared::storymaker::dock
