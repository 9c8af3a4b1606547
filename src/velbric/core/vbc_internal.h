#pragma once

/// The engine's internal access level.
///
/// Members that the engine's own classes use across classes, but that application code does
/// not (`Game::_init`, `Node::setStage`, `Scene::_onRemoveAction`, the touch owner state, ...),
/// are public in C++ and marked with `// vbc_internal` where they are declared; their names
/// start with an underscore where the engine's interface has one. Free functions and state of
/// that level live in the namespace `velbric::core::vbc_internal`. Application code (the
/// launcher, the units) never calls them; a review that finds such a call rejects it.
namespace velbric::core::vbc_internal {
}  // namespace velbric::core::vbc_internal
