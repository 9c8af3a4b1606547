#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/Texture.h"
#include "velbric/assets/Video.h"

namespace velbric::core {
class Node;
}

namespace velbric::assets {

/// A node that shows a GPU texture: the container of a video texture takes each new texture
/// through it (the texture node of the image nodes implements it).
class TextureHolder {
public:
    virtual void setTexture(base::Ref<render::Texture> texture) = 0;

protected:
    TextureHolder() = default;
    TextureHolder(const TextureHolder&) = default;
    TextureHolder& operator=(const TextureHolder&) = default;
    ~TextureHolder() = default;
};

/// A video whose picture goes into a GPU texture, shown among a scene's nodes by a texture node,
/// its container. The unit menus' background videos and the videos inside activity screens are
/// video textures. On a desktop the texture has the size the scene file gives, with the picture in
/// its top-left corner, and every new picture is uploaded in the frame update; on phones and
/// tablets a texture the size of the picture is made when the stream attaches, and a picture
/// that does not come within 0.5 s restarts the video. Owned by its scene data, like a `Video`.
class VideoTexture : public Video {
public:
    VideoTexture(std::string id, std::string tag, VideoLocales locales, std::string locale);

    void playSection(std::optional<std::string> section, std::int32_t loops = 0) override;

    /// The node that shows the texture; it is hidden when set and shown once a picture is ready
    /// (on a desktop, once the texture holds its first picture).
    [[nodiscard]] core::Node* container() const noexcept { return _container.peek(); }
    template <class T>
    void setContainer(T* node)
    {
        assignContainer(node, node);
    }
    [[nodiscard]] render::Texture* texture() const noexcept { return _texture.get(); }
    /// The region of the texture that holds the picture, on a desktop.
    [[nodiscard]] render::Texture* subtexture() const noexcept { return _subtexture.get(); }
    [[nodiscard]] bool textureReady() const noexcept { return _textureReady; }

    void update(double elapsed) override;
    void onResumedFromActivation() override;
    [[nodiscard]] std::string_view className() const override { return "velbric.assets::VideoTexture"; }

protected:
    void _stop(bool finish, bool deattach) override;
    void _attachNetStream(platform::VideoStream& stream) override;
    void _deattachNetStream() override;
    void onFileSwitched() override;
    void disposeTextures();

private:
    void assignContainer(core::Node* node, TextureHolder* holder);
    void makeTextures();
    void onTextureReady();
    void showContainer();
    /// Whether the texture holds a picture to show.
    [[nodiscard]] bool pictureReady() const;
    void upload();
    /// Gives the container a texture of the picture's size, when the one it shows is of another.
    void fitTextures(const platform::VideoPicture& picture);

    std::optional<std::string> _lastSection;  // Kept for a restart on phones and tablets.
    std::uint32_t _lastLoops = 0;
    base::Ref<render::Texture> _texture;
    base::Ref<render::Texture> _subtexture;
    bool _textureReady = false;
    base::Weak<core::Node> _container;
    TextureHolder* _holder = nullptr;  // The container, as a texture holder.
    std::uint64_t _uploaded = 0;       // Serial of the picture last uploaded.
    bool _switched = false;            // The stream plays another locale's file: its size may differ.
    bool _showOnPicture = false;       // The container waits for the texture's first picture.
    base::Ref<animator::Animator> _reshow;
};

}  // namespace velbric::assets
