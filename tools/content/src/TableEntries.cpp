/*
 * Collects the entries and options of a scene's tables over several files, then puts the finished
 * tables in order. `read` runs once per table and file: keys with a leading dot set options, the
 * others expand to ids that are handed to the caller's reader. Options and seen ids are stored by
 * table name and outlast each call, so duplicates and orders work across files. `arrange` must
 * come after the last `read`, because an order can only be checked against the complete table.
 */
#include "TableEntries.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>

#include "IdPattern.h"

namespace content {

namespace {

/// Puts a table in its order: every entry named once, every name an entry.
template <class T>
void applyOrder(const std::map<std::string, TableEntries::Order>& orders, const std::set<std::string>& sorted,
                const std::string& kind, std::vector<T>& table)
{
    auto it = orders.find(kind);
    if (it == orders.end()) {
        return;
    }
    if (sorted.contains(kind)) {
        throw ContentError(it->second.where, "the " + kind + " have both .sort and .order: expected one");
    }
    std::vector<T> out;
    out.reserve(table.size());
    std::vector<bool> taken(table.size(), false);
    for (auto& [id, where] : it->second.ids) {
        // A negative index means that no entry has the id.
        auto i = indexOf(table, id);
        if (i < 0) {
            throw ContentError(where, "the order of the " + kind + " names '" + id + "', which no entry defines");
        }
        if (taken[static_cast<size_t>(i)]) {
            throw ContentError(where, "'" + id + "' is named twice in the order of the " + kind);
        }
        taken[static_cast<size_t>(i)] = true;
        // Copied, not moved: later names are still looked up by id in `table`, and the check below
        // reads its ids and places.
        out.push_back(table[static_cast<size_t>(i)]);
    }
    // With entries a, b, c and the order [c, a], b is left untaken and is reported at its own
    // place, with the order's place in brackets.
    for (size_t i = 0; i < table.size(); ++i) {
        if (!taken[i]) {
            throw ContentError(table[i].where, "'" + table[i].id + "' is missing from the order of the " + kind + " (" +
                                                   it->second.where.text() + ")");
        }
    }
    table = std::move(out);
}

}  // namespace

void TableEntries::read(const YAML::Node& table, const SourceContext& c, const std::string& kind,
                        const EntryReader& read)
{
    // An undefined node means that this file lacks the table. A table written without a value is
    // defined but null, and fails the map check.
    if (!table) {
        return;
    }
    if (!table.IsMap()) {
        c.fail(table, "expected a map of " + kind + " by id");
    }
    for (auto kv : table) {
        auto key = kv.first.Scalar();
        // No valid id holds a dot, so options cannot clash with entries.
        if (!key.empty() && key[0] == '.') {
            if (key == ".sort") {
                // `.sort: false` does not undo a `.sort: true` met earlier.
                if (c.flag(kv.second)) {
                    _sorted.insert(kind);
                }
            } else if (key == ".atlas" && kind == "animations") {
                // Takes effect when met, so its position counts: entries written above it have
                // already been read.
                _defaultAtlas = c.text(kv.second);
            } else if (key == ".sections" && kind == "animations") {
                _movies.readLooks(kv.second, c);
            } else if (key == ".order") {
                readOrder(kv.second, c, kind);
            } else {
                c.fail(kv.first, "unknown table option '" + key + "': expected .sort, .order" +
                                     std::string(kind == "animations" ? ", .atlas or .sections" : ""));
            }
            continue;
        }
        // Parameters are replaced before the pattern is expanded, so they can supply part of it.
        // Each resulting id reads the same value node.
        for (auto& e : IdPattern::expand(c.substitute(key, kv.first), c.at(kv.first))) {
            if (!SourceContext::validId(e.id)) {
                c.fail(kv.first, "invalid id '" + e.id + "': expected lower-case letters, digits and _");
            }
            // One set per table, shared by the files: the same id may appear in two tables, but
            // not twice in one.
            auto& seen = _ids[kind];
            if (!seen.insert(e.id).second) {
                c.fail(kv.first, "duplicate id '" + e.id + "' among the " + kind);
            }
            // A copy for each id, so that its captures do not reach the next one.
            SourceContext inner = c;
            inner.captures = e.captures;
            const Where w = c.at(kv.first);
            read(e.id, kv.second, inner, w);
        }
    }
}

void TableEntries::readOrder(const YAML::Node& list, const SourceContext& c, const std::string& kind)
{
    if (!list.IsSequence()) {
        c.fail(list, "expected .order as a list of ids or id patterns");
    }
    // Tested before the lookup below creates the record; even an empty list counts as the table's
    // order.
    if (_orders.contains(kind)) {
        c.fail(list, "a second .order of the " + kind + ": the table has one order");
    }
    auto& order = _orders[kind];
    order.where = c.at(list);
    for (auto x : list) {
        for (auto& e : IdPattern::expand(c.text(x), c.at(x))) {
            if (!SourceContext::validId(e.id)) {
                c.fail(x, "invalid id '" + e.id + "' in the order of the " + kind);
            }
            // Repeated and unknown names are accepted here and rejected by `applyOrder`, once the
            // table is complete.
            order.ids.push_back({e.id, c.at(x)});
        }
    }
}

void TableEntries::arrange(Scene& scene) const
{
    auto order = [&](const char* kind, auto& table) { applyOrder(_orders, _sorted, kind, table); };
    auto sort = [&](const char* kind, auto& table) {
        if (_sorted.contains(kind)) {
            // Ids compare character by character, so `a10` comes before `a2`.
            std::stable_sort(table.begin(), table.end(), [](auto& a, auto& b) { return a.id < b.id; });
        }
    };
    // These names must equal the `kind` given to `read`; options stored under another name would
    // never be looked up. No table is both ordered and sorted, as `applyOrder` throws first.
    order("strings", scene.strings);
    order("atlases", scene.atlases);
    order("animations", scene.animations);
    order("sequences", scene.sequences);
    order("fonts", scene.fonts);
    order("videos", scene.videos);
    order("audios", scene.audios);
    order("files", scene.files);
    order("references", scene.references);
    order("layouts", scene.layouts);
    sort("strings", scene.strings);
    sort("atlases", scene.atlases);
    sort("animations", scene.animations);
    sort("sequences", scene.sequences);
    sort("fonts", scene.fonts);
    sort("videos", scene.videos);
    sort("audios", scene.audios);
    sort("files", scene.files);
    sort("references", scene.references);
    sort("layouts", scene.layouts);
}

}  // namespace content
