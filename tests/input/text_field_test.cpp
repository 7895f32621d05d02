// Text fields as on a desktop: the caret moves by characters, Backspace and Delete work at it,
// Ctrl+A selects all, copy and paste go through the system clipboard, and a line break that
// reaches a field becomes one space, so the mail reads "Ilica 1 10000 Zagreb".
#include <gtest/gtest.h>

#include "input_app.h"
#include "engine/ui/text_editing.h"
#include "support/test_engine.h"

namespace bk {
namespace {

using test::InputApp;

TEST(TextEditing, CaretSelectionAndControlCharacters) {
    struct Case {
        const char* start;
        std::size_t caret;
        std::string keys;  // L R H E < (backspace) > (delete) A (select all), or "t:TEXT"
        const char* text;
        std::size_t caretAfter;
    } cases[] = {
        {"Đurđa", 6, "<", "Đura", 4},               // a two-byte letter goes whole
        {"Đurđa", 5, "<", "Đuđa", 3},               // a caret inside a letter stands before it
        {"Đurđa", 7, "LL<", "Đuđa", 3},
        {"Đurđa", 0, ">", "urđa", 0},
        {"Ana", 3, "HR>", "Aa", 1},
        {"Ana", 1, "Et:!", "Ana!", 4},
        {"Ana", 1, "At:Mia", "Mia", 3},             // typing replaces the selection
        {"Ana", 3, "A<", "", 0},
        {"Ilica 1", 7, "t:\n10000 Zagreb", "Ilica 1 10000 Zagreb", 20},
        {"", 0, "t:a\r\n\tb\x7f" "c\xc2\x85" "d", "a b c d", 7},
        {"Ana", 9, "<", "An", 2},                   // a caret past the end (the text was set) is put back
        // Whole characters as a reader sees them: a family of four joined emoji, a skin-toned
        // thumb, a letter with a combining accent.
        {"Mia\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 28, "<", "Mia", 3},
        {"Mia\U0001F44D\U0001F3FD", 11, "<", "Mia", 3},
        {"Mia\U0001F44D\U0001F3FD!", 12, "L<", "Mia!", 3},
        {"e\u0301a", 4, "LL>", "a", 0},
        {"\U0001F44D\U0001F3FDa", 0, "R>", "\U0001F44D\U0001F3FD", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " / " + c.keys);
        InputFieldFacet f;
        f.text = c.start;
        f.caret = f.anchor = c.caret;
        if (c.keys.rfind("t:", 0) != std::string::npos && c.keys.size() > 2 && c.keys[0] == 't') {
            ui::insertText(f, c.keys.substr(2));
        } else {
            for (std::size_t i = 0; i < c.keys.size(); ++i) {
                char k = c.keys[i];
                if (k == 't') {
                    ui::insertText(f, c.keys.substr(i + 2));
                    break;
                }
                if (k == 'L') ui::moveCaret(f, ui::CaretMove::Left, false);
                if (k == 'R') ui::moveCaret(f, ui::CaretMove::Right, false);
                if (k == 'H') ui::moveCaret(f, ui::CaretMove::Home, false);
                if (k == 'E') ui::moveCaret(f, ui::CaretMove::End, false);
                if (k == '<') ui::eraseBackward(f);
                if (k == '>') ui::eraseForward(f);
                if (k == 'A') ui::selectAll(f);
            }
        }
        EXPECT_EQ(f.text, c.text);
        EXPECT_EQ(f.caret, c.caretAfter);
        EXPECT_EQ(f.anchor, f.caret);
    }
}

struct OrderForm : InputApp {
    OrderForm() {
        run("call MainPanel.TabButton6Clicked");
        run("call MainPanel.ReturnButtonIndex 0");
        run("call MainPanel.OnButtonClickGoToBookPanel");
        run("call BookPanel.OnClickGoToOrderPage");
        settle();
    }
    std::string field(int k) { return "BookPanel.deliveryInfoHolder/Button_Input" + std::to_string(k) + "/InputField"; }
    std::string textOf(int k) { return query("element " + field(k)).value("text", "?"); }
    // A finger on the field, as the user gives it the focus.
    void focus(int k) {
        Json e = query("element " + field(k));
        Json r = e["rect"];
        ASSERT_TRUE(r.is_array()) << "the field is shown";
        tapAt(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2);
    }
};

TEST(TextFields, KeysMoveTheCaretAndThePasteOfTwoLinesIsMailedAsOne) {
    OrderForm app;
    app.focus(1);
    app.run("clipboard \"Ilica 1\\n10000 Zagreb\"");
    app.run("key Ctrl+V");
    EXPECT_EQ(app.textOf(1), "Ilica 1 10000 Zagreb");
    for (const char* k : {"Home", "Delete", "End", "BackSpace", "Left", "Left", "BackSpace"}) app.run(std::string("key ") + k);
    EXPECT_EQ(app.textOf(1), "lica 1 10000 Zare");
    app.run("key Ctrl+A");
    app.run("key Shift+Insert");  // the clipboard again, over the selection
    EXPECT_EQ(app.textOf(1), "Ilica 1 10000 Zagreb");
    app.run("key Ctrl+A");
    app.run("key Ctrl+C");
    EXPECT_EQ(app.app->platform().clipboard.text(), "Ilica 1 10000 Zagreb") << "copied back to the clipboard";

    // The rest of the order, and the mail it sends.
    app.run("key Return");  // typing ends
    app.run("text BookPanel.deliveryInfoHolder/Button_Input0/InputField \"Ana Horvat\"");
    for (const char* tap : {"tap BookPanel.paymentInfoHodler/PaymentByCod/Button_CheckBox",
                            "tap BookPanel.deliveryOptionHolder/Option_Courier/Button_CheckBox",
                            "tap BookPanel.termOfBussinessHolder/TOB/Button_CheckBox",
                            "tap BookPanel.termOfBussinessHolder/GDPR/Button_CheckBox"})
        app.run(tap);
    for (int k : {2, 3, 4}) app.run("text " + app.field(k) + " \"x\"");
    ASSERT_EQ(app.run("tap BookPanel.button_SendMail"), "");
    app.run("wait 1.2");
    app.run("touch down 0 300 900");
    app.run("touch down 1 700 900");
    app.run("frames 2");
    app.run("touch up 0");
    app.run("frames 1");
    app.run("touch up 1");
    app.run("frames 1");
    Json links = app.query("state Platform.links");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_NE(links[0].get<std::string>().find("Adresa%3A%20Ilica%201%2010000%20Zagreb%0D%0A"), std::string::npos)
        << links[0];
}

}  // namespace
}  // namespace bk
