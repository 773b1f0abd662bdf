// Forwarding of undo, cut, copy, paste, delete and select all to the focused text field.
#include "platform/EditActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <type_traits>

namespace platform {

namespace {

// Calls f with the text field behind widget, typed; does nothing for any other widget.
template <typename F> void withField(QWidget* widget, F&& f) {
    // QTextEdit and QPlainTextEdit are unrelated classes, so each is tried separately. The lambda
    // is instantiated once per field type.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        f(line);
    else if (auto* text = qobject_cast<QTextEdit*>(widget))
        f(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        f(plain);
}

// Must accept exactly the types withField handles, so setTarget never keeps a widget that the
// commands would then ignore.
bool isTextField(QWidget* widget) {
    return qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) ||
           qobject_cast<QPlainTextEdit*>(widget);
}

// The defaults describe having no field: read-only, empty and without a selection. With no target,
// updateActions therefore disables every action.
struct FieldState {
    bool undoAvailable = false;
    bool hasSelection = false;
    bool readOnly = true;
    bool empty = true;
    // Set only for a QLineEdit whose echo mode is anything but Normal. Cut and copy both refuse
    // such a field.
    bool secret = false; // a password field: its text never leaves it
};

FieldState stateOf(QWidget* widget) {
    FieldState state;
    withField(widget, [&state](auto* field) {
        using Field = std::remove_pointer_t<decltype(field)>;
        state.readOnly = field->isReadOnly();
        // QLineEdit keeps undo and selection state on itself; the text edits keep it in their
        // document and cursor.
        if constexpr (std::is_same_v<Field, QLineEdit>) {
            state.undoAvailable = field->isUndoAvailable();
            state.hasSelection = field->hasSelectedText();
            state.empty = field->text().isEmpty();
            state.secret = field->echoMode() != QLineEdit::Normal;
        } else {
            state.undoAvailable = field->document()->isUndoAvailable();
            state.hasSelection = field->textCursor().hasSelection();
            state.empty = field->document()->isEmpty();
        }
    });
    return state;
}

} // namespace

EditActions::EditActions(QObject* parent) : QObject(parent) {
    m_undo = addAction("EditUndo", tr("&Undo"), QKeySequence::Undo);
    m_cut = addAction("EditCut", tr("Cu&t"), QKeySequence::Cut);
    m_copy = addAction("EditCopy", tr("&Copy"), QKeySequence::Copy);
    m_paste = addAction("EditPaste", tr("&Paste"), QKeySequence::Paste);
    // Delete has no shortcut, so the Del key reaches the field's own handling rather than this
    // action.
    m_clear = addAction("EditClear", tr("&Delete"), QKeySequence());
    m_selectAll = addAction("EditSelectAll", tr("Select &All"), QKeySequence::SelectAll);
    connect(m_undo, &QAction::triggered, this, &EditActions::undo);
    connect(m_cut, &QAction::triggered, this, &EditActions::cut);
    connect(m_copy, &QAction::triggered, this, &EditActions::copy);
    connect(m_paste, &QAction::triggered, this, &EditActions::paste);
    connect(m_clear, &QAction::triggered, this, &EditActions::clear);
    connect(m_selectAll, &QAction::triggered, this, &EditActions::selectAll);
    // Focus is tracked only under a QApplication; otherwise the target stays whatever setTarget is
    // told.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &EditActions::focusChanged);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditActions::clipboardChanged);
    // Reads the clipboard once and adopts the field already focused, so the enabled states are
    // right before any signal arrives.
    clipboardChanged();
    setTarget(QApplication::focusWidget());
}

QAction* EditActions::addAction(const char* objectName, const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(shortcut);
    return action;
}

void EditActions::populateEditMenu(QMenu* menu) {
    menu->addAction(m_undo);
    menu->addSeparator();
    menu->addAction(m_cut);
    menu->addAction(m_copy);
    menu->addAction(m_paste);
    menu->addAction(m_clear);
    menu->addSeparator();
    menu->addAction(m_selectAll);
    // The clipboard is read again each time the menu opens, so Paste reflects its contents at that
    // moment.
    connect(menu, &QMenu::aboutToShow, this, &EditActions::clipboardChanged);
}

void EditActions::focusChanged(QWidget*, QWidget* now) {
    // The field stays the one to work on while a popup (this menu, a completer) or the menu bar in keyboard mode
    // has the focus for a moment, and while no window of the application is active.
    if (!now || now->window()->windowType() == Qt::Popup || qobject_cast<QMenuBar*>(now))
        return;
    setTarget(now);
}

void EditActions::setTarget(QWidget* widget) {
    if (!isTextField(widget))
        widget = nullptr;
    // Only the old field's connections to this object are dropped before the new field is
    // connected. This keeps a field from calling updateActions twice after it is set as the target
    // again. A deleted field needs no disconnecting, because m_target then reads as null.
    if (m_target != widget) {
        if (m_target)
            disconnect(m_target, nullptr, this, nullptr);
        m_target = widget;
        withField(widget, [this](auto* field) {
            using Field = std::remove_pointer_t<decltype(field)>;
            connect(field, &Field::textChanged, this, &EditActions::updateActions);
            connect(field, &Field::selectionChanged, this, &EditActions::updateActions);
        });
    }
    // Runs even when the target has not changed, so refocusing a field refreshes the states.
    updateActions();
}

void EditActions::clipboardChanged() {
    // Read here rather than at every keystroke: asking the clipboard can be a round trip to another program.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A clipboard whose text is empty counts as having none.
    m_clipboardHasText = data && data->hasText() && !data->text().isEmpty();
    updateActions();
}

void EditActions::updateActions() {
    const FieldState state = stateOf(m_target);
    const bool clipboardHasText = m_clipboardHasText;
    m_undo->setEnabled(state.undoAvailable && !state.readOnly);
    m_cut->setEnabled(state.hasSelection && !state.readOnly && !state.secret);
    m_copy->setEnabled(state.hasSelection && !state.secret);
    m_paste->setEnabled(m_target && !state.readOnly && clipboardHasText);
    m_clear->setEnabled(state.hasSelection && !state.readOnly);
    // Select All depends only on the field having text, so it stays enabled in read-only and
    // password fields.
    m_selectAll->setEnabled(!state.empty);
}

void EditActions::popup(QWidget* field, const QPoint& globalPos) {
    setTarget(field);
    // Held through a QPointer: the field, and the menu with it, may be deleted while the menu is up.
    QPointer<QMenu> menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("EditMenu"));
    populateEditMenu(menu);
    menu->exec(globalPos);
    // Deleting the menu also removes its aboutToShow connection made in populateEditMenu.
    delete menu.data();
}

