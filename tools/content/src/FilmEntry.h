#pragma once

// A film's entry as its renderer takes it in one locale: its times worked out from the scene's
// sounds there, and the held things that a shared source left empty dropped. The scene builder
// prepares each film's entry with it before the render and before the entry is compared or keyed.

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "Diagnostic.h"

namespace content {

/// The seconds of each sound of a scene in one locale, once rendered.
using Lengths = std::map<std::string, double>;

class FilmEntry {
public:
    /// The video entry with its times worked out for one locale. A time is a number or a sum of
    /// terms such as "vo_intro + 0.5" or "loop.start - 1": a number, a sound's length in the
    /// locale, or the start or end of a section written before it. A section written
    /// `{lasts: vo_intro}` (or `{from: TIME, lasts: TIME}`) follows the one before it and lasts as
    /// long as that sound there; cues, lines, effects, props and captions may name such times.
    /// Plain numbers stay as written, so an entry without such times is handed on unchanged.
    static nlohmann::ordered_json timed(nlohmann::ordered_json entry, const Lengths& lengths, const std::string& id,
                                        const Where& where);

    /// An actor that holds `{icon: ""}` holds nothing: a shared source gives every actor the key and
    /// lets the includer name the thing or leave it empty. Dropped before the entry is hashed, so an
    /// actor without a thing renders and caches as one written without the key.
    static nlohmann::ordered_json withoutEmptyHolds(nlohmann::ordered_json entry);
};

}  // namespace content
