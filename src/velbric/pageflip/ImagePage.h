#pragma once

#include "base/Ref.h"
#include "render/Mesh.h"

namespace velbric::pageflip {

/// The turning leaf of a book spread: a rigid quad hinged at the spine, or a page that curls
/// round a cylinder so that its corner reaches a given point, its flat part showing `texture`
/// and its rolled-over part showing `anotherTexture`, shaded by the slope of the curl. Owned by
/// the `PageFlip` that turns it.
///
/// Coordinates: the spread runs from 0 to `spreadWidth` with the spine in its middle; normalised
/// x runs from -1 (left edge) through 0 (spine) to 1 (right edge); normalised y is 0 at the top
/// edge and 1 at the bottom edge, where the turning corner starts.
class ImagePage : public render::Mesh {
public:
    /// Cells of the curling grid along each side.
    static constexpr int kGrid = 24;

    ImagePage(base::Ref<render::Texture> texture, float spreadWidth, float height);

    /// The side facing the viewer while the page is flat where it starts.
    void setTexture(base::Ref<render::Texture> texture) override;
    [[nodiscard]] const base::Ref<render::Texture>& anotherTexture() const noexcept { return _another; }
    void setAnotherTexture(base::Ref<render::Texture> texture) { _another = std::move(texture); }

    /// Takes the page size from the current texture.
    void readjustSize();
    [[nodiscard]] float pageWidth() const noexcept { return _pageWidth; }
    [[nodiscard]] float pageHeight() const noexcept { return _pageHeight; }
    [[nodiscard]] float spreadWidth() const noexcept { return _spreadWidth; }

    /// A rigid leaf: flat on the right at 1, edge-on at 0, flat on the left at -1.
    void setLocation(float cornerX);
    /// Curls the page so that the corner that started at (startX, startY) lies at (x, y), and
    /// adds the flat part and the rolled part to `batch`.
    void setLocationSoft(render::MeshBatch& batch, float startX, float startY, float x, float y);

    /// The meshes of the last curl, for inspection: the flat part and the rolled part.
    [[nodiscard]] const render::Mesh& flatPart() const noexcept { return *_flat; }
    [[nodiscard]] const render::Mesh& rolledPart() const noexcept { return *_rolled; }
    /// Spread coordinates of a normalised point.
    [[nodiscard]] float spreadX(float normalisedX) const noexcept;
    [[nodiscard]] float spreadY(float normalisedY) const noexcept { return normalisedY * _pageHeight; }

protected:
    void onDispose() override;

private:
    base::Ref<render::Texture> _another;
    base::Ref<render::Mesh> _flat;
    base::Ref<render::Mesh> _rolled;
    float _spreadWidth;
    float _pageWidth;
    float _pageHeight;
};

}  // namespace velbric::pageflip
