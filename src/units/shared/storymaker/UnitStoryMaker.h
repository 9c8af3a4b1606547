#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/MakeStory.h"
#include "units/shared/storymaker/MyStories.h"
#include "units/shared/storymaker/StoryMaker.h"
#include "units/shared/storymaker/StoryMakerRows.h"

namespace units::shared::storymaker {

/// A class name written in a template argument.
template <std::size_t N>
struct ClassWord {
    constexpr ClassWord(const char (&text)[N])  // NOLINT(google-explicit-constructor)
    {
        for (std::size_t i = 0; i < N; ++i) {
            chars.at(i) = text[i];
        }
    }
    std::array<char, N> chars{};
};

/// "units.unit<Unit>.storymaker::<Name>": the name a unit gives its story maker scene.
template <int Unit, ClassWord Name>
struct UnitClassName {
    static constexpr auto kText = [] {
        std::array<char, 64> out{};
        std::size_t n = 0;
        for (char c : std::string_view("units.unit")) {
            out.at(n++) = c;
        }
        if (Unit >= 10) {
            out.at(n++) = static_cast<char>('0' + Unit / 10);
        }
        out.at(n++) = static_cast<char>('0' + Unit % 10);
        for (char c : std::string_view(".storymaker::")) {
            out.at(n++) = c;
        }
        for (std::size_t i = 0; i + 1 < Name.chars.size(); ++i) {
            out.at(n++) = Name.chars.at(i);
        }
        return std::pair{out, n};
    }();
    static constexpr std::string_view value{kText.first.data(), kText.second};
};

template <class U>
class UnitStoryMaker;
template <class U>
class UnitMakeStory;
template <class U>
class UnitMyStories;
template <class U>
class UnitEditor;

/// The row of the unit that `U` (a `StoryUnit`) describes, built once for the run. `U` gives the
/// unit's number (`kUnit`), edition (`kEdition`), the folder and prefix of its story files
/// (`kFolder`, `kPrefix`), its `Catalogue` (the unit's `StoryMakerExtendedData`) and `Common` kit,
/// and the registration of its dock's classes (`kDockClassesRegistered`).
template <class U>
const StoryMakerRow& unitRow()
{
    static_cast<void>(U::kDockClassesRegistered);  // Named here, so it runs at the program's start.
    static const StoryMakerRow kRow = rowOf<typename U::Catalogue, typename U::Common>(
        U::kUnit, U::kEdition, U::kFolder, U::kPrefix,
        Scenes<UnitStoryMaker<U>, UnitMakeStory<U>, UnitMyStories<U>, UnitEditor<U>>{});
    return kRow;
}

/// A unit's landing scene: the shared one on the unit's row, under the unit's class name. Owned
/// by the game while current.
template <class U>
class UnitStoryMaker : public StoryMaker {
    VELBRIC_NODE(UnitStoryMaker, (UnitClassName<U::kUnit, "StoryMaker">::value))
public:
    explicit UnitStoryMaker(Catalogue data = nullptr) : StoryMaker(unitRow<U>(), std::move(data)) {}
};

/// A unit's make-a-story scene. Owned by the game while current.
template <class U>
class UnitMakeStory : public MakeStory {
    VELBRIC_NODE(UnitMakeStory, (UnitClassName<U::kUnit, "MakeStory">::value))
public:
    explicit UnitMakeStory(Catalogue data = nullptr, StoryList stories = {}, std::string storyFile = {})
        : MakeStory(unitRow<U>(), std::move(data), std::move(stories), std::move(storyFile))
    {
    }
};

/// A unit's story gallery. Owned by the game while current.
template <class U>
class UnitMyStories : public MyStories {
    VELBRIC_NODE(UnitMyStories, (UnitClassName<U::kUnit, "MyStories">::value))
public:
    explicit UnitMyStories(Catalogue data = nullptr, StoryList stories = {}, std::string storyFile = {})
        : MyStories(unitRow<U>(), std::move(data), std::move(stories), std::move(storyFile))
    {
    }
};

/// A unit's story editor, made by its make-a-story scene and gallery. Owned by the game while
/// current.
template <class U>
class UnitEditor : public Editor {
public:
    static constexpr std::string_view kClassName = UnitClassName<U::kUnit, "Editor">::value;

    UnitEditor(Catalogue catalogue, std::string file) : Editor(unitRow<U>(), std::move(catalogue), std::move(file)) {}
    [[nodiscard]] std::string_view className() const override { return kClassName; }
};

}  // namespace units::shared::storymaker
