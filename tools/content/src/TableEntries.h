#pragma once

// The tables of one scene as its files are read: every entry's id once per table (after its
// pattern is expanded), and the options a table takes in any of the files (`.sort: true`,
// `.order: [ids]`, and `.atlas` and `.sections` of the pictures). Once every file is read, `arrange` puts each table
// in its order. Owned by the scene reader, for one scene.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MovieSections.h"
#include "SourceContext.h"

namespace content {

class TableEntries {
public:
    using EntryReader =
        std::function<void(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& where)>;

    /// Reads the table `kind` of one file: its options, and each entry by `read` in the order
    /// written, with the captures of its id's pattern in the context it is given.
    void read(const YAML::Node& table, const SourceContext& c, const std::string& kind, const EntryReader& read);

    /// The atlas of the pictures read from here on that name none (`.atlas`); empty: the first.
    const std::string& defaultAtlas() const { return _defaultAtlas; }
    /// The looks of the movies' sections (`.sections`), from every file read so far.
    const MovieSections& movies() const { return _movies; }

    /// Puts the scene's tables in their `.order` (every entry named once, every name an entry),
    /// then sorts those that say `.sort`.
    void arrange(Scene& scene) const;

    struct Order {
        Where where;
        std::vector<std::pair<std::string, Where>> ids;
    };

private:
    /// `.order: [ids or patterns]`: the positions of a whole table, whichever files define its entries.
    void readOrder(const YAML::Node& list, const SourceContext& c, const std::string& kind);

    std::map<std::string, std::set<std::string>> _ids;  // by table
    std::set<std::string> _sorted;
    std::map<std::string, Order> _orders;  // by table
    std::string _defaultAtlas;
    MovieSections _movies;
};

}  // namespace content
