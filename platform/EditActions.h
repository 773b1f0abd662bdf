// The Edit menu's actions, forwarded to the focused text field and enabled from its state.
#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QKeySequence;
class QMenu;
class QPoint;
class QWidget;

namespace platform {

class EditActions final : public QObject {
    Q_OBJECT

public:
    explicit EditActions(QObject* parent = nullptr);

    QAction* EditUndo() const { return m_undo; }
    QAction* EditCut() const { return m_cut; }
    QAction* EditCopy() const { return m_copy; }
    QAction* EditPaste() const { return m_paste; }
    QAction* EditClear() const { return m_clear; }
    QAction* EditSelectAll() const { return m_selectAll; }

    // Appends Undo, a separator, Cut, Copy, Paste, Delete, a separator and Select All to menu, and brings the
    // enabled states (the clipboard's included) up to date each time the menu opens.
    void populateEditMenu(QMenu* menu);

    // The text field the actions work on: the focused QLineEdit, QTextEdit or QPlainTextEdit, else none.
    QWidget* target() const { return m_target; }
    // Makes widget the target (none when it is not a text field) and updates the enabled states.
    void setTarget(QWidget* widget);
    // Enables each action from the target's state and the clipboard.
    void updateActions();

    // Pops up an Edit menu at globalPos working on field; returns when the menu has closed.
    void popup(QWidget* field, const QPoint& globalPos);

private:
    QAction* addAction(const char* objectName, const QString& text, const QKeySequence& shortcut);
    void focusChanged(QWidget* old, QWidget* now);
    void clipboardChanged();
    void undo();
    void cut();
    void copy();
    void paste();
    void clear();
    void selectAll();

    QAction* m_undo;
    QAction* m_cut;
    QAction* m_copy;
    QAction* m_paste;
    QAction* m_clear;
    QAction* m_selectAll;
    QPointer<QWidget> m_target;
    bool m_clipboardHasText = false;
};

// The application's Edit actions, made on first use (a QApplication must exist) and owned by it.
EditActions& editActions();

// The contextual Edit menu of a text field: text fields call this from their contextMenuEvent in place of Qt's own
// context menu. Pops up the Edit menu at globalPos, working on field.
void showEditMenu(QWidget* field, const QPoint& globalPos);

} // namespace platform
