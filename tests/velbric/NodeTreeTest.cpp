/*
 * Exercises the node tree from building to disposal: ids and copies, creation by class name, group
 * errors, lookups, stage hooks and the mirroring of node settings onto the render object. Tests
 * about structure alone work on loose nodes and groups; those about hooks, size or clipping add
 * nodes to the fixture's scene, since a node has a render object just while it is on stage. Hook
 * order is read from a shared journal of strings, which a test clears right before the action it
 * measures. Errors are compared by their full text, so rewording a message breaks these tests.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "base/Error.h"
#include "velbric/core/NodeClass.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/core/NodeReference.h"

namespace {

using namespace fixtures;
using velbric::core::NodeClass;

class NodeTreeTest : public StageTest {};

TEST_F(NodeTreeTest, IdsTagsAndText)
{
    auto a = make<Node>();
    auto b = make<Node>();
    // Drops the leading "#" to get the number. Nodes draw from one shared counter, so b must be
    // made directly after a: if a is "#41", b is "#42", and a node made in between would shift it.
    const int n = std::stoi(a->id().substr(1));
    EXPECT_EQ(a->id(), "#" + std::to_string(n));
    EXPECT_EQ(b->id(), "#" + std::to_string(n + 1));

    a->setTag("Foo_Bar");
    EXPECT_EQ(a->tag(), "foo_bar");
    EXPECT_EQ(a->toString(), a->id() + " - velbric.core::Node [foo_bar]");
    // An empty tag counts as no tag, which toString() prints as null.
    a->setTag("");
    EXPECT_EQ(a->toString(), a->id() + " - velbric.core::Node [null]");

    auto group = make<NodeGroup>();
    group->addNode(make<Node>());
    const std::string tree = group->toTreeString();
    // A tree string gives the group its own line first, then each child four spaces further in,
    // and ends with a newline.
    EXPECT_EQ(tree, group->toString() + "\n    " + group->getNodeAt(0).toString() + "\n");
}

TEST_F(NodeTreeTest, CopiesFollowTheIdRuleAndCopyOnlyWhatTheyShould)
{
    auto star = make<Box>();
    star->_storeBaseFields({.id = "star#12", .tag = "shiny", .x = 3, .alpha = 0.5f});
    star->clipping().setTo(1, 2, 30, 40);
    star->setTouchListener(scene.get());
    star->setUserObject(7);

    // Reading the next number does not use it up, so the copy gets exactly this one. The copy
    // keeps the part of the id before "#": with 57 next, "star#12" gives "star#57", not
    // "star#12#57".
    const std::int32_t next = Node::nextNumber();
    auto copy = star->duplicateAs<Box>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->id(), "star#" + std::to_string(next));
    EXPECT_EQ(copy->tag(), "shiny");
    EXPECT_EQ(copy->x(), 3);
    EXPECT_EQ(copy->alpha(), 0.5f);
    ASSERT_TRUE(copy->hasClipping());
    // The copy owns a separate clipping object with equal values, so changing the clipping of one
    // node leaves the other alone.
    EXPECT_NE(&copy->clipping(), &star->clipping());
    EXPECT_EQ(copy->clipping().rectangle(), (velbric::display::Rectangle{1, 2, 30, 40}));
    // Ties to the surroundings are not copied: the listener, the user object and the parent all
    // start empty.
    EXPECT_EQ(copy->touchListener(), nullptr);
    EXPECT_FALSE(copy->userObject().has_value());
    EXPECT_EQ(copy->parent(), nullptr);

    // An id with nothing before the "#" yields a copy that is again just "#" and the next number.
    auto plain = make<Node>();
    const std::int32_t next2 = Node::nextNumber();
    EXPECT_EQ(plain->duplicate()->id(), "#" + std::to_string(next2));

    // A group copies its children in order, and its flattened flag.
    auto group = make<NodeGroup>();
    group->addNode(tagged("a"));
    group->addNode(tagged("b"));
    group->flatten();
    auto groupCopy = group->duplicateAs<NodeGroup>();
    ASSERT_EQ(groupCopy->nodeCount(), 2);
    EXPECT_EQ(groupCopy->getNodeAt(0).tag(), "a");
    EXPECT_EQ(groupCopy->getNodeAt(1).tag(), "b");
    // Children are duplicated as their own class, not as the base Node.
    EXPECT_EQ(groupCopy->getNodeAt(1).className(), "tests::Box");
    EXPECT_TRUE(groupCopy->flattened());

    auto ref = make<velbric::core::NodeReference>();
    ref->setReference(4);
    EXPECT_EQ(ref->duplicateAs<velbric::core::NodeReference>()->reference(), 4);
}

TEST_F(NodeTreeTest, ClassesAreMadeByQualifiedName)
{
    // Box must be registered before create() can find it by name; the name asked for is the one
    // className() returns.
    NodeClass::add<Box>();
    EXPECT_EQ(NodeClass::create("velbric.core::NodeGroup")->className(), "velbric.core::NodeGroup");
    EXPECT_EQ(NodeClass::create("tests::Box")->className(), "tests::Box");
    EXPECT_THROW((void)NodeClass::create("velbric.ui::Nothing"), base::ArgumentError);
}

TEST_F(NodeTreeTest, GroupErrorsChangeNothing)
{
    auto group = make<NodeGroup>();
    auto other = make<NodeGroup>();
    auto child = make<Box>();
    auto stranger = make<Box>();
    group->addNode(child);
    other->addNode(stranger);

    // Turns the outcome of a call into text, so that a call that fails to throw shows up as "no
    // error" against the expected message and the remaining cases still run.
    const auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const base::Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    struct Case {
        std::function<void()> op;
        const char* message;
    };
    // The group holds one child, so adding accepts index 0 or 1 and the other calls just 0.
    // Stranger belongs to the other group. Where two things are wrong at once, the text shows
    // which test comes first: setNodeIndex() with stranger and 5 reports the parent, not the
    // index. For a node already in the group, moveNode() hands over to setNodeIndex(), hence that
    // name in the last message. The cases share both groups, so one that changed something would
    // upset those after it.
    const Case cases[] = {
        // The index is tested before the parent.
        {[&] { group->addNodeAt(stranger, 2); }, "GroupNode.addNodeAt(): invalid node index"},
        {[&] { group->addNodeAt(stranger, 1); }, "GroupNode.addNodeAt(): node has parent"},
        {[&] { group->removeNode(*stranger); }, "GroupNode.removeNode(): node has other parent"},
        {[&] { group->removeNodeAt(1); }, "GroupNode.removeNodeAt(): invalid node index"},
        {[&] { (void)group->getNodeAt(-1); }, "GroupNode.getNodeAt(): invalid node index"},
        {[&] { group->setNodeIndex(*stranger, 5); }, "GroupNode.setNodeIndex(): node has other parent"},
        {[&] { group->setNodeIndex(*child, 1); }, "GroupNode.setNodeIndex(): invalid node index"},
        {[&] { group->swapNodes(*child, *stranger); }, "GroupNode.swapNodes(): node has other parent"},
        {[&] { group->swapNodesAt(0, 1); }, "GroupNode.swapNodesAt(): invalid node index"},
        {[&] { group->moveNode(*stranger, 2); }, "GroupNode.moveNode(): invalid node index"},
        {[&] { group->moveNode(*child, 1); }, "GroupNode.setNodeIndex(): invalid node index"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(message(c.op), c.message);
    }
    EXPECT_EQ(group->nodeCount(), 1);
    EXPECT_EQ(stranger->parent(), other.get());

    child->toFront();  // The last child already: nothing changes.
    EXPECT_EQ(group->getNodeIndex(*child), 0);
    // Index -1 means the end. Unlike addNodeAt(), moveNode() takes a node that has a parent and
    // removes it from there first, so stranger lands behind child at 1.
    group->moveNode(*stranger, -1);
    EXPECT_EQ(group->getNodeIndex(*stranger), 1);
    EXPECT_EQ(other->nodeCount(), 0);
}

TEST_F(NodeTreeTest, LookUps)
{
    // The tree is root with a, c and the copy of back; a holds b and back. The copy has no parent,
    // so it can go straight under root.
    auto root = make<NodeGroup>();
    auto a = tagged<NodeGroup>("x");
    auto b = tagged("x");
    auto c = tagged("x");
    a->addNode(b);
    root->addNode(a);
    root->addNode(c);
    auto back = make<Box>();
    back->_storeBaseFields({.id = "back"});
    a->addNode(back);
    auto backCopy = back->duplicate();
    root->addNode(backCopy);

    // Reduces the references to plain pointers, so identity and order can be compared in one go.
    const auto tags = [](const std::vector<Ref<Node>>& nodes) {
        std::vector<Node*> out;
        out.reserve(nodes.size());
        for (const auto& n : nodes) {
            out.push_back(n.get());
        }
        return out;
    };
    // Tags match whatever the case, and this search goes into subgroups by default: a, then b
    // inside it, then c.
    EXPECT_EQ(tags(root->getNodesByTag("X")), (std::vector<Node*>{a.get(), b.get(), c.get()}));
    // Reversed, siblings run from last to first, but a group still comes before its own children:
    // c, then a, then b.
    EXPECT_EQ(tags(root->getNodesByTag("x", true, true)), (std::vector<Node*>{c.get(), a.get(), b.get()}));
    EXPECT_EQ(root->getNodeByTag("x").get(), a.get());
    EXPECT_EQ(root->getNodeByTag("nothing"), nullptr);

    // Without "#" the query also finds copies; with it, only that id; not recursive by default.
    EXPECT_EQ(root->getNodeById("BACK").get(), backCopy.get());
    // Searching into groups reaches back inside a before the copy, which sits later under root.
    EXPECT_EQ(root->getNodeById("back", true).get(), back.get());
    EXPECT_EQ(root->getNodeById(backCopy->id()).get(), backCopy.get());
    EXPECT_EQ(a->getNodeById("back#1"), nullptr);

    // From the end, the copy is root's last child and is met first. Its number depends on the
    // nodes made before, so only the start of the id is compared.
    auto found = root->getNodeById("back", true, true);
    EXPECT_NE(found.get(), back.get());
    EXPECT_EQ(found->id().substr(0, 5), "back#");

    // Class matches are exact: a Group is a NodeGroup, but does not match it.
    root->addNode(make<Group>());
    EXPECT_EQ(root->getNodesByClass<NodeGroup>().size(), 1u);
    EXPECT_EQ(root->getNodesByClass<Group>().size(), 1u);
    // The four boxes are b, c, back and its copy.
    EXPECT_EQ(root->getNodesByClass<Box>().size(), 4u);
    EXPECT_EQ(root->byTag<NodeGroup>("x").get(), a.get());
    EXPECT_EQ(root->byTag<Group>("x"), nullptr);
}

TEST_F(NodeTreeTest, StageHooksRunInTreeOrder)
{
    auto group = tagged<Group>("g");
    group->journal = &journal;
    auto a = tagged("a");
    a->journal = &journal;
    group->addNode(a);
    // Drops what was written while the group was still off stage.
    journal.clear();
    scene->addNode(group);
    // The child's hook runs before its group's.
    EXPECT_EQ(journal, (std::vector<std::string>{"added a", "added g"}));

    // A child added on stage is on stage before the group hears of it.
    journal.clear();
    auto b = tagged("b");
    b->journal = &journal;
    group->addNode(b);
    EXPECT_EQ(journal, (std::vector<std::string>{"added b", "nodeAdded b"}));
    EXPECT_NE(b->getGpu(), nullptr);
    EXPECT_EQ(b->getGpu()->base(), stage.get());

    // Removing with dispose: each child, last first, leaves, is disposed, then the group hears.
    journal.clear();
    group->removeNodes(true);
    // Here "removed" precedes "disposed" for each child; disposing the group itself, as in the
    // next test, gives the opposite order.
    EXPECT_EQ(journal, (std::vector<std::string>{"removed b", "disposed b", "nodeRemoved b", "removed a", "disposed a",
                                                 "nodeRemoved a"}));
}

TEST_F(NodeTreeTest, DisposingAGroupOnStageDisposesLastChildFirstThenLeaves)
{
    auto group = tagged<Group>("g");
    group->journal = &journal;
    for (const char* t : {"a", "b"}) {
        auto box = tagged(t);
        box->journal = &journal;
        group->addNode(box);
    }
    scene->addNode(group);
    journal.clear();
    group->dispose();
    group->dispose();  // Twice is harmless.
    // Disposal runs from the group down while all are still on stage; leaving then runs in tree
    // order, children before the group. The second call adds no entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"disposed g", "disposed b", "disposed a", "removed a", "removed b",
                                                 "removed g"}));
    EXPECT_EQ(scene->nodeCount(), 0);
    EXPECT_EQ(group->getGpu(), nullptr);
}

TEST_F(NodeTreeTest, OffStageQueriesThrowAndSettersMirrorOnStage)
{
    auto box = make<Box>(100, 50);
    // Size is measured on the render object, so off stage the width is 0 rather than 100, while
    // getBounds() throws.
    EXPECT_EQ(box->width(), 0);
    try {
        (void)box->getBounds();
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Node.getBounds(): node must be in stage - " + box->toString());
    }
    scene->addNode(box);
    // Stays off stage to trigger the check of the target space; the message still names the node
    // asked, not the target.
    auto off = make<Box>();
    try {
        (void)box->getBounds(off.get());
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Node.getBounds(): targetSpace must be in stage - " + box->toString());
    }

    box->setPosition(10, 20);
    box->setScale(2);
    box->setRotation(90);
    box->setBlendMode("none");
    // Nodes take degrees, the render object holds radians: 90 becomes pi / 2.
    EXPECT_FLOAT_EQ(box->getGpu()->rotation(), 1.5707964f);
    EXPECT_EQ(box->getGpu()->blendMode(), render::BlendMode::None);
    EXPECT_FLOAT_EQ(box->width(), 100);  // 50 x 2, turned a quarter.
    EXPECT_FLOAT_EQ(box->height(), 200);
    box->setRotation(0);
    const auto bounds = box->getBounds();
    // Unturned, 100 x 50 at scale 2 measures 200 x 100 from the position 10, 20.
    EXPECT_EQ(bounds, (velbric::display::Rectangle{10, 20, 200, 100}));

    // Clipping: zero set on stage clips nothing, a real one masks.
    box->clipping().setTo(0, 0, 0, 0);
    EXPECT_FALSE(box->getGpu()->clip().has_value());
    box->clipping().setTo(0, 0, 5, 5);
    EXPECT_TRUE(box->getGpu()->clip().has_value());
    // Disposing the clipping detaches it from its node and lifts the mask at once.
    box->clipping().dispose();
    EXPECT_FALSE(box->hasClipping());
    EXPECT_FALSE(box->getGpu()->clip().has_value());
}

TEST_F(NodeTreeTest, HooksOfPlainNodesSayNotImplemented)
{
    auto node = make<Node>();
    try {
        // Going on stage asks the node for its render object, and the base class has none to give.
        // The message starts with the class name, which tells a subclass what it still has to
        // override.
        scene->addNode(node);
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_EQ(std::string(e.what()), "velbric.core::Node.createGpu(): not implemented");
    }
}

}  // namespace
