// The Edit menu helper: forwarding to the focused text field, enabled states, the contextual menu.
#include "platform/EditActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Which of the six actions are enabled, in menu order.
struct Enabled {
    // One flag per action, in the order populateEditMenu lists them; the defaulted == lets one
    // EXPECT_EQ compare all six states at once.
    bool undo, cut, copy, paste, clear, selectAll;
    bool operator==(const Enabled&) const = default;
};

class EditActionsTest : public ::testing::Test {
protected:
    // Builds a window holding two kinds of text field and a button that takes no text, then shows
    // and activates it so that focus() can move the keyboard focus between them.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        line = new QLineEdit(&window);
        plain = new QPlainTextEdit(&window);
        button = new QPushButton(QStringLiteral("Button"), &window);
        layout->addWidget(line);
        layout->addWidget(plain);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        // Every test starts with an empty clipboard, so Paste is disabled unless a test puts text
        // there itself and no earlier test or outside program decides it.
        QGuiApplication::clipboard()->clear();
    }

    // Gives widget the keyboard focus, as a click would; the helper follows the application's focus.
    bool focus(QWidget* widget) {
        // Focus changes arrive through the event loop, so the loop is pumped in slices of up to 50
        // ms for at most one second; a false result means the platform never moved the focus, and
        // callers skip or fail on it.
        widget->setFocus(Qt::OtherFocusReason);
        QElapsedTimer waited;
        waited.start();
        while (QApplication::focusWidget() != widget && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return QApplication::focusWidget() == widget;
    }

    Enabled enabled() const {
        // Reads each action's isEnabled() in menu order, matching Enabled's fields so a mismatch
        // names the flag.
        return {actions.EditUndo()->isEnabled(),  actions.EditCut()->isEnabled(),
                actions.EditCopy()->isEnabled(),  actions.EditPaste()->isEnabled(),
                actions.EditClear()->isEnabled(), actions.EditSelectAll()->isEnabled()};
    }

    QWidget window;
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    QPushButton* button = nullptr;
    // Declared after the widgets, so it is destroyed before the window and the fields it may
    // target.
    platform::EditActions actions;
};

// gtest finds this printer by argument-dependent lookup in this namespace, so a failed comparison
// prints each flag by name.
void PrintTo(const Enabled& e, std::ostream* os) {
    *os << "undo " << e.undo << " cut " << e.cut << " copy " << e.copy << " paste " << e.paste << " clear " << e.clear
        << " selectAll " << e.selectAll;
}

TEST_F(EditActionsTest, ActionsCarryTheEditMenuNamesAndShortcuts) {
    QMenu menu;
    actions.populateEditMenu(&menu);
    QStringList names;
    // Separators are recorded as "-" so the check covers where they stand, not only which actions
    // are present.
    for (QAction* action : menu.actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(names,
              QStringList({"EditUndo", "-", "EditCut", "EditCopy", "EditPaste", "EditClear", "-", "EditSelectAll"}));
    EXPECT_EQ(actions.EditCopy()->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(actions.EditSelectAll()->shortcut(), QKeySequence(QKeySequence::SelectAll));
    // Clear has no key of its own.
    EXPECT_TRUE(actions.EditClear()->shortcut().isEmpty());
}

TEST_F(EditActionsTest, FollowsTheFocusedTextField) {
    if (!focus(line))
        GTEST_SKIP() << "this platform plugin gives no keyboard focus";
    EXPECT_EQ(actions.target(), line);
    ASSERT_TRUE(focus(button));
    // A button takes no text, so it is no target, and with no target all six actions are disabled.
    EXPECT_EQ(actions.target(), nullptr);
    EXPECT_EQ(enabled(), (Enabled{false, false, false, false, false, false}));
    ASSERT_TRUE(focus(plain));
    EXPECT_EQ(actions.target(), plain);
}

TEST_F(EditActionsTest, EnabledStatesFollowTheField) {
    struct Row {
        const char* name;
        QString text;
        bool selectAll;
        bool readOnly;
        QLineEdit::EchoMode echo;
        QString clipboard;
        Enabled expected;
    };
    // The rows trace the rules: a selection enables Cut, Copy and Clear; clipboard text enables
    // Paste; a read-only field keeps only Copy and Select All; a password field refuses Cut and
    // Copy even when selected, yet still allows Paste and Clear.
    const Row rows[] = {
        {"empty field, empty clipboard",
         "",
         false,
         false,
         QLineEdit::Normal,
         "",
         {false, false, false, false, false, false}},
        {"text, no selection", "abc", false, false, QLineEdit::Normal, "", {false, false, false, false, false, true}},
        {"selection", "abc", true, false, QLineEdit::Normal, "", {false, true, true, false, true, true}},
        {"clipboard text", "abc", false, false, QLineEdit::Normal, "x", {false, false, false, true, false, true}},
        {"read-only selection", "abc", true, true, QLineEdit::Normal, "x", {false, false, true, false, false, true}},
        {"password selection", "abc", true, false, QLineEdit::Password, "x", {false, false, false, true, true, true}},
    };
    // The field is not reset between rows, so each row sets echo mode, read-only state and text
    // itself; setText drops any earlier selection, and selectAll runs after it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        line->setEchoMode(row.echo);
        line->setReadOnly(row.readOnly);
        line->setText(row.text);
        if (row.selectAll)
            line->selectAll();
        QGuiApplication::clipboard()->setText(row.clipboard);
        // The target is set after the field and clipboard are in their final state, so the check
        // sees the row's own settings.
        actions.setTarget(line);
        EXPECT_EQ(enabled(), row.expected);
    }
    // Typing makes Undo available, and the state follows without a new target.
    line->setReadOnly(false);
    line->setEchoMode(QLineEdit::Normal);
    line->clear();
    // insert is used because QLineEdit::setText clears the undo history, which would leave nothing
    // to undo.
    line->insert(QStringLiteral("typed"));
    // No setTarget call follows the typing, so Undo must follow the field's own changes.
    EXPECT_TRUE(actions.EditUndo()->isEnabled());
}

TEST_F(EditActionsTest, CommandsActOnTheLineEdit) {
    actions.setTarget(line);
    line->setText(QStringLiteral("hello world"));
    // Selects "hello", characters 0 to 4, which Copy then puts on the clipboard.
    line->setSelection(0, 5);
    actions.EditCopy()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));

    // Cut removes "hello" and leaves it on the clipboard, where the Paste below finds it.
    actions.EditCut()->trigger();
    EXPECT_EQ(line->text(), QStringLiteral(" world"));
    actions.EditUndo()->trigger();
    EXPECT_EQ(line->text(), QStringLiteral("hello world"));

    // The cursor goes to the end so Paste appends: "hello world" plus "hello" gives "hello
    // worldhello".
    line->setCursorPosition(line->text().size());
    actions.EditPaste()->trigger();
    EXPECT_EQ(line->text(), QStringLiteral("hello worldhello"));

    actions.EditSelectAll()->trigger();
    EXPECT_EQ(line->selectedText(), line->text());
    // Clear deletes the selection, which Select All made the whole text, so the field ends empty.
    actions.EditClear()->trigger();
    EXPECT_EQ(line->text(), QString());
}

