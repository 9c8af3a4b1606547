#pragma once

// Draws one frame of a picture, layer by layer, onto a transparent canvas: library icons and our
// SVG through librsvg, shapes through cairo, words through Pango, cast members through the cast
// renderer (their drawings are read below the data folder). Stateless; thread-safe.

#include <filesystem>
#include <string>
#include <vector>

#include "IconLibrary.h"
#include "Image.h"
#include "Model.h"
#include "media/Media.h"

namespace content {

class FontFaces;

class PictureRenderer {
public:
    PictureRenderer(const IconLibrary& icons, const FontFaces& faces, std::filesystem::path data = {},
                    media::CastRevisions revisions = {})
        : _icons(icons), _faces(faces), _data(std::move(data)), _revisions(revisions)
    {
    }

    /// `width` x `height` pixels; 0 x 0 takes the size of a lone SVG layer.
    Image render(const Frame& frame, int width, int height, const std::string& locale) const;
    /// A key that changes whenever what `render` would draw changes.
    std::string key(const Frame& frame, int width, int height, const std::string& locale) const;

    /// The files a cast layer reads: the member's drawing and what it holds or wears.
    static std::vector<std::string> castFiles(const Layer& layer, const std::filesystem::path& data);

    static void svgSize(const std::string& file, const Where& where, int& width, int& height);
    [[nodiscard]] const IconLibrary& icons() const { return _icons; }

private:
    const IconLibrary& _icons;
    const FontFaces& _faces;
    std::filesystem::path _data;
    media::CastRevisions _revisions;
};

}  // namespace content
