#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <glm/trigonometric.hpp>
#include <span>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "render/ModelLoader.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"
#include "render/View3D.h"

namespace {

using base::make;
using base::Ref;
using render::MeshData;
using render::ModelLoader;

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// A unit square facing -z at depth `z` (two triangles), as OBJ text of one object.
std::string square(const std::string& name, float z, int first = 1)
{
    const std::string d = std::to_string(z);
    const auto i = [first](int k) { return std::to_string(first + k); };
    return "o " + name + "\nv -1 -1 " + d + "\nv 1 -1 " + d + "\nv 1 1 " + d + "\nv -1 1 " + d +
           "\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf " + i(0) + "/" + i(0) + " " + i(1) + "/" + i(1) + " " + i(2) + "/" +
           i(2) + " " + i(3) + "/" + i(3) + "\n";
}

TEST(ModelLoaderTest, ReadsEachObjectAsAMeshAndRefusesWhatItCannotReadWhole)
{
    struct Case {
        const char* what;
        std::string text;
        int meshes;  // -1: refused
    };
    std::string big = "o big\n";
    for (int i = 0; i < 65536 + 2; ++i) {
        big += "v " + std::to_string(i) + " 0 0\n";
    }
    for (int i = 1; i + 2 <= 65536 + 2; i += 3) {
        big += "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + "\n";
    }
    const Case cases[] = {
        {"two objects in order", square("front", 0) + square("back", 5, 5), 2},
        {"normals allowed, a library not read", "mtllib none.mtl\nvn 0 0 -1\n" + square("a", 0), 1},
        {"faces without texture points", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 1},
        {"a position that is not there", "v 0 0 0\nv 1 0 0\nf 1 2 9\n", -1},
        {"a texture point that is not there", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/4 3/1\n", -1},
        {"a mesh of 65,536 vertices", big, -1},
        {"nothing", "", 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto meshes = ModelLoader::parse(bytesOf(c.text), &error);
        if (c.meshes < 0) {
            EXPECT_FALSE(meshes) << c.what;
            EXPECT_FALSE(error.empty()) << c.what;
        } else {
            ASSERT_TRUE(meshes) << c.what << ": " << error;
            EXPECT_EQ(static_cast<int>(meshes->size()), c.meshes) << c.what;
        }
    }
    // The quad is two triangles over its four corners; v runs down the picture.
    const auto quad = ModelLoader::parse(bytesOf(square("q", 2)));
    ASSERT_TRUE(quad);
    const MeshData& m = quad->front();
    EXPECT_EQ(m.vertexCount(), 4u);
    EXPECT_EQ(m.indices.size(), 6u);
    EXPECT_FLOAT_EQ(m.vertices[2], 2);  // z of the first corner
    EXPECT_FLOAT_EQ(m.vertices[4], 1);  // its v, from the top: the bottom row
}

TEST(ModelLoaderTest, ABadFileAddsNothing)
{
    auto loader = make<ModelLoader>();
    EXPECT_TRUE(loader->load(bytesOf("v 0 0 0\nf 1 2 3\n"), "broken.obj").empty());
    EXPECT_TRUE(loader->children().empty());
    EXPECT_EQ(loader->load(bytesOf(square("a", 0)), "square.obj").size(), 1u);
    EXPECT_EQ(loader->children().size(), 1u);
}

TEST(Object3DTest, ATurnIsAboutTheParentsFixedAxesThroughThePivot)
{
    // A quarter turn about Y, then one about X: the second is still about the parent's X, so
    // the point on the object's X axis, now on -Z, goes to +Y; a turn about the object's own
    // axes would leave it where it was.
    glm::mat4 m(1.0f);
    m = render::Object3D::turnAbout(m, 90, {0, 1, 0}, {0, 0, 0});
    m = render::Object3D::turnAbout(m, 90, {1, 0, 0}, {0, 0, 0});
    const glm::vec4 p = m * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // Through a pivot, the pivot stays.
    const glm::mat4 t = render::Object3D::turnAbout(glm::mat4(1.0f), 45, {0, 0, 1}, {2, 3, 0});
    const glm::vec4 q = t * glm::vec4(2, 3, 0, 1);
    EXPECT_NEAR(q.x, 2, 1e-5);
    EXPECT_NEAR(q.y, 3, 1e-5);
}

class View3DTest : public render_test::GlTest {
protected:
    /// A texture of one colour.
    static Ref<render::Texture> plain(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        std::vector<std::uint8_t> px(std::size_t{4} * 4 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
        }
        return render::Texture::fromPixels(4, 4, px);
    }
    /// Draws the view into the pbuffer over magenta and reads it back.
    Ref<render::Bitmap> drawn(render::View3D& view)
    {
        painter().clear(0xFF00FF);
        view.render(painter());
        return painter().readBackBuffer(0, 0, kWidth, kHeight);
    }
};

TEST_F(View3DTest, DrawsTheNearerFaceWithItsMaterialOverItsBackgroundAndPutsTheStateBack)
{
    auto view = make<render::View3D>();
    view->setViewport({0, 0, kWidth, kHeight});
    view->setBackgroundColor(0xFFFFFF);
    view->setCamera({0, 0, -10}, {0, 0, 0});

    // Nothing in it: nothing drawn, the magenta stays.
    EXPECT_PIXEL(*drawn(*view), 32, 32, 0xFFFF00FF);

    auto loader = make<ModelLoader>();
    // The near square (green) is drawn first: the depth buffer, not the order, keeps it in front.
    const auto meshes = loader->load(bytesOf(square("near", 0) + square("far", 3, 5)), "two.obj");
    ASSERT_EQ(meshes.size(), 2u);
    meshes[0]->setMaterial(make<render::TextureMaterial>(plain(0, 255, 0)));
    meshes[1]->setMaterial(make<render::TextureMaterial>(plain(255, 0, 0)));
    for (const auto& m : meshes) {
        m->material()->setBothSides(true);
    }
    view->scene().addChild(loader);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    auto picture = drawn(*view);
    EXPECT_PIXEL(*picture, 32, 32, 0xFF00FF00);
    EXPECT_PIXEL(*picture, 1, 1, 0xFFFFFFFF) << "the background fills the view";
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "the blending the 2D stage had is back";
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLint source = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &source);
    EXPECT_EQ(source, GL_ONE_MINUS_SRC_ALPHA);

    // The offset moves the picture by design units times the stage's scale: 16 units at scale
    // 0.5 put the square's left edge (12 pixels wide of the centre here) 8 pixels further right.
    auto left = [&] {
        auto bitmap = drawn(*view);
        int x = 0;
        while (x < kWidth && !render_test::near(bitmap->getPixel32(x, 32), 0xFF00FF00, 40)) {
            ++x;
        }
        return x;
    };
    const int before = left();
    view->setDesignScale(0.5f);
    view->setOffset(16, 0);
    EXPECT_NEAR(left() - before, 8, 1);

    // Taken away, it draws nothing again.
    loader->dispose();
    EXPECT_PIXEL(*drawn(*view), 32, 32, 0xFFFF00FF);
    view->dispose();
}

}  // namespace
