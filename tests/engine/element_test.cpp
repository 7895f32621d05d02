/*
 * Checks the element tree: finding elements by path, reordering siblings, visibility that depends
 * on ancestors, and cloning. The path tests and the visibility test each build a fresh copy of one
 * small tree, while the sibling and clone tests make their own elements. The failed lookup is also
 * checked through the log, which is shared, so its earlier lines are cleared first.
 */
#include <gtest/gtest.h>

#include "engine/scene/element.h"
#include "engine/log.h"

using namespace bk;

namespace {
// Two children of the root share the name "Button", and only the second holds "Other". The lookup
// test depends on that: a search that tried later siblings would find "Button/Other".
std::unique_ptr<Element> tree() {
    auto root = std::make_unique<Element>("Root");
    Element* button = root->addChild(std::make_unique<Element>("Button"));
    button->addChild(std::make_unique<Element>("Title"));
    Element* holder = button->addChild(std::make_unique<Element>("ImageHolder"));
    // addChild returns the child it added, so the chained call puts "Icon" inside "Hearth", not
    // beside it.
    holder->addChild(std::make_unique<Element>("Hearth"))->addChild(std::make_unique<Element>("Icon"));
    root->addChild(std::make_unique<Element>("Button"))->addChild(std::make_unique<Element>("Other"));
    return root;
}
std::vector<std::string> childNames(const Element& e) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < e.childCount(); ++i) out.push_back(e.child(i)->name());
    return out;
}
}  // namespace

TEST(ElementPaths, LookupTakesTheFirstMatchAtEachStep) {
    auto root = tree();
    struct Case {
        const char* path;
        bool found;
    } cases[] = {
        {"Button/Title", true},
        {"Button/ImageHolder/Hearth/Icon", true},
        {"Button/Other", false},  // only under the second "Button"
        {"Button/Missing/Icon", false},
        {"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(root->find(c.path) != nullptr, c.found) << c.path;
    EXPECT_EQ(root->find("Button/ImageHolder/Hearth/Icon")->path(), "Root/Button/ImageHolder/Hearth/Icon");
}

TEST(ElementPaths, LoudLookupNamesThePathAndTheStart) {
    auto root = tree();
    // Empties the log of earlier lines, so the count of one below belongs to this lookup alone.
    Log::takeRecent();
    EXPECT_EQ(root->get("Button/Nope"), nullptr);
    auto lines = Log::takeRecent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("Button/Nope"), std::string::npos);
    EXPECT_NE(lines[0].text.find("Root"), std::string::npos);
}

TEST(ElementTree, SiblingMovesAndClampingPastTheEnd) {
    Element root("R");
    for (const char* n : {"a", "b", "c", "d"}) root.addChild(std::make_unique<Element>(n));
    root.find("d")->setSiblingIndex(0);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"d", "a", "b", "c"}));
    // The index is the place the element has after the move. Taking "d" out of d, a, b, c leaves
    // a, b, c, and putting it in at 2 gives a, b, d, c.
    root.find("d")->setSiblingIndex(2);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "b", "d", "c"}));
    // An index past the end means the last place and is not an error.
    root.find("a")->setSiblingIndex(99);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"b", "d", "c", "a"}));
    EXPECT_EQ(root.find("c")->siblingIndex(), 2);
}

TEST(ElementTree, ActiveInHierarchyFollowsEveryAncestor) {
    auto root = tree();
    Element* icon = root->find("Button/ImageHolder/Hearth/Icon");
    root->find("Button/ImageHolder")->setActive(false);
    // Hiding an ancestor leaves the element's own flag alone, which is why showing the ancestor
    // again is enough to bring the icon back.
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(icon->activeInHierarchy());
    root->find("Button/ImageHolder")->setActive(true);
    EXPECT_TRUE(icon->activeInHierarchy());
}

TEST(ElementTree, CloneCopiesFacetsBindingsAndInnerReferences) {
    Element proto("Tile");
    proto.setText("Naslov");
    proto.button.emplace();
    proto.button->onClick.push_back({"MainPanel.OnClickStory", {Json(3)}, nullptr});
    Element* content = proto.addChild(std::make_unique<Element>("Content"));
    proto.scroll.emplace();
    proto.scroll->content = content;
    auto copy = proto.clone();
    EXPECT_EQ(copy->text->text, "Naslov");
    ASSERT_EQ(copy->button->onClick.size(), 1u);
    EXPECT_EQ(copy->button->onClick[0].args[0], Json(3));
    // The scroll's content must point at the copy's own child. A plainly copied pointer would
    // still lead to the prototype's "Content", and would dangle once the prototype was gone.
    EXPECT_EQ(copy->scroll->content, copy->find("Content"));
}