TEST_F(EditActionsTest, CommandsActOnThePlainTextEdit) {
    actions.setTarget(plain);
    plain->setPlainText(QStringLiteral("notes"));
    actions.EditSelectAll()->trigger();
    // Checked after Select All because Cut is enabled only once the plain text edit reports a
    // selection.
    EXPECT_TRUE(actions.EditCut()->isEnabled());
    actions.EditCut()->trigger();
    EXPECT_EQ(plain->toPlainText(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("notes"));
    // Cut left "notes" on the clipboard, so two pastes into the emptied field give it twice.
    actions.EditPaste()->trigger();
    actions.EditPaste()->trigger();
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("notesnotes"));
}

TEST_F(EditActionsTest, ProtectedFieldsKeepTheirText) {
    // Triggered while the enabled state is stale: the command still refuses.
    line->setText(QStringLiteral("secret"));
    // The selection is made after the switch to Password, and setTarget follows, so the commands
    // meet a protected field that has text selected.
    line->setEchoMode(QLineEdit::Password);
    line->selectAll();
    actions.setTarget(line);
    actions.EditCopy()->trigger();
    actions.EditCut()->trigger();
    // SetUp emptied the clipboard, so an empty clipboard shows Copy and Cut both put nothing
    // there, and the unchanged text shows Cut removed nothing.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    EXPECT_EQ(line->text(), QStringLiteral("secret"));

    line->setEchoMode(QLineEdit::Normal);
    // Read-only with text waiting on the clipboard: neither Paste nor Clear may change the field.
    line->setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    actions.EditPaste()->trigger();
    actions.EditClear()->trigger();
    EXPECT_EQ(line->text(), QStringLiteral("secret"));
}

TEST_F(EditActionsTest, ContextualMenuWorksOnTheField) {
    line->setText(QStringLiteral("select me"));
    QStringList names;
    // A zero-delay timer fires inside the event loop that popup() runs while the menu is open, so
    // the checks read the live menu and then close it to let popup() return.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failing ASSERT only leaves this lambda and the menu stays open; the watchdog below
        // then closes it.
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->objectName(), QStringLiteral("EditMenu"));
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                names << action->text();
        menu->close();
        // Triggered after the menu closed, so the test can show the action still acts on the field
        // the menu was opened for.
        actions.EditSelectAll()->trigger();
    });
    // A popup left open by a failing check is closed here, so the test never blocks.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    // Five seconds, well past the zero-delay callback that normally closes the menu first.
    watchdog.start(5000);
    // Blocks until the menu closes, so every check of what the callback saw comes after this call.
    actions.popup(line, line->mapToGlobal(QPoint(5, 5)));
    // The captions keep their & mnemonic markers; separators were left out of names.
    EXPECT_EQ(names, QStringList({"&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"}));
    // Opening the menu made the line edit the target, which is why Select All in the callback
    // selected its text.
    EXPECT_EQ(actions.target(), line);
    EXPECT_EQ(line->selectedText(), QStringLiteral("select me"));
}

} // namespace
