#pragma once

#include <string>
#include <string_view>

#include "base/Ref.h"

namespace velbric::assets {

/// The base of everything a scene file lists by id and tag and that can hold loaded data: atlases,
/// fonts, frame animations, sequences, audios, videos. The scene file's table of plain files uses
/// the base itself as a bare record of id, tag and file. Owned by the scene data that read it.
class Asset : public base::Object {
public:
    explicit Asset(std::string id, std::string tag = {}, std::string file = {});

    [[nodiscard]] const std::string& id() const noexcept { return _id; }
    /// As given; empty for none.
    [[nodiscard]] const std::string& tag() const noexcept { return _tag; }
    [[nodiscard]] bool hasTag() const noexcept { return !_tag.empty(); }
    /// The asset's file; empty for none.
    [[nodiscard]] const std::string& file() const noexcept { return _file; }

    /// The base throws "<qualified class name>.loadResources(): not implemented".
    virtual void loadResources();
    virtual void unloadResources();
    /// Loads as `loadResources` does, but big pixels (atlas pages) go to the GPU on the renderer's
    /// upload worker rather than on the calling thread: for a load behind a loading screen, where
    /// nothing draws them until the scene is built. The base loads as `loadResources`.
    virtual void loadResourcesAside() { loadResources(); }
    /// Starts reading the asset's files beside the frame loop, for a `loadResources` soon after;
    /// the base reads nothing ahead.
    virtual void prefetch() {}
    /// A copy with its own play state, for the assets that hand out copies (animations, sequences,
    /// audios); the base throws "not implemented".
    [[nodiscard]] virtual base::Ref<Asset> duplicate() const;
    /// Switches a localized asset (audio, video) to another locale of its scene file; the base
    /// keeps the files it has.
    virtual void setLocale(std::string_view /*locale*/) {}
    /// Sounds that stream are not loaded ahead by the asynchronous load.
    [[nodiscard]] virtual bool streaming() const { return false; }

    /// "<id> - <qualified class name> [<tag>]", the tag "null" when there is none.
    [[nodiscard]] virtual std::string toString() const;
    /// The package path and class name joined by "::".
    [[nodiscard]] virtual std::string_view className() const { return "velbric.assets::Asset"; }

protected:
    void setFile(std::string file) { _file = std::move(file); }

private:
    std::string _id;
    std::string _tag;
    std::string _file;
};

}  // namespace velbric::assets
