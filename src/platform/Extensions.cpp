/*
 * Creates extension contexts from factories registered by id, and passes frame and activation
 * calls on to those still in use. `create` remembers each context weakly, and `each` drops the
 * dead entries before walking the rest.
 */
#include "platform/Extensions.h"

#include <exception>

namespace platform {

bool ExtensionContext::answers(std::string_view name)
{
    // This really performs the call with empty arguments, so any effect it has takes place; only
    // the result is discarded.
    try {
        (void)call(name, {});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

base::Ref<ExtensionContext> Extensions::create(std::string_view id)
{
    for (const auto& [name, factory] : _factories) {
        if (name == id) {
            base::Ref<ExtensionContext> context = factory();
            if (context) {
                _live.emplace_back(context);
            }
            return context;
        }
    }
    return nullptr;
}

void Extensions::provide(std::string id, Factory factory)
{
    // Removing the old entry first means that a later factory replaces an earlier one of the same
    // id.
    std::erase_if(_factories, [&](const auto& entry) { return entry.first == id; });
    _factories.emplace_back(std::move(id), std::move(factory));
}

void Extensions::pump()
{
    each([](ExtensionContext& context) { context.pump(); });
}

void Extensions::setActive(bool active)
{
    each([active](ExtensionContext& context) { context.setActive(active); });
}

void Extensions::each(const std::function<void(ExtensionContext&)>& fn)
{
    std::erase_if(_live, [](const base::Weak<ExtensionContext>& w) { return !w.alive(); });
    const std::vector<base::Weak<ExtensionContext>> live = _live;  // A call may create another.
    for (const auto& w : live) {
        // The locked reference keeps the context alive during `fn`, even if that call drops its
        // last other owner.
        if (base::Ref<ExtensionContext> context = w.lock(); context && !context->disposed()) {
            fn(*context);
        }
    }
}

}  // namespace platform
