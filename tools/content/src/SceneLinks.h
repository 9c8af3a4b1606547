#pragma once

// What the entries of one scene name in its other tables (a node's picture, sound, string or font,
// a tag, a picture's atlas, a sequence state's pictures and sound, a film line's voice line),
// gathered while its files are read and checked, or filled in, once every table is known. Owned by
// the scene reader, for one scene.

#include <string>
#include <vector>

#include "SourceContext.h"

namespace content {

class SceneLinks {
public:
    /// The entry's `tag`, if it has one, counted as used.
    std::string tagOf(const YAML::Node& entry, const SourceContext& c);
    void useTag(const std::string& tag, const Where& where);
    /// The scene lists its tags: a tag used but not listed is then an error.
    void tagsListed() { _tagsListed = true; }
    /// `id` must be an entry of the table of `kind` (animation, sequence, reference, audio, string, font).
    void want(const std::string& kind, const std::string& id, const Where& where);

    /// Reads `id: {alias: other, tag: ...}` into `table`: a copy of the entry `other`, defined
    /// above it, under a second id and its own tag. `noun` names the table's entries in the error.
    template <class Entry>
    void addAlias(std::vector<Entry>& table, const std::string& id, const YAML::Node& entry, const SourceContext& c,
                  const Where& where, const std::string& noun);

    /// Gives the pictures that name no atlas theirs, a film's `say:` lines their voice line, and
    /// the fonts their file names; checks every name gathered; completes the tag table.
    void link(Scene& scene) const;

private:
    bool _tagsListed = false;
    struct UsedTag {
        std::string tag;
        Where where;
    };
    std::vector<UsedTag> _usedTags;
    struct Pending {
        std::string kind, id;
        Where where;
    };
    std::vector<Pending> _refs;  // ids named by nodes, checked once every table is known
};

}  // namespace content
