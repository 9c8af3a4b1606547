#pragma once

#include "base/Ref.h"

namespace velbric::core {
class Node;
}

namespace velbric::ui {

class Button;

/// What a button (or another source of clicks) tells its action listener. The source keeps one
/// and hands it out for every click; a listener that keeps it beyond the call copies it.
class ActionEvent {
public:
    explicit ActionEvent(base::Object* target, base::Ref<base::Object> data = nullptr);

    /// The sender.
    [[nodiscard]] base::Object* target() const noexcept { return _target; }
    /// The target if it is a node, else none.
    [[nodiscard]] core::Node* node() const noexcept { return _node; }
    /// The target if it is a button, else none.
    [[nodiscard]] Button* button() const noexcept { return _button; }
    [[nodiscard]] base::Object* data() const noexcept { return _data.get(); }

private:
    friend class Button;
    base::Object* _target;
    core::Node* _node;
    Button* _button;
    base::Ref<base::Object> _data;
};

/// Receives clicks. Held weakly by the buttons it listens to.
class ActionListener {
public:
    virtual void onActionEvent(const ActionEvent& event) = 0;

protected:
    ActionListener() = default;
    ActionListener(const ActionListener&) = default;
    ActionListener& operator=(const ActionListener&) = default;
    ~ActionListener() = default;
};

}  // namespace velbric::ui
