#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"

namespace testing_support {

/// A scene file's bindings with their tables opened to a test.
template <class Data>
struct OpenTables : Data {
    using Data::_animations;
    using Data::_atlases;
    using Data::_audios;
    using Data::_files;
    using Data::_fonts;
    using Data::_layouts;
    using Data::_references;
    using Data::_sequences;
    using Data::_strings;
    using Data::_tags;
    using Data::_videos;
};

/// An entry at a fixed position of its table: the generated constant, the position the scene file
/// gives it, and its id (a tag's text; tags have no constant of their own).
struct At {
    std::int32_t constant;
    std::int32_t position;
    std::string_view id;
};

/// Each entry's constant is its position, and the table holds the entry's id there.
template <class Table, std::size_t N>
void expectAt(const Table& table, const std::array<At, N>& entries)
{
    for (const At& a : entries) {
        EXPECT_EQ(a.constant, a.position) << a.id;
        ASSERT_LT(static_cast<std::size_t>(a.position), table.size()) << a.id;
        EXPECT_EQ(table[static_cast<std::size_t>(a.position)]->id(), a.id) << "at " << a.position;
    }
}

/// The tag table holds each entry's text at its position.
template <std::size_t N>
void expectTagsAt(const std::vector<std::string>& tags, const std::array<At, N>& entries)
{
    for (const At& t : entries) {
        ASSERT_LT(static_cast<std::size_t>(t.position), tags.size()) << t.id;
        EXPECT_EQ(tags[static_cast<std::size_t>(t.position)], t.id) << "at " << t.position;
    }
}

}  // namespace testing_support
