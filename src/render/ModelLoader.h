#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "render/Mesh3D.h"
#include "render/View3D.h"

namespace render {

/// A container of the 3D view that holds the meshes of one model read from Wavefront OBJ text
/// (`v`, `vt` and `f`, faces triangulated; `vn` is allowed and unused, material libraries are not
/// read): one mesh for each of the file's objects or groups, in the file's order. Owned by the
/// scene that adds it to its 3D layer.
class ModelLoader : public Object3D {
public:
    /// The meshes of the text, or none when it cannot be read whole: a syntax error, an index
    /// outside its table, a mesh of 65,536 vertices or more. `error` then says why.
    [[nodiscard]] static std::optional<std::vector<MeshData>> parse(std::span<const std::uint8_t> bytes,
                                                                    std::string* error = nullptr);

    /// Reads the model at once and adds its meshes as children, returning them in order. A file
    /// that cannot be read adds nothing: standard error gets a line naming `name`, and no
    /// exception is thrown.
    std::vector<base::Ref<Mesh3D>> load(std::span<const std::uint8_t> bytes, std::string_view name);
};

}  // namespace render