// Each command checks the field's state itself: an action can be triggered while its enabled state is stale.
void EditActions::undo() {
    if (stateOf(m_target).readOnly)
        return;
    withField(m_target, [](auto* field) { field->undo(); });
}

void EditActions::cut() {
    const FieldState state = stateOf(m_target);
    if (state.readOnly || state.secret)
        return;
    withField(m_target, [](auto* field) { field->cut(); });
}

void EditActions::copy() {
    if (stateOf(m_target).secret)
        return;
    withField(m_target, [](auto* field) { field->copy(); });
}

void EditActions::paste() {
    if (stateOf(m_target).readOnly)
        return;
    withField(m_target, [](auto* field) { field->paste(); });
}

void EditActions::clear() {
    const FieldState state = stateOf(m_target);
    // The selection check is needed because QLineEdit::del removes the character after the cursor
    // when nothing is selected.
    if (state.readOnly || !state.hasSelection)
        return;
    withField(m_target, [](auto* field) {
        using Field = std::remove_pointer_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, QLineEdit>) {
            field->del();
        } else {
            // textCursor returns a copy, so the edited cursor is set back to update the field's
            // own cursor.
            QTextCursor cursor = field->textCursor();
            cursor.removeSelectedText();
            field->setTextCursor(cursor);
        }
    });
}

// Needs no state check: selecting changes no text and is allowed even in read-only and secret
// fields.
void EditActions::selectAll() {
    withField(m_target, [](auto* field) { field->selectAll(); });
}

EditActions& editActions() {
    // A QPointer, so a new instance is made if the application object deleted the old one along
    // with its children.
    static QPointer<EditActions> instance;
    if (!instance)
        instance = new EditActions(QCoreApplication::instance());
    return *instance;
}

void showEditMenu(QWidget* field, const QPoint& globalPos) {
    editActions().popup(field, globalPos);
}

} // namespace platform
