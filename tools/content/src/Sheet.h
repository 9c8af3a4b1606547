#pragma once

// The review sheet of a scene: every picture of the scene drawn on a grid, each with its id
// and size beneath it (once per locale for pictures that carry words), then each font's glyphs.
// A word sheet shows instead only the pictures it is given, each with the word it stands for in
// every locale, so that a picture can be read against its word. A frame sheet shows every distinct
// frame of each picture, with its number (and its section, in a movie) where it first appears.

#include <filesystem>
#include <string>
#include <vector>

#include "Model.h"

namespace content {

class FontFaces;
class PictureRenderer;

class Sheet {
public:
    /// One picture of a word sheet with its words, one per locale of the scene, in its order.
    struct Word {
        std::string picture;
        std::vector<std::string> words;
    };

    static void write(const Scene& scene, const PictureRenderer& pictures, const FontFaces& faces,
                      const std::filesystem::path& dataDir, const std::filesystem::path& png,
                      const std::vector<std::string>& wordPairs = {}, bool frames = false);

    /// The pictures of word pairs with their words. "button_video{01..20}=clip_{01..20}" pairs the
    /// ids of the two patterns in order, and one entry serves every picture of its pair; the words are a string's text,
    /// a voice line's wording or a video's first caption. An unknown id, patterns of different lengths or an entry
    /// without words is an error.
    static std::vector<Word> wordsOf(const Scene& scene, const std::vector<std::string>& wordPairs);
};

}  // namespace content
