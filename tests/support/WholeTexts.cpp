// The room each kind of control gives its text is asked of the control's style, the way it paints; the text's extent
// comes from the control's own font.
#include "support/WholeTexts.h"

#include "alerts/WrappingCheckBox.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <optional>

namespace testing_support {
namespace {

// Where a control's text lands in the control, laid out in the room its control gives it.
struct Placed {
    QString text;
    QRect room;
    QRect extent;
};

QStyleOptionButton buttonOption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    }
    return option;
}

std::optional<Placed> placeLabel(const QLabel* label) {
    const QString text = label->text();
    if (text.isEmpty())
        return std::nullopt;
    const bool rich =
        label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) // laid out by a text document: its size hint is what it needs
        return Placed{text, label->rect(), QRect(QPoint(0, 0), label->sizeHint())};
    const QFontMetrics fm = label->fontMetrics();
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    const Qt::Alignment align = label->alignment();
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    const int flags = int(align) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return Placed{text, room, fm.boundingRect(room, flags, text)};
}

std::optional<Placed> placeButton(const QAbstractButton* button) {
    const QString text = button->text();
    if (text.isEmpty())
        return std::nullopt;
    const QFontMetrics fm = button->fontMetrics();
    const QStyle* style = button->style();
    const QStyleOptionButton option = buttonOption(button);
    if (qobject_cast<const QCheckBox*>(button)) {
        QRect room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (dynamic_cast<const WrappingCheckBox*>(button)) { // its caption wraps over the box's whole height
            room.setTop(0);
            room.setBottom(button->height() - 1);
            flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
        }
        return Placed{text, room, fm.boundingRect(room, flags, text)};
    }
    QRect room;
    if (qobject_cast<const QPushButton*>(button)) {
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (!button->icon().isNull())
            room.setLeft(room.left() + button->iconSize().width() + 4);
    } else { // a tool button: its label sits inside its frame
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        room = button->rect().adjusted(frame, frame, -frame, -frame);
    }
    return Placed{text, room, fm.boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, text)};
}

// The parts of compound controls (a popup's list, a field's clear button, a tab bar's scroll arrows) are the
// compound control's own business.
bool insideACompoundControl(const QWidget* widget, const QWidget* window) {
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QLineEdit*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QTabBar*>(up) || qobject_cast<const QAbstractButton*>(up))
            return true;
    return false;
}

QString size(const QRect& r) {
    return QStringLiteral("%1x%2").arg(r.width()).arg(r.height());
}

// Why the text of placed in widget does not show whole, or empty when it does.
QString whyCut(const QWidget* widget, const Placed& placed, const QWidget* window) {
    if (placed.extent.width() > placed.room.width() || placed.extent.height() > placed.room.height())
        return QStringLiteral("needs %1, has %2").arg(size(placed.extent), size(placed.room));
    if (!widget->rect().contains(placed.extent))
        return QStringLiteral("reaches past its control");
    // Each container clips what stands on it: the text must lie inside all of them up to the window.
    QRect extent = placed.extent;
    for (const QWidget* w = widget; w != window; w = w->parentWidget()) {
        extent.translate(w->pos());
        const QWidget* up = w->parentWidget();
        if (!up->rect().contains(extent))
            return QStringLiteral("reaches past %1")
                .arg(up == window ? QStringLiteral("the window") : QStringLiteral("its page"));
    }
    return {};
}

} // namespace

QStringList cutTexts(const QWidget* window) {
    QStringList cut;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || insideACompoundControl(widget, window))
            continue;
        std::optional<Placed> placed;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            placed = placeLabel(label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            placed = placeButton(button);
        if (!placed)
            continue;
        const QString why = whyCut(widget, *placed, window);
        if (!why.isEmpty())
            cut << QStringLiteral("%1 \"%2\": %3").arg(widget->objectName(), placed->text, why);
    }
    return cut;
}

} // namespace testing_support
