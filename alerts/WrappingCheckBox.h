// A check box whose caption wraps onto further lines within the box's width.
#pragma once

#include <QCheckBox>

class WrappingCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole box, caption lines included, takes the click.
    bool hitButton(const QPoint& pos) const override;
};
