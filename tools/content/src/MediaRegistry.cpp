/*
 * Keeps the media renderers in one program-wide list, created on first use and searched by kind.
 * Registration goes through replace, so a kind added again takes over the old slot and the lookups
 * can stop at the first match.
 */
#include "MediaRegistry.h"

#include <algorithm>

namespace content {

std::vector<std::filesystem::path> MediaRenderer::reads(const MediaRequest&) const
{
    return {};
}

bool MediaRenderer::sameInBoth(const MediaRequest&, const MediaRequest&) const
{
    return false;
}

MediaRegistry& MediaRegistry::instance()
{
    static MediaRegistry registry;
    return registry;
}

void MediaRegistry::add(std::unique_ptr<MediaRenderer> renderer)
{
    replace(std::move(renderer));
}

std::unique_ptr<MediaRenderer> MediaRegistry::replace(std::unique_ptr<MediaRenderer> renderer)
{
    for (auto& r : _renderers) {
        if (r && r->kind() == renderer->kind()) {
            // After the swap `renderer` holds the old one, which passes to the caller; add ignores
            // it, which destroys it.
            std::swap(r, renderer);
            return renderer;
        }
    }
    _renderers.push_back(std::move(renderer));
    return nullptr;
}

void MediaRegistry::remove(const std::string& kind)
{
    std::erase_if(_renderers, [&](auto& r) { return r && r->kind() == kind; });
}

bool MediaRegistry::has(const std::string& kind) const
{
    return std::any_of(_renderers.begin(), _renderers.end(), [&](auto& r) { return r && r->kind() == kind; });
}

// The reference lasts until this kind is replaced or removed; adding other kinds doesn't move the
// renderer.
const MediaRenderer& MediaRegistry::get(const std::string& kind, const Where& where) const
{
    for (auto& r : _renderers) {
        if (r && r->kind() == kind) {
            return *r;
        }
    }
    throw ContentError(where, "no renderer for " + kind + " entries is built into kidora-content");
}

}  // namespace content
