#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "kidora/WorkSaver.h"
#include "units/shared/notebook/Sense.h"
#include "velbric/assets/Audio.h"

namespace units::shared::notebook {

/// One topic's entries in a notebook's scene file: its tag, its captions and its word lines, read
/// through the bindings `D`.
template <class D>
struct TopicRow {
    const char* tag;
    const std::string& (D::*textEn)() const;
    const std::string& (D::*textEs)() const;
    base::Ref<velbric::assets::Audio> (D::*voEn)() const;
    base::Ref<velbric::assets::Audio> (D::*voEs)() const;
};

/// A picture notebook's content with its topics: the bindings `D` of its scene file and a record
/// per row of the unit's table, in the table's order, built as soon as the file is read. What
/// differs between the notebooks is the table and the folder. Built as the notebook opens, it
/// first clears what saves that never ended left in the folder. Owned by the notebook scene.
template <class D>
class NotebookCatalogue : public D {
public:
    [[nodiscard]] const std::vector<Sense>& feelings() const noexcept { return _feelings; }
    /// The topic whose tag is exactly `tag`; none for any other text.
    [[nodiscard]] Sense* getFeeling(std::string_view tag)
    {
        for (Sense& sense : _feelings) {
            if (sense.tag() == tag) {
                return &sense;
            }
        }
        return nullptr;
    }

    void onDispose() override
    {
        for (Sense& sense : _feelings) {
            sense.page().dispose();
        }
        D::onDispose();
    }

protected:
    /// Reads the file (unless `load` is false, when there are no topics) and builds the topics of
    /// `rows`, whose pages live in `folder`.
    NotebookCatalogue(std::optional<std::string> locale, bool load, std::span<const TopicRow<D>> rows,
                      const std::string& folder)
        : D(std::move(locale), load)
    {
        if (!load) {
            return;
        }
        // Older versions recorded into hidden `.<tag>.take` and `.<tag>.voice` files beside the pages.
        kidora::WorkSaver::tidy(folder, [](std::string_view name) {
            return name.starts_with('.') && (name.ends_with(".take") || name.ends_with(".voice"));
        });
        _feelings.reserve(rows.size());
        for (const TopicRow<D>& row : rows) {
            _feelings.emplace_back(row.tag, (this->*row.textEn)(), (this->*row.textEs)(), (this->*row.voEn)(),
                                   (this->*row.voEs)(), folder);
        }
    }

private:
    std::vector<Sense> _feelings;
};

}  // namespace units::shared::notebook
